/*
 * Reads what the agents viewer needs before it can load anything: the data source with its work
 * folders and day list, the qualification-code table stored in the parameter file, and the agent
 * names held in one day file. PrepareAgentSource first caches the two remote listings, then builds
 * the source in server or local mode. The paramFile of that source is what ReadQualifTable reads,
 * and the window passes the newest day's file under statFolder to AgentListEntries.
 */
#include "agentsource.h"

#include "viewers/agents/agentstart.h"
#include "viewers/common/viewerside.h"
#include "viewers/kit/daylists.h"

#include "support/mdlftp.h"

#include "platform/ansicodepage.h"
#include "platform/statfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Each entry is a 16-bit code, low byte first, followed by its label; kEntrySize covers both the 2
// code bytes and the kLabelSize label bytes.
constexpr qint64 kTableOffset = 5632;
constexpr qint64 kTableMinimum = 5633; // the file must be longer than this
constexpr int kEntrySize = 32;
constexpr int kLabelSize = 30;

QString joined(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

std::optional<AgentDataSource> serverSource(const AgentProgram& program)
{
    StatTransfer& transfer = *program.transfer;
    QString trace;
    // When the work folders cannot be made there is no source, and Form_Load stops.
    if (!ViewerSide::makeServerWorkFolders(transfer, program.start.tempFolder,
                                           {QStringLiteral("acd_stat"), QStringLiteral("acd_qualif")}, trace))
        return std::nullopt;
    AgentDataSource source;
    source.serverMode = true;
    // The parameter file goes in the parent folder of trace, beside the work folders rather than
    // inside them.
    source.paramFile = joined(QFileInfo(trace).path(), QStringLiteral("param_ge.sys"));
    // The parameter file is brought up to date before ReadQualifTable reads it at the paramFile
    // path.
    transfer.GetFileIfNewer(QStringLiteral("param_ge.sys"), source.paramFile, false, true);
    source.dayTexts = ViewerSide::listServerStatDays(transfer);
    source.statFolder = joined(trace, QStringLiteral("acd_stat"));
    source.qualifFolder = joined(trace, QStringLiteral("acd_qualif")) + QLatin1Char('/');
    return source;
}

std::optional<AgentDataSource> localSource(const AgentProgram& program)
{
    const QString dataFolder = program.start.dataFolder;
    const QString statFolder = ViewerSide::localTraceFolder(dataFolder, QStringLiteral("acd_stat"));
    if (!ViewerSide::checkLocalStatFolder(statFolder, program.texts, *program.transfer))
        return std::nullopt;
    AgentDataSource source;
    source.paramFile = joined(dataFolder, QStringLiteral("param_ge.sys"));
    source.statFolder = statFolder;
    source.qualifFolder = ViewerSide::localTraceFolder(dataFolder, QStringLiteral("acd_qualif")) + QLatin1Char('/');
    source.dayTexts = ViewerKit::listLocalDays(statFolder, QStringLiteral("*.sta*"), QStringLiteral(".sta"));
    return source;
}

} // namespace

std::optional<AgentDataSource> PrepareAgentSource(const AgentProgram& program)
{
    // Both listings cached for the file-time checks of the later fetches; in
    // local mode there is no host and they do nothing.
    StatTransfer& transfer = *program.transfer;
    if (transfer.EnsureConnection(true)) {
        transfer.LoadRemoteFolder(QStringLiteral("acd_stat/"));
        transfer.LoadRemoteFolder(QStringLiteral("acd_qualif/"));
    }
    return program.serverMode() ? serverSource(program) : localSource(program);
}

QualifTable ReadQualifTable(const QString& paramFile)
{
    QualifTable table = defaultQualifTable();
    QFile file(paramFile);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= kTableMinimum)
        return table;
    // Past this point the defaults are gone: a failed seek returns the cleared table, not the
    // defaults.
    table = QualifTable{};
    if (!file.seek(kTableOffset))
        return table;
    // A single read takes all the entries. A file that ends early gives fewer bytes, and each
    // entry then takes only what was read.
    const QByteArray bytes = file.read(kEntrySize * int(table.size()));
    for (int c = 0; c < int(table.size()); ++c) {
        const qsizetype at = qsizetype(kEntrySize) * c;
        // Two bytes, low byte first, form a signed code: 0x2A 0x00 gives 42, and 0xFF 0xFF gives
        // -1.
        if (bytes.size() >= at + 2)
            table[c].code = qint16(quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8));
        // A label needs at least one byte after its code. mid takes up to 30 bytes, and fewer
        // where the read ended.
        if (bytes.size() > at + 2)
            table[c].label = AnsiCodePage::decode(bytes.mid(at + 2, kLabelSize));
    }
    return table;
}

bool IsBlankQualifLabel(const QString& label)
{
    // The first character is encoded back to the ANSI code page so its byte can be compared. An
    // empty label never counts as blank.
    return !label.isEmpty() && AnsiCodePage::encode(label.left(1)).startsWith('\xff');
}

QStringList AgentListEntries(const QString& dayFile, const QString& allAgents)
{
    namespace Sta = StatFiles::Sta;
    QStringList entries{allAgents};
    QFile file(dayFile);
    const bool open = file.open(QIODevice::ReadOnly);
    const qint64 length = open ? file.size() : 0;
    // Both loops share n. The first stops at the first agent whose name offset the file does not
    // reach, and the second numbers the rest. For example, a file that reaches only agent 3's name
    // gives names for 1 to 3 and bare numbers from 4 on.
    int n = 1;
    for (; open && n <= StatFiles::agentCount && length >= Sta::nameOffset(n) + 1; ++n) {
        QByteArray name;
        // If the seek fails, name stays empty and the padding below turns it into all blanks.
        if (file.seek(Sta::nameOffset(n)))
            name = file.read(Sta::nameSize);
        name.append(Sta::nameSize - name.size(), ' ');
        // Filler bytes inside a name show as blanks in the list.
        std::replace(name.begin(), name.end(), Sta::nameFiller, ' ');
        entries.append(QString::number(n) + QStringLiteral("  ") + AnsiCodePage::decode(name));
    }
    for (; n <= StatFiles::agentCount; ++n)
        entries.append(QString::number(n));
    return entries;
}
