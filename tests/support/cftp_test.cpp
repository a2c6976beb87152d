// The FTP client against a real FTP server on loopback.

#include "support/cftp.h"
#include "support/mdlftp.h"
#include "support/stathttpcomponent.h"

#include "platform/messageloop.h"
#include "platform/wininet.h"
#include "deafnameserver.h"
#include "testenv.h"
#include "transfertestenv.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace TransferTest;

namespace {

// A loopback FTP server serves a temporary tree holding three call files under appel, a text file
// at the top and an empty folder, each with a set local modification time. Every cFTP made in
// these tests is given transfer.DirEntries, so its listings fill that shared cache.
class FtpClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A zone with daylight saving gives the winter file and the summer file different UTC
        // offsets, which the listing test checks.
        useZoneWithDaylightSaving();
        transfer.DirEntries.clear();
        ASSERT_TRUE(remote.isValid() && local.isValid());
        root = remote.path();
        writeRemote(root, "appel/2024_01_05.lgn", "calls of the fifth\r\n", localTime(2024, 1, 5, 23, 50, 7));
        // The compressed twin of the plain file. With a ".lgn" filter it is listed only when the
        // fourth argument of GetDirectoryList is true: 2 names without it, 3 with it.
        writeRemote(root, "appel/2024_01_05.lgn.gz", gzipped("calls of the fifth\r\n"), localTime(2024, 1, 5, 23, 51, 0));
        writeRemote(root, "appel/2024_07_14.lgn", QByteArray(3000, 'x'), localTime(2024, 7, 14, 10, 20, 30));
        writeRemote(root, "ifconfig.txt", "00:1A:2B:3C:4D:5E\r\n", localTime(2024, 3, 1, 8, 0, 0));
        QDir().mkpath(root + "/empty");
        // The server starts last, once the files exist, using options that the derived fixtures
        // set before calling this SetUp.
        ASSERT_TRUE(server.start(root, kUser, kPassword, options));
    }

    // Always connects to loopback with the fixture's account and the server's port; passive unless
    // asked otherwise, and no forced reconnect.
    bool connect(cFTP& ftp, bool passive = true, bool reconnect = false)
    {
        return ftp.Connect("127.0.0.1", kUser, kPassword, passive, server.port(), reconnect);
    }

    static QStringList items(const QListWidget& list)
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.item(i)->text();
        return out;
    }

    // Read by SetUp, so a derived fixture has to change these fields before delegating to it.
    LoopbackFtpServer::Options options;
    StatTransfer transfer; // holds the listing cache
    QTemporaryDir remote;
    QTemporaryDir local;
    QString root;
    LoopbackFtpServer server;
};

class FtpClientWithIdleTimeOut : public FtpClient {
protected:
    void SetUp() override
    {
        // The server drops a control connection that stays idle for one second.
        options.idleTimeoutSeconds = 1;
        FtpClient::SetUp();
    }
};

class FtpClientWithoutMachineListings : public FtpClient {
protected:
    void SetUp() override
    {
        // The server then offers no machine listings, so the client has to fall back on other
        // commands.
        options.machineListings = false;
        FtpClient::SetUp();
    }
};

} // namespace

TEST(FtpErrors, NumbersAboveTheObjectErrorBase)
{
    // FtpError::number() reports these fixed values, and the property tests below compare against
    // them.
    EXPECT_EQ(cFTP::ErrNoSession, 0x800407D8u);
    EXPECT_EQ(cFTP::ErrWhileConnected, 0x800407D7u);
    EXPECT_EQ(cFTP::ErrNotConnected, 0x800407D5u);
    EXPECT_EQ(cFTP::ErrFolderChange, 0x800407D2u);
}

TEST_F(FtpClient, ConnectKeepsOrRenewsTheConnection)
{
    cFTP ftp(transfer.DirEntries);
    EXPECT_FALSE(ftp.Connected());
    // Ephemeral loopback ports lie above 32767: the port travels unsigned.
    EXPECT_GT(server.port(), 32767);
    ASSERT_TRUE(connect(ftp));
    // mlConnection is nonzero while connected; a reconnect gives it a new value.
    const qint32 first = ftp.mlConnection;
    EXPECT_NE(first, 0);
    EXPECT_EQ(server.count("USER"), 1);

    // Held connection, no reconnect: true without contacting the server.
    EXPECT_TRUE(ftp.Connect("", "", "", true, 1, false));
    EXPECT_EQ(ftp.mlConnection, first);
    EXPECT_EQ(server.count("USER"), 1);

    // Reconnect: a new connection.
    ASSERT_TRUE(connect(ftp, true, true));
    EXPECT_NE(ftp.mlConnection, first);
    EXPECT_EQ(server.count("USER"), 2);
}

TEST_F(FtpClient, ConnectUsesTheStoredPropertiesForEmptyArguments)
{
    cFTP ftp(transfer.DirEntries);
    // Empty arguments fall back on the stored properties; with no host stored, Connect fails and
    // stays disconnected.
    EXPECT_FALSE(ftp.Connect("", "", "", true, server.port(), false)); // no host stored
    EXPECT_FALSE(ftp.Connected());

    ftp.setHost("127.0.0.1");
    ftp.setUser(kUser);
    ftp.setPassword(kPassword);
    EXPECT_TRUE(ftp.Connect("", "", "", true, server.port(), false));
    EXPECT_EQ(ftp.Host(), "127.0.0.1");
}

TEST_F(FtpClient, RefusedConnectionsAndWrongPasswordsGiveFalse)
{
    cFTP refused(transfer.DirEntries);
    // closedPort gives a port where nothing listens; mlConnection stays 0 after the refusal.
    EXPECT_FALSE(refused.Connect("127.0.0.1", kUser, kPassword, true, closedPort(), false));
    EXPECT_EQ(refused.mlConnection, 0);

    cFTP wrong(transfer.DirEntries);
    EXPECT_FALSE(wrong.Connect("127.0.0.1", kUser, "not-the-password", true, server.port(), false));
    EXPECT_FALSE(wrong.Connected());
    EXPECT_FALSE(wrong.GetFile("appel/2024_01_05.lgn", local.path() + "/x", cFTP::TransferBinary));
}

TEST_F(FtpClient, PropertiesRaiseTheirNumberedErrors)
{
    cFTP ftp(transfer.DirEntries);
    try {
        ftp.setDirectory("appel");
        ADD_FAILURE() << "no error while not connected";
    } catch (const FtpError& e) {
        EXPECT_EQ(e.number(), cFTP::ErrNotConnected);
        EXPECT_EQ(e.source(), "XBFTP::Directory_Let");
        EXPECT_EQ(e.description(), "Not Connected to FTP Site");
    }
    // Disconnect gives false when there is no connection to end.
    EXPECT_FALSE(ftp.Disconnect());

    ASSERT_TRUE(connect(ftp));
    // Each setter is reached through a pointer to member. While connected, each one throws
    // ErrWhileConnected with its own source and keeps the value it had before.
    const struct {
        void (cFTP::*set)(const QString&);
        QString (cFTP::*get)() const;
        const char* source;
    } setters[] = {
        {&cFTP::setHost, &cFTP::Host, "QWNFTP:Host_Let"},
        {&cFTP::setUser, &cFTP::User, "XBFTP::User_Let"},
        {&cFTP::setPassword, &cFTP::Password, "XBFTP::Password_Let"},
    };
    for (const auto& s : setters) {
        const QString before = (ftp.*s.get)();
        try {
            (ftp.*s.set)("other");
            ADD_FAILURE() << s.source;
        } catch (const FtpError& e) {
            EXPECT_EQ(e.number(), cFTP::ErrWhileConnected);
            EXPECT_EQ(e.source(), QLatin1String(s.source));
            EXPECT_EQ(e.description(), "You cannot change this property while connected to an FTP server");
        }
        EXPECT_EQ((ftp.*s.get)(), before) << s.source;
    }

    // Directory is stored whether the change succeeded or not.
    ftp.setDirectory("appel");
    EXPECT_EQ(ftp.Directory(), "appel");
    ftp.setDirectory("nowhere");
    EXPECT_EQ(ftp.Directory(), "nowhere");

    // A successful Disconnect clears all four properties.
    EXPECT_TRUE(ftp.Disconnect());
    EXPECT_FALSE(ftp.Connected());
    EXPECT_EQ(ftp.Host(), "");
    EXPECT_EQ(ftp.User(), "");
    EXPECT_EQ(ftp.Password(), "");
    EXPECT_EQ(ftp.Directory(), "");
}

TEST_F(FtpClient, ChangingFolders)
{
    QDir().mkpath(root + "/sub/dir");
    writeRemote(root, "sub/dir/deep.txt", "deep", localTime(2024, 1, 1, 0, 0, 0));
    cFTP ftp(transfer.DirEntries);
    EXPECT_FALSE(ftp.RemoteChDir("appel")); // not connected
    ASSERT_TRUE(connect(ftp));
    server.clearLog();

    // An empty path fails at once; the cleared server log shows that no command was sent.
    EXPECT_FALSE(ftp.RemoteChDir(""));
    EXPECT_EQ(server.logLines().size(), 0); // the server was not asked

    // A backslash path is split into one CWD per part, and no backslash reaches the server.
    EXPECT_TRUE(ftp.RemoteChDir("sub\\dir"));
    const QStringList asked = server.logLines().filter("CWD");
    EXPECT_TRUE(asked.contains("CWD sub") && asked.contains("CWD dir")) << qPrintable(asked.join(" / "));
    EXPECT_TRUE(asked.filter("\\").isEmpty()) << qPrintable(asked.join(" / "));
    EXPECT_TRUE(ftp.GetFile("deep.txt", local.path() + "/deep.txt", cFTP::TransferBinary));
    EXPECT_EQ(TestEnv::readFile(local.path() + "/deep.txt"), "deep");

    // A failed change leaves the current folder as it was: deep.txt is still reachable, and two
    // ".." steps return to the login folder.
    EXPECT_FALSE(ftp.RemoteChDir("missing"));
    EXPECT_TRUE(ftp.GetFile("deep.txt", local.path() + "/deep2.txt", cFTP::TransferBinary)); // still in sub/dir
    EXPECT_TRUE(ftp.RemoteChDir(".."));
    EXPECT_TRUE(ftp.RemoteChDir(".."));
    EXPECT_TRUE(ftp.GetFile("ifconfig.txt", local.path() + "/ifconfig.txt", cFTP::TransferBinary));
}

TEST_F(FtpClient, ARemotePathReachesItsFileHoweverItIsSpelt)
{
    writeRemote(root, "odd names/a b#1%41+~.txt", "odd", localTime(2024, 2, 1, 0, 0, 0));
    QDir().mkpath(root + "/sub");
    struct Case {
        const char* folder; // made current first (empty: the login folder)
        const char* path;
        QByteArray content;
    };
    // Every case must reach the same file: backslashes, "./", doubled slashes, "..", a leading
    // slash, and names with spaces, "#", "%", "+" and "~", each taken relative to the folder made
    // current first.
    const Case cases[] = {
        {"", "appel/2024_01_05.lgn", "calls of the fifth\r\n"},
        {"", "appel\\2024_01_05.lgn", "calls of the fifth\r\n"},
        {"", "./appel/2024_01_05.lgn", "calls of the fifth\r\n"},
        {"", "appel//2024_01_05.lgn", "calls of the fifth\r\n"},
        {"", "appel/./2024_01_05.lgn", "calls of the fifth\r\n"},
        {"", "sub/../appel/2024_01_05.lgn", "calls of the fifth\r\n"},
        {"", "/appel/2024_01_05.lgn", "calls of the fifth\r\n"},
        {"", "odd names/a b#1%41+~.txt", "odd"},
        {"appel", "2024_01_05.lgn", "calls of the fifth\r\n"},
        {"appel", "../ifconfig.txt", "00:1A:2B:3C:4D:5E\r\n"},
        {"appel", "../odd names/a b#1%41+~.txt", "odd"},
        {"odd names", "a b#1%41+~.txt", "odd"},
        {"/appel", "2024_01_05.lgn", "calls of the fifth\r\n"},
        {"/", "appel/2024_01_05.lgn", "calls of the fifth\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " | " + c.path);
        cFTP ftp(transfer.DirEntries);
        ASSERT_TRUE(connect(ftp));
        // A non-empty folder string is made current first; an empty one keeps the login folder.
        if (*c.folder) {
            ASSERT_TRUE(ftp.RemoteChDir(c.folder));
        }
        const QString target = local.path() + "/fetched";
        QFile::remove(target);
        EXPECT_TRUE(ftp.GetFile(c.path, target, cFTP::TransferBinary));
        EXPECT_EQ(TestEnv::readFile(target), c.content);
        // FindFile, given the same spelling as GetFile, must report the file's real size.
        EXPECT_EQ(ftp.FindFile(c.path).sizeLow, quint32(c.content.size()));
    }
}

TEST_F(FtpClient, ListingIntoAList)
{
    cFTP ftp(transfer.DirEntries);
    ASSERT_TRUE(connect(ftp));
    QListWidget list;

    // The ".lgn" filter gives the two plain files; with the fourth argument true the compressed
    // twin is added too, giving 3.
    EXPECT_EQ(ftp.GetDirectoryList("appel/", ".lgn", &list, false, false, false), 2);
    QStringList names = items(list);
    names.sort();
    EXPECT_EQ(names, QStringList({"2024_01_05.lgn", "2024_07_14.lgn"}));

    EXPECT_EQ(ftp.GetDirectoryList("appel/", ".lgn", &list, true, false, false), 3);
    EXPECT_TRUE(items(list).contains("2024_01_05.lgn.gz"));

    // NoClear adds to what the list holds.
    EXPECT_EQ(ftp.GetDirectoryList("appel/", ".lgn", &list, false, true, false), 5);
    // OnlyOne stops once the list holds an item.
    EXPECT_EQ(ftp.GetDirectoryList("appel/", ".lgn", &list, false, false, true), 1);

    // An empty folder leaves the list as it was and gives its count.
    list.clear();
    list.addItems({"kept", "also kept"});
    // An empty folder leaves the list as it was, and the count returned is the list's count, 2,
    // not 0.
    EXPECT_EQ(ftp.GetDirectoryList("empty", "*.*", &list, false, false, false), 2);
    EXPECT_EQ(items(list), QStringList({"kept", "also kept"}));

    // The listing went back to the top folder each time.
    EXPECT_TRUE(ftp.GetFile("ifconfig.txt", local.path() + "/ifconfig.txt", cFTP::TransferBinary));
}

TEST_F(FtpClient, ListingIntoTheCacheTakesEveryEntryWithItsFolderSizeAndTime)
{
    cFTP ftp(transfer.DirEntries);
    // Not connected: nothing is listed, and the result is 0.
    EXPECT_EQ(ftp.GetDirectoryList("appel/", ".lgn", {}, false, false, false), 0); // not connected
    ASSERT_TRUE(connect(ftp));
    // Without a list, the extension filter does not apply: all three files go into the cache.
    EXPECT_EQ(ftp.GetDirectoryList("appel/", ".sta", {}, false, false, false), 3); // no filter applies
    ASSERT_EQ(transfer.DirEntries.size(), 3);

    // FindDirEntry gives a 1-based position, greater than 0 when the entry is found, hence the "-
    // 1" when indexing below.
    const int plain = transfer.FindDirEntry("appel/2024_01_05.lgn");
    const int twin = transfer.FindDirEntry("appel/2024_01_05.lgn.gz");
    const int summer = transfer.FindDirEntry("appel/2024_07_14.lgn");
    ASSERT_GT(plain, 0);
    ASSERT_GT(twin, 0);
    ASSERT_GT(summer, 0);
    // The server's time in UTC becomes this machine's local clock, with seconds,
    // in winter and in summer.
    EXPECT_EQ(CalendarFromFileTime(transfer.DirEntries[plain - 1].lastWriteTime), calendar(2024, 1, 5, 23, 50, 7));
    EXPECT_EQ(CalendarFromFileTime(transfer.DirEntries[summer - 1].lastWriteTime), calendar(2024, 7, 14, 10, 20, 30));
    EXPECT_EQ(transfer.DirEntries[summer - 1].sizeLow, 3000u);
    EXPECT_EQ(transfer.DirEntries[plain - 1].folder, "appel/");
    EXPECT_EQ(transfer.DirEntries[plain - 1].attributes, quint32(FileAttributeNormal));

    // OnlyOne without a list takes the first entry alone.
    EXPECT_EQ(ftp.GetDirectoryList("", "", {}, true, false, true), 4);
    EXPECT_EQ(transfer.DirEntries.last().folder, "");
}

TEST_F(FtpClient, TransfersInBothModes)
{
    for (const bool passive : {true, false}) {
        cFTP ftp(transfer.DirEntries);
        ASSERT_TRUE(connect(ftp, passive)) << passive;
        const QString target = local.path() + "/summer" + QString::number(passive);
        EXPECT_TRUE(ftp.GetFile("appel/2024_07_14.lgn", target, cFTP::TransferBinary)) << passive;
        EXPECT_EQ(TestEnv::readFile(target), QByteArray(3000, 'x')) << passive;
    }
    // Across the two modes, the server saw at least one passive request and at least one active
    // request.
    EXPECT_GE(server.count("PASV") + server.count("EPSV"), 1);
    EXPECT_GE(server.count("PORT") + server.count("EPRT"), 1);
}

TEST_F(FtpClient, AFailedDownloadLeavesTheLocalFileAsItWas)
{
    cFTP ftp(transfer.DirEntries);
    ASSERT_TRUE(connect(ftp));
    const QString target = local.path() + "/copy.lgn";
    TestEnv::writeFile(target, "earlier copy");
    // A failed download must neither overwrite the earlier copy nor leave any temporary file in
    // the folder.
    EXPECT_FALSE(ftp.GetFile("appel/missing.lgn", target, cFTP::TransferBinary));
    EXPECT_EQ(TestEnv::readFile(target), "earlier copy");
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files), QStringList({"copy.lgn"}));
}

TEST_F(FtpClient, ExistenceUploadRenameAndDelete)
{
    cFTP ftp(transfer.DirEntries);
    // Not connected, so the upload fails before anything is read.
    EXPECT_FALSE(ftp.PutFile("x", "y", 2));
    ASSERT_TRUE(connect(ftp));
    EXPECT_TRUE(ftp.isFileExist("appel/2024_01_05.lgn"));
    EXPECT_FALSE(ftp.isFileExist("appel/missing.lgn"));

    const QString source = local.path() + "/up.txt";
    TestEnv::writeFile(source, "uploaded");
    EXPECT_TRUE(ftp.PutFile(source, "appel/up.txt", cFTP::TransferBinary));
    EXPECT_EQ(TestEnv::readFile(root + "/appel/up.txt"), "uploaded");
    EXPECT_TRUE(ftp.RemoteChDir("appel"));
    EXPECT_TRUE(ftp.RenameFile("up.txt", "renamed.txt"));
    EXPECT_TRUE(QFileInfo::exists(root + "/appel/renamed.txt"));
    // The old name is gone after the rename, so renaming it again fails, as does deleting the same
    // file a second time.
    EXPECT_FALSE(ftp.RenameFile("up.txt", "again.txt"));
    EXPECT_TRUE(ftp.DeleteFile("renamed.txt"));
    EXPECT_FALSE(QFileInfo::exists(root + "/appel/renamed.txt"));
    EXPECT_FALSE(ftp.DeleteFile("renamed.txt"));
}

// Size and time requests run on a handle configured once per session: a
// changed account or another server must reach it, however the requests
// follow each other.
TEST_F(FtpClient, SizeRequestsFollowTheSessionsAccountAndServer)
{
    QTemporaryDir otherRoot;
    ASSERT_TRUE(otherRoot.isValid());
    writeRemote(otherRoot.path(), "appel/2024_02_01.lgn", QByteArray(42, 'y'), localTime(2024, 2, 1, 9, 0, 0));
    LoopbackFtpServer other;
    ASSERT_TRUE(other.start(otherRoot.path(), QStringLiteral("second"), QStringLiteral("Other-pw")));
    // Builds an ftp URL on loopback with the given server's port and a path relative to its root.
    const auto url = [](const LoopbackFtpServer& at, const char* path) {
        return "ftp://127.0.0.1:" + QByteArray::number(at.port()) + '/' + path;
    };
    // A headers-only request gives the file's content length, or -1 when the request fails.
    const auto size = [](InternetSession& session, const QByteArray& url) {
        InternetRequest request;
        request.url = url;
        request.headersOnly = true;
        const InternetResult result = session.perform(request);
        return result.ok() ? result.contentLength : qint64(-1);
    };

    InternetSession session("test");
    struct Step {
        QString user, password;
        const LoopbackFtpServer* at;
        const char* path;
        qint64 size; // -1: the request fails
    };
    // The steps change account and server in turns. A wrong password must fail right after a
    // success on the same handle, and the last step, the first server's account on the second
    // server, must fail rather than reuse an earlier login.
    const Step steps[] = {
        {kUser, kPassword, &server, "appel/2024_01_05.lgn", 20},
        {kUser, kPassword, &server, "appel/2024_07_14.lgn", 3000},
        {kUser, kPassword, &server, "appel/missing.lgn", -1},
        {kUser, "not-the-password", &server, "appel/2024_07_14.lgn", -1},
        {"second", "Other-pw", &other, "appel/2024_02_01.lgn", 42},
        {"second", "Other-pw", &other, "appel/2024_01_05.lgn", -1}, // a file of the first server only
        {kUser, kPassword, &server, "appel/2024_01_05.lgn", 20},
        {kUser, kPassword, &other, "appel/2024_02_01.lgn", -1}, // the first server's account
    };
    for (const Step& step : steps) {
        session.setLogin(step.user, step.password);
        EXPECT_EQ(size(session, url(*step.at, step.path)), step.size) << step.path << " as " << qPrintable(step.user);
    }
}

TEST_F(FtpClientWithIdleTimeOut, ADroppedControlConnectionIsOpenedAgain)
{
    cFTP ftp(transfer.DirEntries);
    ASSERT_TRUE(connect(ftp));
    // The server drops the idle control connection.
    MessageLoop::PumpFor(2500);
    EXPECT_TRUE(ftp.Connected());
    EXPECT_EQ(ftp.GetDirectoryList("appel/", "", {}, true, false, false), 3);
    MessageLoop::PumpFor(2500);
    EXPECT_TRUE(ftp.GetFile("appel/2024_07_14.lgn", local.path() + "/s.lgn", cFTP::TransferBinary));
    // The first log-in plus one new log-in each for the listing and the download gives 3.
    EXPECT_EQ(server.count("USER"), 3);

    // A server that is gone stays a failure, after one attempt to log in again.
    server.stop();
    // After the one attempt to log in again fails, GetFile gives false and creates no local file.
    EXPECT_FALSE(ftp.GetFile("appel/2024_07_14.lgn", local.path() + "/t.lgn", cFTP::TransferBinary));
    EXPECT_FALSE(QFileInfo::exists(local.path() + "/t.lgn"));
}

TEST_F(FtpClientWithoutMachineListings, ListingFallsBackOnSizeAndTimeCommands)
{
    cFTP ftp(transfer.DirEntries);
    ASSERT_TRUE(connect(ftp));
    EXPECT_EQ(ftp.GetDirectoryList("appel/", "", {}, true, false, false), 3);
    const int plain = transfer.FindDirEntry("appel/2024_01_05.lgn");
    ASSERT_GT(plain, 0);
    EXPECT_EQ(transfer.DirEntries[plain - 1].sizeLow, 20u);
    EXPECT_EQ(CalendarFromFileTime(transfer.DirEntries[plain - 1].lastWriteTime), calendar(2024, 1, 5, 23, 50, 7));
    // One MLSD attempt, then one NLST fallback; the size and time of each entry then come from the
    // size and time commands.
    EXPECT_EQ(server.count("MLSD"), 1);
    EXPECT_EQ(server.count("NLST"), 1);
}

// A statistics server named by a host name that no name server answers for:
// an FTP log-in and an HTTP listing end at the connect time-out, not when the
// system's resolver gives up, with the windows served meanwhile.
TEST(StatisticsServerByName, AnUnansweredNameLookUpEndsAtTheConnectTimeOutWithTheLoopRunning)
{
    // Runs the test against a name server that never answers.
    RUN_WITH_DEAF_NAME_SERVER();
    const QString host = DeafNameServer::unknownHost();
    const QString listFile = TestEnv::root() + QStringLiteral("/deaf-listing.txt");
    QList<DirEntry> listingCache;
    cFTP ftp(listingCache);
    // The test expects each request to end near the first value, two seconds, and not at the
    // resolver's own limit.
    ftp.setTimeouts(2, 30);
    StatHttpComponent http;
    http.setTimeouts(2, 30);
    http.SetConnectionParameters(host, 8080, QStringLiteral("acd_stat"), kUser, kPassword);
    // Each request gives true only when it failed as unreachable.
    const std::vector<std::pair<const char*, std::function<bool()>>> requests = {
        {"FTP log-in", [&] { return !ftp.Connect(host, kUser, kPassword, true, 21, false); }},
        {"HTTP listing", [&] {
             const int result = http.ListDirHTTP(QStringLiteral("appel/"), QStringLiteral("*"), QString(), listFile);
             return StatHttpComponent::Unreachable(result);
         }},
    };
    for (const auto& [transport, request] : requests) {
        SCOPED_TRACE(transport);
        // LoopWatch follows a 100 ms timer; a longest gap under 1500 ms shows that the event loop
        // kept running during the request.
        DeafNameServer::LoopWatch watch;
        QElapsedTimer took;
        took.start();
        EXPECT_TRUE(request()) << "the request did not fail as unreachable";
        const qint64 ms = took.elapsed();
        // Two seconds, and room for a busy machine: the resolver alone
        // would hold the request for fifteen.
        EXPECT_LT(ms, 5000) << "the request took " << ms << " ms";
        EXPECT_LT(watch.longestStillMs(), 1500) << "a 100 ms timer fired " << watch.ticks() << " times in "
                                                << ms << " ms";
    }
    // The HTTP listing never created its output file.
    EXPECT_FALSE(QFileInfo::exists(listFile));
    // A question must have reached the name server, so the failure came from a real unanswered
    // look-up.
    EXPECT_GT(DeafNameServer::questions(), 0) << "no look-up reached the name server";
}
