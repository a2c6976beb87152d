/*
 * Finds where the groups viewer reads its day files and which days it offers. PrepareGroupsSource
 * caches the remote acd_stat listing whenever a connection is made, then branches on server mode.
 * serverSource makes the work folders and lists the server's days; localSource checks the local
 * stat folder and lists the days whose files are in it. Each returns nothing when its folder step
 * fails.
 */
#include "groupssource.h"

#include "viewers/common/viewerside.h"
#include "viewers/groups/groupsstart.h"
#include "viewers/kit/daylists.h"

#include "support/mdlftp.h"

#include <QDir>

namespace {

std::optional<GroupsDataSource> serverSource(const GroupsProgram& program)
{
    GroupsDataSource source;
    QString trace;
    if (!ViewerSide::makeServerWorkFolders(*program.transfer, program.start.tempFolder, {QStringLiteral("acd_stat")},
                                           trace))
        return std::nullopt;
    source.serverMode = true;
    // The stat folder is the acd_stat folder made inside the trace folder that
    // makeServerWorkFolders reports back.
    source.statFolder = QDir(trace).filePath(QStringLiteral("acd_stat"));
    source.dayTexts = ViewerSide::listServerStatDays(*program.transfer);
    return source;
}

std::optional<GroupsDataSource> localSource(const GroupsProgram& program)
{
    GroupsDataSource source;
    source.statFolder = ViewerSide::localTraceFolder(program.start.dataFolder, QStringLiteral("acd_stat"));
    if (!ViewerSide::checkLocalStatFolder(source.statFolder, program.texts, *program.transfer))
        return std::nullopt;
    source.dayTexts = ViewerKit::listLocalDays(source.statFolder, QStringLiteral("*.sta*"), QStringLiteral(".sta"));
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
