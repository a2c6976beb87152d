// A generated server tree served by a real FTP server on loopback, in a
// zone with summer and winter time: the transfer routines list it with its
// twins and times, fetch and unpack a ".gz" day file, and the statistics
// library reads the scenario's figures back out of it.

#include "tools/statgen/generator.h"
#include "tools/statgen/sitemodel.h"
#include "tools/statgen/wholedayrequest.h"

#include "platform/zun32.h"
#include "support/mdlftp.h"

#include "testenv.h"
#include "transfertestenv.h"

#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace TransferTest;

namespace {

// The three generated days. The times listed for them are read in the zone set up in SetUp, which
// has summer and winter time.
const QDate lastWinterDay(2024, 3, 30);
const QDate firstSummerDay(2024, 3, 31);
const QDate summerDay(2024, 4, 1);

class ServedTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        useZoneWithDaylightSaving();
        transfer.DirEntries.clear();
        options.root = remote.path();
        // A fixed seed, so that the tests can rebuild the same site and day with makeSite and
        // makeDay and compare figures.
        options.seed = 38;
        options.first = lastWinterDay;
        options.last = summerDay;
        options.kinds = {StatGen::FileKind::Sta, StatGen::FileKind::Lgn};
        options.callsPerDay = 400;
        // The first summer day gets both a plain file and a .gz twin, and the last day gets only a
        // .gz file. The first day, in neither list, gets only a plain file.
        options.gzTwin.days = {firstSummerDay};
        options.gzOnly.days = {summerDay};
        ASSERT_TRUE(StatGen::generate(options));
        ASSERT_TRUE(server.start(remote.path(), kUser, kPassword));
        useFtp(transfer, server.port());
        ASSERT_TRUE(transfer.EnsureConnection(true)); // not the connection of an earlier test's server
    }

    // Removes the gzip that one test ships next to the program, so later tests start without it.
    void TearDown() override { QFile::remove(TestEnv::programDir() + "/gzip"); }

    StatGen::Options options;
    StatTransfer transfer;
    QTemporaryDir remote;
    QTemporaryDir local;
    LoopbackFtpServer server;
};

CalendarTime at(const QDate& d, int h, int m)
{
    return calendar(d.year(), d.month(), d.day(), h, m, 0);
}

} // namespace

TEST_F(ServedTree, ListsWithItsTwinsAndTimes)
{
    QListWidget list;
    // Four .sta names are listed, counting the .gz files as names of their own.
    EXPECT_EQ(transfer.ListFolder("acd_stat/", ".sta", &list, true), 4);
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names.append(list.item(i)->text());
    names.sort();
    EXPECT_EQ(names, QStringList({"2024_03_30.sta", "2024_03_31.sta", "2024_03_31.sta.gz", "2024_04_01.sta.gz"}));

    transfer.LoadRemoteFolder("acd_stat/");
    const struct {
        const char* path;
        CalendarTime time;
        quint32 size;
    } cases[] = {
        {"acd_stat/2024_03_30.sta", at(lastWinterDay, 23, 55), 366022},
        {"acd_stat/2024_03_31.sta", at(firstSummerDay, 23, 55), 366022},
        {"acd_stat/2024_03_31.sta.gz", at(firstSummerDay, 23, 56), 0},
        {"acd_stat/2024_04_01.sta.gz", at(summerDay, 23, 56), 0},
    };
    // FindDirEntry gives a 1-based index and 0 when the path is absent, hence the check above 0
    // and the entry - 1.
    for (const auto& c : cases) {
        const int entry = transfer.FindDirEntry(c.path);
        ASSERT_GT(entry, 0) << c.path;
        EXPECT_EQ(CalendarFromFileTime(transfer.DirEntries[entry - 1].lastWriteTime), c.time) << c.path;
        // A size of 0 in the table marks the .gz entries, whose size is not checked.
        if (c.size) {
            EXPECT_EQ(transfer.DirEntries[entry - 1].sizeLow, c.size) << c.path;
        }
    }

    // The server's identity from its "ifconfig.txt".
    const StatGen::Site site = StatGen::makeSite(options.seed);
    // The id folder is the local folder plus the site's address with its colons removed.
    EXPECT_EQ(transfer.GetServerIdFolder(local.path()), local.path() + "/" + QString(site.address).remove(':'));
}

TEST_F(ServedTree, AFetchedAndUnpackedDayGivesTheScenariosFigures)
{
    TestEnv::shipToProgramDir("gzip");
    transfer.LoadRemoteFolder("acd_stat/");
    const QString copy = local.path() + "/2024_04_01.sta";
    // Asks for the plain name of a day that exists only as .gz. The server log shows that only the
    // .gz was retrieved, and the copy must exist under the plain name with the server's time,
    // unpacked by the shipped gzip.
    transfer.GetFileIfNewer("acd_stat/2024_04_01.sta", copy, false, true);
    ASSERT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(modified(copy), localTime(2024, 4, 1, 23, 56, 0));
    EXPECT_EQ(server.logLines().filter("RETR"), QStringList({"RETR 2024_04_01.sta.gz"}));

    // Rebuilds the same day from the seed to get the expected totals.
    const StatGen::SiteDay day = StatGen::makeDay(StatGen::makeSite(options.seed), summerDay, options.callsPerDay);
    AgentStatRecord agents[50];
    LineStatRecord groups[50];
    const QByteArray path = copy.toLocal8Bit();
    // Slot 48 of the results is compared below: for request 99 with sums over every agent and
    // group, and for request 1 with agent 1's alone.
    const StatRequest all = wholeDayRequest(99);
    ASSERT_EQ(stat_agent8(path.constData(), &all, agents), StatOk);
    ASSERT_EQ(stat_line8(path.constData(), &all, groups), StatOk);

    qint32 acdCalls = 0;
    qint32 talk = 0;
    qint32 inService = 0;
    qint32 incoming = 0;
    qint32 served = 0;
    qint32 abandoned = 0;
    for (int t = 0; t < DayScenario::halfHours; ++t) {
        for (int a = 1; a <= DayScenario::agents; ++a) {
            inService += day.stats.own(t, a).InServiceSeconds;
            for (int g = 1; g <= DayScenario::groups; ++g) {
                acdCalls += day.stats.acd(t, a, g).AcdCalls;
                talk += day.stats.acd(t, a, g).AcdTalkSeconds;
            }
        }
        for (int g = 1; g <= DayScenario::groups; ++g) {
            incoming += day.stats.group(t, g).Incoming;
            served += day.stats.group(t, g).Served;
            abandoned += day.stats.group(t, g).Abandoned;
        }
    }
    ASSERT_GT(acdCalls, 0);
    EXPECT_EQ(agents[48].AcdCalls, acdCalls);
    EXPECT_EQ(agents[48].AcdTalkSeconds, talk);
    EXPECT_EQ(agents[48].InServiceSeconds, inService);
    EXPECT_EQ(groups[48].Incoming, incoming);
    EXPECT_EQ(groups[48].Served, served);
    EXPECT_EQ(groups[48].Abandoned, abandoned);
    // The calls day file and the statistics tell of the same calls.
    qint32 answered = 0;
    for (const DayWriters::CallRecord& call : day.calls)
        answered += call.seconds > 0;
    EXPECT_EQ(served, answered);
    EXPECT_EQ(acdCalls, answered);
    // Agent 1's own figures.
    const StatRequest first = wholeDayRequest(1);
    ASSERT_EQ(stat_agent8(path.constData(), &first, agents), StatOk);
    qint32 firstCalls = 0;
    for (int t = 0; t < DayScenario::halfHours; ++t) {
        for (int g = 1; g <= DayScenario::groups; ++g)
            firstCalls += day.stats.acd(t, 1, g).AcdCalls;
    }
    EXPECT_EQ(agents[48].AcdCalls, firstCalls);
}
