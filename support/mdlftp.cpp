#include "mdlftp.h"

#include "cftp.h"
#include "filetimes.h"
#include "mdlgetrep.h"
#include "passerelle.h"
#include "stathttpcomponent.h"

#include "platform/ansicodepage.h"
#include "platform/messagebox.h"
#include "platform/messageloop.h"
#include "platform/windowspath.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

const QString kNoIdentity = QStringLiteral("NoAddrMac");

bool sameMinute(const CalendarTime& a, const CalendarTime& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute;
}

// The server identity as a folder name: letters, digits, ".", "_" and "-"
// alone; a name that keeps nothing of a non-empty line, or that would name
// this folder or its parent, is refused.
QString identityFolderName(const QString& line)
{
    if (line.isEmpty())
        return QString();
    QString name;
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'.'
            || u == u'_' || u == u'-')
            name += c;
    }
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.size() > 255)
        return kNoIdentity;
    return name;
}

// a.compare(b, Qt::CaseInsensitive) == 0, answered at once where two ASCII
// characters differ in more than case. Scanned from the end, where the names
// of one folder's day files differ.
bool sameIgnoringCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    for (qsizetype i = a.size(); i-- > 0;) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        // Other characters (a sign that folds to an ASCII letter among them)
        // take the full comparison.
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (lower(x) != lower(y))
            return false;
    }
    return true;
}

} // namespace

StatTransfer::StatTransfer(QString configFile)
    : configFile(std::move(configFile))
{
}

StatTransfer::~StatTransfer() = default;

// The entry of a remote file: from the cache when it holds one, else
// searched on the server.
DirEntry StatTransfer::lookUp(const QString& remotePath)
{
    const int index = FindDirEntry(remotePath);
    return index > 0 ? DirEntries[index - 1] : FindRemoteFile(remotePath);
}

// Runs gzip on localPath + ".gz" in its folder. True when gzip ended well
// within the time allowed and left the unpacked file; otherwise nothing of
// the attempt is left behind.
bool StatTransfer::unpack(const QString& gzip, const QString& localPath) const
{
    QFile::remove(localPath);
    QProcess process;
    process.setWorkingDirectory(ParentFolder(localPath));
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(gzip, {QStringLiteral("-d"), QStringLiteral("-f"), FileNamePart(localPath) + QStringLiteral(".gz")});
    const auto ended = [&process] { return process.state() == QProcess::NotRunning; };
    const bool finished = MessageLoop::PumpUntil(ended, TransferSettings.unpackTimeoutSeconds * 1000);
    if (!finished) {
        process.kill();
        MessageLoop::PumpUntil(ended, 5000);
    }
    const bool unpacked = finished && process.error() == QProcess::UnknownError
        && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && QFileInfo(localPath).isFile();
    if (!unpacked) {
        QFile::remove(localPath);
        QFile::remove(localPath + QStringLiteral(".gz"));
    }
    return unpacked;
}

// Waits, pumping the message loop, until the file can be read; false when
// it cannot within the time allowed.
bool StatTransfer::waitUntilReadable(const QString& path) const
{
    const QDeadlineTimer deadline(qint64(TransferSettings.unpackTimeoutSeconds) * 1000);
    while (!WaitFileReadable(path)) {
        if (deadline.hasExpired())
            return false;
        MessageLoop::PumpFor(50);
    }
    return true;
}

void StatTransfer::AddDirEntry()
{
    DirEntries.append(DirEntry());
}

QString RemoteFolderKey(const QString& folder)
{
    QString key = folder;
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (key.contains(QLatin1String("//")))
        key.replace(QLatin1String("//"), QLatin1String("/"));
    for (;;) {
        if (key.startsWith(QLatin1Char('/')))
            key.remove(0, 1);
        else if (key.startsWith(QLatin1String("./")))
            key.remove(0, 2);
        else
            break;
    }
    if (key == QLatin1String("."))
        key.clear();
    if (!key.isEmpty() && !key.endsWith(QLatin1Char('/')))
        key += QLatin1Char('/');
    return key;
}

int StatTransfer::FindDirEntry(const QString& path) const
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    const QString wanted = RemoteFolderKey(p.left(slash + 1)) + p.mid(slash + 1);
    const QStringView want(wanted);
    // Folder and name are compared in place, without joining them: letter
    // case folds one character at a time, and a folder ends with "/".
    for (qsizetype i = 0; i < DirEntries.size(); ++i) {
        const DirEntry& entry = DirEntries.at(i);
        // Trimming only shortens: an entry too short as it stands is passed
        // over at once (a twin's search meets nothing else in its folder).
        if (entry.folder.size() + entry.name.size() < want.size())
            continue;
        QStringView name(entry.name);
        if (!name.isEmpty() && (name.front().isSpace() || name.back().isSpace()))
            name = name.trimmed();
        const QStringView folder(entry.folder);
        if (name.isEmpty() || folder.size() + name.size() != want.size())
            continue;
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) {
            if (QString(entry.folder + name.toString()).compare(wanted, Qt::CaseInsensitive) == 0)
                return int(i + 1);
            continue;
        }
        if (sameIgnoringCase(want.sliced(folder.size()), name) && sameIgnoringCase(want.first(folder.size()), folder))
            return int(i + 1);
    }
    return 0;
}

cFTP* StatTransfer::TransferFtp()
{
    if (!m_ftp) {
        try {
            m_ftp = std::make_unique<cFTP>(DirEntries);
        } catch (const FtpError&) {
            return nullptr;
        }
    }
    return m_ftp.get();
}

StatHttpComponent* StatTransfer::TransferHttp()
{
    if (!m_http)
        m_http = std::make_unique<StatHttpComponent>();
    return m_http.get();
}

bool StatTransfer::EnsureConnection(bool reconnect)
{
    const TransferSettingsType& s = TransferSettings;
    if (s.httpMode) {
        SetHttpParameters();
        return true;
    }
    cFTP* ftp = TransferFtp();
    if (!ftp)
        return false;
    bool ok = false;
    const int port = s.ftpPort.trimmed().toInt(&ok);
    if (!ok)
        return false;
    const double passive = s.passiveMode.trimmed().toDouble(&ok);
    if (!ok)
        return false;
    ftp->setTimeouts(s.connectTimeoutSeconds, s.stallTimeoutSeconds);
    return ftp->Connect(s.ftpHost, s.ftpUser, s.ftpPassword, passive == 1, port, reconnect);
}

bool StatTransfer::ConnectOrWarn()
{
    if (EnsureConnection(false))
        return true;
    WarnUnreachable(TransferSettings.ftpHost);
    return false;
}

void StatTransfer::WarnUnreachable(const QString& server)
{
    MsgBox(QStringLiteral("Error Connect FTP"), Msg::vbExclamation, QStringLiteral("Error FTP [") + server + QStringLiteral("]"));
}

void StatTransfer::ConnectOrEnd()
{
    if (!ConnectOrWarn())
        EndProgram();
}

void StatTransfer::EndProgram()
{
    if (programEnd)
        programEnd();
    else
        std::exit(0);
}

int StatTransfer::ListRemoteFolder(const QString& directory, const QString& filter, ListControl list, bool showGz,
                                   bool noClear, bool onlyOne)
{
    if (!EnsureConnection(false))
        return 0;
    if (TransferSettings.httpMode)
        return HttpGetDirectoryList(directory, filter, list, showGz, noClear, onlyOne);
    return m_ftp->GetDirectoryList(directory, filter, list, showGz, noClear, onlyOne);
}

int StatTransfer::ListFolder(const QString& directory, const QString& filter, ListControl list, bool showGz)
{
    return ListRemoteFolder(directory, filter, list, showGz, false, false);
}

void StatTransfer::LoadRemoteFolder(const QString& directory)
{
    if (!EnsureConnection(false))
        return;
    if (TransferSettings.httpMode)
        HttpGetDirectoryList(directory, QString(), ListControl(), true, false, false);
    else
        m_ftp->GetDirectoryList(directory, QString(), ListControl(), true, false, false);
}

DirEntry StatTransfer::FindRemoteFile(const QString& remotePath)
{
    if (TransferSettings.httpMode)
        return HttpFindFile(remotePath);
    if (!m_ftp)
        return {};
    return m_ftp->FindFile(remotePath);
}

bool MatchFilter(const QString& fileName, const QString& filter, bool showGz)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString extension = fileName.mid(dot);
    return extension == filter || filter == QLatin1String("*.*") || (extension == QLatin1String(".gz") && showGz);
}

bool ListContains(ListControl list, const QString& text)
{
    for (int i = 0; i < list.count(); ++i) {
        if (list.itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void KeepDateItems(ListControl list)
{
    int i = 0;
    while (i < list.count()) {
        const QString item = list.itemText(i);
        bool keep = false;
        if (item.size() >= 14) {
            const QString date = item.mid(0, 4) + QLatin1Char('/') + item.mid(5, 2) + QLatin1Char('/') + item.mid(8, 2);
            const bool digits = std::all_of(date.begin(), date.end(),
                                             [](QChar c) { return c.isDigit() || c == QLatin1Char('/'); });
            if (digits && QDate::isValid(date.mid(0, 4).toInt(), date.mid(5, 2).toInt(), date.mid(8, 2).toInt())
                && !ListContains(list, date)) {
                list.setItemText(i, date);
                keep = true;
            }
        }
        if (keep)
            ++i;
        else
            list.removeItem(i);
    }
}

void StatTransfer::GetFileIfNewer(const QString& remoteFile, const QString& localPath, bool force, bool tryGz)
{
    if (!EnsureConnection(false))
        return;
    QString name = remoteFile;
    if (name.endsWith(QLatin1String(".gz")))
        name.chop(3);
    const QString gzip = GetAppFolder() + QStringLiteral("/gzip");

    if (tryGz && QFileInfo(gzip).isFile()) {
        const DirEntry twin = lookUp(name + QStringLiteral(".gz"));
        // A twin that came but does not unpack (a broken upload on the
        // server, say) does not cost the day: the plain file is tried after
        // it. A twin that did not come is not followed by a second request
        // to a server that may be failing.
        if (twin.sizeLow != 0
            && bringIn(twin, name + QStringLiteral(".gz"), localPath, force, gzip) != Fetch::NotUnpacked)
            return;
    }
    const DirEntry plain = lookUp(name);
    if (plain.sizeLow == 0)
        return; // absent on the server: the local copy stays as it is
    bringIn(plain, name, localPath, force, QString());
}

StatTransfer::Fetch StatTransfer::bringIn(const DirEntry& entry, const QString& remoteName, const QString& localPath,
                                          bool force, const QString& gzip)
{
    const bool twin = !gzip.isEmpty();
    const CalendarTime remoteTime = CalendarFromFileTime(entry.lastWriteTime);
    const FileTime listed = entry.lastWriteTime;
    if (!force && (listed >> 32) != 0 && (listed & 0xFFFFFFFFu) != 0 && !localPath.isEmpty()
        && QFileInfo::exists(localPath)) {
        CalendarTime creation, access, write;
        if (!GetLocalFileTimes(localPath, creation, access, write))
            return Fetch::Kept;
        if (sameMinute(write, remoteTime))
            return Fetch::Kept; // the local copy is up to date
    }

    const QString target = twin ? localPath + QStringLiteral(".gz") : localPath;
    bool downloaded = false;
    if (TransferSettings.httpMode)
        downloaded = TransferHttp()->GetFileHTTP(remoteName, target) == 0;
    else
        downloaded = m_ftp && m_ftp->GetFile(remoteName, target, cFTP::TransferBinary);
    if (!downloaded)
        return Fetch::Failed;
    // A copy that did not unpack, or that never becomes readable, keeps no
    // stamp: the next fetch tries again.
    if (twin && !unpack(gzip, localPath))
        return Fetch::NotUnpacked;
    if (!waitUntilReadable(localPath))
        return Fetch::Failed;
    SetLocalFileTimes(localPath, remoteTime, remoteTime, remoteTime);
    return Fetch::Fetched;
}

std::function<void(const QString&, const QString&)> StatTransfer::dayFileFetch()
{
    return [this](const QString& remoteFile, const QString& localPath) {
        GetFileIfNewer(remoteFile, localPath, false, true);
    };
}

QString StatTransfer::GetServerIdFolder(const QString& baseFolder)
{
    QString base = WindowsPath::withTrailingSeparator(baseFolder);
    if (!QFileInfo(base).isDir() && !MakeNestedFolders(base))
        return base + kNoIdentity;
    const QString file = base + QStringLiteral("ifconfig.txt");
    if (QFileInfo::exists(file) && !QFile::remove(file))
        return base + kNoIdentity;
    GetFileIfNewer(QStringLiteral("ifconfig.txt"), file, true, false);

    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
        return base + kNoIdentity;
    QByteArray line = f.readAll();
    const qsizetype cr = line.indexOf('\r');
    if (cr >= 0)
        line.truncate(cr);
    QString identity = AnsiCodePage::decode(line);
    identity.remove(QLatin1Char(':'));
    identity.remove(QLatin1Char('\n'));
    return base + identityFolderName(identity);
}
