/*
 * Checks the agent viewer's chart builders against a GraphModel that records what was drawn. A
 * Charts fixture sets up each grid with its headings, lays out rows for hour slots or for chosen
 * days, fills cells as text, and calls DrawChart with a statistic and a chart choice. Each test
 * then reads back the drawn GraphState: titles, series and point counts, labels, legends, colours
 * and values. Statistics 0 to 6 read the call, duration and qualification grids, and 7 draws
 * nothing. Bars plot the data rows from row 2, while pies plot row 1; cell text such as "00:01:30"
 * turns into a count, seconds or minutes.
 */
#include "viewers/agents/agentcharts.h"

#include "agentfixture.h"
#include "platform/graphlib.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int designWidth = 9375;

// The viewer's grids with their headings, the chart, and the window state
// the builders read; rows and cells as each test lays them out.
struct Charts {
    Charts()
    {
        QualifTable table = defaultQualifTable();
        // The qualification headings are built from this altered table, and the expected heading
        // texts in the tests follow from it.
        table[2].code = -1;
        grids.SetCallHeaders(designWidth);
        grids.SetDurationHeaders(designWidth);
        grids.SetQualifHeaders(designWidth, table);
        state.AxisTitle = "HEURES";
        state.minutesText = "Minutes";
        state.secondsText = "Secondes";
        // Indexed by statistic: some expected titles come from these captions, others from keys
        // such as "Stat_agt.E0".
        state.visuCaptions = QStringList({"V0", "V1", "V2", "V3", "V4", "V5", "V6"});
    }

    // One-day form: byHour 1 gives one row per hour and 0 one per half-hour. From 8 to 10 with
    // byHour 0, that is four rows labelled "8", "", "9", "".
    void slotRows(int byHour, int from, int to)
    {
        StatRequest r{};
        r.ByHour = byHour;
        r.HourFrom = from;
        r.HourTo = to;
        grids.InitSlotRows(r);
        state.oneDay = true;
        state.ByHour = byHour;
    }
    // Period form: the folder's files for the chosen dates become rows, and the axis title
    // switches to days.
    void dayRows(const QList<QDate>& dates)
    {
        QStringList chosen;
        for (const QDate& d : dates)
            chosen << folder.list(d);
        StatRequest r{};
        grids.InitDayRows(r, chosen, folder.days());
        state.oneDay = false;
        state.ByHour = 1;
        state.AxisTitle = "JOURS";
    }
    // Every value cell of every grid: count grids n, duration grids n seconds.
    void fill(int row, int n)
    {
        // valueColumns gives each grid's number of value columns; only the two count grids take
        // plain numbers, the others take h:mm:ss text.
        for (int g = 0; g < AgentGrid::count; ++g)
            for (int c = 1; c <= AgentGrid::valueColumns(g); ++c)
                set(g, row, c, g == AgentGrid::Calls || g == AgentGrid::QualifCalls ? QString::number(n) : SecondsToHmsText(n));
    }
    static QString SecondsToHmsText(int s)
    {
        // Zero-padded h:mm:ss text, for example 3725 gives "01:02:05".
        return QStringLiteral("%1:%2:%3").arg(s / 3600, 2, 10, QLatin1Char('0')).arg(s / 60 % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
    }
    void set(int grid, int row, int col, const QString& text) { grids.grid(grid).setTextMatrix(row, col, text); }
    void draw(int statistic, int chartChoice = 2)
    {
        state.ChosenStatistic = statistic;
        state.ChartChoice = chartChoice;
        charts.DrawChart(state);
    }
    const GraphState& drawn() const { return graph.drawnState(); }
    QStringList labels() const
    {
        QStringList l;
        // Points, series and legends are 1-based. A pie has one legend per point, bars have one
        // per series.
        for (int p = 1; p <= drawn().points; ++p)
            l << drawn().label(p);
        return l;
    }
    QStringList legends() const
    {
        QStringList l;
        const int count = drawn().isPie() ? drawn().points : drawn().series;
        for (int i = 1; i <= count; ++i)
            l << drawn().legend(i);
        return l;
    }

    // Members are built in declaration order. grids and graph must come before charts, which is
    // constructed from both.
    FrenchFormats french;
    DayFolder folder;
    AgentGrids grids{keyText};
    GraphModel graph;
    AgentCharts charts{graph, grids};
    AgentChartState state;
};

TEST(AgentChartDispatch, EachStatisticDrawsItsBuilderInTheDayAndPeriodForms)
{
    const struct {
        int statistic;
        bool oneDay;
        QString title;
        int series;
        QString firstLabel;
    } cases[] = {
        {0, true, "Stat_agt.E0", 1, "8"},
        {0, false, "Stat_agt.E0", 1, "04"},
        {1, true, "V1", 3, "8"},
        {1, false, "V1", 3, "04"},
        {2, true, "V2 (Secondes)", 3, "8"},
        {2, false, "V2 (Secondes)", 3, "04"},
        {3, true, "V3 (Minutes)", 4, "8"},
        {3, false, "V3 (Minutes)", 4, "04"},
        {4, true, "Stat_agt.E9 (Secondes)", 1, "8"},
        {4, false, "Stat_agt.E9 (Secondes)", 1, "04"},
        {5, true, "V5", 10, "8"},
        {5, false, "V5", 10, "04"},
        {6, true, "V6 (Minutes)", 10, "8"},
        {6, false, "V6 (Minutes)", 10, "04"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString() + (c.oneDay ? " day" : " period"));
        Charts t;
        if (c.oneDay)
            t.slotRows(1, 8, 11);
        else
            t.dayRows({QDate(2024, 3, 4), QDate(2024, 3, 5), QDate(2024, 3, 6)});
        // Rows 2 to 4 get 120, 180 and 240, so each form has three data rows and three points.
        for (int r = 2; r < 5; ++r)
            t.fill(r, 60 * r);
        t.draw(c.statistic);
        EXPECT_EQ(t.drawn().title, c.title);
        EXPECT_EQ(t.charts.lblTitre(), c.title);
        EXPECT_EQ(t.drawn().bottomTitle, c.oneDay ? "HEURES" : "JOURS");
        EXPECT_EQ(t.drawn().leftTitle, "");
        EXPECT_EQ(t.drawn().series, c.series);
        EXPECT_EQ(t.drawn().points, 3);
        EXPECT_EQ(t.drawn().style, Graph::StackedBars);
        EXPECT_EQ(t.labels().first(), c.firstLabel);
        EXPECT_TRUE(t.drawn().labelsShown);
    }

    // Any other statistic draws nothing.
    Charts t;
    t.slotRows(1, 8, 11);
    t.draw(1);
    const GraphState before = t.drawn();
    // Statistic 7 leaves both the drawn state and the title label as the previous chart left them.
    t.draw(7);
    EXPECT_EQ(t.drawn(), before);
    EXPECT_EQ(t.charts.lblTitre(), "V1");
}

TEST(AgentChartPoints, OneRowGivesTwoPointsAndNoneTwoEmptyPoints)
{
    for (int statistic : {0, 1, 4, 5}) {
        SCOPED_TRACE(statistic);
        Charts t;
        // A chart of four rows first, so that what the short grids leave shows.
        t.slotRows(1, 8, 12);
        for (int r = 2; r < 6; ++r)
            t.fill(r, 120);
        t.draw(statistic);

        // 9 to 10 is a single hour row, yet the chart still has two points: the second has no
        // value and an empty label.
        t.slotRows(1, 9, 10);
        t.fill(2, 60);
        t.draw(statistic);
        EXPECT_EQ(t.drawn().points, 2);
        EXPECT_EQ(t.labels(), QStringList({"9", ""}));
        for (int s = 1; s <= t.drawn().series; ++s) {
            EXPECT_TRUE(t.drawn().value(s, 1).has_value()) << "set " << s;
            EXPECT_FALSE(t.drawn().value(s, 2).has_value()) << "set " << s;
        }

        // No days at all still gives two empty points, with a title and with non-empty legends.
        t.dayRows({});
        t.draw(statistic);
        EXPECT_EQ(t.drawn().points, 2);
        EXPECT_EQ(t.labels(), QStringList({"", ""}));
        for (int s = 1; s <= t.drawn().series; ++s)
            for (int p : {1, 2})
                EXPECT_FALSE(t.drawn().value(s, p).has_value());
        EXPECT_FALSE(t.drawn().title.isEmpty());
        EXPECT_EQ(t.charts.lblTitre(), t.drawn().title);
        if (t.drawn().series > 1) {
            EXPECT_FALSE(t.legends().contains(QString()));
        }
    }
}

TEST(AgentChartPoints, HalfHoursAreLabelledOnTheWholeHoursAndDaysByTheirDate)
{
    for (int statistic : {0, 1, 4}) {
        Charts t;
        t.slotRows(0, 8, 10);
        t.draw(statistic);
        EXPECT_EQ(t.labels(), QStringList({"8", "", "9", ""})) << statistic;

        t.dayRows({QDate(2024, 2, 28), QDate(2024, 3, 4), QDate(2024, 3, 15)});
        t.draw(statistic);
        EXPECT_EQ(t.labels(), QStringList({"28", "04", "15"})) << statistic;
    }
}

TEST(AgentChartValues, OneColumnCellsBecomeNumbersSecondsOrMinutes)
{
    // Duration columns 1 to 3 in seconds, 4 to 9 in minutes with fractions.
    for (int column = 1; column <= 9; ++column) {
        Charts t;
        t.slotRows(1, 8, 10);
        t.set(AgentGrid::Durations, 2, column, "00:01:30");
        t.set(AgentGrid::Durations, 3, column, "");
        t.state.ChosenColumn = column;
        t.draw(4);
        const bool minutes = column >= 4;
        EXPECT_EQ(t.drawn().title, QStringLiteral("%1 (%2)")
                                       .arg(t.grids.grid(AgentGrid::Durations).TextMatrix(0, column),
                                            minutes ? "Minutes" : "Secondes"));
        // "00:01:30" is 90 seconds, or 1.5 minutes for columns 4 to 9. The emptied row 3 is
        // charted as 0, not as a missing value.
        EXPECT_EQ(t.drawn().value(1, 1), minutes ? 1.5 : 90.0) << column;
        EXPECT_EQ(t.drawn().value(1, 2), 0.0) << column;
        EXPECT_TRUE(t.legends().first().isEmpty());
    }

    // A zero count is an empty cell in a slot row, charted as 0.
    Charts t;
    t.slotRows(1, 8, 10);
    t.set(AgentGrid::Calls, 2, 6, "12");
    t.set(AgentGrid::Calls, 3, 6, "");
    t.state.ChosenColumn = 6;
    t.draw(0);
    EXPECT_EQ(t.drawn().title, "Stat_agt.E5");
    EXPECT_EQ(t.drawn().value(1, 1), 12.0);
    EXPECT_EQ(t.drawn().value(1, 2), 0.0);
}

TEST(AgentChartValues, SynthesisBarsStackTheirColumnsInColour)
{
    Charts t;
    t.slotRows(1, 8, 10);
    t.set(AgentGrid::Durations, 2, 5, "00:01:30");
    t.set(AgentGrid::Durations, 2, 8, "01:00:00");
    t.set(AgentGrid::Durations, 3, 5, "");
    // Statistic 3 stacks duration columns 5 to 8 in minutes: "00:01:30" in column 5 gives 1.5, and
    // "01:00:00" in column 8 gives 60.
    t.draw(3);
    EXPECT_EQ(t.legends(), QStringList({"Stat_agt.E13", "Stat_agt.E14", "Stat_agt.E15", "Stat_agt.E16"}));
    EXPECT_EQ((QList<int>{t.drawn().colour(1), t.drawn().colour(2), t.drawn().colour(3), t.drawn().colour(4)}),
              (QList<int>{9, 10, 13, 11}));
    EXPECT_EQ(t.drawn().value(1, 1), 1.5);
    EXPECT_EQ(t.drawn().value(4, 1), 60.0);
    EXPECT_EQ(t.drawn().value(1, 2), 0.0);

    t.set(AgentGrid::Durations, 2, 2, "00:00:41");
    t.draw(2);
    EXPECT_EQ(t.drawn().value(2, 1), 41.0);
    EXPECT_EQ((QList<int>{t.drawn().colour(1), t.drawn().colour(2), t.drawn().colour(3)}), (QList<int>{9, 10, 13}));

    t.draw(1);
    // Statistic 1 uses colour numbers from the same set but puts 14 first, with the call legends.
    EXPECT_EQ((QList<int>{t.drawn().colour(1), t.drawn().colour(2), t.drawn().colour(3)}), (QList<int>{14, 9, 10}));
    EXPECT_EQ(t.legends(), QStringList({"Stat_agt.E0", "Stat_agt.E1", "Stat_agt.E2"}));
}

TEST(AgentChartQualifications, TenCodesEachAsItsOwnSetOrSlice)
{
    for (int statistic : {5, 6}) {
        SCOPED_TRACE(statistic);
        const int grid = statistic == 5 ? AgentGrid::QualifCalls : AgentGrid::QualifDurations;
        Charts t;
        t.graph.setColour(5); // colours of an earlier chart do not stay
        t.slotRows(1, 8, 9);
        for (int c = 1; c <= 10; ++c) {
            t.set(grid, 2, c, statistic == 5 ? QString::number(c) : Charts::SecondsToHmsText(30 * c));
            // Row 1 gets the same values, so the pie drawn later has values to show.
            t.set(grid, 1, c, statistic == 5 ? QString::number(c) : Charts::SecondsToHmsText(30 * c));
        }
        QStringList headings;
        for (int c = 1; c <= 10; ++c)
            headings << t.grids.grid(grid).TextMatrix(0, c);
        EXPECT_EQ(headings[2], "Stat.T31  (N3)");

        t.draw(statistic);
        EXPECT_EQ(t.drawn().series, 10);
        EXPECT_EQ(t.drawn().points, 2);
        EXPECT_EQ(t.legends(), headings);
        EXPECT_TRUE(t.drawn().colours.isEmpty());
        for (int s = 1; s <= 10; ++s) {
            // Bars of statistic 6 are in minutes: 30 * s seconds is s / 2 minutes.
            EXPECT_EQ(t.drawn().value(s, 1), statistic == 5 ? double(s) : s / 2.0) << "set " << s;
            EXPECT_FALSE(t.drawn().value(s, 2).has_value());
        }

        t.graph.setChartType(Graph::FlatPie);
        t.draw(statistic, 0);
        EXPECT_EQ(t.drawn().title, statistic == 5 ? "V5" : "V6");
        EXPECT_EQ(t.drawn().series, 1);
        EXPECT_EQ(t.drawn().points, 10);
        EXPECT_TRUE(t.drawn().colours.isEmpty());
        for (int k = 1; k <= 10; ++k) {
            // Pie slices of statistic 6 stay in seconds, 30 * k. Each legend is the row 1 text, "
            // - ", and then the column heading.
            EXPECT_EQ(t.drawn().value(1, k), statistic == 5 ? double(k) : 30.0 * k) << "slice " << k;
            EXPECT_EQ(t.drawn().legend(k), t.grids.grid(grid).TextMatrix(1, k) + " - " + headings[k - 1]);
        }
    }
}

TEST(AgentChartPies, APieChosenOnASynthesisShowsTheTotalRowWithoutUnit)
{
    const struct {
        int statistic;
        QList<int> columns;
        QList<int> colours;
        QList<double> values;
        QStringList legendStarts;
    } cases[] = {
        {1, {1, 2, 3}, {14, 9, 10}, {7, 0, 3}, {"7", "0", "3"}},
        {2, {1, 2, 3}, {9, 10, 13}, {100, 10, 0}, {"00:01:40", "00:00:10", "00"}},
        {3, {5, 6, 7, 8}, {9, 10, 13, 11}, {0, 0, 2, 2}, {"00:00:30", "00:00:00", "00:01:30", "00:02:30"}},
        {5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {"4", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, {95, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {"00:01:35", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statistic);
        Charts t;
        t.slotRows(1, 8, 10);
        // A bar chart comes first, so the pie has to replace its series, title and style.
        t.draw(c.statistic); // bars first
        const int grid = c.statistic == 1 ? AgentGrid::Calls
                         : c.statistic <= 3 ? AgentGrid::Durations
                         : c.statistic == 5 ? AgentGrid::QualifCalls
                                            : AgentGrid::QualifDurations;
        for (int k = 0; k < c.columns.size(); ++k)
            t.set(grid, 1, c.columns[k], c.legendStarts[k]);

        t.graph.setChartType(Graph::Pie3D);
        // Choice 1 with a Pie3D type gives a PercentPie with no bottom title. In case 3,
        // "00:00:30" gives 0 because 0.5 minutes rounds to even, while "00:01:30" and "00:02:30"
        // both give 2.
        t.draw(c.statistic, 1);
        EXPECT_EQ(t.drawn().title, t.state.visuCaptions[c.statistic]);
        EXPECT_EQ(t.charts.lblTitre(), t.state.visuCaptions[c.statistic]);
        EXPECT_EQ(t.drawn().bottomTitle, "");
        EXPECT_EQ(t.drawn().style, Graph::PercentPie);
        EXPECT_EQ(t.drawn().series, 1);
        ASSERT_EQ(t.drawn().points, c.columns.size());
        for (int k = 1; k <= c.columns.size(); ++k) {
            EXPECT_EQ(t.drawn().value(1, k), c.values[k - 1]) << "slice " << k;
            EXPECT_EQ(t.drawn().legend(k),
                      c.legendStarts[k - 1] + " - " + t.grids.grid(grid).TextMatrix(0, c.columns[k - 1]));
            if (!c.colours.isEmpty()) {
                EXPECT_EQ(t.drawn().colour(k), c.colours[k - 1]);
            }
        }
    }
}

TEST(AgentChartPies, CumulatedMinutesOfAPieRoundHalfToEven)
{
    const struct {
        QString total;
        double minutes;
    } cases[] = {{"00:00:29", 0}, {"00:00:30", 0}, {"00:00:31", 1}, {"00:01:30", 2}, {"00:02:30", 2}, {"00:03:30", 4}};
    for (const auto& c : cases) {
        Charts t;
        t.slotRows(1, 8, 9);
        t.set(AgentGrid::Durations, 1, 5, c.total);
        t.draw(3, 0);
        EXPECT_EQ(t.drawn().value(1, 1), c.minutes) << c.total.toStdString();
    }
}

TEST(AgentChartPies, AnAllZeroPieKeepsItsLegends)
{
    Charts t;
    t.dayRows({QDate(2024, 3, 4)});
    t.fill(1, 0);
    // The emptied count cell is charted as 0, and its legend still starts with "0".
    t.set(AgentGrid::Calls, 1, 2, "");
    t.graph.setChartType(Graph::FlatPie);
    t.draw(1, 0);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(t.drawn().value(1, k), 0.0);
    EXPECT_EQ(t.legends(), QStringList({"0 - Stat_agt.E0", "0 - Stat_agt.E1", "0 - Stat_agt.E2"}));

    t.draw(6, 0);
    EXPECT_EQ(t.legends().size(), 10);
    // The qualification pie keeps all ten legends even when every duration is zero.
    EXPECT_EQ(t.legends()[2], "00:00:00 - Stat.T31  (N3)");
}

} // namespace
