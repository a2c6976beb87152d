// The sample-data generator's trees: what each option writes, one seed and
// one range giving the same bytes and file times every time, and the
// demonstration's tree, the same whatever the day it is written.

#include "tools/statgen/generator.h"
#include "tools/statgen/sitemodel.h"
#include "tools/statgen/statwriter.h"

#include "platform/messageloop.h"

#include "testenv.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Contents and modification time of one written file; the defaulted == compares both, so two trees
// are equal only when every file has equal bytes and an equal time.
struct TreeFile {
    QByteArray bytes;
    QDateTime modified;
    bool operator==(const TreeFile&) const = default;
};

// Every file below root by its path from root.
QMap<QString, TreeFile> readTree(const QString& root)
{
    QMap<QString, TreeFile> tree;
    // QDir::Hidden also takes dot-files, and Subdirectories walks every folder below root, so a
    // stray file anywhere shows up as an extra key.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative to root, so trees written into different temporary directories can be
        // compared as maps.
        tree.insert(QDir(root).relativeFilePath(path),
                    {TestEnv::readFile(path), QFileInfo(path).fileTime(QFileDevice::FileModificationTime)});
    }
    return tree;
}

QStringList names(const QMap<QString, TreeFile>& tree)
{
    // QMap::keys returns keys in ascending order, so two trees with the same files give equal
    // lists whatever order they were written in.
    return tree.keys();
}

// Runs the command as main does, on a day of our choosing.
int run(QStringList args, const QDate& today = QDate(2012, 5, 12))
{
    // Output and errors go to in-memory strings. The error text is reported only on a nonzero
    // exit, as a non-fatal failure, and the code is still returned so callers can ASSERT on it.
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    // The first element stands for the program name, as argv does. The options start at index 1,
    // which is where the tests put the root after the mode option.
    args.prepend("statgen");
    const int code = StatGen::runCommandLine(args, today, out, err);
    // Flushing moves what the streams buffered into the strings before errText is read.
    out.flush();
    err.flush();
    if (code != 0)
        ADD_FAILURE() << "statgen " << qPrintable(args.join(' ')) << ": " << qPrintable(errText);
    return code;
}

// A wall-clock time in the process zone that SetUp fixes, so expected stamps follow that zone's
// daylight-saving rules.
QDateTime local(const QDate& d, int h, int m, int s = 0)
{
    return QDateTime(d, QTime(h, m, s), Qt::LocalTime);
}

class StatGenTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Setting TZ and then calling tzset makes the C library's local time follow this zone for
        // the whole process. This has to happen before any date is converted, or the stamp checks
        // would depend on the machine's zone.
        qputenv("TZ", "Europe/Paris");
        tzset();
    }

    // Each call makes a new directory and keeps it alive in dirs until the fixture is destroyed.
    // Every tree written in a test stays readable until the test ends, and QTemporaryDir then
    // removes it.
    QString fresh()
    {
        dirs.push_back(std::make_unique<QTemporaryDir>());
        return dirs.back()->path();
    }

    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
};

// The two days of the two-day cases; may12 is also the day run() passes by default.
const QDate may11(2012, 5, 11);
const QDate may12(2012, 5, 12);

} // namespace

TEST_F(StatGenTree, EachOptionWritesTheFilesItNames)
{
    // Added after each case's own options, so every case writes the same two days with a small
    // number of calls.
    const QStringList twoDays{"--start", "2012-05-11", "--end", "2012-05-12", "--calls", "50"};
    // present lists paths that must be regular files, with an exact size unless -1. absent lists
    // paths, files or folders, that must not exist at all.
    const struct {
        const char* what;
        QStringList args;
        QList<std::pair<QString, qint64>> present; // size −1: any
        QStringList absent;
    } cases[] = {
        {"server tree",
         {"--server"},
         {{"voie/2012_05_11.ech", 92160}, {"voie/2012_05_12.ech", 92160}, {"appel/2012_05_11.lgn", -1},
          {"appel/2012_05_12.lgn", -1}, {"ifconfig.txt", 18}, {"param_ge.sys", 8192}},
         {"acd_stat", "acd_qualif", "acd_csv", "trace", "appel/2012_05_12.lgn.gz"}},
        {"local folder",
         {"--local"},
         {{"trace/voie/2012_05_11.ech", 92160}, {"trace/appel/2012_05_12.lgn", -1}, {"param_ge.sys", 8192}},
         {"ifconfig.txt", "voie", "appel"}},
        {"server twins",
         {"--server", "--twin", "2012-05-12", "--gz-only", "2012-05-11"},
         {{"appel/2012_05_12.lgn", -1}, {"appel/2012_05_12.lgn.gz", -1}, {"appel/2012_05_11.lgn.gz", -1},
          {"voie/2012_05_12.ech.gz", -1}},
         {"appel/2012_05_11.lgn", "voie/2012_05_11.ech", "appel/2012_05_11.lgn.gz.gz"}},
        {"local twins",
         {"--local", "--twin", "2012-05-11", "--gz-only", "2012-05-12"},
         {{"trace/appel/2012_05_11.lgn", -1}, {"trace/appel/2012_05_11.lgn.gz", -1},
          {"trace/appel/2012_05_12.lgn.gz", -1}},
         {"trace/appel/2012_05_12.lgn"}},
        {"two names of one day",
         {"--local", "--dashed", "2012-05-12"},
         {{"trace/appel/2012_05_12.lgn", -1}, {"trace/appel/2012-05-12.lgn", -1}, {"trace/voie/2012-05-12.ech", 92160}},
         {"trace/appel/2012-05-11.lgn"}},
        {"malformed names",
         {"--server", "--malformed-names"},
         {{"appel/12_5.lgn", -1}, {"appel/2012_13_11.lgn", -1}, {"appel/2012_05_00.lgn", -1},
          {"appel/2012_02_31.lgn", -1}, {"appel/abcd_05_11.lgn", -1}, {"voie/12_5.ech", 92160}},
         {}},
        {"CSV archives",
         {"--server", "--csv"},
         {{"acd_csv/2012_05_11.csv", -1}, {"acd_csv_arch/2012_05_12.csv", -1}},
         {}},
        {"CSV archives only on a server",
         {"--local", "--csv"},
         {{"trace/appel/2012_05_11.lgn", -1}},
         {"acd_csv", "acd_csv_arch", "trace/acd_csv"}},
        {"statistics kinds",
         {"--server", "--kinds", "sta,qlf"},
         {{"acd_stat/2012_05_11.sta", 366022}, {"acd_qualif/2012_05_12.qlf", 983072}},
         {"voie", "appel"}},
        {"short files",
         {"--server", "--kinds", "ech,sta,qlf", "--short", "2012-05-12"},
         {{"voie/2012_05_12.ech", 3000}, {"acd_stat/2012_05_12.sta", 12231 + 4096 * 3},
          {"acd_qualif/2012_05_12.qlf", 1000}, {"voie/2012_05_11.ech", 92160}, {"acd_stat/2012_05_11.sta", 366022}},
         {}},
        {"over-long files",
         {"--server", "--kinds", "ech,sta,qlf", "--long", "2012-05-11"},
         {{"voie/2012_05_11.ech", 50 * 1920}, {"acd_stat/2012_05_11.sta", 366022 + 4096},
          {"acd_qualif/2012_05_11.qlf", 983072 + 4096}, {"voie/2012_05_12.ech", 92160}},
         {}},
        {"parameter file length",
         {"--local", "--param-size", "5633"},
         {{"param_ge.sys", 5633}},
         {}},
    };
    // Example, "server twins": --twin 2012-05-12 leaves both appel/2012_05_12.lgn and its .gz.
    // --gz-only 2012-05-11 leaves only the .gz, so the plain 2012_05_11 file is absent and no
    // second .gz is added.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString root = fresh();
        QStringList args = c.args;
        // The root goes right after the mode option (--server or --local), and the shared range
        // follows the case's own options.
        args.insert(1, root);
        args += twoDays;
        // Cases without their own --kinds get only lgn and ech, so the server case expects no acd_
        // folder.
        if (!args.contains("--kinds"))
            args += QStringList{"--kinds", "lgn,ech"};
        // ASSERT stops the test at the first failing run, because the file checks after it would
        // only repeat the failure.
        ASSERT_EQ(run(args), 0);
        for (const auto& [path, size] : c.present) {
            const QFileInfo info(root + "/" + path);
            EXPECT_TRUE(info.isFile()) << qPrintable(path);
            if (size >= 0) {
                EXPECT_EQ(info.size(), size) << qPrintable(path);
            }
        }
        // QFileInfo::exists is also true for folders, so naming a folder such as "voie" checks
        // that no such folder was made.
        for (const QString& path : c.absent)
            EXPECT_FALSE(QFileInfo::exists(root + "/" + path)) << qPrintable(path);
    }
}

TEST_F(StatGenTree, VariantsHoldTheDaysOwnBytes)
{
    const QString root = fresh();
    ASSERT_EQ(run({"--local", root, "--start", "2012-05-11", "--end", "2012-05-12", "--kinds", "lgn,sta", "--twin",
                   "2012-05-11", "--dashed", "2012-05-12", "--malformed-names", "--short", "2012-05-12", "--calls", "80"}),
              0);
    const QMap<QString, TreeFile> tree = readTree(root);
    // The expected bytes come straight from the library, built from site 1, this day and 80 calls.
    // The equality holds only if the command's day data depends on nothing but these same inputs.
    const QByteArray may11Sta = StatWriter::staBytes(StatGen::makeDay(StatGen::makeSite(1), may11, 80).stats);
    EXPECT_TRUE(tree.value("trace/acd_stat/2012_05_11.sta").bytes == may11Sta);
    // The malformed name abcd_05_11 carries the proper day's bytes, not data of its own.
    EXPECT_TRUE(tree.value("trace/acd_stat/abcd_05_11.sta").bytes == may11Sta);
    // The twin unpacks to its plain file.
    QProcess gunzip;
    // Runs the system gzip in decompress-to-stdout mode, so gzip must be on PATH. The 20 second
    // wait bounds a process that hangs.
    gunzip.start("gzip", {"-dc", root + "/trace/acd_stat/2012_05_11.sta.gz"});
    ASSERT_TRUE(gunzip.waitForFinished(20000));
    EXPECT_TRUE(gunzip.readAllStandardOutput() == may11Sta);
    // The day's two names hold the same bytes; a short file is the start of the whole one.
    EXPECT_TRUE(tree.value("trace/appel/2012-05-12.lgn") == tree.value("trace/appel/2012_05_12.lgn"));
    const QByteArray cut = tree.value("trace/appel/2012_05_12.lgn").bytes;
    const QByteArray whole =
        DayWriters::lgnBytes(StatGen::makeDay(StatGen::makeSite(1), may12, 80).calls);
    // startsWith shows that --short keeps a prefix of the full day rather than writing other
    // content.
    EXPECT_TRUE(whole.startsWith(cut));
    EXPECT_EQ(cut.count("\r\n"), 3); // the header, two records, part of the third
    // A cut inside a record leaves no CRLF at the end.
    EXPECT_FALSE(cut.endsWith("\r\n"));
}

TEST_F(StatGenTree, SiteOptionsReachTheFiles)
{
    const QString root = fresh();
    // --days 1 with run's default day writes only 2012-05-12, which is the day --bad-rows names.
    ASSERT_EQ(run({"--server", root, "--days", "1", "--kinds", "sta,lgn", "--agents", "3", "--qualif-codes", "-1,7",
                   "--bad-rows", "2012-05-12", "--calls", "40"}),
              0);
    // Agents 1 to 3 named, "ROSE" followed by 255 filler; the others all filler.
    const QByteArray sta = TestEnv::readFile(root + "/acd_stat/2012_05_12.sta");
    // Agent blocks are 4096 bytes apart from offset 12230, so agent 3's name is at 12230 + 4096 *
    // 2. The loop from 4 to 32 covers every agent past the three named.
    EXPECT_EQ(sta.mid(12230 + 4096 * 2, 12), QByteArray("ROSE") + QByteArray(8, '\xff'));
    for (int n = 4; n <= 32; ++n)
        EXPECT_EQ(sta.mid(12230 + 4096 * (n - 1), 12), QByteArray(12, '\xff')) << n;
    // Entry 1 has no code and no label, entry 2 code 7, the rest no code.
    const QByteArray param = TestEnv::readFile(root + "/param_ge.sys");
    // Entries are 32 bytes from offset 5632: a 2-byte code, then a 30-byte label. Entry c starts
    // at 5632 + 32 * (c - 1), so entry 2's code is at 5664 and holds 7 as little-endian bytes.
    EXPECT_EQ(param.mid(5632, 32), QByteArray("\xff\xff", 2) + QByteArray(30, '\xff'));
    EXPECT_EQ(param.mid(5664, 2), QByteArray("\x07\x00", 2));
    EXPECT_EQ(param.mid(5666, 30).trimmed(), QByteArray("R\xe9" "clamation"));
    for (int c = 3; c <= 10; ++c)
        EXPECT_EQ(param.mid(5632 + 32 * (c - 1), 2), QByteArray("\xff\xff", 2)) << c;
    // The malformed rows follow the day's records.
    const QList<QByteArray> lines = TestEnv::readFile(root + "/appel/2012_05_12.lgn").split('\n');
    ASSERT_GE(lines.size(), 6);
    const QList<QByteArray> bad = lines.mid(lines.size() - 5, 4);
    // Each bad row breaks one semicolon field: a non-numeric value, a zero, an empty field and an
    // impossible time.
    EXPECT_EQ(bad[0].split(';')[5], "12x");
    EXPECT_EQ(bad[1].split(';')[2], "0");
    EXPECT_EQ(bad[2].split(';')[2], "");
    EXPECT_EQ(bad[3].split(';')[1], "25:61:00");
}

TEST_F(StatGenTree, FilesAreStampedAtAFixedLocalTimeOfTheirDayInEitherSeason)
{
    // 2012-03-25: summer time begins in this zone.
    const QString root = fresh();
    // The range runs from the day before the clock change to the day after. The change day also
    // has a twin, and every file is stamped at 08:30.
    ASSERT_EQ(run({"--server", root, "--start", "2012-03-24", "--end", "2012-03-26", "--kinds", "lgn", "--calls", "20",
                   "--twin", "2012-03-25", "--stamp", "08:30"}),
              0);
    const QMap<QString, TreeFile> tree = readTree(root);
    EXPECT_EQ(tree.value("appel/2012_03_24.lgn").modified, local(QDate(2012, 3, 24), 8, 30));
    EXPECT_EQ(tree.value("appel/2012_03_26.lgn").modified, local(QDate(2012, 3, 26), 8, 30));
    // The same 08:30 is UTC+1 on the 24th and UTC+2 on the 26th, so the stamp is local wall time
    // and not a fixed UTC offset.
    EXPECT_EQ(tree.value("appel/2012_03_26.lgn").modified.offsetFromUtc(), 7200);
    EXPECT_EQ(tree.value("appel/2012_03_24.lgn").modified.offsetFromUtc(), 3600);
    // The day the clocks change, and its twin a minute later.
    EXPECT_EQ(tree.value("appel/2012_03_25.lgn").modified, local(QDate(2012, 3, 25), 8, 30));
    EXPECT_EQ(tree.value("appel/2012_03_25.lgn.gz").modified, local(QDate(2012, 3, 25), 8, 31));
    // Files not tied to a day take the last day of the range.
    EXPECT_EQ(tree.value("param_ge.sys").modified, local(QDate(2012, 3, 26), 8, 30));
    EXPECT_EQ(tree.value("ifconfig.txt").modified, local(QDate(2012, 3, 26), 8, 30));

    const QString unstamped = fresh();
    ASSERT_EQ(run({"--server", unstamped, "--days", "1", "--kinds", "lgn", "--no-stamp"}), 0);
    // With --no-stamp the file keeps the time it was written at. It only has to be newer than ten
    // minutes ago, which leaves slack for a slow run.
    EXPECT_GT(readTree(unstamped).value("appel/2012_05_12.lgn").modified, QDateTime::currentDateTime().addSecs(-600));
}

TEST_F(StatGenTree, OneSeedAndOneRangeGiveTheSameTreeEveryTime)
{
    const QStringList args{"--start", "2012-05-11", "--end", "2012-05-12", "--csv", "--twin", "2012-05-12",
                           "--calls", "300"};
    QList<QMap<QString, TreeFile>> trees;
    // Two runs with seed 9 and one with seed 10, each into its own directory.
    for (const char* seed : {"9", "9", "10"}) {
        const QString root = fresh();
        ASSERT_EQ(run(QStringList{"--server", root, "--seed", seed} + args), 0);
        trees.append(readTree(root));
    }
    // Fixes how many files this mix of options writes, so the comparisons below run over the full
    // set.
    EXPECT_EQ(names(trees[0]).size(), 20);
    // Map equality covers the bytes and times of every file, so the stamps must also repeat.
    EXPECT_TRUE(trees[0] == trees[1]);
    // Another seed: the same names, other figures.
    EXPECT_EQ(names(trees[2]), names(trees[0]));
    for (const QString& name : names(trees[0])) {
        // param_ge.sys is the only file exempt from the must-differ check; every other file has to
        // change with the seed.
        if (!name.endsWith("param_ge.sys")) {
            EXPECT_FALSE(trees[2].value(name).bytes == trees[0].value(name).bytes) << qPrintable(name);
        }
    }
    // A day is the same in any range that holds it.
    const QString longer = fresh();
    ASSERT_EQ(run(QStringList{"--server", longer, "--seed", "9", "--start", "2012-05-10", "--end", "2012-05-12",
                              "--calls", "300", "--kinds", "sta"}),
              0);
    // The May 11 statistics file from a three-day range must equal the one from the two-day range,
    // so a day's data cannot depend on where the range starts.
    EXPECT_TRUE(readTree(longer).value("acd_stat/2012_05_11.sta") == trees[0].value("acd_stat/2012_05_11.sta"));
}

TEST_F(StatGenTree, TheDemonstrationTreeIsTheSameOnAnyDay)
{
    const QString first = fresh();
    const QString second = fresh();
    // The two runs get days years apart; identical trees show that --demo ignores the day it is
    // given, including for stamps.
    ASSERT_EQ(run({"--demo", "--server", first}, QDate(2025, 1, 1)), 0);
    ASSERT_EQ(run({"--demo", "--server", second}, QDate(2031, 7, 15)), 0);
    const QMap<QString, TreeFile> tree = readTree(first);
    EXPECT_TRUE(tree == readTree(second));
    // The build wrote the bundled tree on its own day with the real clock
    // (and in its own zone: the times may differ from ours).
    const QMap<QString, TreeFile> bundled = readTree(QRN_SAMPLE_TREE);
    EXPECT_EQ(names(bundled), names(tree));
    for (const QString& name : names(tree)) {
        // Against the bundled tree, only bytes and names are compared, not times.
        EXPECT_TRUE(bundled.value(name).bytes == tree.value(name).bytes) << qPrintable(name);
    }

    // A month of every kind of day file, with a few ".gz" twins.
    QMap<QString, int> perFolder;
    QStringList twins;
    // Plain files in a folder are counted by folder plus everything after the first dot. For
    // example, "acd_stat/2024_03_05.sta" counts under "acd_stat/sta". A twin is kept without its
    // folder, as "2024_03_30.sta.gz", and top-level files are skipped.
    for (const QString& name : names(tree)) {
        if (name.endsWith(".gz"))
            twins.append(name.section('/', 1));
        else if (name.contains('/'))
            ++perFolder[name.section('/', 0, 0) + "/" + name.section('.', 1)];
    }
    const QMap<QString, int> month{{"voie/ech", 30},       {"appel/lgn", 30},   {"acd_stat/sta", 30},
                                   {"acd_qualif/qlf", 30}, {"acd_csv/csv", 30}, {"acd_csv_arch/csv", 30}};
    EXPECT_EQ(perFolder, month);
    // Twins are listed without their folder, so the same day's twin in two folders counts twice.
    EXPECT_EQ(twins.size(), 3 * 6);
    EXPECT_TRUE(twins.contains("2024_03_30.sta.gz"));
    EXPECT_TRUE(tree.contains("ifconfig.txt"));
    EXPECT_TRUE(tree.contains("param_ge.sys"));
    // Demo files are stamped 23:55 local time on their own day, checked at both ends of the month.
    EXPECT_EQ(tree.value("acd_stat/2024_03_01.sta").modified, local(QDate(2024, 3, 1), 23, 55));
    EXPECT_EQ(tree.value("acd_stat/2024_03_31.sta").modified, local(QDate(2024, 3, 31), 23, 55));
}

TEST_F(StatGenTree, TheProgramWritesTheDaysUpToTodayAndRefusesWhatItCannotDo)
{
    const QString root = fresh();
    QProcess statgen;
    // Runs the built program as its own process with no day passed in, so the files must be named
    // from the real current date.
    statgen.start(STATGEN_PROGRAM, {"--local", root, "--days", "2", "--kinds", "lgn"});
    // Pumps the event loop until the process exits, for up to a minute.
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return statgen.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(statgen.exitCode(), 0) << statgen.readAllStandardError().toStdString();
    const QDate today = QDate::currentDate();
    EXPECT_TRUE(QFileInfo::exists(root + "/trace/appel/" + today.toString("yyyy_MM_dd") + ".lgn"));
    EXPECT_TRUE(QFileInfo::exists(root + "/trace/appel/" + today.addDays(-1).toString("yyyy_MM_dd") + ".lgn"));

    // Refused, in order: two modes at once, a seed with the demo, a range ending before it starts,
    // an unknown kind, a date not in yyyy-MM-dd form, and 33 agents.
    const QList<QStringList> refused{
        {"--server", root, "--local", root},
        {"--demo", "--server", root, "--seed", "3"},
        {"--server", root, "--start", "2012-05-13", "--end", "2012-05-12"},
        {"--server", root, "--kinds", "txt"},
        {"--server", root, "--twin", "12/05/2012"},
        {"--server", root, "--agents", "33"},
    };
    for (const QStringList& args : refused) {
        // The same QProcess is started again only after the previous run has reached NotRunning.
        statgen.start(STATGEN_PROGRAM, args);
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return statgen.state() == QProcess::NotRunning; }, 60000));
        // A refusal exits with 2 and an error that begins with the program name.
        EXPECT_EQ(statgen.exitCode(), 2) << qPrintable(args.join(' '));
        EXPECT_TRUE(statgen.readAllStandardError().startsWith("statgen: "));
    }
}
