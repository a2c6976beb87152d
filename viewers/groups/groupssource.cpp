#include "groupssource.h"

#include "viewers/groups/groupsstart.h"
#include "viewers/kit/daylists.h"

#include "support/listcontrol.h"
#include "support/mdlftp.h"
#include "support/mdlgetrep.h"

#include "platform/messagebox.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace {

QString joined(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

void makeFolder(const QString& path)
{
    if (!QFileInfo(path).isDir())
        QDir().mkpath(path);
}

std::optional<GroupsDataSource> serverSource(const GroupsProgram& program)
{
    StatTransfer& transfer = *program.transfer;
    if (!transfer.ConnectOrWarn()) {
        transfer.EndProgram();
        return std::nullopt;
    }
    GroupsDataSource source;
    source.serverMode = true;
    // The manager always passes its temporary folder; a viewer started
    // without one works in the user's own.
    QString base = program.start.tempFolder;
    if (base.isEmpty())
        base = GetAppDataFolder() + QStringLiteral("Q.R.N/Temp");
    QString work = transfer.GetServerIdFolder(base);
    makeFolder(work);
    work = joined(work, QStringLiteral("bin"));
    makeFolder(work);
    const QString trace = joined(work, QStringLiteral("trace"));
    source.statFolder = joined(trace, QStringLiteral("acd_stat"));
    makeFolder(trace);
    makeFolder(source.statFolder);

    QListWidget listing;
    transfer.ListFolder(QStringLiteral("acd_stat/"), QStringLiteral(".sta"), ListControl(&listing), true);
    KeepDateItems(ListControl(&listing));
    for (int i = 0; i < listing.count(); ++i)
        source.dayTexts.append(listing.item(i)->text());
    source.dayTexts.sort(); // Combo1 is sorted as text: date order
    return source;
}

std::optional<GroupsDataSource> localSource(const GroupsProgram& program)
{
    const QString statFolder = program.start.dataFolder + QStringLiteral("/trace/acd_stat");
    if (!QFileInfo(statFolder).isDir()) {
        MsgBox(QStringLiteral("No directory label exists ( ") + statFolder + QStringLiteral(" ) "), Msg::vbExclamation,
               QStringLiteral("NO DIRECTORY"));
        program.transfer->EndProgram();
        return std::nullopt;
    }
    if (QDir(statFolder).entryList({QStringLiteral("*.sta*")}, QDir::Files | QDir::CaseSensitive).isEmpty()) {
        MsgBox(program.text(QStringLiteral("Stat"), QStringLiteral("fichier")), Msg::vbExclamation,
               statFolder + QStringLiteral("/*.sta"));
        program.transfer->EndProgram();
        return std::nullopt;
    }
    GroupsDataSource source;
    source.statFolder = statFolder;
    source.dayTexts = ViewerKit::listLocalDays(statFolder, QStringLiteral("*.sta*"), QStringLiteral(".sta"));
    return source;
}

} // namespace

std::optional<GroupsDataSource> PrepareGroupsSource(const GroupsProgram& program)
{
    // The listing cached for the file-time checks of the later fetches; in
    // local mode there is no host and it does nothing.
    StatTransfer& transfer = *program.transfer;
    if (transfer.EnsureConnection(true))
        transfer.LoadRemoteFolder(QStringLiteral("acd_stat/"));
    return program.serverMode() ? serverSource(program) : localSource(program);
}
