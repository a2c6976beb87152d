/*
 * Checks that AgentLoader fills the agents grids from the day files, both for one day by slot and
 * for a period of days. Viewer bundles the grids with a loader over a DayFolder, and its calls run
 * in a fixed order: headings first, then the slot or day rows, then the load. Some tests wrap the
 * statistics library in an AgentStatLibrary, which records each call and then passes it on. Others
 * record the progress calls, or fetch the day files from a loopback FTP server through the
 * loader's refresh step.
 */
#include "viewers/agents/agentload.h"

#include "agentfixture.h"
#include "support/durationtext.h"
#include "support/frmbarreload.h"
#include "support/mdlftp.h"
#include "transfertestenv.h"

#include <QTemporaryDir>

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int designWidth = 9375;
// By default one agent of group 1 over a whole day by hours; the tests read its cells by row and
// column.
StatRequest request(int agent, int byHour = 1, int from = 0, int to = 24)
{
    StatRequest r{};
    r.AgentNum = agent;
    r.Group1 = 1; // 2^(1 − 1): group 1
    r.ByHour = byHour;
    r.HourFrom = from;
    r.HourTo = to;
    // The period test shows the library receiving 0 for a first day and 1 for the days after it,
    // whatever this field holds.
    r.Continued = 7; // whatever the last load left
    return r;
}

// Logs each progress call as a line of text, in order, so a test can compare the whole sequence.
class RecordingProgress : public LoadProgress {
public:
    void open(int stepCount) override { events << QStringLiteral("open %1").arg(stepCount); }
    void setLabel(const QString& text) override { events << QStringLiteral("label ") + text; }
    void step() override { events << QStringLiteral("step"); }
    void close() override { events << QStringLiteral("close"); }
    QStringList events;
};

// The grids of the viewer with their headings, over the days of a folder.
struct Viewer {
    // grids is declared before loader, so it is constructed before the loader is given it. The day
    // files are made of the stat folder, the qualification folder and an optional refresh step,
    // which is empty by default.
    explicit Viewer(const DayFolder& folder, AgentStatLibrary library = {}, decltype(AgentDayFiles::refresh) refresh = {})
        : loader(grids, folder.days(), {folder.statFolder(), folder.qualifFolder(), std::move(refresh)}, std::move(library))
    {
        grids.SetCallHeaders(designWidth);
        grids.SetDurationHeaders(designWidth);
        grids.SetQualifHeaders(designWidth, defaultQualifTable());
    }

    // The slot rows must exist before LoadDay fills them; label is the long label DayFolder
    // returned.
    void day(StatRequest r, const QString& label)
    {
        grids.InitSlotRows(r);
        loader.LoadDay(r, {label});
    }
    // The progress calls are recorded here but not checked; the tests that check them call
    // LoadPeriod themselves.
    void period(StatRequest r, const QStringList& labels, const DayTable& days)
    {
        RecordingProgress progress;
        grids.InitDayRows(r, labels, days);
        loader.LoadPeriod(r, labels, progress);
    }
    QString cell(int grid, int row, int col) const { return grids.grid(grid).TextMatrix(row, col); }
    // Collects the value cells 1 to valueColumns(grid), so list index c - 1 holds column c.
    QStringList row(int grid, int r) const
    {
        QStringList cells;
        for (int c = 1; c <= AgentGrid::valueColumns(grid); ++c)
            cells << cell(grid, r, c);
        return cells;
    }

    AgentGrids grids{keyText};
    AgentLoader loader;
};

TEST(AgentDayLoading, SlotRowsShowTheSlotsOfTheHourRangeAndTheTotalRowSlot48)
{
    FrenchFormats french;
    DayFolder folder;
    const QString label = folder.add(QDate(2024, 3, 4), knownDay());

    // OtherCalls of half hour t is t + 1: an hourly slot h holds 4h + 3.
    const struct {
        // byHour, hour range, the first half hour of that range, the expected slot row count, and
        // the first row label.
        int byHour, from, to, firstHalfHour, rows;
        QString firstLabel;
    } cases[] = {
        {1, 8, 18, 16, 10, "08:00"},
        {0, 8, 18, 16, 20, "08:00"},
        {1, 0, 24, 0, 24, "00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        Viewer v(folder);
        v.day(request(1, c.byHour, c.from, c.to), label);
        ASSERT_EQ(v.grids.grid(AgentGrid::Calls).Rows(), c.rows + 2);
        EXPECT_EQ(v.cell(AgentGrid::Calls, 2, 0), c.firstLabel);
        int total = 0;
        for (int r = 0; r < c.rows; ++r) {
            // Hourly: half hours 16 and 17 hold 17 and 18, so the 08:00 row shows 35. By half
            // hours, row r shows firstHalfHour + r + 1.
            const int value = c.byHour ? 4 * (c.from + r) + 3 : c.firstHalfHour + r + 1;
            EXPECT_EQ(v.cell(AgentGrid::Calls, r + 2, 2), QString::number(value)) << "row " << r + 2;
            total += value;
        }
        // The total row sums only the slots shown, not the whole day.
        EXPECT_EQ(v.cell(AgentGrid::Calls, 1, 2), QString::number(total));
    }
}

TEST(AgentDayLoading, CellsOfSlotDayTotalAndPeriodRows)
{
    FrenchFormats french;
    DayFolder folder;
    const QString label = folder.add(QDate(2024, 3, 4), knownDay());

    // Half hour 20 falls in hour 10; half hour 30 falls in hour 15, and half hour 10 falls in hour
    // 5, row 2 + 5.
    const int acdRow = 2 + 10; // 10:00 in an hourly whole day
    const int quietRow = 2 + 9;
    const int outRow = 2 + 15;
    const struct {
        const char* what;
        int agent;
        bool period;
        int grid, row, col;
        QString text;
    } cases[] = {
        {"4 ACD calls, 403 s of talk: mean 100 s", 1, false, AgentGrid::Durations, acdRow, 1, "00:01:40"},
        {"41 s of ringing: mean 10 s", 1, false, AgentGrid::Durations, acdRow, 2, "00:00:10"},
        {"the day's total of the same", 1, false, AgentGrid::Durations, 1, 1, "00:01:40"},
        {"ACD calls counted", 1, false, AgentGrid::Calls, acdRow, 1, "4"},
        {"a slot without ACD call: no count", 1, false, AgentGrid::Calls, quietRow, 1, ""},
        {"a slot without ACD call: no mean", 1, false, AgentGrid::Durations, quietRow, 1, ""},
        {"a slot without ACD call: no cumulated talk", 1, false, AgentGrid::Durations, quietRow, 5, ""},
        {"outgoing calls only: their mean", 2, false, AgentGrid::Durations, outRow, 3, "00:01:06"},
        {"outgoing calls only, in the total row", 2, false, AgentGrid::Durations, 1, 3, "00:01:06"},
        {"outgoing calls only, in a period", 2, true, AgentGrid::Durations, 2, 3, "00:01:06"},
        {"their cumulated seconds", 2, false, AgentGrid::Durations, outRow, 6, "00:03:20"},
        {"no ACD call: the day's total count is 0", 2, false, AgentGrid::Calls, 1, 1, "0"},
        {"no ACD call: the day's total mean is 0", 2, false, AgentGrid::Durations, 1, 1, "0"},
        {"no ACD call: the day's ring mean is 0", 2, false, AgentGrid::Durations, 1, 2, "0"},
        {"no ACD call: a slot's mean is empty", 2, false, AgentGrid::Durations, outRow, 1, ""},
        {"no ACD call: the period's day row reads 00", 2, true, AgentGrid::Durations, 2, 1, "00"},
        {"no ACD call: the period's total reads 00", 2, true, AgentGrid::Durations, 1, 2, "00"},
        {"no ACD call: a zero cumulated talk of the total", 2, false, AgentGrid::Durations, 1, 5, "00:00:00"},
        {"359999 s of service", 3, false, AgentGrid::Durations, 1, 9, "99:59:59"},
        {"360000 s of service", 4, false, AgentGrid::Durations, 1, 9, "100:00:00"},
        {"360000 s in a slot", 4, false, AgentGrid::Durations, 2 + 5, 9, "100:00:00"},
        {"360000 s in a period", 4, true, AgentGrid::Durations, 1, 9, "100:00:00"},
        {"qualified calls", 1, false, AgentGrid::QualifCalls, acdRow, 2, "3"},
        {"their cumulated seconds", 1, false, AgentGrid::QualifDurations, acdRow, 2, "00:01:35"},
        {"their mean", 1, false, AgentGrid::QualifMeans, acdRow, 2, "00:00:31"},
        {"a code without calls in a slot", 1, false, AgentGrid::QualifCalls, acdRow, 1, ""},
        {"its cumulated seconds in a slot", 1, false, AgentGrid::QualifDurations, acdRow, 1, ""},
        {"its mean in a slot", 1, false, AgentGrid::QualifMeans, acdRow, 1, ""},
        {"its count in the total row", 1, false, AgentGrid::QualifCalls, 1, 1, "0"},
        {"its seconds in the total row", 1, false, AgentGrid::QualifDurations, 1, 1, "00:00:00"},
        {"its mean in the total row", 1, false, AgentGrid::QualifMeans, 1, 1, "0"},
        {"its mean in a period", 1, true, AgentGrid::QualifMeans, 2, 1, "0"},
    };
    // Each case gets a fresh viewer; the period cases use the default hourly whole-day request
    // over the one day.
    for (const auto& c : cases) {
        Viewer v(folder);
        if (c.period)
            v.period(request(c.agent), {label}, folder.days());
        else
            v.day(request(c.agent), label);
        EXPECT_EQ(v.cell(c.grid, c.row, c.col), c.text) << c.what;
    }
}

// A period's day row is the day's one-day total over 0 to 24, but for a mean
// without divisor: "00" where the one-day total reads 0.
QStringList asPeriodRow(int grid, QStringList dayTotal)
{
    // Only the first three duration columns, the means, change; counts and cumulated durations are
    // kept as they are.
    if (grid == AgentGrid::Durations)
        for (int c = 0; c < 3; ++c)
            if (dayTotal[c] == "0")
                dayTotal[c] = "00";
    return dayTotal;
}

TEST(AgentPeriodLoading, DayRowsAreTheDaysTotalsAndTheTotalRowTheirSums)
{
    FrenchFormats french;
    DayFolder folder;
    const QStringList labels = {folder.add(QDate(2024, 3, 4), knownDay(1)), folder.add(QDate(2024, 3, 5), knownDay(2)),
                                folder.add(QDate(2024, 3, 6), knownDay(5))};

    // Agent 99 has nothing in knownDay, so every cell comes from empty data.
    for (int agent : {1, 2, 99}) {
        SCOPED_TRACE(agent);
        Viewer period(folder);
        // The period asks for 8 to 12 by half hours, but InitDayRows widens it to the whole day,
        // the same range as each single-day load below.
        period.period(request(agent, 0, 8, 12), labels, folder.days());

        // A count is a number, a duration a text of seconds.
        auto valueOf = [](int g, const QString& text) {
            return g == AgentGrid::Calls || g == AgentGrid::QualifCalls ? text.toLongLong()
                                                                        : qint64(DurationToSeconds(text));
        };
        // 16 slots per grid; column c of grid g is kept at g * 16 + c - 1.
        std::vector<qint64> sums(AgentGrid::count * 16, 0);
        for (int i = 0; i < labels.size(); ++i) {
            Viewer day(folder);
            day.day(request(agent), labels[i]);
            for (int g = 0; g < AgentGrid::count; ++g) {
                // The total row of the same day loaded alone, for the same agent.
                const QStringList total = day.row(g, 1);
                EXPECT_EQ(period.row(g, i + 2), asPeriodRow(g, total)) << "grid " << g << ", day " << i;
                for (int c = 0; c < total.size(); ++c)
                    sums[g * 16 + c] += valueOf(g, total[c]);
            }
        }
        // Counts and cumulated durations of the total row: the sums of the days' totals.
        auto expectSums = [&](int g, int fromCol) {
            const QStringList total = period.row(g, 1);
            for (int c = fromCol; c <= AgentGrid::valueColumns(g); ++c) {
                EXPECT_EQ(valueOf(g, total[c - 1]), sums[g * 16 + c - 1]) << "grid " << g << ", column " << c;
            }
        };
        expectSums(AgentGrid::Calls, 1);
        // Duration columns 1 to 3 are means and are not sums of the days; the qualification means
        // are not summed either.
        expectSums(AgentGrid::Durations, 4);
        expectSums(AgentGrid::QualifCalls, 1);
        expectSums(AgentGrid::QualifDurations, 1);
    }
}

TEST(AgentPeriodLoading, APeriodOfOneDayShowsThatDayInBothRows)
{
    FrenchFormats french;
    DayFolder folder;
    const QString label = folder.add(QDate(2024, 3, 4), knownDay(3));
    for (int agent : {1, 2}) {
        Viewer v(folder);
        v.period(request(agent), {label}, folder.days());
        for (int g = 0; g < AgentGrid::count; ++g)
            EXPECT_EQ(v.row(g, 1), v.row(g, 2)) << "agent " << agent << ", grid " << g;
        // The one day row carries that day's short date.
        EXPECT_EQ(v.cell(AgentGrid::Calls, 2, 0), "04/03/2024");
    }
}

TEST(AgentPeriodLoading, ThreeDaysCallTheLibraryAsOnePeriodUnderTheProgressWindow)
{
    FrenchFormats french;
    DayFolder folder;
    const QStringList labels = {folder.add(QDate(2024, 3, 4), knownDay(1)), folder.add(QDate(2024, 3, 5), knownDay(2)),
                                folder.add(QDate(2024, 3, 6), knownDay(3))};

    QStringList calls;
    AgentStatLibrary watched;
    // Records the file name, the Continued flag and the hour range, then passes the call on to the
    // real library function.
    watched.agent = [&](const char* path, const StatRequest* r, AgentStatRecord* record) {
        calls << QStringLiteral("sta %1 %2 %3-%4").arg(QFileInfo(path).fileName()).arg(r->Continued).arg(r->HourFrom).arg(r->HourTo);
        return stat_agent8(path, r, record);
    };
    watched.qualif = [&](const char* path, const StatRequest* r, QualifStatRecord* record) {
        calls << QStringLiteral("qlf %1 %2").arg(QFileInfo(path).fileName()).arg(r->Continued);
        return stat_qualif(path, r, record);
    };
    QStringList refreshed;
    // Records the remote path and the local folder of each file the loader refreshes before
    // reading it.
    auto refresh = [&](const QString& remote, const QString& local) {
        refreshed << remote + QLatin1Char(' ') + QFileInfo(local).absolutePath();
    };
    Viewer v(folder, watched, refresh);
    StatRequest r = request(1, 0, 8, 12);
    v.grids.InitDayRows(r, labels, folder.days());
    RecordingProgress progress;
    v.loader.LoadPeriod(r, labels, progress);

    // Each file is read over 0 to 24. Continued is 0 for the first day, so the library starts the
    // period sums afresh, and 1 for the later days, so it adds to them.
    EXPECT_EQ(calls, QStringList({"sta 2024_03_04.sta 0 0-24", "qlf 2024_03_04.qlf 0", "sta 2024_03_05.sta 1 0-24",
                                  "qlf 2024_03_05.qlf 1", "sta 2024_03_06.sta 1 0-24", "qlf 2024_03_06.qlf 1"}));
    // Each day's label is shown before that day's step, and the window closes after the last day.
    EXPECT_EQ(progress.events, QStringList({"open 2", "label " + labels[0], "step", "label " + labels[1], "step",
                                            "label " + labels[2], "step", "close"}));
    const QString stat = QFileInfo(folder.statFolder()).absoluteFilePath();
    // The qualification folder path ends with "/", so a file name is appended and its folder
    // taken, which gives the folder without the trailing slash.
    const QString qualif = QFileInfo(folder.qualifFolder() + "x").absolutePath();
    EXPECT_EQ(refreshed.mid(0, 2), QStringList({"acd_stat/2024_03_04.sta " + stat, "acd_qualif/2024_03_04.qlf " + qualif}));
    // Two refreshes for each of the three days: the statistics file and the qualification file.
    EXPECT_EQ(refreshed.size(), 6);
    // Slot 49 of the records holds the period's sums: 4 + 8 + 12 ACD calls.
    EXPECT_EQ(v.loader.agentRecord()[StatSlots::period].AcdCalls, 24);
    EXPECT_EQ(v.cell(AgentGrid::Calls, 1, 1), "24");

    // A later day starts afresh.
    calls.clear();
    // LoadDay sends Continued 0 again, whatever the period left.
    v.day(request(1), labels[2]);
    EXPECT_EQ(calls.first(), "sta 2024_03_06.sta 0 0-24");
}

TEST(AgentPeriodLoading, APeriodWithoutDayShowsZeroThroughoutTheTotalRow)
{
    DayFolder folder;
    int libraryCalls = 0;
    AgentStatLibrary watched;
    // The comma operator counts the call and returns 0.
    watched.agent = [&](const char*, const StatRequest*, AgentStatRecord*) { return ++libraryCalls, 0; };
    watched.qualif = [&](const char*, const StatRequest*, QualifStatRecord*) { return ++libraryCalls, 0; };
    Viewer v(folder, watched);
    StatRequest r = request(1);
    v.grids.InitDayRows(r, {}, folder.days());
    RecordingProgress progress;
    v.loader.LoadPeriod(r, {}, progress);

    EXPECT_EQ(libraryCalls, 0);
    // Even with no day, the window is opened with 0 steps and then closed.
    EXPECT_EQ(progress.events, QStringList({"open 0", "close"}));
    for (int g = 0; g < AgentGrid::count; ++g) {
        EXPECT_EQ(v.grids.grid(g).Rows(), 2);
        // A period with no day keeps only the total row, and that row shows 0 in every value
        // column.
        EXPECT_EQ(v.row(g, 1), QStringList(AgentGrid::valueColumns(g), "0")) << "grid " << g;
    }
}

TEST(AgentPeriodLoading, TheProgramsProgressWindowCountsTheDays)
{
    FrenchFormats french;
    DayFolder folder;
    const QStringList labels = {folder.add(QDate(2024, 3, 4), knownDay(1)), folder.add(QDate(2024, 3, 5), knownDay(2))};
    QWidget owner;
    owner.show();
    Viewer v(folder);
    StatRequest r = request(99);
    v.grids.InitDayRows(r, labels, folder.days());
    frmBarreLoad bar;
    // The program's own progress window, shown over owner.
    BarreLoadProgress progress(bar, &owner);
    v.loader.LoadPeriod(r, labels, progress);

    EXPECT_EQ(bar.stepsDone(), 2);
    // The label shows the last day read, prefixed with "> ".
    EXPECT_EQ(bar.labelText(), "> " + labels[1]);
    EXPECT_FALSE(bar.isVisible());
    // The window is hidden after the load and its owner can be used again.
    EXPECT_TRUE(owner.isEnabled());
}

} // namespace

namespace {

using namespace TransferTest;

TEST(AgentDayLoading, OnAServerEachDaysFilesAreFetchedJustBeforeTheyAreRead)
{
    FrenchFormats french;
    StatTransfer transfer;
    QTemporaryDir remote;
    // The server files carry this time, which the local copies are expected to take on.
    const QDateTime stamp(QDate(2024, 3, 4), QTime(23, 55), Qt::LocalTime);
    writeRemote(remote.path(), "acd_stat/2024_03_04.sta", StatWriter::staBytes(knownDay(2)), stamp);
    writeRemote(remote.path(), "acd_qualif/2024_03_04.qlf", StatWriter::qlfBytes(knownDay(2)), stamp);
    LoopbackFtpServer server;
    ASSERT_TRUE(server.start(remote.path(), kUser, kPassword));
    useFtp(transfer, server.port());
    // Reads the server's folder listings, which include the file times.
    transfer.LoadRemoteFolder("acd_stat/");
    transfer.LoadRemoteFolder("acd_qualif/");

    DayFolder folder; // the work folders start empty
    const QString label = folder.list(QDate(2024, 3, 4));
    // With fromServer as the refresh step, each day's two files are fetched into the empty work
    // folders just before they are read.
    Viewer v(folder, {}, AgentDayFiles::fromServer(transfer));
    v.day(request(1), label);

    // knownDay(2) doubles the counts: 4 × 2 ACD calls, and 3 × 2 calls of qualification entry 2 in
    // column 2.
    EXPECT_EQ(v.cell(AgentGrid::Calls, 1, 1), "8");
    EXPECT_EQ(v.cell(AgentGrid::QualifCalls, 1, 2), "6");
    EXPECT_TRUE(QFile::exists(folder.statFolder() + "/2024_03_04.sta"));
    // One RETR for each of the day's two files.
    EXPECT_EQ(server.count("RETR"), 2);

    // The copies now carry the server's times: a second load fetches nothing.
    v.day(request(1), label);
    EXPECT_EQ(server.count("RETR"), 2);
}

} // namespace
