// The occupation and saturation charts as the chart unit's model holds them
// when drawn: the integer rates in their order, the point labels, the hour
// window of the saturation chart and the pie of the lines' totals.

#include "linesfixture.h"

using namespace LinesTest;

namespace {

using OccupationCharts = LinesFixture;

// A grid of slot or day rows, each a list of the lines' cells.
void fillGrid(GridModel& grid, const QStringList& labels, const QList<QList<int>>& rows)
{
    // Rows 0 and 1 are left unfilled and the data rows start at row 2; with no rows, rows.value(0)
    // is empty and the grid gets a single column.
    grid.setRows(int(rows.size()) + 2);
    grid.setCols(int(rows.value(0).size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        grid.setTextMatrix(r + 2, 0, labels.value(r));
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setTextMatrix(r + 2, c + 1, QString::number(rows[r][c]));
    }
}

// Reads series 1 from point 1 to s.points; a point with no value gives -1, so a test can tell an
// absent value from a drawn zero.
QList<double> values(const GraphState& s)
{
    QList<double> out;
    for (int p = 1; p <= s.points; ++p)
        out.append(s.value(1, p).value_or(-1));
    return out;
}

// The labels of points 1 to s.points in order, empty ones included.
QStringList labels(const GraphState& s)
{
    QStringList out;
    for (int p = 1; p <= s.points; ++p)
        out.append(s.label(p));
    return out;
}

} // namespace

// Each case fills two rows, the first with the case's cells and the second all zero, so the drawn
// rates are the case's rate followed by 0.
TEST_F(OccupationCharts, RatesAreWholePercentagesInTheFormulasOrder)
{
    const struct {
        const char* what;
        bool period;
        bool half;
        int from, to;
        QList<int> cells;
        // The rate is the row's sum over the most the row could hold, cut to a whole number. 360
        // is 60 minutes at 6, and a half hour holds at most 30 × 6 = 180, so 91 gives 50.56 and
        // stays 50. The 10-hour period of three lines holds at most 10 × 360 × 3 = 10800, so 5000
        // gives 46.3 and stays 46.
        double rate;
    } cases[] = {
        {"one line busy all hour", false, false, 0, 24, {360}, 100},
        {"two lines, one busy all hour", false, false, 0, 24, {360, 0}, 50},
        {"90 readings in a half hour", false, true, 0, 24, {90}, 50},
        {"91 readings in a half hour", false, true, 0, 24, {91}, 50},
        {"a 10-hour period of three lines and 5,000", true, false, 8, 18, {2000, 2000, 1000}, 46},
        {"a whole-day period of one line busy all day", true, false, 0, 24, {8640}, 100},
    };
    for (const auto& c : cases) {
        sel().halfHourSlots = c.half;
        sel().HourMin = c.from;
        sel().HourMax = c.to;
        sel().dayMode = c.period ? LinesSelection::Period : LinesSelection::Daily;
        // The slot labels are fixed because only the values and the style are checked here.
        fillGrid(lines->Grille(), {"08:00", "09:00"}, {c.cells, QList<int>(c.cells.size(), 0)});
        if (c.period)
            lines->DrawPeriodOccupationChart();
        else
            lines->DrawDayOccupationChart();
        const GraphState& drawn = lines->Graph1().drawnState();
        EXPECT_EQ(values(drawn), QList<double>({c.rate, 0})) << c.what;
        EXPECT_EQ(drawn.style, Graph::StackedBars) << c.what;
    }
}

TEST_F(OccupationCharts, DayChartsLabelTheHoursAndPeriodChartsTheDays)
{
    // Half-hour slots from 8 to 10 on a day.
    sel().Choix_Jour = {addDay(21, echBytes(busy(0, 6, at(8, 30), at(10, 0))))};
    chooseLines({1});
    sel().HourMin = 8;
    sel().HourMax = 10;
    sel().halfHourSlots = true;
    sel().AxisTitle = "HEURES";
    // The day chart is built in this order: the line columns, the slot rows, the sums cleared and
    // then loaded for chosen day 0, and the grid, before the curve is drawn.
    lines->InitLineColumns();
    lines->FillSlotRows();
    lines->ClearOccupationSums();
    lines->LoadOccupationSums(0);
    lines->FillDayOccupationGrid();
    lines->DrawDayOccupationCurve();
    GraphState drawn = lines->Graph1().drawnState();
    // Half-hour slots label only the full hours, with the hour unpadded; the half-hour points get
    // an empty label.
    EXPECT_EQ(labels(drawn), QStringList({"8", "", "9", ""}));
    // Line index 0 is busy at 6 from 8:30 to 10:00, so the 8:00 slot is empty and the three later
    // slots are full.
    EXPECT_EQ(values(drawn), QList<double>({0, 100, 100, 100}));
    EXPECT_EQ(drawn.style, Graph::PercentPie);
    EXPECT_EQ(drawn.title, "Taux d'occupation (%)");
    EXPECT_EQ(lines->lblTitre(), drawn.title);
    EXPECT_EQ(drawn.bottomTitle, "HEURES");
    EXPECT_TRUE(drawn.leftTitle.isEmpty());

    // A month of two days: the day of the month.
    sel().Choix_Jour = {addDay(2, echBytes(busy(0, 6))), addDay(30)};
    // Monthly mode labels each point with its two-digit day of the month.
    sel().dayMode = LinesSelection::Monthly;
    sel().halfHourSlots = false;
    sel().HourMin = 0;
    sel().HourMax = 24;
    lines->FillDayRows();
    lines->FillPeriodOccupationGrid();
    lines->DrawPeriodOccupationCurve();
    drawn = lines->Graph1().drawnState();
    EXPECT_EQ(labels(drawn), QStringList({"02", "30"}));
    EXPECT_EQ(values(drawn), QList<double>({100, 0}));

    // One day alone: two points, the second without label or value.
    sel().Choix_Jour = {sel().Choix_Jour[0]};
    // With one chosen day the period chart still has two points; the second has no label, and
    // values() turns its missing value into -1.
    lines->FillDayRows();
    lines->FillPeriodOccupationGrid();
    lines->DrawPeriodOccupationChart();
    drawn = lines->Graph1().drawnState();
    EXPECT_EQ(drawn.points, 2);
    EXPECT_EQ(labels(drawn), QStringList({"02", ""}));
    EXPECT_EQ(values(drawn), QList<double>({100, -1}));
}

TEST_F(OccupationCharts, ThePieShowsEachLinesTotalAndNothingForOneLine)
{
    chooseLines({1, 2, 7});
    lines->InitLineColumns();
    lines->Grille().setRows(3);
    for (int c = 1; c <= 3; ++c)
        lines->Grille().setTextMatrix(1, c, QString::number(c * 100));
    lines->Graph1().setChartType(Graph::FlatPie);
    lines->DrawCallsPerLinePie();
    GraphState drawn = lines->Graph1().drawnState();
    EXPECT_EQ(values(drawn), QList<double>({100, 200, 300}));
    // Each slice's legend is its line number in two digits, keyed from 1.
    EXPECT_EQ(drawn.legends, (QMap<int, QString>{{1, "01"}, {2, "02"}, {3, "07"}}));
    EXPECT_EQ(drawn.title, "Appels par voie");

    chooseLines({4});
    lines->InitLineColumns();
    lines->DrawCallsPerLinePie();
    drawn = lines->Graph1().drawnState();
    // With one chosen line the pie gets no values, yet the title and its label are still set.
    EXPECT_TRUE(drawn.values.value(1).isEmpty());
    EXPECT_EQ(drawn.title, "Appels par voie");
    EXPECT_EQ(lines->lblTitre(), "Appels par voie");
}

TEST_F(OccupationCharts, TheSaturationChartShowsTheTickedLinesMinuteByMinute)
{
    // Line 1 at 6 and line 2 at 3 through 12:00-12:59; line 3 at 5 then.
    sel().Choix_Jour = {addDay(21, echBytes([](int m, int k) {
        if (m < at(12, 0) || m >= at(13, 0))
            return 0;
        return k == 0 ? 6 : k == 1 ? 3 : k == 2 ? 5 : 0;
    }))};
    lines->ClearOccupationSums();
    lines->LoadOccupationSums(0);
    // Each step of HScroll1 is 30 minutes, so 24 starts the 60-minute window at 12:00.
    sel().HScroll1 = 24;

    const struct {
        QList<int> ticked;
        double rate;
    } cases[] = {{{1, 2}, 75}, {{3}, 83}, {{1}, 100}, {{}, 0}};
    for (const auto& c : cases) {
        chooseLines(c.ticked);
        lines->DrawSaturationChart();
        // The shape is flat through the hour, so each of the window's 60 minutes gets the same
        // rate.
        EXPECT_EQ(values(lines->Graph2().drawnState()), QList<double>(60, c.rate)) << c.ticked.size();
    }
    const GraphState& drawn = lines->Graph2().drawnState();
    EXPECT_EQ(drawn.title, "Saturation (%)");
    EXPECT_EQ(lines->lblTitre2(), "Saturation (%)");
    EXPECT_EQ(drawn.bottomTitle, "Minutes");
    // Series 1 is drawn in colour 9.
    EXPECT_EQ(drawn.colours.value(1), 9);
    EXPECT_EQ(drawn.style, Graph::StackedBars);
    // ChartChoice 4 turns the saturation chart into the percent pie style.
    sel().ChartChoice = 4;
    lines->DrawSaturationChart();
    EXPECT_EQ(lines->Graph2().drawnState().style, Graph::PercentPie);
}

TEST_F(OccupationCharts, TheScrollBarChoosesTheSaturationChartsHour)
{
    // Line 1 holds 6 in minute m when m % 3 == 0, else 0.
    sel().Choix_Jour = {addDay(21, echBytes([](int m, int k) { return k == 0 && m % 3 == 0 ? 6 : 0; }))};
    lines->ClearOccupationSums();
    lines->LoadOccupationSums(0);
    chooseLines({1});

    const struct {
        int v;
        QString start;
        int firstMinute;
    } cases[] = {{24, "12:00", at(12, 0)}, {25, "12:30", at(12, 30)}, {46, "23:00", at(23, 0)}, {0, "00:00", 0}};
    for (const auto& c : cases) {
        sel().HScroll1 = c.v;
        lines->DrawSaturationChart();
        const GraphState& drawn = lines->Graph2().drawnState();
        QStringList expectedLabels;
        QList<double> expectedValues;
        for (int p = 1; p <= 60; ++p) {
            const int minute = c.firstMinute + p - 1;
            // Odd points carry the minute within its hour; even points are left empty.
            expectedLabels.append(p % 2 ? QString::number(minute % 60) : QString());
            expectedValues.append(minute % 3 == 0 ? 100 : 0);
        }
        EXPECT_EQ(lines->LabelScroll(), c.start) << c.v;
        EXPECT_EQ(labels(drawn), expectedLabels) << c.v;
        EXPECT_EQ(values(drawn), expectedValues) << c.v;
    }
    // At 25 the labels run 30 … 58 and then 0 … 28.
    sel().HScroll1 = 25;
    lines->DrawSaturationChart();
    const QStringList at25 = labels(lines->Graph2().drawnState());
    EXPECT_EQ(at25.mid(0, 3), QStringList({"30", "", "32"}));
    // Point 29 is minute 12:58 and point 31 is 13:00, where the label wraps to 0.
    EXPECT_EQ(at25.mid(28, 4), QStringList({"58", "", "0", ""}));
    // Point 59 is 13:28 and shows 28; point 60, 13:29, has no label.
    EXPECT_EQ(at25.last(2), QStringList({"28", ""}));
}
