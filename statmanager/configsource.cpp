/*
 * Works out the manager's data source for the configuration window: the source line, the option a
 * stored source opens on, the trace and bin folders matched in any letter case, the server test,
 * and the storing of the applied source. A server source is held in the transfer's ftpHost and a
 * folder source in dataFolder. CurrentSourceLine and CurrentKind both look at ftpHost first, so a
 * non-empty server hides any data folder. UseServer and StoreSource change that state and share
 * testServer, which tries FTP and falls back to an HTTP access check. StoreSource clears whichever
 * source was not applied and writes Path, then ServerName, to the user's settings file only.
 */
#include "configsource.h"

#include "statmanager/common/serveraccess.h"
#include "statmanager/common/statconfig.h"

#include "support/mdlftp.h"
#include "support/mdlgetrep.h"

#include "platform/privateprofile.h"
#include "platform/windowspath.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace ConfigSource {

namespace {

// Lower-case name of the trace folder; it is appended as it stands to the source line, matched
// regardless of case elsewhere, and its length sets how much StoreSource chops.
const QString kTrace = QStringLiteral("trace");

// The sub-folder of folder named name in any letter case; empty when none.
QString childFolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return QString();
    const QDir dir(folder);
    // The exact spelling is tried first, so it wins over a differently cased sibling; a plain file
    // of that name does not count.
    if (dir.exists(name) && QFileInfo(dir.filePath(name)).isDir())
        return dir.filePath(name);
    // Otherwise the first sub-folder, in entryList's order, whose name matches ignoring case; the
    // returned path keeps the entry's own spelling, e.g. folder "/d" holding "TRACE" gives
    // "/d/TRACE".
    for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return QString();
}

void writeConfig(const ManagerSettings& settings, const StatConfig::Key& key, const QString& value)
{
    // Only the user's own settings file is written, never the program folder's.
    if (StatConfig::IsUserSettingsFile(settings.configFile))
        WritePrivateProfileString(QLatin1String(key.section), QLatin1String(key.key), value, settings.configFile);
}

// Apply's steps 3 to 5 for the server address in force.
void testServer(ManagerSettings& m)
{
    // The address under test is whatever ftpHost holds at the call; UseServer and StoreSource set
    // it just before.
    StatTransfer& transfer = *m.transfer;
    TransferSettingsType& t = transfer.TransferSettings;
    const QString address = t.ftpHost;
    // The switch is forced to "0" and HTTP mode is reset, so FTP is tried first; HTTP mode comes
    // back only from the access check below.
    t.httpSwitch = QStringLiteral("0");
    t.httpMode = false;
    if (transfer.EnsureConnection(true)) {
        m.httpPort = StatConfig::ForcedHttpPortSetting(m.configFile);
    } else {
        // The HTTP port text keeps its value: the access test goes there.
        m.httpPort = StatConfig::FallbackHttpPortSetting(m.configFile);
        t.httpHost = address;
        // httpMode takes the access check's result: true only when the HTTP test succeeds on the
        // same address.
        t.httpMode = CheckHttpAccess(transfer, m.texts, true, true, m.passwordPrompt);
    }
    m.httpHost = address;
    m.serverSection = IpSectionName(address);
}

} // namespace

QString SourceLine(const QString& source)
{
    return QStringLiteral("  ") + source;
}

QString CurrentSourceLine(const ManagerSettings& settings)
{
    // With both a server and a data folder set, the line shows the server.
    const QString& server = settings.transfer->TransferSettings.ftpHost;
    if (!server.isEmpty())
        return SourceLine(server);
    if (!settings.dataFolder.isEmpty())
        return SourceLine(settings.dataFolder.toLower() + QLatin1Char('/') + kTrace);
    return QString();
}

bool IsShareFolder(const QString& folder)
{
    // Two leading separators make a share before any disk check, so even a UNC path that cannot be
    // reached counts as one.
    if (folder.size() >= 2 && WindowsPath::isSeparator(folder.at(0)) && WindowsPath::isSeparator(folder.at(1)))
        return true;
    // Any other path must exist as a folder before its file system can be asked; a missing folder
    // is not a share.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // The mount's file-system type is lower-cased and compared with the network types, e.g. a
    // folder on a CIFS mount reports "cifs".
    const QByteArray type = QStorageInfo(folder).fileSystemType().toLower();
    for (const char* network : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p", "afs", "ncpfs"}) {
        if (type == network)
            return true;
    }
    return false;
}

Kind CurrentKind(const ManagerSettings& settings)
{
    // Same precedence as CurrentSourceLine: a server address gives Server whatever dataFolder
    // holds.
    if (!settings.transfer->TransferSettings.ftpHost.isEmpty())
        return Kind::Server;
    if (!settings.dataFolder.isEmpty() && IsShareFolder(settings.dataFolder))
        return Kind::Share;
    // No server and no share data folder, including no data folder at all, opens on LocalFolder.
    return Kind::LocalFolder;
}

bool IsTraceFolder(const QString& path)
{
    // Trailing '/' are dropped, a lone "/" kept, then the last part must be "/trace" in any case:
    // "x/TRACE//" matches, a bare "trace" does not.
    QString p = WindowsPath::toNative(path);
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p.endsWith(QLatin1Char('/') + kTrace, Qt::CaseInsensitive);
}

QString TraceFolderIn(const QString& folder, bool underBin)
{
    QString base = folder;
    // A missing bin folder ends the search; otherwise trace is looked for inside the bin that was
    // found, each part matched regardless of case.
    if (underBin) {
        base = childFolder(folder, QStringLiteral("bin"));
        if (base.isEmpty())
            return QString();
    }
    return childFolder(base, kTrace);
}

QString LocalStartFolder(const ManagerSettings& settings, const QString& workingFolder)
{
    // With a data folder set, only its trace is tried; the working folder is looked at only
    // without one. A miss either way falls back to the program folder.
    if (!settings.dataFolder.isEmpty()) {
        const QString trace = TraceFolderIn(settings.dataFolder, false);
        if (!trace.isEmpty())
            return trace;
    } else {
        const QString copies = TraceFolderIn(workingFolder, true);
        if (!copies.isEmpty())
            return copies;
    }
    return GetAppFolder();
}

void UseServer(ManagerSettings& settings, const QString& typedAddress)
{
    // The trimmed address stays in ftpHost even when both FTP and HTTP fail.
    settings.transfer->TransferSettings.ftpHost = typedAddress.trimmed();
    testServer(settings);
}

void StoreSource(ManagerSettings& settings, const Applied& applied, bool serverRetest)
{
    if (applied.kind == Kind::Server) {
        // Cleared first, so that CurrentKind and CurrentSourceLine report the server from now on.
        settings.dataFolder.clear();
        QString& server = settings.transfer->TransferSettings.ftpHost;
        server = applied.address.trimmed();
        // Path is written empty before ServerName gets the address; both writes are skipped when
        // the settings file is not the user's own.
        writeConfig(settings, StatConfig::Path, QString());
        writeConfig(settings, StatConfig::ServerName, server);
        // Without serverRetest, the stored address keeps the connection results of the last Apply.
        if (serverRetest)
            testServer(settings);
        return;
    }
    QString folder = applied.folder;
    // Trailing separators are dropped, then the separator and "trace" (six characters):
    // "D:/Stat/trace/" becomes "D:/Stat". The applied folder is expected to pass IsTraceFolder.
    while (folder.size() > 1 && WindowsPath::isSeparator(folder.back()))
        folder.chop(1);
    folder.chop(kTrace.size() + 1);
    settings.dataFolder = folder;
    settings.transfer->TransferSettings.ftpHost.clear();
    settings.serverSection = IpSectionName(QString()); // the store's key of the local folder
    // The folder without its trace part and an empty ServerName let the next start read a folder
    // source.
    writeConfig(settings, StatConfig::Path, folder);
    writeConfig(settings, StatConfig::ServerName, QString());
}

} // namespace ConfigSource
