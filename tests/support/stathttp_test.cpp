// The statistics server over HTTP: the HTTP component and the listing and
// fetching routines in HTTP mode, against a real HTTP server on loopback
// that speaks the protocol of docs/stathttp.md.

#include "support/mdlftp.h"
#include "support/passerelle.h"
#include "support/procedur.h"
#include "support/stathttpcomponent.h"

#include "testenv.h"
#include "transfertestenv.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace TransferTest;

namespace {

// One request as the loopback server logs it: the path, the HTTP user, whether it came through a
// proxy, and the proxy user.
struct Request {
    QString path;
    QString user;
    bool proxied = false;
    QString proxyUser;
};

class HttpTransfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        useZoneWithDaylightSaving();
        transfer.DirEntries.clear();
        // The config file is removed so no [NET] values from an earlier test reach the gateway
        // settings.
        transfer.configFile = TestEnv::root() + "/cfg/config.ini";
        QFile::remove(transfer.configFile);
        root = remote.path();
        writeRemote(root, "appel/2024_01_05.lgn", "fifth", localTime(2024, 1, 5, 23, 50, 7));
        // The .gz twin holds different text and a later time than the plain file, so a fetch shows
        // which of the two was used.
        writeRemote(root, "appel/2024_01_05.lgn.gz", gzipped("fifth, from the twin"), localTime(2024, 1, 5, 23, 52, 41));
        // A 3000-byte July file checks times that fall in summer time.
        writeRemote(root, "appel/2024_07_14.lgn", QByteArray(3000, 'x'), localTime(2024, 7, 14, 10, 20, 30));
        // 19 bytes: the 17 characters of the address plus CR LF; GetServerIdFolder reads the
        // address from this file.
        writeRemote(root, "ifconfig.txt", "00:1A:2B:3C:4D:5E\r\n", localTime(2024, 3, 1, 8, 0, 0));
        // A folder with nothing in it, for the empty-listing cases.
        QDir().mkpath(root + "/empty");
    }

    // Removes the gzip copied into the program folder by the fetching test.
    void TearDown() override { QFile::remove(TestEnv::programDir() + "/gzip"); }

    bool start(LoopbackHttpServer::Options options = {}, const QString& user = kUser,
               const QString& password = kPassword)
    {
        // Each call makes a new server and drops any earlier one, so each case can start with its
        // own options and account.
        server = std::make_unique<LoopbackHttpServer>();
        return server->start(root, user, password, options);
    }

    QList<Request> requests() const
    {
        QList<Request> out;
        for (const QString& line : server->logLines()) {
            // Each log line is one JSON object; missing fields read as empty or false.
            const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
            out.append({o["path"].toString(), o["user"].toString(), o["proxied"].toBool(), o["proxy_user"].toString()});
        }
        return out;
    }

    // Kept in server order, with no sorting, so the comparisons check the exact order.
    static QStringList items(const QListWidget& list)
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.item(i)->text();
        return out;
    }

    StatTransfer transfer;
    QTemporaryDir remote;
    QTemporaryDir local;
    QString root;
    std::unique_ptr<LoopbackHttpServer> server;
};

} // namespace

TEST_F(HttpTransfer, BothLongListingFormsFillTheCache)
{
    const struct {
        bool words;
        bool withFolder;
    } forms[] = {{false, false}, {true, true}, {true, false}, {false, true}};
    for (const auto& form : forms) {
        LoopbackHttpServer::Options options;
        options.wordsForm = form.words;
        options.namesWithFolder = form.withFolder;
        ASSERT_TRUE(start(options));
        useHttp(transfer, server->port());
        // The cache is cleared for each form, so each count of 3 comes from one listing: the plain
        // file, its twin and the July file.
        transfer.DirEntries.clear();
        transfer.LoadRemoteFolder("appel/");
        EXPECT_EQ(transfer.DirEntries.size(), 3) << form.words;
        const int winter = transfer.FindDirEntry("appel/2024_01_05.lgn");
        const int summer = transfer.FindDirEntry("appel/2024_07_14.lgn");
        ASSERT_GT(winter, 0) << form.words;
        ASSERT_GT(summer, 0) << form.words;
        EXPECT_EQ(transfer.DirEntries[winter - 1].sizeLow, 5u);
        EXPECT_EQ(transfer.DirEntries[summer - 1].sizeLow, 3000u);
        // Both times come back as written, in winter and in summer, so the daylight-saving offset
        // is applied per date.
        EXPECT_EQ(CalendarFromFileTime(transfer.DirEntries[winter - 1].lastWriteTime), calendar(2024, 1, 5, 23, 50, 7));
        EXPECT_EQ(CalendarFromFileTime(transfer.DirEntries[summer - 1].lastWriteTime), calendar(2024, 7, 14, 10, 20, 30));

        QListWidget list;
        EXPECT_EQ(transfer.ListFolder("appel/", ".lgn", &list, true), 3) << form.words;
        ASSERT_FALSE(requests().isEmpty());
        // The folder is requested under /acd/ with the configured HTTP user.
        EXPECT_EQ(requests().last().path, "/acd/appel/");
        EXPECT_EQ(requests().last().user, kUser);
    }
}

TEST_F(HttpTransfer, AnEmptyListingClearsTheList)
{
    ASSERT_TRUE(start());
    useHttp(transfer, server->port());
    QListWidget list;
    list.addItem("old");
    // An empty or missing folder returns 0 and clears the list, unlike a failed FTP connection,
    // which keeps it.
    EXPECT_EQ(transfer.ListRemoteFolder("empty/", ".lgn", &list, false, false, false), 0);
    EXPECT_EQ(list.count(), 0);
    list.addItem("old");
    EXPECT_EQ(transfer.ListRemoteFolder("missing/", ".lgn", &list, false, false, false), 0);
    EXPECT_EQ(list.count(), 0);
    list.addItem("old");
    // With the fifth argument true the list is kept, and the count of its items, 1, is returned.
    EXPECT_EQ(transfer.ListRemoteFolder("empty/", ".lgn", &list, false, true, false), 1);
    EXPECT_EQ(items(list), QStringList({"old"}));

    // Without a list: 0 when nothing was added, else the cache's upper bound.
    transfer.AddDirEntry();
    EXPECT_EQ(transfer.ListRemoteFolder("empty/", "", {}, true, false, false), 0);
    EXPECT_EQ(transfer.DirEntries.size(), 1);
    EXPECT_EQ(transfer.ListRemoteFolder("appel/", "", {}, true, false, true), 2);

    list.clear();
    EXPECT_EQ(transfer.ListRemoteFolder("appel/", ".lgn", &list, false, false, true), 1);
}

TEST_F(HttpTransfer, FindingOneFile)
{
    ASSERT_TRUE(start());
    useHttp(transfer, server->port());
    ASSERT_TRUE(transfer.EnsureConnection(false));
    // The name matches regardless of case, and the entry carries the server's spelling.
    const DirEntry e = transfer.FindRemoteFile("appel/2024_01_05.LGN");
    EXPECT_EQ(e.name, "2024_01_05.lgn");
    EXPECT_EQ(e.sizeLow, 5u);
    EXPECT_EQ(CalendarFromFileTime(e.lastWriteTime), calendar(2024, 1, 5, 23, 50, 7));
    EXPECT_EQ(transfer.FindRemoteFile("ifconfig.txt").sizeLow, 19u);
    EXPECT_EQ(transfer.FindRemoteFile("appel/2024_01_06.lgn"), DirEntry());
    // Each lookup lists the file's folder again, appel/, then the root, then appel/, three
    // requests in all.
    ASSERT_EQ(requests().size(), 3);
    EXPECT_EQ(requests()[0].path, "/acd/appel/");
    EXPECT_EQ(requests()[1].path, "/acd/");
}

TEST_F(HttpTransfer, FetchingWithTheMinuteRuleAndTheTwin)
{
    ASSERT_TRUE(start());
    useHttp(transfer, server->port());
    // gzip in the program folder lets the twin be unpacked.
    TestEnv::shipToProgramDir("gzip");
    transfer.LoadRemoteFolder("appel/");
    const QString summer = local.path() + "/2024_07_14.lgn";
    const QString fifth = local.path() + "/2024_01_05.lgn";
    // Both files are fetched once, with the local time set to the remote one.
    transfer.GetFileIfNewer("appel/2024_07_14.lgn", summer, false, true);
    transfer.GetFileIfNewer("appel/2024_01_05.lgn", fifth, false, true);
    EXPECT_EQ(TestEnv::readFile(summer), QByteArray(3000, 'x'));
    EXPECT_EQ(modified(summer), localTime(2024, 7, 14, 10, 20, 30));
    // The fifth comes from its .gz twin, with the twin's text and time.
    EXPECT_EQ(TestEnv::readFile(fifth), "fifth, from the twin");
    EXPECT_EQ(modified(fifth), localTime(2024, 1, 5, 23, 52, 41));

    // The log is cleared so only the second round's requests are counted.
    server->clearLog();
    // The local copies are now current, so this round downloads nothing.
    transfer.GetFileIfNewer("appel/2024_07_14.lgn", summer, false, true);
    transfer.GetFileIfNewer("appel/2024_01_05.lgn", fifth, false, true);
    QStringList paths;
    for (const Request& r : requests())
        paths << r.path;
    // The summer file has no twin: the server is asked for one, nothing is fetched.
    EXPECT_EQ(paths, QStringList({"/acd/appel/"}));

    // The server id is the address from ifconfig.txt without its colons, added as a folder name to
    // the given path.
    EXPECT_EQ(transfer.GetServerIdFolder(local.path() + "/cache"), local.path() + "/cache/001A2B3C4D5E");
}

TEST_F(HttpTransfer, TheGatewayGetsItsOwnAccount)
{
    QStringList messages;
    // qInstallMessageHandler takes a lambda without captures, so the list is reached through a
    // static pointer.
    static QStringList* sink = nullptr;
    sink = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { sink->append(text); });

    // The password the gateway account must use: the field when it is set, else Gateway_pass from
    // [NET], else the value the code falls back to.
    const struct {
        const char* setting; // [NET] Gateway_pass, nullptr: none
        const char* field;   // TransferSettings.gatewayPassword
        const char* serverPassword;
    } cases[] = {
        {nullptr, "", "qolbrent"},
        {"Gw-77", "", "Gw-77"},
        {"Gw-77", "Field-5", "Field-5"},
    };
    for (const auto& c : cases) {
        QFile::remove(transfer.configFile);
        if (c.setting)
            TestEnv::writeFile(transfer.configFile, TestEnv::ansi(QStringLiteral("[NET]\nGateway_pass=") + c.setting + "\n"));
        ASSERT_TRUE(start({}, "report", QLatin1String(c.serverPassword)));
        // The HTTP port is closed, so every listing must go through the gateway account "report".
        useHttp(transfer, closedPort(), "http-account-password");
        transfer.TransferSettings.httpUser = "someone";
        transfer.TransferSettings.gatewayAddress = "127.0.0.1";
        transfer.TransferSettings.gatewayPort = QString::number(server->port());
        transfer.TransferSettings.gatewayPassword = QLatin1String(c.field);
        transfer.DirEntries.clear();
        transfer.LoadRemoteFolder("appel/");
        EXPECT_EQ(transfer.DirEntries.size(), 3) << c.serverPassword;
        for (const Request& r : requests())
            EXPECT_EQ(r.user, "report");
        // No logged message may reveal the gateway password.
        for (const QString& m : messages)
            EXPECT_FALSE(m.contains(QLatin1String(c.serverPassword))) << qPrintable(m);
    }

    // One gateway value missing: the HTTP account.
    ASSERT_TRUE(start());
    useHttp(transfer, server->port());
    // A gateway address with no gateway port means the direct HTTP account is used.
    transfer.TransferSettings.gatewayAddress = "127.0.0.1";
    transfer.DirEntries.clear();
    transfer.LoadRemoteFolder("appel/");
    EXPECT_EQ(transfer.DirEntries.size(), 3);
    EXPECT_EQ(requests().last().user, kUser);
    qInstallMessageHandler(previous);
}

TEST_F(HttpTransfer, ThroughAProxy)
{
    LoopbackHttpServer::Options options;
    options.proxyUser = "px";
    options.proxyPassword = "Px-1";
    ASSERT_TRUE(start(options));
    useHttp(transfer, 8080);
    // Only the proxy can reach this name.
    transfer.TransferSettings.httpHost = "statistics.invalid";
    transfer.TransferSettings.proxyAddress = "127.0.0.1";
    transfer.TransferSettings.proxyPort = QString::number(server->port());
    transfer.TransferSettings.proxyUser = "px";
    transfer.TransferSettings.proxyPassword = "Px-1";
    transfer.LoadRemoteFolder("appel/");
    EXPECT_EQ(transfer.DirEntries.size(), 3);
    // Exactly one request, sent through the proxy with the proxy's own account, while the HTTP
    // user stays kUser.
    ASSERT_EQ(requests().size(), 1);
    EXPECT_TRUE(requests()[0].proxied);
    EXPECT_EQ(requests()[0].proxyUser, "px");
    EXPECT_EQ(requests()[0].user, kUser);
}

TEST_F(HttpTransfer, DownloadResults)
{
    ASSERT_TRUE(start());
    StatHttpComponent http;
    const QString target = local.path() + "/copy";
    TestEnv::writeFile(target, "earlier copy");

    http.SetFtpConnectionParameters("127.0.0.1", QString::number(server->port()), "acd", kUser, "wrong");
    // A wrong password returns the HTTP status, 401.
    EXPECT_EQ(http.GetFileHTTP("appel/2024_01_05.lgn", target), 401);
    http.SetFtpConnectionParameters("127.0.0.1", QString::number(server->port()), "acd", kUser, kPassword);
    EXPECT_EQ(http.GetFileHTTP("appel/missing.lgn", target), 404);
    // Failed downloads leave the earlier copy untouched and no other file behind.
    EXPECT_EQ(TestEnv::readFile(target), "earlier copy");
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files), QStringList({"copy"}));
    // 0 means success, and the target is then replaced.
    EXPECT_EQ(http.GetFileHTTP("appel/2024_01_05.lgn", target), 0);
    EXPECT_EQ(TestEnv::readFile(target), "fifth");

    const QString listing = local.path() + "/listing.txt";
    // Writes the folder listing to a file, one line per file.
    http.ListDirHTTP("appel/", "*.*", "-l__--full-time", listing);
    const QList<QByteArray> lines = TestEnv::readFile(listing).split('\n');
    ASSERT_EQ(lines.size(), 4); // three files, nothing after the last CR LF
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith('\r'));

    http.SetFtpConnectionParameters("127.0.0.1", QString::number(closedPort()), "acd", kUser, kPassword);
    // A closed port gives a nonzero result and writes no listing file.
    EXPECT_NE(http.GetFileHTTP("appel/2024_01_05.lgn", target), 0);
    QFile::remove(listing);
    http.ListDirHTTP("appel/", "*.*", "-l__--full-time", listing);
    EXPECT_FALSE(QFileInfo::exists(listing));
}

TEST_F(HttpTransfer, TheTriggerAsksTheAccountsAreaAndThePeerPublishesAfterIt)
{
    QTemporaryDir archives;
    // The server publishes this archive into acd_csv_arch/ only after a trigger.
    writeRemote(archives.path(), "2024_01_05.csv", "day;calls\r\n", localTime(2024, 1, 6, 0, 5, 0));
    LoopbackHttpServer::Options options;
    options.publishAfterTrigger = archives.path();
    ASSERT_TRUE(start(options));

    StatHttpComponent http;
    http.setTimeouts(5, 10);
    http.SetConnectionParameters("127.0.0.1", server->port(), "acd_stat", kUser, "wrong");
    // A rejected trigger returns 401 and publishes nothing.
    EXPECT_EQ(http.StatTrigger(1), 401);
    EXPECT_FALSE(QFileInfo::exists(root + "/acd_csv_arch/2024_01_05.csv"));

    http.SetConnectionParameters("127.0.0.1", server->port(), "acd_stat", kUser, kPassword);
    EXPECT_EQ(http.StatTrigger(1), 0);
    ASSERT_FALSE(requests().isEmpty());
    EXPECT_EQ(requests().last().path, "/acd_stat/");
    EXPECT_EQ(requests().last().user, kUser);
    // The server recorded two trigger requests, each with the value 1.
    EXPECT_EQ(server->triggers(), QStringList({"1", "1"}));
    EXPECT_TRUE(QFileInfo(root + "/acd_csv_arch/2024_01_05.csv").isFile());

    // The archives are then listed in the statistics area as any folder.
    useHttp(transfer, server->port());
    QListWidget list;
    // The one published .csv file is listed.
    EXPECT_EQ(transfer.ListRemoteFolder("acd_csv_arch/", ".csv", &list, true, false, false), 1);
}
