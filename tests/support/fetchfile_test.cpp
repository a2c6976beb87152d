// Bringing one remote file into its local copy, the server's cache folder,
// and the path and file-time routines, against a real FTP server on
// loopback, in a time zone with summer and winter time.

#include "support/filetimes.h"
#include "support/mdlftp.h"

#include "testenv.h"
#include "transfertestenv.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace TransferTest;

namespace {

// The plain file and its .gz twin have different contents, so each test can tell from the local
// copy which of the two was fetched.
const QByteArray kPlain = "from the plain file\r\n";
const QByteArray kTwin = "from the gz twin\r\n";

// The fixture serves a temporary folder through a loopback FTP server and points a StatTransfer at
// it, with a second temporary folder for the local copies. Remote stamps are local times in a zone
// with daylight saving, so the summer and winter dates sit at different UTC offsets.
class FetchFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This must come before the localTime calls below, which build the remote stamps in this
        // zone.
        useZoneWithDaylightSaving();
        // Any listing left in the transfer object is dropped, so each test starts from
        // LoadRemoteFolder or from its own entries.
        transfer.DirEntries.clear();
        // Without gzip in the program folder nothing is unpacked; tests that need one call
        // shipGzip or fakeGzip.
        QFile::remove(TestEnv::programDir() + "/gzip");
        root = remote.path();
        writeRemote(root, "appel/2024_07_14.lgn", "summer day", localTime(2024, 7, 14, 10, 20, 30));
        writeRemote(root, "appel/2024_01_15.lgn", "winter day", localTime(2024, 1, 15, 8, 5, 59));
        writeRemote(root, "appel/2024_01_05.lgn", kPlain, localTime(2024, 1, 5, 23, 50, 7));
        // The twin is about two and a half minutes newer than the plain file, so the local stamp
        // shows which one was kept.
        writeRemote(root, "appel/2024_01_05.lgn.gz", gzipped(kTwin), localTime(2024, 1, 5, 23, 52, 41));
        // This zero-length file must not be copied over an existing local file.
        writeRemote(root, "appel/zero.lgn", "", localTime(2024, 1, 5, 23, 50, 7));
        ASSERT_TRUE(server.start(root, kUser, kPassword));
        useFtp(transfer, server.port());
        folder = local.path();
    }

    // The program folder outlives each test, so any gzip a test shipped or faked is removed here.
    void TearDown() override { QFile::remove(TestEnv::programDir() + "/gzip"); }

    static void shipGzip() { TestEnv::shipToProgramDir("gzip"); }

    // A shell script stands in as the program folder's gzip, executable by its owner only, to act
    // as a gzip that exits without output or never ends.
    static void fakeGzip(const QByteArray& script)
    {
        const QString path = TestEnv::programDir() + "/gzip";
        TestEnv::writeFile(path, script);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // This counts the RETR commands in the server log since it was last cleared, one per download
    // attempt.
    int transfers() const { return server.count("RETR"); }

    StatTransfer transfer;
    QTemporaryDir remote;
    QTemporaryDir local;
    QString root;
    QString folder;
    LoopbackFtpServer server;
};

} // namespace

TEST_F(FetchFile, OnlyACopyThatLacksTheRemoteTimeToTheMinuteIsFetched)
{
    transfer.LoadRemoteFolder("appel/");
    const QString summer = folder + "/2024_07_14.lgn";
    const QString winter = folder + "/2024_01_15.lgn";

    transfer.GetFileIfNewer("appel/2024_07_14.lgn", summer, false, false);
    transfer.GetFileIfNewer("appel/2024_01_15.lgn", winter, false, false);
    EXPECT_EQ(transfers(), 2);
    EXPECT_EQ(TestEnv::readFile(summer), "summer day");
    // Stamped with the server's clock as local time, in either season.
    EXPECT_EQ(modified(summer), localTime(2024, 7, 14, 10, 20, 30));
    EXPECT_EQ(modified(winter), localTime(2024, 1, 15, 8, 5, 59));

    // Clearing the log resets transfers(), so the counts below are relative to this point.
    server.clearLog();
    transfer.GetFileIfNewer("appel/2024_07_14.lgn", summer, false, false);
    transfer.GetFileIfNewer("appel/2024_01_15.lgn", winter, false, false);
    EXPECT_EQ(transfers(), 0);

    // Same minute, other seconds: up to date.
    setModified(summer, localTime(2024, 7, 14, 10, 20, 1));
    transfer.GetFileIfNewer("appel/2024_07_14.lgn", summer, false, false);
    EXPECT_EQ(transfers(), 0);
    // force fetches all the same.
    transfer.GetFileIfNewer("appel/2024_07_14.lgn", summer, true, false);
    // The count runs on from clearLog: this is the forced fetch.
    EXPECT_EQ(transfers(), 1);
    EXPECT_EQ(modified(summer), localTime(2024, 7, 14, 10, 20, 30));

    // The local copy a minute off: fetched again.
    setModified(winter, localTime(2024, 1, 15, 8, 4, 59));
    // 8:04:59 and 8:05:59 fall in different minutes, so the copy is no longer up to date and the
    // count reaches 2.
    transfer.GetFileIfNewer("appel/2024_01_15.lgn", winter, false, false);
    EXPECT_EQ(transfers(), 2);
    EXPECT_EQ(modified(winter), localTime(2024, 1, 15, 8, 5, 59));

    // A newer file on the server, listed again.
    writeRemote(root, "appel/2024_07_14.lgn", "summer day, later", localTime(2024, 7, 14, 10, 25, 0));
    // The listing is kept in DirEntries, so it is cleared and reloaded to see the new time;
    // otherwise the old entry would still match the copy.
    transfer.DirEntries.clear();
    transfer.LoadRemoteFolder("appel/");
    transfer.GetFileIfNewer("appel/2024_07_14.lgn", summer, false, false);
    EXPECT_EQ(transfers(), 3);
    EXPECT_EQ(TestEnv::readFile(summer), "summer day, later");
    EXPECT_EQ(modified(summer), localTime(2024, 7, 14, 10, 25, 0));
    // Since the log was cleared, only the reload above asked for a listing: GetFileIfNewer works
    // from the stored entries.
    EXPECT_EQ(server.count("MLSD"), 1);
}

TEST_F(FetchFile, TheGzTwinIsPreferredUnpackedAndStampedWithItsOwnTime)
{
    // The fourth argument allows the twin, and it is used only when gzip is in the program folder.
    shipGzip();
    transfer.LoadRemoteFolder("appel/");
    const QString copy = folder + "/2024_01_05.lgn";
    transfer.GetFileIfNewer("appel/2024_01_05.lgn", copy, false, true);
    EXPECT_EQ(TestEnv::readFile(copy), kTwin);
    EXPECT_EQ(modified(copy), localTime(2024, 1, 5, 23, 52, 41));
    // Neither the downloaded .gz nor any scratch file is left beside the unpacked copy.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"2024_01_05.lgn"}));
    EXPECT_EQ(server.logLines().filter("RETR"), QStringList({"RETR 2024_01_05.lgn.gz"}));

    // The copy now carries the twin's time, so the second call downloads nothing.
    transfer.GetFileIfNewer("appel/2024_01_05.lgn", copy, false, true);
    EXPECT_EQ(transfers(), 1);

    // A remote name given with ".gz" is the file without it.
    const QString other = folder + "/other.lgn";
    transfer.GetFileIfNewer("appel/2024_01_05.lgn.gz", other, false, true);
    EXPECT_EQ(TestEnv::readFile(other), kTwin);
    // With the twin not allowed, the same name fetches the plain file.
    transfer.GetFileIfNewer("appel/2024_01_05.lgn.gz", folder + "/plain.lgn", false, false);
    EXPECT_EQ(TestEnv::readFile(folder + "/plain.lgn"), kPlain);
}

TEST_F(FetchFile, WithoutGzipInTheProgramFolderThePlainFileIsFetched)
{
    transfer.LoadRemoteFolder("appel/");
    const QString copy = folder + "/2024_01_05.lgn";
    transfer.GetFileIfNewer("appel/2024_01_05.lgn", copy, false, true);
    EXPECT_EQ(TestEnv::readFile(copy), kPlain);
    // The copy is stamped with the plain file's own time, not the twin's.
    EXPECT_EQ(modified(copy), localTime(2024, 1, 5, 23, 50, 7));
    EXPECT_EQ(server.logLines().filter("RETR"), QStringList({"RETR 2024_01_05.lgn"}));
}

TEST_F(FetchFile, AbsentAndEmptyRemoteFilesLeaveTheLocalCopyAlone)
{
    transfer.LoadRemoteFolder("appel/");
    const QString copy = folder + "/copy.lgn";
    TestEnv::writeFile(copy, "mine");
    // An empty remote file, an absent file, and an absent file even with force: none of them
    // replaces the existing copy or causes a download.
    transfer.GetFileIfNewer("appel/zero.lgn", copy, false, true);
    transfer.GetFileIfNewer("appel/missing.lgn", copy, false, true);
    transfer.GetFileIfNewer("appel/missing.lgn", copy, true, false);
    EXPECT_EQ(TestEnv::readFile(copy), "mine");
    EXPECT_EQ(transfers(), 0);
}

TEST_F(FetchFile, AnEntryWithoutTimeIsFetchedEveryTime)
{
    // This entry is made by hand with a size but no time, so there is nothing to compare the copy
    // with.
    transfer.AddDirEntry();
    transfer.DirEntries.last().folder = "appel/";
    transfer.DirEntries.last().name = "2024_01_15.lgn";
    transfer.DirEntries.last().sizeLow = 10;
    const QString copy = folder + "/2024_01_15.lgn";
    transfer.GetFileIfNewer("appel/2024_01_15.lgn", copy, false, false);
    transfer.GetFileIfNewer("appel/2024_01_15.lgn", copy, false, false);
    // Both calls download, because an entry without a time does not count as up to date.
    EXPECT_EQ(transfers(), 2);
    EXPECT_EQ(TestEnv::readFile(copy), "winter day");
}

TEST_F(FetchFile, ATwinThatDoesNotUnpackGivesWayToThePlainFile)
{
    shipGzip();
    // The twin is replaced with bytes gzip cannot unpack, under the same time.
    writeRemote(root, "appel/2024_01_05.lgn.gz", "this is not gzip data", localTime(2024, 1, 5, 23, 52, 41));
    transfer.LoadRemoteFolder("appel/");
    const QString copy = folder + "/2024_01_05.lgn";
    // This existing local copy must end up replaced by the plain file.
    TestEnv::writeFile(copy, "earlier copy");
    transfer.GetFileIfNewer("appel/2024_01_05.lgn", copy, false, true);
    EXPECT_EQ(TestEnv::readFile(copy), kPlain);
    EXPECT_EQ(modified(copy), localTime(2024, 1, 5, 23, 50, 7));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"2024_01_05.lgn"}));
    EXPECT_EQ(server.logLines().filter("RETR"), QStringList({"RETR 2024_01_05.lgn.gz", "RETR 2024_01_05.lgn"}));

    // The twin is tried again at the next fetch, and the plain file after it.
    transfer.GetFileIfNewer("appel/2024_01_05.lgn", copy, false, true);
    // Two more downloads, twin then plain: the copy carries the plain file's time, not the twin's,
    // so it is fetched again.
    EXPECT_EQ(transfers(), 4);
    EXPECT_EQ(TestEnv::readFile(copy), kPlain);

    // gzip that ends well without leaving the file is a failure too.
    fakeGzip("#!/bin/sh\nexit 0\n");
    transfer.GetFileIfNewer("appel/2024_01_05.lgn", copy, false, true);
    // A gzip that exits 0 without leaving the unpacked file sends the fetch to the plain file
    // again, two downloads more.
    EXPECT_EQ(transfers(), 6);
    EXPECT_EQ(TestEnv::readFile(copy), kPlain);

    // Without a plain file on the server, a twin that does not unpack leaves
    // nothing behind, stamped or not.
    QFile::remove(root + "/appel/2024_01_05.lgn");
    transfer.DirEntries.clear();
    transfer.LoadRemoteFolder("appel/");
    transfer.GetFileIfNewer("appel/2024_01_05.lgn", copy, false, true);
    EXPECT_EQ(transfers(), 7);
    // Only the twin was downloaded (count 7), and the folder is empty, so even the earlier local
    // copy is gone.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

TEST_F(FetchFile, ATwinThatCannotBeDownloadedIsNotFollowedByThePlainFile)
{
    shipGzip();
    // Listed, but gone from the server by the time it is fetched: the failed
    // request is not followed by another one in the same fetch, as a server
    // that stopped answering would make each of them wait in turn.
    transfer.LoadRemoteFolder("appel/");
    // The twin is removed after the listing, so the listing still offers it when the fetch runs.
    QFile::remove(root + "/appel/2024_01_05.lgn.gz");
    const QString copy = folder + "/2024_01_05.lgn";
    transfer.GetFileIfNewer("appel/2024_01_05.lgn", copy, false, true);
    EXPECT_TRUE(server.logLines().filter("RETR").isEmpty());
    // Neither the twin nor the plain file reaches the local folder.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

TEST_F(FetchFile, TheWaitForGzipIsBounded)
{
    // This gzip sleeps for ten minutes, and the one-second unpack timeout must cut it short.
    fakeGzip("#!/bin/sh\nexec sleep 600\n");
    transfer.TransferSettings.unpackTimeoutSeconds = 1;
    transfer.LoadRemoteFolder("appel/");
    const QString copy = folder + "/2024_01_05.lgn";
    QElapsedTimer clock;
    clock.start();
    transfer.GetFileIfNewer("appel/2024_01_05.lgn", copy, false, true);
    // The limit is far below the 600-second sleep and leaves room for a slow machine.
    EXPECT_LT(clock.elapsed(), 60000);
    EXPECT_EQ(TestEnv::readFile(copy), kPlain);
    // After the timeout the plain file is fetched instead, and the downloaded .gz beside the copy
    // is removed.
    EXPECT_FALSE(QFileInfo::exists(copy + ".gz"));
}

TEST_F(FetchFile, TheServerIdentityNamesAFolderInsideTheCache)
{
    const QString cache = folder + "/cache";
    // A base given with backslashes comes back with forward slashes and a trailing separator, as
    // base shows.
    const QString base = cache + "/Temp/srv/";
    const struct {
        const char* ifconfig; // nullptr: no file on the server
        const char* identity;
    } cases[] = {
        {"00:1A:2B:3C:4D:5E\r\nsecond line\r\n", "001A2B3C4D5E"},
        {nullptr, "NoAddrMac"},
        {"", "NoAddrMac"},
        {"\r\nsecond line\r\n", ""}, // an empty first line: the base folder itself
        {"srv\nname\r\n", "srvname"}, // a lone LF does not end the line
        {"192.168.1.20\r\n", "192.168.1.20"},
        {"../../x\r\n", "....x"},
        {"..\r\n", "NoAddrMac"},
        {".:.\r\n", "NoAddrMac"},
        {"a/b\\c d\r\n", "abcd"},
        {"///\r\n", "NoAddrMac"},
    };
    for (const auto& c : cases) {
        // Each case starts without an ifconfig.txt, and one is written only when the case has
        // text.
        QFile::remove(root + "/ifconfig.txt");
        if (c.ifconfig)
            writeRemote(root, "ifconfig.txt", c.ifconfig, localTime(2024, 3, 1, 8, 0, 0));
        // As the cases show, the identity is the first CRLF-ended line with slashes, backslashes,
        // colons and spaces dropped. A missing or empty file, or a line left empty or as ".."
        // after stripping, gives NoAddrMac; only a line that is empty to begin with gives the base
        // folder itself.
        const QString id = transfer.GetServerIdFolder(cache + "\\Temp\\srv");
        EXPECT_EQ(id, base + QLatin1String(c.identity)) << (c.ifconfig ? c.ifconfig : "(none)");
    }

    // A fetch into the hostile identity's folder stays inside the cache.
    writeRemote(root, "ifconfig.txt", "../../x\r\n", localTime(2024, 3, 1, 8, 0, 0));
    QString id = transfer.GetServerIdFolder(cache + "/Temp/srv");
    // The identity folder, ending in "....x", must be made under srv before the fetch can write
    // into it.
    ASSERT_TRUE(MakeNestedFolders(id));
    transfer.GetFileIfNewer("appel/2024_07_14.lgn", id + "2024_07_14.lgn", false, false);
    const QString fetched = QFileInfo(id + "2024_07_14.lgn").canonicalFilePath();
    // Canonical paths resolve any ".." and links, so the check sees where the file really landed.
    EXPECT_TRUE(fetched.startsWith(QFileInfo(cache).canonicalFilePath() + "/")) << qPrintable(fetched);
    EXPECT_FALSE(QFileInfo::exists(cache + "/x"));
    EXPECT_FALSE(QFileInfo::exists(cache + "/Temp/x"));
}

TEST_F(FetchFile, FolderThatCannotBeMadeGivesTheFallbackIdentity)
{
    TestEnv::writeFile(folder + "/blocked", "a file where a folder should be");
    // A file sits where the base folder must go, so no folder can be made and the identity falls
    // back to NoAddrMac under the requested path.
    EXPECT_EQ(transfer.GetServerIdFolder(folder + "/blocked/srv"), folder + "/blocked/srv/NoAddrMac");
}

TEST(LocalPaths, NestedFoldersAndPathParts)
{
    QTemporaryDir dir;
    // The path mixes separators and holds the wildcards ? and *; the call rewrites path in place,
    // dropping the wildcards and ending it with a slash.
    QString path = dir.path() + "\\a?b/c*d\\e";
    ASSERT_TRUE(MakeNestedFolders(path));
    EXPECT_EQ(path, dir.path() + "/ab/cd/e/");
    EXPECT_TRUE(QFileInfo(dir.path() + "/ab/cd/e").isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/a?b"));
    // The cache holds the site's statistics: its new folders are the user's alone.
    for (const char* made : {"/ab", "/ab/cd", "/ab/cd/e"})
        EXPECT_EQ(QFileInfo(dir.path() + made).permissions() & 0x7077,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
            << made;

    TestEnv::writeFile(dir.path() + "/file", "x");
    QString blocked = dir.path() + "/file/sub";
    // A file in the way makes MakeNestedFolders fail instead of replacing the file.
    EXPECT_FALSE(MakeNestedFolders(blocked));

    // FolderExists returns the last folder name, ignoring a trailing separator and reading
    // backslashes, or empty when there is no such folder.
    EXPECT_EQ(FolderExists(dir.path() + "/missing"), "");
    EXPECT_EQ(FolderExists(dir.path() + "/ab/"), "ab");
    EXPECT_EQ(FolderExists(dir.path() + "\\ab\\cd"), "cd");

    const struct {
        const char* path;
        const char* parent;
        const char* name;
    } cases[] = {
        {"C:\\stat\\appel\\2024_01_05.lgn", "C:\\stat\\appel", "2024_01_05.lgn"},
        {"/tmp/stat/x.lgn", "/tmp/stat", "x.lgn"},
        {"x.lgn", "", "x.lgn"},
        {"dir/", "dir", ""},
    };
    // ParentFolder and FileNamePart split at the last slash or backslash; with none the parent is
    // empty, and a trailing slash leaves an empty name.
    for (const auto& c : cases) {
        EXPECT_EQ(ParentFolder(QLatin1String(c.path)), QLatin1String(c.parent)) << c.path;
        EXPECT_EQ(FileNamePart(QLatin1String(c.path)), QLatin1String(c.name)) << c.path;
    }
}

TEST(LocalFileTimes, CalendarTimesAreLocalTimeOfTheirOwnSeason)
{
    // Times are set as local calendar times; in this zone July is two hours ahead of UTC and
    // January one, which the UTC values below check.
    useZoneWithDaylightSaving();
    QTemporaryDir dir;
    const QString path = dir.path() + "/f";
    TestEnv::writeFile(path, "x");
    const struct {
        CalendarTime local;
        QDateTime utc;
    } cases[] = {
        {calendar(2024, 7, 14, 10, 20, 30), QDateTime(QDate(2024, 7, 14), QTime(8, 20, 30), Qt::UTC)},
        {calendar(2024, 1, 15, 8, 5, 59), QDateTime(QDate(2024, 1, 15), QTime(7, 5, 59), Qt::UTC)},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SetLocalFileTimes(path, c.local, c.local, c.local));
        EXPECT_EQ(modified(path).toUTC(), c.utc);
        CalendarTime creation, access, write;
        ASSERT_TRUE(GetLocalFileTimes(path, creation, access, write));
        // Only the write and access times are compared after reading back.
        EXPECT_EQ(write, c.local);
        EXPECT_EQ(access, c.local);
    }
    CalendarTime a, b, c;
    // For a missing file, both reading and setting times fail.
    EXPECT_FALSE(GetLocalFileTimes(dir.path() + "/missing", a, b, c));
    EXPECT_FALSE(SetLocalFileTimes(dir.path() + "/missing", a, a, calendar(2024, 1, 1, 0, 0, 0)));
    // On an existing file, a default CalendarTime as the last time is refused as well.
    EXPECT_FALSE(SetLocalFileTimes(path, a, a, CalendarTime()));
}

TEST(LocalFileTimes, AFileHeldByAnotherIsNotReadableUntilReleased)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/f";
    // A file that does not exist is reported as not readable.
    EXPECT_FALSE(WaitFileReadable(path));
    TestEnv::writeFile(path, "x");
    // OpenFileForTimes returns a descriptor, negative on failure; while it stays open
    // WaitFileReadable reports false, and true once it is closed.
    const int held = OpenFileForTimes(path, false);
    ASSERT_GE(held, 0);
    EXPECT_FALSE(WaitFileReadable(path));
    ::close(held);
    EXPECT_TRUE(WaitFileReadable(path));
}
