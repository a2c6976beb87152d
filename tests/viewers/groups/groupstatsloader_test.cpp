/*
 * Checks how GroupStatsLoader fills the counts, percentages and durations grids from day files
 * that the fixture writes with addDay and reads back through loadDay or loadPeriod. In each grid
 * column 0 holds the row labels and columns 1 to 9 the nine statistics; row 0 holds the headers,
 * row 1 the totals, and each row from 2 on one time slot or one day. setHours sets the hour range
 * and the slot size, and window.state keeps the closure option and the request from one load to
 * the next. The last test gives the loader a fetch function and checks which remote day files it
 * asks for.
 */
#include "groupsfixture.h"

#include "platform/windowspath.h"

#include <limits>

namespace {

using Grid = GroupsWindowModel::Grid;

// Builds the expected texts of one grid row, columns 1 to 9, from UTF-8 literals; row() is
// compared with lists of nine.
QStringList cells(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// Nine empty cells: a row that shows its label and no figure.
const QStringList nothing = cells({"", "", "", "", "", "", "", "", ""});
// Served calls without any seconds.
const QStringList servedInNoTime = cells({"00:00:00", "00:00:00", "", "00:00:00", "00:00:00", "", "", "", ""});

} // namespace

TEST_F(GroupsFixture, GridLayoutHeadersAndOptionCaptions)
{
    // (width \ 10) - 44.5, rounded half to even.
    const struct {
        int gridWidth;
        int column;
    } widths[] = {{9375, 892}, {9395, 894}, {9405, 896}, {9415, 896}, {0, -44}};
    for (const auto& w : widths)
        EXPECT_EQ(GroupStatsLoader::columnWidth(w.gridWidth), w.column) << w.gridWidth;

    loadDay(QString());
    for (GridModel& grid : window.Grille) {
        EXPECT_EQ(grid.Cols(), 10);
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(grid.ColWidth(c), 892) << c;
        EXPECT_EQ(grid.RowHeight(0), 3 * GridModel::defaultRowHeight);
        EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("Total"));
    }
    // The counts and percentages grids share the headers HL0 to HL8; the durations grid has HL9 to
    // HL17.
    const QStringList countHeaders = cells({"HL0", "HL1", "HL2", "HL3", "HL4", "HL5", "HL6", "HL7", "HL8"});
    const QStringList durationHeaders = cells({"HL9", "HL10", "HL11", "HL12", "HL13", "HL14", "HL15", "HL16", "HL17"});
    EXPECT_EQ(row(Grid::Counts, 0), countHeaders);
    EXPECT_EQ(row(Grid::Percentages, 0), countHeaders);
    EXPECT_EQ(row(Grid::Durations, 0), durationHeaders);

    // The option captions take the same texts as the grid headers, and Option_visu 1 and 2 take
    // the first two count headers.
    const GroupsOptionCaptions& captions = window.state.captions;
    EXPECT_EQ(QStringList(captions.Option_valeur.begin(), captions.Option_valeur.end()), countHeaders);
    EXPECT_EQ(QStringList(captions.Option_duree.begin(), captions.Option_duree.end()), durationHeaders);
    EXPECT_EQ(captions.Option_visu[1], QStringLiteral("HL0"));
    EXPECT_EQ(captions.Option_visu[2], QStringLiteral("HL1"));

    // As the grids show them: every heading centred, the value cells to the
    // right (percentages and durations too, which are no numbers), the row
    // labels as the grid places texts.
    const auto horizontal = [](GridModel& grid, int row, int col) {
        return grid.data(grid.index(row, col), Qt::TextAlignmentRole).value<Qt::Alignment>()
               & Qt::AlignHorizontal_Mask;
    };
    window.Grille[Grid::Percentages].setTextMatrix(1, 2, QStringLiteral("75%"));
    window.Grille[Grid::Durations].setTextMatrix(1, 1, QStringLiteral("00:04:47"));
    for (GridModel& grid : window.Grille) {
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(horizontal(grid, 0, c), Qt::AlignHCenter) << c;
        EXPECT_EQ(horizontal(grid, 1, 0), Qt::AlignLeft);
    }
    EXPECT_EQ(horizontal(window.Grille[Grid::Percentages], 1, 2), Qt::AlignRight);
    EXPECT_EQ(horizontal(window.Grille[Grid::Durations], 1, 1), Qt::AlignRight);
}

TEST_F(GroupsFixture, DayRowsShowTheSlotsOfTheHourRange)
{
    DayScenario day;
    // Slot t is half hour t of the day, so the 48 slots hold 1 to 48 incoming calls and the day's
    // total is 1 + 2 + … + 48 = 1176.
    for (int t = 0; t < 48; ++t)
        calls(day, t).Incoming = t + 1; // half hour t: t + 1 calls
    const QString label = addDay(QStringLiteral("2024_03_04"), day);

    // Hourly over the whole day: rows 2 to 25 are slots 0 to 23.
    setHours(1, 0, 24);
    loadDay(label);
    ASSERT_EQ(window.Grille[Grid::Counts].Rows(), 26);
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(window.Grille[Grid::Counts].TextMatrix(2 + h, 0), QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(window.Grille[Grid::Counts].TextMatrix(2 + h, 1), QString::number(4 * h + 3)) << h; // (2h + 1) + (2h + 2)
    }
    EXPECT_EQ(window.Grille[Grid::Counts].TextMatrix(1, 1), QString::number(48 * 49 / 2));

    // Half-hourly from 8 to 10: rows 2 to 5 are slots 16 to 19.
    setHours(0, 8, 10);
    loadDay(label);
    for (GridModel& grid : window.Grille) {
        ASSERT_EQ(grid.Rows(), 6);
        EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("08:00"));
        EXPECT_EQ(grid.TextMatrix(3, 0), QStringLiteral("08:30"));
        EXPECT_EQ(grid.TextMatrix(4, 0), QStringLiteral("09:00"));
        EXPECT_EQ(grid.TextMatrix(5, 0), QStringLiteral("09:30"));
    }
    // Row r holds slot 16 + r - 2, which has one call more than its number: row 2 shows 17, row 5
    // shows 20, and the total row adds only these four slots, 74.
    for (int r = 2; r <= 5; ++r)
        EXPECT_EQ(window.Grille[Grid::Counts].TextMatrix(r, 1), QString::number(16 + r - 2 + 1)) << r;
    EXPECT_EQ(window.Grille[Grid::Counts].TextMatrix(1, 1), QString::number(17 + 18 + 19 + 20));
    EXPECT_EQ(window.state.DayFilePath, WindowsPath::toNative(dayFolder + QStringLiteral("/2024_03_04.sta")));
    EXPECT_EQ(view.calls.last(), QStringLiteral("status ") + label);

    // A range the slots cannot hold is read as the whole day.
    setHours(1, 20, 8);
    // From 20 to 8 is read as 0 to 24 and written back into the request, so row 2 is hour 0 with 1
    // + 2 = 3 calls.
    loadDay(label);
    EXPECT_EQ(window.Grille[Grid::Counts].Rows(), 26);
    EXPECT_EQ(window.state.request.HourFrom, 0);
    EXPECT_EQ(window.state.request.HourTo, 24);
    EXPECT_EQ(window.Grille[Grid::Counts].TextMatrix(2, 1), QStringLiteral("3"));
}

TEST_F(GroupsFixture, SlotCellsOfTheDayView)
{
    // One slot (00:00 to 00:30, row 2), followed by a slot of 4 served calls
    // (row 3) that shows the load goes on after it.
    const struct Case {
        const char* name;
        // "1" deducts closed calls from the base of the shares; "0", or any text that is no
        // number, keeps them.
        const char* closure;
        // The figures of slot 0; slot 1 always gets 4 incoming and 4 served calls.
        GroupFields slot;
        // Columns 1 to 9 of row 2 in each grid. In the percentages grid column 1 is the base: 10
        // incoming less 2 closed gives 8, and 6 served of 8 shows 75%.
        QStringList counts, percentages, durations;
    } cases[] = {
        {"a share of the incoming calls", "0", {.Incoming = 7, .Served = 5},
         cells({"7", "5", "", "", "", "", "", "", ""}), cells({"7", "71%", "", "", "", "", "", "", ""}), servedInNoTime},
        {"a slot without calls shows its label only", "0", {}, nothing, nothing, nothing},
        {"closed calls deducted", "1", {.Incoming = 10, .Served = 6, .ClosedCalls = 2},
         cells({"10", "6", "", "", "", "", "", "2", ""}), cells({"8", "75%", "", "", "", "", "", "", ""}), servedInNoTime},
        {"closed calls kept", "0", {.Incoming = 10, .Served = 6, .ClosedCalls = 2},
         cells({"10", "6", "", "", "", "", "", "2", ""}), cells({"10", "60%", "", "", "", "", "", "20%", ""}), servedInNoTime},
        {"a closure option that is no number keeps them", "yes", {.Incoming = 10, .Served = 6, .ClosedCalls = 2},
         cells({"10", "6", "", "", "", "", "", "2", ""}), cells({"10", "60%", "", "", "", "", "", "20%", ""}), servedInNoTime},
        {"a base of 0 leaves its shares empty", "1", {.Incoming = 2, .Served = 1, .ClosedCalls = 2},
         cells({"2", "1", "", "", "", "", "", "2", ""}), nothing, servedInNoTime},
        {"mean durations of served calls", "0", {.Incoming = 2, .Served = 2, .BusySeconds = 130, .RingSeconds = 20, .TalkSeconds = 100},
         cells({"2", "2", "", "", "", "", "", "", ""}), cells({"2", "100%", "", "", "", "", "", "", ""}),
         cells({"00:01:05", "00:00:15", "", "00:00:10", "00:00:50", "", "", "", ""})},
        {"waits without a served call", "0", {.Incoming = 3, .Waited = 3, .Abandoned = 3, .WaitSeconds = 90},
         cells({"3", "", "3", "", "", "", "3", "", ""}), cells({"3", "", "100%", "", "", "", "100%", "", ""}),
         cells({"", "", "00:00:30", "", "", "", "", "", ""})},
        {"abandons while waiting", "0", {.Incoming = 4, .Abandoned = 4, .AbandonWaitSeconds = 100, .AbandonWaitCount = 4, .ForwardCount = 1, .VoluntaryExitCount = 2},
         cells({"4", "", "", "", "", "", "4", "", ""}), cells({"4", "", "", "", "", "", "100%", "", ""}),
         cells({"", "", "", "", "", "00:00:25", "4", "2", "1"})},
        {"no abandon count leaves its columns empty", "0", {.Incoming = 4, .Abandoned = 4, .AbandonWaitSeconds = 100},
         cells({"4", "", "", "", "", "", "4", "", ""}), cells({"4", "", "", "", "", "", "100%", "", ""}), nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DayScenario day;
        // Durations are per call: 130 busy seconds over 2 served calls show 00:01:05, 90 wait
        // seconds over 3 waits 00:00:30, and 100 abandon-wait seconds over an abandon count of 4
        // show 00:00:25.
        calls(day, 0) = c.slot;
        calls(day, 1) = {.Incoming = 4, .Served = 4};
        const QString label = addDay(QStringLiteral("2024_03_05"), day);
        window.state.ClosureOption = QLatin1String(c.closure);
        // Half hours from 0 to 1 give exactly two slot rows, 2 and 3.
        setHours(0, 0, 1);
        loadDay(label);
        EXPECT_EQ(window.Grille[Grid::Counts].TextMatrix(2, 0), QStringLiteral("00:00"));
        EXPECT_EQ(row(Grid::Counts, 2), c.counts);
        EXPECT_EQ(row(Grid::Percentages, 2), c.percentages);
        EXPECT_EQ(row(Grid::Durations, 2), c.durations);
        EXPECT_EQ(row(Grid::Percentages, 3)[1], QStringLiteral("100%"));
        // The total row takes the same rules for its durations.
        if (c.slot.AbandonWaitCount == 0) {
            // mid(5, 2) picks columns 6 and 7, the mean abandon wait and the abandon count, both
            // empty when no slot has an abandon count.
            EXPECT_EQ(row(Grid::Durations, 1).mid(5, 2), cells({"", ""}));
        }
    }
}

// A damaged or hostile day file: counts at the ends of 32 bits, with the
// closed calls deducted. The base is the true difference, so a slot shows
// it with its shares when it is above 0 and nothing when it is below, and
// the total row shows it as it is.
TEST_F(GroupsFixture, CountsAtTheEndsOf32BitsGiveTheTrueBase)
{
    // The base, incoming minus closed calls, goes past 32 bits: kMax - (-1) = 2147483648, of which
    // kMax served truncates to 99%, and kMin - 1 = -2147483649 is below 0.
    constexpr qint32 kMax = std::numeric_limits<qint32>::max();
    constexpr qint32 kMin = std::numeric_limits<qint32>::min();
    const struct Case {
        const char* name;
        GroupFields slot;
        QStringList slotShares, totalShares;
    } cases[] = {
        {"a base above 32 bits", {.Incoming = kMax, .Served = kMax, .ClosedCalls = -1},
         cells({"2147483648", "99%", "", "", "", "", "", "", ""}),
         cells({"2147483648", "99%", "0%", "0%", "0%", "0%", "0%", "", "0%"})},
        {"a base below 32 bits", {.Incoming = kMin, .Served = 5, .ClosedCalls = 1},
         nothing, cells({"-2147483649", "0%", "0%", "0%", "0%", "0%", "0%", "", "0%"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DayScenario day;
        calls(day, 0) = c.slot;
        const QString label = addDay(QStringLiteral("2024_03_10"), day);
        window.state.ClosureOption = QStringLiteral("1");
        setHours(0, 0, 1);
        loadDay(label);
        // Row 2 is slot 0 and row 1 the total; in the total, columns whose counts are 0 show 0%
        // and the closed column stays empty.
        EXPECT_EQ(row(Grid::Percentages, 2), c.slotShares);
        EXPECT_EQ(row(Grid::Percentages, 1), c.totalShares);
    }
}

TEST_F(GroupsFixture, DayTotalRows)
{
    // A day without a call: every count and share written.
    DayScenario empty;
    loadDay(addDay(QStringLiteral("2024_03_06"), empty));
    // Unlike slot rows, which leave a zero empty, the total row writes 0 and 0% in every column;
    // durations stay empty.
    EXPECT_EQ(row(Grid::Counts, 1), cells({"0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(row(Grid::Percentages, 1), cells({"0", "0%", "0%", "0%", "0%", "0%", "0%", "0%", "0%"}));
    EXPECT_EQ(row(Grid::Durations, 1), nothing);

    // Closed calls deducted: the total's base, its shares, and no share of closed calls.
    DayScenario day;
    calls(day, 20) = {.Incoming = 10, .Served = 6, .Waited = 3, .ClosedCalls = 2};
    calls(day, 30) = {.Incoming = 10, .Served = 6, .Waited = 1, .ClosedCalls = 2};
    const QString label = addDay(QStringLiteral("2024_03_07"), day);
    // Blanks around the 1 still give the deducting option: base 20 - 4 = 16, served 12 / 16 = 75%,
    // waited 4 / 16 = 25%, and the closed share left empty.
    window.state.ClosureOption = QStringLiteral(" 1 ");
    loadDay(label);
    EXPECT_EQ(row(Grid::Counts, 1), cells({"20", "12", "4", "0", "0", "0", "0", "4", "0"}));
    EXPECT_EQ(row(Grid::Percentages, 1), cells({"16", "75%", "25%", "0%", "0%", "0%", "0%", "", "0%"}));

    // Every call closed: a base of 0 gives "0%", the closed column still empty.
    DayScenario closed;
    // The option " 1 " set above still holds: 5 incoming less 5 closed gives a base of 0, and the
    // total shows it with 0% shares where a slot row would leave them empty.
    calls(closed, 20) = {.Incoming = 5, .Served = 1, .ClosedCalls = 5};
    loadDay(addDay(QStringLiteral("2024_03_08"), closed));
    EXPECT_EQ(row(Grid::Percentages, 1), cells({"0", "0%", "0%", "0%", "0%", "0%", "0%", "", "0%"}));
}

TEST_F(GroupsFixture, PeriodRowsAndTheirTotals)
{
    DayScenario first, quiet, third;
    calls(first, 10) = {.Incoming = 10, .Served = 6, .ClosedCalls = 2, .BusySeconds = 600, .TalkSeconds = 480};
    // A forward count of -1 stays hidden in the third day's row but is shown in the total.
    calls(third, 40) = {.Incoming = 5, .Served = 4, .AbandonWaitSeconds = 30, .AbandonWaitCount = 1, .ForwardCount = -1};
    const QStringList labels = {addDay(QStringLiteral("2024_03_01"), first), addDay(QStringLiteral("2024_03_02"), quiet),
                                addDay(QStringLiteral("2024_03_03"), third)};
    window.state.ClosureOption = QStringLiteral("1"); // not consulted by the period view
    // A stale period total of 1000 calls must be cleared: the total row below shows 15.
    window.state.SlotTable[StatSlots::period].Incoming = 1000; // what an earlier period left
    setHours(0, 8, 10);
    loadPeriod(labels);

    EXPECT_EQ(window.state.request.HourFrom, 0);
    EXPECT_EQ(window.state.request.HourTo, 24);
    EXPECT_EQ(window.state.request.Continued, 1);
    EXPECT_EQ(view.calls, QStringList({QStringLiteral("show 2"), QStringLiteral("label ") + labels[0], QStringLiteral("step"),
                                       QStringLiteral("label ") + labels[1], QStringLiteral("step"),
                                       QStringLiteral("label ") + labels[2], QStringLiteral("step"), QStringLiteral("hide")}));
    for (GridModel& grid : window.Grille) {
        ASSERT_EQ(grid.Rows(), 5);
        EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("01/03/2024"));
        EXPECT_EQ(grid.TextMatrix(4, 0), QStringLiteral("03/03/2024"));
    }
    // Period rows write zeros and keep closed calls in the base: 6 of 10 served is 60%, 2 closed
    // 20%.
    EXPECT_EQ(row(Grid::Counts, 2), cells({"10", "6", "0", "0", "0", "0", "0", "2", "0"}));
    EXPECT_EQ(row(Grid::Percentages, 2), cells({"10", "60%", "0%", "0%", "0%", "0%", "0%", "20%", "0%"}));
    // Per served call: 600 busy seconds / 6 = 00:01:40 and 480 talk seconds / 6 = 00:01:20, while
    // column 2 equals (600 - 480) / 6 = 20 seconds.
    EXPECT_EQ(row(Grid::Durations, 2), cells({"00:01:40", "00:00:20", "", "00:00:00", "00:01:20", "", "", "", ""}));
    EXPECT_EQ(row(Grid::Counts, 3), cells({"0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(row(Grid::Percentages, 3), cells({"0", "0%", "0%", "0%", "0%", "0%", "0%", "0%", "0%"}));
    EXPECT_EQ(row(Grid::Durations, 4).mid(5), cells({"00:00:30", "1", "", ""}));

    // The total row is slot 49: the three days only, with the forwarded
    // count shown although it is not above 0.
    EXPECT_EQ(row(Grid::Counts, 1), cells({"15", "10", "0", "0", "0", "0", "0", "2", "0"}));
    // The base is 15 from both days with calls: 10 served show 66% and 2 closed 13%, the fractions
    // truncated.
    EXPECT_EQ(row(Grid::Percentages, 1), cells({"15", "66%", "0%", "0%", "0%", "0%", "0%", "13%", "0%"}));
    // Means over 10 served calls: 600 / 10 = 60 s, (600 - 480) / 10 = 12 s and 480 / 10 = 48 s;
    // the abandon wait is 30 / 1.
    EXPECT_EQ(row(Grid::Durations, 1), cells({"00:01:00", "00:00:12", "", "00:00:00", "00:00:48", "00:00:30", "1", "", "-1"}));
}

TEST_F(GroupsFixture, PeriodWithoutAChosenDay)
{
    DayScenario day;
    calls(day, 10) = {.Incoming = 3, .Served = 3};
    // A period with a day is loaded first, so the empty period must clear its figures.
    loadPeriod({addDay(QStringLiteral("2024_03_01"), day)});
    loadPeriod({});
    // An empty period shows its progress with 0 and hides it with no step in between; its total
    // row stays empty, unlike an empty day's zeros.
    EXPECT_EQ(view.calls.mid(view.calls.lastIndexOf(QStringLiteral("show 0"))), QStringList({QStringLiteral("show 0"), QStringLiteral("hide")}));
    for (int g = 0; g < 3; ++g) {
        ASSERT_EQ(window.Grille[g].Rows(), 2);
        EXPECT_EQ(row(g, 1), nothing) << g;
        EXPECT_EQ(window.Grille[g].TextMatrix(1, 0), QStringLiteral("Total"));
    }
}

TEST_F(GroupsFixture, RemoteDaysAreFetchedBeforeTheyAreRead)
{
    QStringList fetched;
    GroupStatsLoader remote(window, [&](const QString& remoteFile, const QString& localPath) {
        fetched << remoteFile << localPath;
    });
    window.state.remoteMode = true;
    window.state.days.add(QStringLiteral("2024_03_09"), longLabel(QStringLiteral("2024_03_09")), QStringLiteral("09/03/2024"));
    // The second chosen label is not in the day list; its expected file name below is .sta alone.
    window.state.Choix_Jour = {longLabel(QStringLiteral("2024_03_09")), QStringLiteral("a day not listed")};
    StatRequest& request = window.state.request;
    const QStringList& days = window.state.Choix_Jour;
    remote.InitSlotRows(request);
    remote.LoadDay(request, days);
    remote.InitDayRows(request, days);
    remote.LoadPeriod(request, days);
    const QString path = WindowsPath::toNative(dayFolder + QStringLiteral("/2024_03_09.sta"));
    const QString noKey = WindowsPath::toNative(dayFolder + QStringLiteral("/.sta"));
    // Three fetches in this order: the listed day twice, then the unlisted label once.
    EXPECT_EQ(fetched, QStringList({QStringLiteral("acd_stat/2024_03_09.sta"), path, QStringLiteral("acd_stat/2024_03_09.sta"), path,
                                    QStringLiteral("acd_stat/.sta"), noKey}));
    // The last file read is the unlisted label's, and its row in the durations grid has no label.
    EXPECT_EQ(window.state.DayFilePath, noKey);
    EXPECT_EQ(window.Grille[GroupsWindowModel::Durations].TextMatrix(3, 0), QString());
}
