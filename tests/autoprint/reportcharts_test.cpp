// The report charts through the chart's model: the points, labels, values,
// legends, colours and patterns each routine leaves drawn, from report
// tables whose every cell the test writes; and the report loop's mapping of
// a report number to its chart.

#include "autoprintfixture.h"

#include "autoprint/reportcharts.h"
#include "autoprint/reportdispatch.h"

#include "platform/graphlib.h"

#include <QFile>

#include <functional>

using namespace AutoPrintTest;
using Imprelo::ReportCharts;

namespace {

// Tables of n slots (whole hours from 0, or half hours) with headings
// "A1".."A9" and "D1".."D9", and the qualification tables' "Q1".."Q10".
class ChartFixture : public RunFixture {
protected:
    // Each test starts from the captions and chart settings set here and from a two-slot hourly
    // table. The chart writes its image under the given file path. Any test that needs other slots
    // calls layTables again.
    void SetUp() override
    {
        RunFixture::SetUp();
        state.hoursText = "Heures";
        state.secondsText = "Secondes";
        state.minutesText = "Minutes";
        // Bar type 3 and pie type 1 are the settings the other tests run with;
        // TheThreeDimensionalTypesUnlessFlatIsAsked sets 4 and 2 and gets Bars3D and Pie3D
        // instead.
        state.barChartType = 3;
        state.pieChartType = 1;
        state.colourFlag = 0;
        state.imageFilePath = folder.filePath("image.wmf");
        // The path given here ends in .wmf, yet the first test finds image.svg in the folder after
        // the routines run.
        chart.set(Graph::ImageFile, state.imageFilePath);
        chart.setPictureSize(QSize(160, 100));
        // Two hourly slots means rows 0 to 3: headings, the "Total" row, then "00:00" and "01:00".
        layTables(2, true);
    }

    // Every grid is laid out the same way, with n + 2 rows. Row 0 holds the headings (column 0
    // left alone), row 1 is "Total", and rows 2 onward carry the slot labels. Value cells are
    // never written here, so a test fills exactly the cells it checks.
    void layTables(int n, bool byHour)
    {
        // The routines read ByHour from the request to tell hourly slots from half-hourly ones, so
        // it must match the labels written below.
        state.request.ByHour = byHour ? 1 : 0;
        const auto layout = [n, byHour](GridModel& grid, int cols, const QString& prefix) {
            grid.setCols(cols);
            grid.setRows(n + 2);
            for (int c = 1; c < cols; ++c)
                grid.setTextMatrix(0, c, prefix + QString::number(c));
            grid.setTextMatrix(1, 0, "Total");
            for (int i = 0; i < n; ++i) {
                const int minutes = byHour ? 60 * i : 30 * i;
                // The label is the slot's start as zero-padded "HH:MM". For example, half-hour
                // slot 3 gives 90 minutes, which prints as "01:30".
                grid.setTextMatrix(i + 2, 0, QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0'))
                                                 .arg(minutes % 60, 2, 10, QLatin1Char('0')));
            }
        };
        layout(grids.Grid_Abs, 10, "A");
        layout(grids.Grid_Dur, 10, "D");
        for (GridModel& q : grids.Grid_qual)
            layout(q, 11, "Q");
    }

    // Every assertion reads the state the chart model was last left in, so each check refers to
    // the routine run just before it.
    const GraphState& drawn() const { return chart.drawnState(); }
    QList<int> colours() const { return drawn().colours.values(); }
    QList<int> patterns() const { return drawn().patterns.values(); }
    std::optional<double> value(int series, int point) const { return drawn().value(series, point); }

    // The chart is declared before charts, and members are built in declaration order, so the
    // chart exists when ReportCharts takes a reference to it.
    GraphModel chart;
    ReportCharts charts{chart, state, grids};
};

using ChartRun = std::function<bool(ReportCharts&, Imprelo::PrintGrids&)>;

// Each routine must rebuild the chart completely. It is first run on a four-slot table full of 7s,
// then on one slot and on none, and nothing from the larger chart may be left in the smaller ones.
TEST_F(ChartFixture, OneSlotGivesTwoPointsTheSecondEmptyAndNoSlotTwoEmptyPoints)
{
    const struct {
        const char* what;
        ChartRun run;
    } routines[] = {
        {"ChartColumn", [](ReportCharts& c, Imprelo::PrintGrids& g) { return c.ChartColumn(g.Grid_Abs, 1); }},
        {"ChartDurationColumn", [](ReportCharts& c, Imprelo::PrintGrids& g) { return c.ChartDurationColumn(g.Grid_Abs, 1); }},
        {"ChartIncomingSynthesis", [](ReportCharts& c, Imprelo::PrintGrids&) { return c.ChartIncomingSynthesis(0); }},
    };
    for (const auto& r : routines) {
        SCOPED_TRACE(r.what);
        // A chart with values everywhere first: nothing of it may remain.
        layTables(4, true);
        for (int row = 2; row < 6; ++row)
            grids.Grid_Abs.setTextMatrix(row, 1, "7");
        ASSERT_TRUE(r.run(charts, grids));

        // With one slot, the chart still gets two points. The first is labelled "0" and holds the
        // 12; the second has no label and no value.
        layTables(1, true);
        grids.Grid_Abs.setTextMatrix(2, 1, "12");
        ASSERT_TRUE(r.run(charts, grids));
        EXPECT_EQ(drawn().points, 2);
        EXPECT_EQ(drawn().label(1), "0");
        EXPECT_EQ(drawn().label(2), "");
        EXPECT_EQ(value(1, 2), std::nullopt);

        // With no slot rows at all, there are still two points, but no labels and no values in
        // series 1.
        layTables(0, true);
        ASSERT_TRUE(r.run(charts, grids));
        EXPECT_EQ(drawn().points, 2);
        EXPECT_TRUE(drawn().labels.isEmpty());
        // Either the value store is empty, or series 1 has no values; both count as nothing left
        // over.
        EXPECT_TRUE(drawn().values.isEmpty() || drawn().values.value(1).isEmpty());
    }
    // The picture is kept for the page and written for whoever reads the file.
    EXPECT_FALSE(chart.picture().isEmpty());
    // The picture is held in memory and also exists as an SVG file next to the configured image
    // path.
    EXPECT_TRUE(QFile::exists(folder.filePath("image.svg")));
}

TEST_F(ChartFixture, HalfHourTablesLabelTheFullHoursOnly)
{
    // With 48 half-hour slots, point p stands for slot p - 1. Only the odd points, which fall on a
    // whole hour, get the hour number: point 47 is slot 46, 23:00, labelled "23".
    layTables(48, false);
    ASSERT_TRUE(charts.ChartColumn(grids.Grid_Abs, 1));
    EXPECT_EQ(drawn().points, 48);
    QStringList labels;
    for (int p = 1; p <= 6; ++p)
        labels << drawn().label(p);
    EXPECT_EQ(labels, QStringList({"0", "", "1", "", "2", ""}));
    EXPECT_EQ(drawn().label(47), "23");
    EXPECT_EQ(drawn().label(48), "");
}

// Each routine is run in both modes. Black and white (colourFlag 0) sets only fill patterns;
// colour mode (1) sets only colours. The single-column charts give one pattern and set no colour
// at all.
TEST_F(ChartFixture, BlackAndWhiteGivesPatternsAndColourModeColours)
{
    const struct {
        const char* what;
        ChartRun run;
        QList<int> patterns;
        QList<int> colours; // none: the chart's colours stay as they were
    } cases[] = {
        {"waiting bands", [](ReportCharts& c, auto&) { return c.ChartServedByWait(0); }, {0, 5, 7, 1}, {9, 10, 14, 12}},
        {"waiting bands pie", [](ReportCharts& c, auto&) { return c.ChartServedByWait(1); }, {0, 5, 7, 1}, {9, 10, 14, 12}},
        {"incoming", [](ReportCharts& c, auto&) { return c.ChartIncomingSynthesis(0); }, {0, 5, 7, 2, 1}, {9, 10, 12, 14, 11}},
        {"incoming pie", [](ReportCharts& c, auto&) { return c.ChartIncomingSynthesis(1); }, {0, 5, 7, 2, 1}, {9, 10, 12, 14, 11}},
        {"calls", [](ReportCharts& c, auto&) { return c.ChartCallSynthesis(0); }, {0, 7, 5}, {9, 10, 11}},
        {"calls pie", [](ReportCharts& c, auto&) { return c.ChartCallSynthesis(1); }, {0, 7, 5}, {9, 10, 11}},
        {"cumulated", [](ReportCharts& c, auto&) { return c.ChartCumulSynthesis(0); }, {0, 7, 5, 1}, {9, 10, 13, 11}},
        {"cumulated pie", [](ReportCharts& c, auto&) { return c.ChartCumulSynthesis(1); }, {0, 7, 5, 1}, {9, 10, 13, 11}},
        {"means", [](ReportCharts& c, auto&) { return c.ChartMeanSynthesis(0); }, {0, 1, 5}, {9, 10, 11}},
        {"means pie", [](ReportCharts& c, auto&) { return c.ChartMeanSynthesis(1); }, {0, 1, 5}, {9, 10, 11}},
        {"column", [](ReportCharts& c, Imprelo::PrintGrids& g) { return c.ChartColumn(g.Grid_Abs, 3); }, {5}, {}},
        {"duration column", [](ReportCharts& c, Imprelo::PrintGrids& g) { return c.ChartDurationColumn(g.Grid_Dur, 3); }, {5}, {}},
        {"cumulated column", [](ReportCharts& c, Imprelo::PrintGrids& g) { return c.ChartCumulColumn(g.Grid_Dur, 5); }, {5}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int colourFlag : {0, 1}) {
            // A new GraphModel for every run keeps the previous case's colours or patterns from
            // being counted, since the checks expect the store of the other kind to be empty.
            GraphModel fresh;
            fresh.set(Graph::ImageFile, state.imageFilePath);
            ReportCharts routines(fresh, state, grids);
            // colourFlag is read when the routine runs, so it is set after the routines object is
            // built and before the call.
            state.colourFlag = colourFlag;
            ASSERT_TRUE(c.run(routines, grids));
            const GraphState& s = fresh.drawnState();
            EXPECT_EQ(s.colourDrawing, colourFlag == 1);
            if (colourFlag == 1) {
                EXPECT_EQ(s.colours.values(), c.colours);
                EXPECT_TRUE(s.patterns.isEmpty());
            } else {
                EXPECT_EQ(s.patterns.values(), c.patterns);
                EXPECT_TRUE(s.colours.isEmpty());
            }
        }
    }
}

// Bar type 4 and pie type 2 select the three-dimensional chart types. Bar and pie routines both
// follow them, and so do the qualification pie and the cumulated column.
TEST_F(ChartFixture, TheThreeDimensionalTypesUnlessFlatIsAsked)
{
    state.barChartType = 4;
    state.pieChartType = 2;
    ASSERT_TRUE(charts.ChartIncomingSynthesis(0));
    EXPECT_EQ(drawn().chartType, Graph::Bars3D);
    ASSERT_TRUE(charts.ChartCallSynthesis(1));
    EXPECT_EQ(drawn().chartType, Graph::Pie3D);
    ASSERT_TRUE(charts.ChartQualifSynthesis(1, 1));
    EXPECT_EQ(drawn().chartType, Graph::Pie3D);
    ASSERT_TRUE(charts.ChartCumulColumn(grids.Grid_Dur, 4));
    EXPECT_EQ(drawn().chartType, Graph::Bars3D);
    // The cumulated column chart also leaves a text size of 150.
    EXPECT_EQ(drawn().textSize, 150);
}

// In the qualification duration chart, the bars are whole minutes, cut down rather than rounded.
// The pie, by contrast, takes the total in seconds and shows the total's text in each legend.
TEST_F(ChartFixture, QualificationDurationsInWholeMinutesAndThePieInSeconds)
{
    state.language = LanguageFile::fromText(QString(), QStringLiteral("[LANGID]\n1=1036\n[Stat]\nT28=Appels par motif\nT29=Durée par motif\n"));
    layTables(4, true);
    GridModel& q = grids.Grid_qual[1];
    // Traced through: 59 s gives 0 min, 60 s gives 1, 119 s gives 1, and 3600 s gives 60. That is
    // the list checked at the end of this block.
    const char* slotTexts[] = {"00:00:59", "00:01:00", "00:01:59", "01:00:00"};
    for (int i = 0; i < 4; ++i)
        q.setTextMatrix(i + 2, 2, slotTexts[i]);
    // The total row feeds the pie: 01:03:58 is 3600 + 180 + 58 = 3838 seconds.
    q.setTextMatrix(1, 2, "01:03:58");
    ASSERT_TRUE(charts.ChartQualifSynthesis(1, 0));
    EXPECT_EQ(drawn().title, "Durée par motif   (Minutes)");
    // Ten series appear, one for each qualification column Q1 to Q10, whether or not it holds any
    // values.
    EXPECT_EQ(drawn().series, 10);
    EXPECT_EQ(drawn().legend(2), "Q2");
    QList<double> minutes;
    for (int p = 1; p <= 4; ++p)
        minutes << value(2, p).value_or(-1);
    EXPECT_EQ(minutes, (QList<double>{0, 1, 1, 60}));

    ASSERT_TRUE(charts.ChartQualifSynthesis(1, 1));
    EXPECT_EQ(drawn().title, "Durée par motif");
    EXPECT_EQ(value(1, 2), 3838);
    EXPECT_EQ(drawn().legend(2), "01:03:58 - Q2");
    EXPECT_EQ(drawn().legend(1), " - Q1"); // an empty total

    // The counts pie takes qualification table 0's total row directly, so the 17 in column 3
    // becomes point 3's value and appears in its legend.
    grids.Grid_qual[0].setTextMatrix(1, 3, "17");
    ASSERT_TRUE(charts.ChartQualifSynthesis(0, 1));
    EXPECT_EQ(drawn().title, "Appels par motif");
    EXPECT_EQ(value(1, 3), 17);
    EXPECT_EQ(drawn().legend(3), "17 - Q3");
}

// In pie form, each legend reads "<total text> - <heading>". Bars carry the heading alone.
TEST_F(ChartFixture, SynthesisPiesAndTheirLegends)
{
    state.language = LanguageFile::fromText(QString(), QStringLiteral("[LANGID]\n1=1036\n[Stat_agt]\nE17=Nombre d'appels\n"));
    GridModel& abs = grids.Grid_Abs;
    abs.setTextMatrix(1, 1, "12");
    // An empty total gives no number in front of the dash in the call synthesis pie, and the point
    // still counts: three points for three columns.
    abs.setTextMatrix(1, 2, "");
    abs.setTextMatrix(1, 3, "4");
    ASSERT_TRUE(charts.ChartCallSynthesis(1));
    EXPECT_EQ(drawn().title, "Nombre d'appels");
    EXPECT_EQ(drawn().points, 3);
    EXPECT_EQ(drawn().legends.values(), QStringList({"12 - A1", " - A2", "4 - A3"}));
    EXPECT_EQ(value(1, 1), 12);
    EXPECT_EQ(value(1, 3), 4);

    // The incoming calls: served, dissuaded, abandoned, closure, then the
    // forwarded calls of the durations table.
    abs.setTextMatrix(1, 2, "30");
    // The incoming synthesis takes A2, A6, A7 and A8 from the counts table and D9 from the
    // durations table. Its title is the heading of A1.
    abs.setTextMatrix(1, 6, "3");
    abs.setTextMatrix(3, 8, "2");
    grids.Grid_Dur.setTextMatrix(1, 9, "5");
    grids.Grid_Dur.setTextMatrix(3, 9, "4");
    ASSERT_TRUE(charts.ChartIncomingSynthesis(1));
    EXPECT_EQ(drawn().title, "A1");
    // In the incoming pie, empty totals read "0", unlike the call synthesis pie above. A7 has no
    // value anywhere, and A8 has one only in row 3, not in the total row.
    EXPECT_EQ(drawn().legends.values(), QStringList({"30 - A2", "3 - A6", "0 - A7", "0 - A8", "5 - D9"}));
    ASSERT_TRUE(charts.ChartIncomingSynthesis(0));
    EXPECT_EQ(drawn().legends.values(), QStringList({"A2", "A6", "A7", "A8", "D9"}));
    EXPECT_EQ(drawn().bottomTitle, "Heures");
    // Bar point 2 is table row 3, so series 4 (A8) reads the 2 written there and series 5 (D9)
    // reads the 4. Point 1 is row 2, where D9 is empty and counts as 0.
    EXPECT_EQ(value(4, 2), 2);
    EXPECT_EQ(value(5, 2), 4);
    EXPECT_EQ(value(5, 1), 0); // an empty cell
}

// The four bands come from subtracting neighbouring counts. With 100 served, 40 waited, 15 over S1
// and 5 over S2, this gives direct 100 - 40 = 60, under S1 40 - 15 = 25, S1 to S2 15 - 5 = 10, and
// over S2 the 5 itself.
TEST_F(ChartFixture, WaitingBands)
{
    GridModel& abs = grids.Grid_Abs;
    abs.setTextMatrix(0, 3, "Attente");
    abs.setTextMatrix(0, 5, "Attente > S2");
    for (const int row : {1, 2}) {
        abs.setTextMatrix(row, 2, "100");
        abs.setTextMatrix(row, 3, "40");
        abs.setTextMatrix(row, 4, "15");
        abs.setTextMatrix(row, 5, "5");
    }
    ASSERT_TRUE(charts.ChartServedByWait(0));
    // The title is column 2's heading. The band legends are built from column 3's heading and from
    // the text after "> " in column 5's heading.
    EXPECT_EQ(drawn().title, "A2");
    EXPECT_EQ(drawn().legends.values(),
              QStringList({"direct", "Attente <S1", "S1< Attente < S2", "Attente > S2"}));
    QList<double> bands, empty;
    for (int s = 1; s <= 4; ++s) {
        bands << value(s, 1).value_or(-1);
        empty << value(s, 2).value_or(-1); // row 3 has all four cells empty
    }
    EXPECT_EQ(bands, (QList<double>{60, 25, 10, 5}));
    EXPECT_EQ(empty, (QList<double>{0, 0, 0, 0}));

    // The pie's middle legend has no spaces around "Attente", unlike the bar legend above. Its
    // numbers are the bands worked out from the total row.
    ASSERT_TRUE(charts.ChartServedByWait(1));
    EXPECT_EQ(drawn().legends.values(),
              QStringList({"60 - direct", "25 - Attente <S1", "10 - S1<Attente<S2", "5 - Attente > S2"}));
}

// Cumulated durations show in minutes: whole minutes in the synthesis bars, fractional minutes in
// the single column chart. Means show in seconds. Each unit is named in the title, except in pies.
TEST_F(ChartFixture, CumulatedAndMeanDurations)
{
    state.language = LanguageFile::fromText(QString(), QStringLiteral("[LANGID]\n1=1036\n[Stat_agt]\nE18=Durée moyenne\nE19=Cumul des durées\n"));
    GridModel& dur = grids.Grid_Dur;
    dur.setTextMatrix(2, 5, "00:00:59");
    dur.setTextMatrix(3, 5, "00:01:30");
    dur.setTextMatrix(2, 4, "02:00:00");
    dur.setTextMatrix(1, 5, "01:00:00");
    ASSERT_TRUE(charts.ChartCumulSynthesis(0));
    EXPECT_EQ(drawn().title, "Cumul des durées (Minutes)");
    EXPECT_EQ(drawn().series, 4);
    // Total occupation (column 4) is never part of the synthesis.
    EXPECT_EQ(drawn().legends.values(), QStringList({"D5", "D6", "D7", "D8"}));
    // Slot row 2 holds 59 s, which becomes 0 whole minutes; row 3 holds 90 s, which becomes 1.
    EXPECT_EQ(value(1, 1), 0);
    EXPECT_EQ(value(1, 2), 1);
    ASSERT_TRUE(charts.ChartCumulSynthesis(1));
    EXPECT_EQ(drawn().title, "Cumul des durées");
    // The cumulated pie also works in minutes: the total 01:00:00 gives 60.
    EXPECT_EQ(value(1, 1), 60);
    EXPECT_EQ(drawn().legend(1), "01:00:00 - D5");

    ASSERT_TRUE(charts.ChartCumulColumn(dur, 5));
    EXPECT_EQ(drawn().title, "D5 (Minutes)");
    // The column chart keeps fractions: 59 s is 59/60 of a minute and 90 s is 1.5.
    EXPECT_NEAR(value(1, 1).value_or(-1), 59.0 / 60, 1e-9);
    EXPECT_EQ(value(1, 2), 1.5);
    EXPECT_TRUE(drawn().legends.isEmpty());

    dur.setTextMatrix(2, 1, "00:02:05");
    dur.setTextMatrix(1, 1, "00:02:05");
    ASSERT_TRUE(charts.ChartMeanSynthesis(0));
    EXPECT_EQ(drawn().title, "Durée moyenne (Secondes)");
    // "00:02:05" is 2 * 60 + 5 = 125 seconds, the same value in bars, pie and the duration column.
    EXPECT_EQ(value(1, 1), 125);
    ASSERT_TRUE(charts.ChartMeanSynthesis(1));
    EXPECT_EQ(value(1, 1), 125);
    EXPECT_EQ(drawn().legend(1), "00:02:05 - D1");
    ASSERT_TRUE(charts.ChartDurationColumn(dur, 1));
    EXPECT_EQ(drawn().title, "D1 (Secondes)");
    EXPECT_EQ(value(1, 1), 125);
}

// ---- the report loop's numbers ----------------------------------------------

class DispatchFixture : public ChartFixture {
protected:
    // Runs one profile through the report loop as the given application. It expects the loop to
    // succeed and to use up every profile key, and it returns the texts that were printed.
    QStringList run(const QString& application, const QStringList& keys)
    {
        state.settingsApplication = application;
        state.profileItems = keys;
        state.pageNumber = 1;
        // The page is set up before the PrintPages object that prints on it is built. Its size is
        // 21 by 29.7.
        out.InitPrintPage(true, 21, 29.7);
        Imprelo::PrintPages pages(out, state, [] { return kToday; });
        Imprelo::ReportDispatch dispatch(state, grids, tables, out, pages, charts);
        EXPECT_TRUE(dispatch.DispatchReports());
        EXPECT_TRUE(state.profileItems.isEmpty());
        return texts(printer.ops(PrintOp::Text));
    }
};

// The number is the text before the first dash, with a leading space accepted. A key without a
// dash is read whole, letters read as 0, and "99999" gives no number at all.
TEST_F(DispatchFixture, ReportNumbersAreTheTextBeforeTheFirstDash)
{
    const struct {
        const char* key;
        std::optional<int> number;
    } cases[] = {{"03-His_App_Entrant", 3}, {"24-His-Nbr", 24}, {"Ab-Tab", 0}, {"7", 7}, {" 12-x", 12},
                 {"99999-x", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(Imprelo::ReportNumber(c.key), c.number) << c.key;
}

TEST_F(DispatchFixture, GroupReport24ChartsTheForwardedCallsAlone)
{
    grids.Grid_Dur.setTextMatrix(2, 9, "6");
    run(Imprelo::GroupApplication, {"24-His_Nbr_Report"});
    // For groups, report 24 charts the durations table's column 9 alone: one series, titled with
    // its heading, with no legends.
    EXPECT_EQ(drawn().title, "D9");
    EXPECT_EQ(drawn().series, 1);
    EXPECT_TRUE(drawn().legends.isEmpty());
    EXPECT_EQ(value(1, 1), 6);
    const QList<PrintOp> pictures = printer.ops(PrintOp::Picture);
    ASSERT_EQ(pictures.size(), 1);
    // The page gets exactly one picture, and it is the same SVG the chart model holds.
    EXPECT_EQ(pictures[0].svg, chart.picture()); // the picture held in memory, not a file read back
}

} // namespace
