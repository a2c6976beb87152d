/*
 * Small path, folder and file-time helpers built on POSIX calls. Path text is split at the last
 * "/" or "\", and folders are created one prefix at a time. Times pass between the kernel's
 * timespec and the local-time CalendarTime through QDateTime, at millisecond precision. Every read
 * or write of file times opens the file through OpenFileForTimes, which takes a non-blocking
 * exclusive flock. FileHandle closes that descriptor, and so releases the lock, when it goes out
 * of scope.
 */
#include "filetimes.h"

#include "platform/messageloop.h"
#include "platform/shellfolders.h"
#include "platform/windowspath.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

qsizetype lastSeparator(const QString& path)
{
    return qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

CalendarTime calendarOf(const struct timespec& t)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000,
                                                           Qt::LocalTime);
    const QDate d = local.date();
    const QTime tm = local.time();
    return {d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second(), tm.msec()};
}

// An invalid calendar field, or a local time that QDateTime rejects, gives false before any system
// call is made.
bool timespecOf(const CalendarTime& c, struct timespec* t)
{
    if (!c.isValid())
        return false;
    const QDateTime local(QDate(c.year, c.month, c.day), QTime(c.hour, c.minute, c.second, c.millisecond),
                          Qt::LocalTime);
    if (!local.isValid())
        return false;
    const qint64 ms = local.toMSecsSinceEpoch();
    t->tv_sec = time_t(ms / 1000);
    t->tv_nsec = long(ms % 1000) * 1000000L;
    return true;
}

// Closing the descriptor on destruction means every early return in the callers still closes the
// file and drops its flock.
class FileHandle {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

bool MakeNestedFolders(QString& path)
{
    path = WindowsPath::toNative(path);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    for (const QChar c : {u'*', u'?', u'"', u'<', u'>', u'|'})
        path.remove(c);
    // Each "/" ends one prefix: "a/b" becomes "a/b/", then "a" and "a/b" are checked and created
    // if absent. A leading "/" gives an empty prefix, which is skipped.
    for (qsizetype i = path.indexOf(QLatin1Char('/')); i >= 0; i = path.indexOf(QLatin1Char('/'), i + 1)) {
        const QString folder = path.left(i);
        if (folder.isEmpty())
            continue;
        if (FolderExists(folder).isEmpty() && !ShellFolders::makePrivateFolder(folder))
            return false;
    }
    return true;
}

QString FolderExists(const QString& path)
{
    QString native = WindowsPath::toNative(path);
    while (native.size() > 1 && native.endsWith(QLatin1Char('/')))
        native.chop(1);
    if (native.isEmpty())
        return QString();
    struct stat st;
    // stat finds files as well as folders. Only ENOENT and ENOTDIR mean absence; any other error
    // gives "-1".
    if (::stat(QFile::encodeName(native).constData(), &st) != 0)
        return (errno == ENOENT || errno == ENOTDIR) ? QString() : QStringLiteral("-1");
    const QString name = FileNamePart(native);
    // A root such as "/" has no name after its separator, so the whole text is returned and the
    // result stays non-empty.
    return name.isEmpty() ? native : name;
}

QString ParentFolder(const QString& path)
{
    const qsizetype p = lastSeparator(path);
    return p < 0 ? QString() : path.left(p);
}

QString FileNamePart(const QString& path)
{
    return path.mid(lastSeparator(path) + 1);
}

int OpenFileForTimes(const QString& path, bool forWrite)
{
    const int fd = ::open(QFile::encodeName(WindowsPath::toNative(path)).constData(),
                          (forWrite ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Held by this process alone while it is open.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool GetLocalFileTimes(const QString& path, CalendarTime& creation, CalendarTime& lastAccess, CalendarTime& lastWrite)
{
    const FileHandle file(OpenFileForTimes(path, false));
    if (file.fd() < 0)
        return false;
    struct statx sx;
    // AT_EMPTY_PATH with an empty name reads the times of the open descriptor itself.
    if (::statx(file.fd(), "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return false;
    auto spec = [](const struct statx_timestamp& t) {
        struct timespec s;
        s.tv_sec = time_t(t.tv_sec);
        s.tv_nsec = long(t.tv_nsec);
        return s;
    };
    lastWrite = calendarOf(spec(sx.stx_mtime));
    lastAccess = calendarOf(spec(sx.stx_atime));
    // When the file system reports no birth time, the last-write time stands in for creation.
    creation = (sx.stx_mask & STATX_BTIME) ? calendarOf(spec(sx.stx_btime)) : lastWrite;
    return true;
}

bool SetLocalFileTimes(const QString& path, const CalendarTime& creation, const CalendarTime& lastAccess,
                       const CalendarTime& lastWrite)
{
    Q_UNUSED(creation);
    struct timespec times[2];
    // Both times are converted before the file is opened, so an invalid time fails without
    // touching the file. futimens takes the access time first, then the modification time.
    if (!timespecOf(lastAccess, &times[0]) || !timespecOf(lastWrite, &times[1]))
        return false;
    const FileHandle file(OpenFileForTimes(path, true));
    if (file.fd() < 0)
        return false;
    return ::futimens(file.fd(), times) == 0;
}

bool WaitFileReadable(const QString& path)
{
    bool readable = false;
    {
        const FileHandle file(OpenFileForTimes(path, false));
        // The inner block closes the handle, and so releases the lock, before events are pumped.
        readable = file.fd() >= 0;
    }
    MessageLoop::DoEvents();
    return readable;
}
