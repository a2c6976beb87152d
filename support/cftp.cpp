#include "cftp.h"

#include "mdlftp.h"

#include <QDateTime>

#include <limits>

namespace {

// The shared description of the three setters that refuse a change while a connection is held.
const QString kConnectedText = QStringLiteral("You cannot change this property while connected to an FTP server");

// Takes its argument by value, so the replacement works on a copy; backslashes are read as folder
// separators everywhere in the client.
QString slashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString lastSegment(const QString& path)
{
    const QString p = slashes(path);
    // lastIndexOf gives -1 when there is no slash, so the whole text is returned: "a/b/c.lgn"
    // gives "c.lgn", "c.lgn" stays as it is, and "a/" gives the empty text.
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

// A machine-readable listing's time, YYYYMMDDHHMMSS[.sss] in UTC, as seconds
// since the epoch; -1 when it is not one.
qint64 parseListingTime(const QString& text)
{
    // Only the first 14 characters are read, so a fraction is dropped: "20240105123000.250" gives
    // 2024-01-05 12:30:00 UTC. A text of only 8 characters leaves the time part empty and invalid,
    // and so gives -1.
    const QDate date = QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
    const QTime time = QTime::fromString(text.mid(8, 6), QStringLiteral("HHmmss"));
    if (!date.isValid() || !time.isValid())
        return -1;
    return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
}

void setSize(DirEntry& e, quint64 size)
{
    // Splits the 64-bit size into the two 32-bit words of the find data: 5,000,000,000 gives
    // sizeHigh 1 and sizeLow 705,032,704.
    e.sizeLow = quint32(size & 0xFFFFFFFFu);
    e.sizeHigh = quint32(size >> 32);
}

void setTimes(DirEntry& e, qint64 secondsSinceEpoch)
{
    // The -1 of parseListingTime leaves all three times at zero.
    if (secondsSinceEpoch < 0)
        return;
    // The UTC instant is turned into local calendar values before it becomes a file time, so the
    // stored value is this machine's wall-clock time; creation, access and write times all get the
    // same value.
    const FileTime t = FileTimeFromCalendar(LocalCalendarFromEpoch(secondsSinceEpoch));
    e.creationTime = e.lastAccessTime = e.lastWriteTime = t;
}

// One line of a machine-readable listing: "fact=value;fact=value; name".
// False for the lines of the folder itself and of its parent.
bool parseMachineListing(const QString& line, DirEntry& e)
{
    // The first space ends the facts and the name is everything after it, so a name that contains
    // spaces stays whole.
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    if (space < 0)
        return false;
    // Cleared here so that no field of an entry the caller reuses carries over from a previous
    // line.
    e = DirEntry();
    e.name = line.mid(space + 1);
    if (e.name.isEmpty() || e.name == QLatin1String(".") || e.name == QLatin1String(".."))
        return false;
    // Every entry counts as a normal file unless a type fact says "dir".
    e.attributes = FileAttributeNormal;
    // Keys are matched without regard to case. A fact without "=" and an unknown key are both
    // skipped. A size that is not a number gives 0 through toULongLong.
    const QStringList facts = line.left(space).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& fact : facts) {
        const qsizetype eq = fact.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = fact.left(eq).toLower();
        const QString value = fact.mid(eq + 1);
        if (key == QLatin1String("type")) {
            const QString type = value.toLower();
            // cdir and pdir name the listed folder itself and its parent, which are not entries of
            // it.
            if (type == QLatin1String("cdir") || type == QLatin1String("pdir"))
                return false;
            if (type == QLatin1String("dir"))
                e.attributes = FileAttributeDirectory;
        } else if (key == QLatin1String("size")) {
            setSize(e, value.toULongLong());
        } else if (key == QLatin1String("modify")) {
            setTimes(e, parseListingTime(value));
        }
    }
    return true;
}

// A folder named in a server's "257" answer ('257 "/home/stat" is ...').
QString quotedFolder(const QByteArray& responses)
{
    // The first "257" line that has an opening quote yields the folder. Inside the quotes a
    // doubled quote stands for one quote character, so '257 "/a""b" created' gives /a"b. A line
    // whose closing quote never comes is passed over, and the empty text comes back when no line
    // qualifies.
    for (const QByteArray& line : responses.split('\n')) {
        if (!line.startsWith("257"))
            continue;
        const QString text = QString::fromUtf8(line);
        const qsizetype open = text.indexOf(QLatin1Char('"'));
        if (open < 0)
            continue;
        QString folder;
        for (qsizetype i = open + 1; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    folder += QLatin1Char('"');
                    ++i;
                    continue;
                }
                return folder;
            }
            folder += text[i];
        }
    }
    return QString();
}

} // namespace

// The what() text is built once, as UTF-8 "source: description", so the pointer what() returns
// stays valid as long as the exception lives.
FtpError::FtpError(quint32 number, const QString& source, const QString& description)
    : m_number(number)
    , m_source(source)
    , m_description(description)
    , m_what((source + QStringLiteral(": ") + description).toUtf8())
{
}

// The cache is held by reference, so the caller's list must outlive this object. The session is
// opened at once and a failure throws, so a constructed object always has an open session.
cFTP::cFTP(QList<DirEntry>& listingCache)
    : m_listingCache(listingCache)
    , m_session(std::make_unique<InternetSession>(QByteArrayLiteral("XBFtp Instance")))
{
    if (!m_session->isOpen())
        throw FtpError(ErrNoSession, QStringLiteral("XBFTP::Class_Initialise"),
                       QStringLiteral("Cannot get Connection to WinInet.dll !"));
}

cFTP::~cFTP() = default;

// The host, user and password are fixed while connected because Connect reads them only when it
// logs in.
void cFTP::setHost(const QString& sHostName)
{
    if (Connected())
        throw FtpError(ErrWhileConnected, QStringLiteral("QWNFTP:Host_Let"), kConnectedText);
    m_host = sHostName;
}

void cFTP::setUser(const QString& sUserName)
{
    if (Connected())
        throw FtpError(ErrWhileConnected, QStringLiteral("XBFTP::User_Let"), kConnectedText);
    m_user = sUserName;
}

void cFTP::setPassword(const QString& sPassword)
{
    if (Connected())
        throw FtpError(ErrWhileConnected, QStringLiteral("XBFTP::Password_Let"), kConnectedText);
    m_password = sPassword;
}

// Unlike the other setters, this one needs a connection, because it changes the server's current
// folder at once through RemoteChDir.
void cFTP::setDirectory(const QString& sDirectory)
{
    if (!Connected())
        throw FtpError(ErrNotConnected, QStringLiteral("XBFTP::Directory_Let"), QStringLiteral("Not Connected to FTP Site"));
    try {
        RemoteChDir(sDirectory);
    } catch (const std::exception& e) {
        throw FtpError(ErrFolderChange, QStringLiteral("XBFTP::Directory[Let]"), QString::fromUtf8(e.what()));
    }
    m_directory = sDirectory;
}

void cFTP::setTimeouts(int connectSeconds, int stallSeconds)
{
    m_session->setTimeouts(connectSeconds, stallSeconds);
}

bool cFTP::Connect(const QString& Host, const QString& User, const QString& Password, bool PassiveMode,
                   qint32 ServeurPort, bool Reconnect)
{
    try {
        // With a held connection and Reconnect false, the arguments are ignored and true is
        // returned.
        if (Connected()) {
            if (!Reconnect)
                return true;
            m_session->closeConnections();
            // Clearing the handle is what lets setHost, setUser and setPassword below accept new
            // values; they throw while Connected().
            mlConnection = 0;
        }
        if (!Host.isEmpty())
            setHost(Host);
        if (!User.isEmpty())
            setUser(User);
        if (!Password.isEmpty())
            setPassword(Password);
        if (m_host.isEmpty())
            throw FtpError(ErrWhileConnected, QStringLiteral("XBFTP::Connect"), QStringLiteral("No Host Address Specified!"));

        // The port travels as an unsigned 16-bit number; 0 stands for the FTP port.
        m_port = quint16(ServeurPort);
        // Truncation to 16 bits makes 65536 become 0, and so 21 as well.
        if (m_port == 0)
            m_port = 21;
        QByteArray host = m_host.toUtf8();
        if (host.contains(':') && !host.startsWith('['))
            host = '[' + host + ']';
        m_urlBase = "ftp://" + host + ':' + QByteArray::number(m_port) + '/';
        m_session->setLogin(m_user, m_password);
        m_session->setPassive(PassiveMode);
        // Every connection starts again at the login folder.
        m_cwd.clear();

        InternetRequest login;
        // The login is a headers-only request on the base URL. Its responses are searched for a
        // 257 answer naming the login folder. When none is there, m_entryPath stays empty and
        // absolutePath passes relative paths on as they are.
        login.url = urlOf(QString(), true);
        login.headersOnly = true;
        const InternetResult result = m_session->perform(login);
        if (!result.ok()) {
            mlConnection = 0;
            return false;
        }
        m_entryPath = quotedFolder(result.responses);
        // Handles count up from 1 and wrap back to 1 after the largest qint32, so a successful
        // connection never gets 0, the value that means not connected.
        m_lastHandle = m_lastHandle == std::numeric_limits<qint32>::max() ? 1 : m_lastHandle + 1;
        mlConnection = m_lastHandle;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The host, user and password are cleared as well, so a later Connect without arguments has no
// host and returns false.
bool cFTP::Disconnect()
{
    if (!Connected())
        return false;
    m_session->closeConnections();
    mlConnection = 0;
    m_host.clear();
    m_user.clear();
    m_password.clear();
    m_directory.clear();
    m_cwd.clear();
    return true;
}

InternetResult cFTP::run(InternetRequest request)
{
    // Any failure other than a lost, reused connection is returned as it is, without a retry.
    InternetResult result = m_session->perform(request);
    if (!result.ok() && result.reusedConnection && result.connectionLost()) {
        // The server dropped the control connection it had kept open (an
        // idle time-out, a restart): log in again, once, and retry.
        request.freshConnection = true;
        result = m_session->perform(request);
    }
    return result;
}

QString cFTP::resolve(const QString& remotePath) const
{
    const QString path = slashes(remotePath);
    // A plain relative path (the usual "appel/2024_01_05.lgn") needs no
    // walking through its segments: it is taken as it is.
    const bool plain = !path.isEmpty() && !path.startsWith(QLatin1Char('/')) && !path.startsWith(QLatin1Char('.'))
        && !path.endsWith(QLatin1Char('/')) && !path.contains(QLatin1String("//"))
        && !path.contains(QLatin1String("/."));
    // A plain path is appended to m_cwd with exactly one slash between them; an empty m_cwd is the
    // login folder.
    if (plain) {
        if (m_cwd.isEmpty())
            return path;
        return m_cwd.endsWith(QLatin1Char('/')) ? m_cwd + path : m_cwd + QLatin1Char('/') + path;
    }
    // Other paths are walked segment by segment. "." is dropped, and ".." removes the previous
    // segment unless there is none or it is itself "..", in which case it is kept. With m_cwd
    // "appel", "../voie/./x" gives "voie/x"; with m_cwd empty, ".." stays "..". An absolute path
    // ignores m_cwd, and the result starts with "/" when either the path or m_cwd does.
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const bool fromRoot = absolute || m_cwd.startsWith(QLatin1Char('/'));
    QStringList segments;
    if (!absolute)
        segments = m_cwd.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& s : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (s == QLatin1String("."))
            continue;
        if (s == QLatin1String("..") && !segments.isEmpty() && segments.last() != QLatin1String(".."))
            segments.removeLast();
        else
            segments.append(s);
    }
    return (fromRoot ? QStringLiteral("/") : QString()) + segments.join(QLatin1Char('/'));
}

QByteArray cFTP::urlOf(const QString& remotePath, bool folder) const
{
    const QString resolved = resolve(remotePath);
    // The segments of a resolved path are never empty: each is encoded as
    // the path is, its separators kept.
    QByteArray url = m_urlBase;
    QStringView relative(resolved);
    // A leading slash becomes "%2F", so the path is taken from the server's root rather than the
    // login folder: "/a/b" gives base + "%2F/a/b", and "/" gives base + "%2F".
    if (relative.startsWith(QLatin1Char('/'))) {
        url += "%2F";
        relative = relative.sliced(1);
        if (!relative.isEmpty())
            url += '/';
    }
    // The rest is percent-encoded with its slashes kept, so "a b/c" gives "a%20b/c".
    url += relative.toUtf8().toPercentEncoding("/");
    // An empty path with folder true gives the base URL itself, which already ends in a slash.
    if (folder && !url.endsWith('/'))
        url += '/';
    return url;
}

QString cFTP::absolutePath(const QString& remotePath) const
{
    const QString resolved = resolve(remotePath);
    // Relative paths are prefixed with the login folder as the server named it: with entry
    // "/home/stat" and m_cwd "appel", "x.lgn" becomes "/home/stat/appel/x.lgn".
    if (resolved.startsWith(QLatin1Char('/')) || m_entryPath.isEmpty())
        return resolved;
    QString entry = m_entryPath;
    if (!entry.endsWith(QLatin1Char('/')))
        entry += QLatin1Char('/');
    return entry + resolved;
}

bool cFTP::RemoteChDir(const QString& sDir)
{
    try {
        const QString dir = slashes(sDir);
        if (!Connected() || dir.isEmpty())
            return false;
        InternetRequest change;
        change.url = urlOf(dir, true);
        change.headersOnly = true;
        // The folder is tried on the server first; m_cwd moves only when the request succeeds, so
        // a refused change leaves the current folder as it was.
        if (!run(change).ok())
            return false;
        // m_cwd is kept resolved, so a later RemoteChDir("..") steps back out of dir.
        m_cwd = resolve(dir);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QList<DirEntry> cFTP::listCurrentFolder(bool* ok)
{
    QList<DirEntry> entries;
    InternetRequest listing;
    listing.url = urlOf(QString(), true);
    listing.listCommand = "MLSD";
    const InternetResult result = run(listing);
    if (result.ok()) {
        for (const QByteArray& raw : result.body.split('\n')) {
            DirEntry e;
            if (parseMachineListing(QString::fromUtf8(raw).remove(QLatin1Char('\r')), e))
                entries.append(e);
        }
        *ok = true;
        return entries;
    }
    const long code = result.responseCode;
    // Only the 500, 501, 502 and 504 answers (a command that was refused or not implemented) lead
    // to the name-list fallback. Any other failure ends with ok false and no entries.
    if (code != 500 && code != 501 && code != 502 && code != 504) {
        *ok = false;
        return entries;
    }
    // A server without machine-readable listings: names, then each file's
    // size and modification time.
    InternetRequest names;
    names.url = listing.url;
    names.namesOnly = true;
    const InternetResult nameList = run(names);
    *ok = nameList.ok();
    if (!nameList.ok())
        return entries;
    for (const QByteArray& raw : nameList.body.split('\n')) {
        // A name list may give paths, so only the last segment is kept. Each name costs two more
        // requests through FindFile. When FindFile finds nothing, the entry carries the name
        // alone, with size and times at zero.
        const QString name = lastSegment(QString::fromUtf8(raw).remove(QLatin1Char('\r')));
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        DirEntry e = FindFile(name);
        if (e.name.isEmpty())
            e.name = name;
        entries.append(e);
    }
    return entries;
}

int cFTP::GetDirectoryList(const QString& Directory, const QString& FilterString, ListControl list,
                           bool afficheGZ, bool NoClear, bool OnlyOne)
{
    bool changed = false;
    try {
        if (Connected()) {
            if (!Directory.isEmpty())
                changed = RemoteChDir(Directory);
            const QString filter = FilterString.isEmpty() ? QStringLiteral("*.*") : FilterString;
            bool ok = false;
            const QList<DirEntry> entries = listCurrentFolder(&ok);
            const QString folder = RemoteFolderKey(m_cwd);
            for (qsizetype i = 0; i < entries.size(); ++i) {
                // With OnlyOne, the loop stops at the first entry after the list holds an item.
                // With a cleared list, that leaves one matching name. With NoClear and items
                // already in the list, only the first entry is looked at.
                if (list) {
                    if (i > 0 && OnlyOne && list.count() >= 1)
                        break;
                    if (i == 0 && !NoClear)
                        list.clear();
                    if (MatchFilter(entries[i].name, filter, afficheGZ))
                        list.addItem(entries[i].name);
                } else {
                    // Without a list no filter applies. Each entry is appended with the key of the
                    // current folder, and OnlyOne keeps just the first entry.
                    m_listingCache.append(entries[i]);
                    m_listingCache.last().folder = folder;
                    if (OnlyOne)
                        break;
                }
            }
        }
    } catch (const std::exception&) {
    }
    // Without a list, the count is the size of the whole cache, including entries from earlier
    // calls.
    const int count = list ? list.count() : int(m_listingCache.size());
    // The step back runs after a failed or thrown listing too, whenever the folder had been
    // entered.
    if (changed)
        RemoteChDir(QStringLiteral(".."));
    return count;
}

bool cFTP::GetFile(const QString& ServerFileAndPath, const QString& DestinationFileAndPath, qint32 TransferType)
{
    if (!Connected() || DestinationFileAndPath.isEmpty())
        return false;
    InternetRequest get;
    get.url = urlOf(ServerFileAndPath, false);
    get.downloadTo = DestinationFileAndPath;
    // Only the low two bits are tested: 1 or 5 means an ASCII transfer, and any other value a
    // binary one.
    get.asciiTransfer = (TransferType & 3) == TransferAscii;
    return run(get).ok();
}

DirEntry cFTP::FindFile(const QString& remotePath)
{
    // A path ending in a slash names a folder and is refused without a request.
    if (!Connected() || slashes(remotePath).endsWith(QLatin1Char('/')) || remotePath.isEmpty())
        return {};
    // First the size alone (one command, which also tells a missing file),
    // then the modification time of a file that exists.
    InternetRequest search;
    search.url = urlOf(remotePath, false);
    search.headersOnly = true;
    if (!run(search).ok())
        return {};
    search.fileTime = true;
    const InternetResult result = run(search);
    if (!result.ok())
        return {};
    DirEntry e;
    e.attributes = FileAttributeNormal;
    e.name = lastSegment(remotePath);
    const QString path = slashes(remotePath);
    // The folder part is taken from the path as given, not from m_cwd: "appel/x.lgn" passes
    // "appel/", and a bare name passes the empty text.
    e.folder = RemoteFolderKey(path.left(path.lastIndexOf(QLatin1Char('/')) + 1));
    // A negative content length leaves the size at 0, which the transfer routines read as an
    // absent file.
    if (result.contentLength >= 0)
        setSize(e, quint64(result.contentLength));
    // setTimes skips a negative time, leaving the three times at zero.
    setTimes(e, result.fileTime);
    return e;
}

bool cFTP::isFileExist(const QString& file)
{
    // A found entry always has a name, because FindFile rejects empty paths and paths ending in a
    // slash, so an empty name means the file was not found.
    return !FindFile(file).name.isEmpty();
}

bool cFTP::PutFile(const QString& LocalFileAndPath, const QString& ServerFileAndPath, qint32 TransferType)
{
    if (!Connected())
        return false;
    InternetRequest put;
    put.url = urlOf(ServerFileAndPath, false);
    put.uploadFrom = LocalFileAndPath;
    put.asciiTransfer = (TransferType & 3) == TransferAscii;
    return run(put).ok();
}

bool cFTP::RenameFile(const QString& ExistingName, const QString& NewName)
{
    if (!Connected())
        return false;
    InternetRequest rename;
    rename.url = urlOf(QString(), true);
    rename.headersOnly = true;
    // Both commands go in one request on the current folder's URL, with absolute paths, so the
    // server does not read them against a folder of its own choosing.
    rename.ftpCommands = {"RNFR " + absolutePath(ExistingName).toUtf8(), "RNTO " + absolutePath(NewName).toUtf8()};
    return run(rename).ok();
}

bool cFTP::DeleteFile(const QString& ExistingName)
{
    if (!Connected())
        return false;
    InternetRequest remove;
    remove.url = urlOf(QString(), true);
    remove.headersOnly = true;
    // The deleted file's path is made absolute for the same reason as in a rename.
    remove.ftpCommands = {"DELE " + absolutePath(ExistingName).toUtf8()};
    return run(remove).ok();
}
