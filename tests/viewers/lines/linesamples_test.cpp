// The day sample files read into the occupation sums and the minute table:
// whole records only, at most a day of them, the unused bytes ignored, days
// that are missing or cannot be read, and a day fetched from a loopback FTP
// server that holds only its ".gz".

#include "linesfixture.h"

#include "tools/statgen/generator.h"

#include "support/mdlftp.h"
#include "transfertestenv.h"

#include <QFile>

using namespace LinesTest;

namespace {

using LinesSamples = LinesFixture;

// Every half-hour and minute sum of line index k as one list each.
std::pair<QList<qint32>, QList<qint32>> sumsOf(const LinesComputation& lines, int k)
{
    // Picks the sums of line index k, which starts at 0, and copies both arrays into QLists so
    // that EXPECT_EQ can compare the pair and print it on failure.
    const LineSums& s = lines.OccupationSums()[std::size_t(k)];
    return {QList<qint32>(s.HalfHourSums.begin(), s.HalfHourSums.end()),
            QList<qint32>(s.MinuteSums.begin(), s.MinuteSums.end())};
}

} // namespace

TEST_F(LinesSamples, AWholeBusyDayFillsEveryHalfHourAndMinute)
{
    sel().Choix_Jour = {addDay(21, echBytes([](int, int) { return 6; }))};
    // A whole day is 92160 bytes: 1440 minutes at 64 bytes each, or 48 half-hour records of 1920
    // bytes.
    ASSERT_EQ(QFileInfo(path(21)).size(), 92160);
    // The sums are cleared first because each load adds to them, as the doubled-load test shows.
    lines->ClearOccupationSums();
    lines->LoadOccupationSums(0);
    lines->LoadMinuteSamples(0);
    for (int k : {0, 17, 31}) {
        const LineSums& s = lines->OccupationSums()[std::size_t(k)];
        // Each half hour sums 30 minutes of 6, which is 180. Only the first 1440 minute sums are
        // compared, because the array has a slot 1440 that the day never fills.
        EXPECT_EQ(QList<qint32>(s.HalfHourSums.begin(), s.HalfHourSums.end()), QList<qint32>(48, 180)) << k;
        EXPECT_EQ(QList<qint32>(s.MinuteSums.begin(), s.MinuteSums.end() - 1), QList<qint32>(1440, 6)) << k;
        EXPECT_EQ(s.MinuteSums[1440], 0);
        EXPECT_EQ(lines->MinuteSamples()[std::size_t(k)][1439], 6);
        EXPECT_EQ(lines->MinuteSamples()[std::size_t(k)][1440], 0);
    }
}

TEST_F(LinesSamples, OnlyWholeRecordsOfOneDayCountAndTheUnusedBytesNever)
{
    // Line index k holds k % 7 in every minute of the records written.
    const DayShape shape = [](int, int k) { return k % 7; };
    const QByteArray day = echBytes(shape);
    // These are the same line values with another noise seed. The bytes differ, yet the expected
    // sums match the plain day's, so only the line values count.
    const QByteArray sameDayOtherNoise = echBytes(shape, 1440, 99);
    ASSERT_NE(day, sameDayOtherNoise);
    QByteArray fortyNineRecords = echBytes(shape, 49 * 30);
    // 1000 trailing bytes are less than one 1920-byte record, and the 49th record lies past a
    // day's 48, so neither adds a half hour.
    fortyNineRecords.append(1000, '\6'); // and a trailing part

    const struct {
        const char* what;
        QByteArray bytes;
        int halfHours; // filled from 0 on
    } cases[] = {
        {"a whole day", day, 48},
        {"other noise in bytes 32-63", sameDayOtherNoise, 48},
        {"3000 bytes: record 0 only", day.left(3000), 1},
        {"1919 bytes: no record", day.left(1919), 0},
        {"49 records and more: the first 48", fortyNineRecords, 48},
    };
    for (const auto& c : cases) {
        // The day table is emptied so that each case's addDay makes the only entry, at index 0,
        // for day 21.
        lines->DayIndex() = DayTable();
        sel().Choix_Jour = {addDay(21, c.bytes)};
        lines->ClearOccupationSums();
        lines->LoadOccupationSums(0);
        lines->LoadMinuteSamples(0);
        for (int k : {3, 13}) {
            const int v = k % 7;
            QList<qint32> halves(48, 0);
            QList<qint32> minutes(1441, 0);
            // The expected values come from halfHours. For example, k = 13 gives v = 6, and with
            // halfHours = 1 half hour 0 is 180 and minutes 0-29 are 6, with all the rest 0.
            for (int h = 0; h < c.halfHours; ++h)
                halves[h] = 30 * v;
            for (int m = 0; m < c.halfHours * 30; ++m)
                minutes[m] = v;
            EXPECT_EQ(sumsOf(*lines, k), std::make_pair(halves, minutes)) << c.what << ", line index " << k;
            const auto& samples = lines->MinuteSamples()[std::size_t(k)];
            EXPECT_EQ(QList<qint32>(samples.begin(), samples.end()), minutes) << c.what << ", line index " << k;
        }
    }
}

TEST_F(LinesSamples, LoadingADayTwiceDoublesItsSumsButNotItsMinutes)
{
    // Line index 4 reads 3 from 09:00 up to 09:45. Half hour 18 (09:00-09:29) holds 30 × 3 = 90
    // per load, and half hour 19 holds 15 × 3 = 45.
    sel().Choix_Jour = {addDay(21, echBytes(busy(4, 3, at(9, 0), at(9, 45))))};
    lines->ClearOccupationSums();
    lines->LoadOccupationSums(0);
    lines->LoadOccupationSums(0);
    lines->LoadMinuteSamples(0);
    lines->LoadMinuteSamples(0);
    // Two loads add up: 2 × 90 = 180, 2 × 45 = 90, and minute 09:44 sums 2 × 3 = 6. The minute
    // table, in contrast, is overwritten and keeps the single value 3.
    EXPECT_EQ(lines->OccupationSums()[4].HalfHourSums[18], 180);
    EXPECT_EQ(lines->OccupationSums()[4].HalfHourSums[19], 90);
    EXPECT_EQ(lines->OccupationSums()[4].MinuteSums[at(9, 44)], 6);
    EXPECT_EQ(lines->MinuteSamples()[4][at(9, 44)], 3);

    lines->ClearOccupationSums();
    EXPECT_EQ(sumsOf(*lines, 4), std::make_pair(QList<qint32>(48, 0), QList<qint32>(1441, 0)));
    EXPECT_EQ(lines->MinuteSamples()[4][at(9, 44)], 3) << "clearing the sums leaves the minutes";
}

TEST_F(LinesSamples, ADayWithoutAReadableFileCountsZero)
{
    // A generated local data folder; the day's file goes after the window
    // has listed it, or is a folder in the file's place.
    StatGen::Options o;
    // The generator's local layout puts the day's sample file under trace/voie, named by key(21),
    // and only Ech files are made.
    o.layout = StatGen::Layout::Local;
    o.root = folder.path() + "/data";
    o.seed = 52;
    o.first = o.last = QDate(2024, 5, 21);
    o.kinds = {StatGen::FileKind::Ech};
    ASSERT_TRUE(StatGen::generate(o));
    const QString samples = o.root + "/trace/voie";
    lines->setSource({samples, false});
    sel().Choix_Jour = {addDay(21)};

    // Adds every half-hour sum of every line, so any reading from a load that should have failed
    // shows as non-zero.
    auto total = [&] {
        qint64 sum = 0;
        for (const LineSums& s : lines->OccupationSums())
            for (qint32 v : s.HalfHourSums)
                sum += v;
        return sum;
    };
    lines->ClearOccupationSums();
    lines->LoadOccupationSums(0);
    ASSERT_GT(total(), 0) << "the generated day has busy lines";

    // The day stays in the day table after its file goes, so the load still runs but must add
    // nothing.
    ASSERT_TRUE(QFile::remove(samples + "/" + key(21) + ".ech"));
    lines->ClearOccupationSums();
    lines->LoadOccupationSums(0);
    EXPECT_EQ(total(), 0) << "deleted";

    // A folder now bears the file's name, so the path exists but cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(samples + "/" + key(21) + ".ech"));
    lines->ClearOccupationSums();
    lines->LoadOccupationSums(0);
    EXPECT_EQ(total(), 0) << "a folder in the file's place";
}

TEST_F(LinesSamples, TheMinutesOfAMissingOrShortDayNeverShowTheDayBefore)
{
    // Days 20, 21 and 22 are indexes 0, 1 and 2. Day 20 reads 6 all day, day 21 has no file, and
    // day 22 has a single 30-minute record at 2.
    sel().Choix_Jour = {addDay(20, echBytes([](int, int) { return 6; })), addDay(21),
                        addDay(22, echBytes([](int, int) { return 2; }, 30))};
    lines->LoadMinuteSamples(0);
    ASSERT_EQ(lines->MinuteSamples()[0][at(12, 0)], 6);

    // Loading the missing day after a full one must clear the table rather than keep day 20's 6s.
    lines->LoadMinuteSamples(1);
    for (int k : {0, 31})
        for (int m : {0, at(12, 0), 1439})
            EXPECT_EQ(lines->MinuteSamples()[std::size_t(k)][std::size_t(m)], 0) << "missing day, minute " << m;

    lines->LoadMinuteSamples(0);
    lines->LoadMinuteSamples(2);
    EXPECT_EQ(lines->MinuteSamples()[0][29], 2) << "the short day's one record";
    // Minute 30 is the first past the short day's only record, so it must be 0 and not day 20's 6.
    EXPECT_EQ(lines->MinuteSamples()[0][30], 0) << "beyond the short day";
    EXPECT_EQ(lines->MinuteSamples()[0][1439], 0) << "beyond the short day";
}

TEST_F(LinesSamples, InServerModeADayKeptOnlyAsGzIsFetchedUnpackedAndRead)
{
    using namespace TransferTest;
    useZoneWithDaylightSaving();
    const QDate day(2024, 5, 21);
    StatGen::Options o;
    o.seed = 52;
    o.first = o.last = day;
    o.kinds = {StatGen::FileKind::Ech};

    // The same site and day as a local folder: what the server's day holds.
    QTemporaryDir reference;
    o.layout = StatGen::Layout::Local;
    o.root = reference.path();
    ASSERT_TRUE(StatGen::generate(o));

    QTemporaryDir remote;
    o.layout = StatGen::Layout::Server;
    o.root = remote.path();
    // On the server the day is kept only as its .gz, with no plain .ech, as the next assertion
    // checks, so the load has to fetch and unpack it.
    o.gzOnly.days = {day};
    ASSERT_TRUE(StatGen::generate(o));
    ASSERT_FALSE(QFileInfo::exists(remote.path() + "/voie/" + key(21) + ".ech"));

    LoopbackFtpServer server;
    ASSERT_TRUE(server.start(remote.path(), kUser, kPassword));
    StatTransfer transfer;
    useFtp(transfer, server.port());
    ASSERT_TRUE(transfer.EnsureConnection(true));
    transfer.DirEntries.clear();
    transfer.LoadRemoteFolder("voie/");
    // gzip is placed in the program folder for the unpacking and is removed at the end of the
    // test.
    TestEnv::shipToProgramDir("gzip");

    sel().Choix_Jour = {addDay(21)};
    const QString cache = folder.path() + "/cache/trace/voie";
    ASSERT_TRUE(QDir().mkpath(cache));
    // The empty cache folder is the source, in server mode with the transfer, so the missing day
    // must be fetched into it.
    lines->setSource({cache, true, &transfer});
    lines->ClearOccupationSums();
    lines->LoadOccupationSums(0);
    lines->LoadMinuteSamples(0);
    EXPECT_TRUE(QFileInfo::exists(cache + "/" + key(21) + ".ech"));
    // The server log's only RETR is the day's .gz: exactly one download, and no request for a
    // plain .ech.
    EXPECT_EQ(server.logLines().filter("RETR"), QStringList({"RETR " + key(21) + ".ech.gz"}));

    // A local computation over the reference folder, given the same day table and days, yields the
    // values the fetched day must match line by line.
    LinesComputation local({reference.path() + "/trace/voie", false});
    local.DayIndex() = lines->DayIndex();
    local.selection().Choix_Jour = sel().Choix_Jour;
    local.LoadOccupationSums(0);
    local.LoadMinuteSamples(0);
    for (int k = 0; k < 32; ++k) {
        EXPECT_EQ(sumsOf(*lines, k), sumsOf(local, k)) << "line index " << k;
        EXPECT_EQ(lines->MinuteSamples()[std::size_t(k)], local.MinuteSamples()[std::size_t(k)]) << "line index " << k;
    }
    qint64 busyReadings = 0;
    for (qint32 v : local.OccupationSums()[0].HalfHourSums)
        busyReadings += v;
    // Busy readings on line index 0 keep the comparison from passing on two all-zero days.
    EXPECT_GT(busyReadings, 0);

    QFile::remove(TestEnv::programDir() + "/gzip");
}
