/*
 * Drives GroupCharts over grids loaded from day files the fixture writes, then reads back the
 * chart model's last drawn state: points, labels, per-series values, colours, legends, titles and
 * style. Each test writes DayScenario days and sets the request hours, view, chart item and chart
 * kind. It then loads a day or a period through the fixture and only then draws, because the
 * charts read the loaded grids. Switching ViewIndex or chart kind afterwards redraws from the same
 * loaded grids without a reload. The anonymous-namespace helpers turn literal lists into the chart
 * state's maps and trim values left from earlier drawings.
 */
#include "groupsfixture.h"

namespace {

using Grid = GroupsWindowModel::Grid;
using Routine = GroupCharts::Routine;

// Values numbered from 1, as the chart keeps them by point, series or slice.
template <typename T, typename From = T>
QMap<int, T> numbered(std::initializer_list<From> list)
{
    QMap<int, T> map;
    // The key starts at 1 and rises by one per element, so texts({"05", "06"}) becomes {1: "05",
    // 2: "06"}.
    int i = 1;
    for (const From& v : list)
        map[i++] = T(v);
    return map;
}

QMap<int, QString> texts(std::initializer_list<const char*> list)
{
    return numbered<QString, const char*>(list);
}

QMap<int, double> points(std::initializer_list<double> list)
{
    return numbered<double>(list);
}

QMap<int, int> colours(std::initializer_list<int> list)
{
    return numbered<int>(list);
}

// The values a drawing shows in series s: those of its points (the chart
// keeps values beyond them from earlier drawings).
QMap<int, double> shown(const GraphState& state, int s)
{
    QMap<int, double> values = state.values.value(s);
    // A drawing of 2 points made after one of 3 still holds a value at key 3, so keys above points
    // are dropped before comparing.
    values.removeIf([&state](const auto& v) { return v.key() > state.points; });
    return values;
}

} // namespace

TEST_F(GroupsFixture, TimeAxisPointsAndLabels)
{
    DayScenario day;
    for (int t = 0; t < 48; ++t)
        calls(day, t).Incoming = t % 3; // some slots empty
    const QString label = addDay(QStringLiteral("2024_03_04"), day);

    // By the half hour: 48 points, each hour labelled and the half after it not.
    setHours(0, 0, 24);
    // ByHour 0 selects half-hour slots, and the day is reloaded because loadDay lays the slot rows
    // out from the request.
    loadDay(label);
    charts.DrawCountsBySlot();
    ASSERT_EQ(drawn().points, 48);
    for (int h = 0; h < 24; ++h) {
        // Point 2h+1 is the slot starting at hour h: point 21 is 10:00, labelled "10", and point
        // 22 (10:30) is unlabelled.
        EXPECT_EQ(drawn().label(2 * h + 1), QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(drawn().label(2 * h + 2), QString());
    }
    for (int t = 0; t < 48; ++t)
        EXPECT_EQ(drawn().value(1, t + 1), t % 3) << t; // an empty cell charts as 0
    EXPECT_EQ(drawn().series, 1);
    // The title is set both on the chart and on the window's title label.
    EXPECT_EQ(drawn().title, QStringLiteral("HL0"));
    EXPECT_EQ(window.lblTitre, QStringLiteral("HL0"));
    EXPECT_EQ(drawn().bottomTitle, QStringLiteral("HEURES"));
    // A single-series bar chart sets no legend.
    EXPECT_TRUE(drawn().legends.isEmpty());

    // By the hour: 24 points labelled "00" to "23"; the syntheses label alike.
    setHours(1, 0, 24);
    loadDay(label);
    for (int view : {GroupsView::CountsColumn, GroupsView::IncomingSynthesis, GroupsView::ServedByWait}) {
        // Only the view changes between these draws, and the same loaded day serves all three.
        window.state.ViewIndex = view;
        charts.DrawChart();
        ASSERT_EQ(drawn().points, 24) << view;
        for (int h = 0; h < 24; ++h)
            EXPECT_EQ(drawn().label(h + 1), QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'))) << view;
    }
    // A depth of 0 means every setBusy(true) was matched by a setBusy(false), and a count above 0
    // shows the window was marked busy at least once.
    EXPECT_EQ(view.busyDepth, 0);
    EXPECT_GT(view.busyCount, 0);
}

TEST_F(GroupsFixture, PeriodPointsAreLabelledByTheDayOfTheMonth)
{
    DayScenario a, b, c;
    // Only days a and c have calls, both in slot 20 (10:00), and b is written empty so its point
    // must chart 0.
    calls(a, 20) = {.Incoming = 9, .Served = 7};
    calls(c, 20) = {.Incoming = 4, .Served = 3};
    const QStringList labels = {addDay(QStringLiteral("2024_03_05"), a), addDay(QStringLiteral("2024_03_06"), b),
                                addDay(QStringLiteral("2024_03_12"), c)};
    window.state.AxisTitle = QStringLiteral("JOURS");
    // Column 2 is titled HL1 and holds the served calls, which gives the points 7, 0 and 3.
    window.state.ChartItem = 2;
    loadPeriod(labels);
    charts.ChartFirstGrid();
    EXPECT_EQ(drawn().points, 3);
    // Each point is labelled with its day of the month, so 5, 6 and 12 March give "05", "06" and
    // "12".
    EXPECT_EQ(drawn().labels, texts({"05", "06", "12"}));
    EXPECT_EQ(shown(drawn(), 1), points({7, 0, 3}));
    EXPECT_EQ(drawn().title, QStringLiteral("HL1"));
    EXPECT_EQ(window.lblTitre, QStringLiteral("HL1"));
    EXPECT_EQ(drawn().bottomTitle, QStringLiteral("JOURS"));

    // The incoming synthesis of the period takes the same labels.
    window.state.ViewIndex = GroupsView::IncomingSynthesis;
    // The synthesis is drawn from the period grids already loaded, so no reload is needed.
    charts.DrawChart();
    EXPECT_EQ(drawn().labels, texts({"05", "06", "12"}));

    // One day: two points, the second without label or value.
    loadPeriod({labels[2]});
    charts.ChartFirstGrid();
    EXPECT_EQ(drawn().points, 2);
    EXPECT_EQ(drawn().labels, texts({"12"}));
    EXPECT_EQ(shown(drawn(), 1), points({3}));
}

TEST_F(GroupsFixture, DurationColumnsInSecondsOrAsCounts)
{
    DayScenario day;
    // Every figure sits in slot 16 (08:00), the first hour of the 8-to-10 range below, and hour 9
    // has none.
    calls(day, 16) = {.Incoming = 2, .Served = 2, .BusySeconds = 130, .TalkSeconds = 100,
                      .AbandonWaitSeconds = 100, .AbandonWaitCount = 4, .ForwardCount = 1};
    const QString label = addDay(QStringLiteral("2024_03_04"), day);
    const struct {
        int column;
        const char* title;
        double first; // hour 8; hour 9 has no calls and charts 0
    } cases[] = {
        {1, "HL9 (Secondes)", 65},
        {2, "HL10 (Secondes)", 15},
        {5, "HL13 (Secondes)", 50},
        {6, "HL14 (Secondes)", 25},
        {7, "HL15", 4},
        {8, "HL16", 0},
        {9, "HL17", 1},
    };
    // The day view charts hours 8 and 9, while the period view charts the same day file twice, so
    // both points carry the day's figure (65 for column 1).
    for (bool dayView : {true, false}) {
        if (dayView) {
            setHours(1, 8, 10);
            loadDay(label);
        } else {
            loadPeriod({label, label});
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(c.title);
            // Column c is titled HL(c+8); the seconds columns shown (1, 2, 5, 6) add the
            // SecondsUnitText in parentheses, while count columns 7 to 9 add nothing.
            window.state.ChartItem = c.column;
            window.state.ViewIndex = GroupsView::DurationsColumn;
            charts.DrawChart();
            EXPECT_EQ(drawn().title, QString::fromUtf8(c.title));
            EXPECT_EQ(window.lblTitre, QString::fromUtf8(c.title));
            EXPECT_EQ(shown(drawn(), 1), dayView ? points({c.first, 0}) : points({c.first, c.first}));
        }
    }
}

TEST_F(GroupsFixture, IncomingCallsSynthesis)
{
    DayScenario day;
    // Overflowed (7) belongs to no series, so the value 7 must appear nowhere in the chart.
    calls(day, 16) = {.Incoming = 20, .Served = 10, .Dissuaded = 2, .Abandoned = 3, .ClosedCalls = 4, .Overflowed = 7, .ForwardCount = 1};
    calls(day, 18) = {.Incoming = 5, .Served = 5};
    setHours(1, 8, 10);
    loadDay(addDay(QStringLiteral("2024_03_04"), day));
    window.state.ViewIndex = GroupsView::IncomingSynthesis;

    // Bars: five series; colours, labels and legends set before the values.
    charts.DrawChart();
    EXPECT_EQ(drawn().series, 5);
    EXPECT_EQ(drawn().points, 2);
    EXPECT_EQ(drawn().style, Graph::StackedBars);
    // Colours follow series order: served, dissuaded, abandoned, closed, forwarded.
    EXPECT_EQ(drawn().colours, colours({9, 10, 12, 14, 11}));
    EXPECT_EQ(drawn().legends, texts({"HL1", "HL5", "HL6", "HL7", "HL17"}));
    EXPECT_EQ(drawn().labels, texts({"08", "09"}));
    // Hour 8 carries the slot-16 figures in that series order, and hour 9 holds only slot 18's 5
    // served calls.
    const QMap<int, double> expected[5] = {points({10, 5}), points({2, 0}), points({3, 0}), points({4, 0}), points({1, 0})};
    for (int s = 1; s <= 5; ++s)
        EXPECT_EQ(shown(drawn(), s), expected[s - 1]) << s;
    EXPECT_EQ(drawn().title, QStringLiteral("HL0"));
    EXPECT_EQ(drawn().bottomTitle, QStringLiteral("HEURES"));

    // Pie: a slice per source from the total row, its number before its heading.
    setChartKind(GroupsView::FlatPie);
    // The pie sums each source over both hours, so served is 10 + 5 = 15 while the others keep
    // their hour-8 value.
    charts.DrawChart();
    EXPECT_TRUE(drawn().isPie());
    EXPECT_EQ(drawn().series, 1);
    EXPECT_EQ(drawn().points, 5);
    EXPECT_EQ(drawn().style, Graph::PercentPie);
    EXPECT_EQ(drawn().colours, colours({9, 10, 12, 14, 11}));
    EXPECT_EQ(shown(drawn(), 1), points({15, 2, 3, 4, 1}));
    EXPECT_EQ(drawn().legends, texts({"15 : HL1", "2 : HL5", "3 : HL6", "4 : HL7", "1 : HL17"}));
    // A pie has no category axis, so the point labels and bottom title are cleared.
    EXPECT_TRUE(drawn().labels.isEmpty());
    EXPECT_EQ(drawn().bottomTitle, QString());
}

TEST_F(GroupsFixture, ServedCallsByWaitingBand)
{
    DayScenario day;
    // Of 100 served calls, 40 waited, 15 beyond S1 and 5 beyond S2. That gives the bands 100 - 40
    // = 60 direct, 40 - 15 = 25 under S1, 15 - 5 = 10 between S1 and S2, and 5 beyond S2.
    calls(day, 16) = {.Incoming = 110, .Served = 100, .Waited = 40, .WaitedOverS1 = 15, .WaitedOverS2 = 5};
    setHours(1, 8, 10);
    loadDay(addDay(QStringLiteral("2024_03_04"), day));
    window.state.ViewIndex = GroupsView::ServedByWait;

    setChartKind(GroupsView::Pie3D);
    charts.DrawChart();
    EXPECT_EQ(drawn().points, 4);
    EXPECT_EQ(shown(drawn(), 1), points({60, 25, 10, 5}));
    // Pie legends put the count first, and the bar legends below space the middle band's text
    // differently.
    EXPECT_EQ(drawn().legends, texts({"60 : direct", "25 : HL2 <S1", "10 : S1<HL2<S2", "5 : HL4"}));
    EXPECT_EQ(drawn().colours, colours({9, 10, 14, 12}));
    EXPECT_EQ(drawn().title, QStringLiteral("HL1"));

    setChartKind(GroupsView::FlatBars);
    charts.DrawChart();
    EXPECT_EQ(drawn().series, 4);
    EXPECT_EQ(drawn().legends, texts({"direct", "HL2 <S1", "S1< HL2 < S2", "HL4"}));
    EXPECT_EQ(drawn().colours, colours({9, 10, 14, 12}));
    // Each band is its own series, with hour 8 holding the whole figure and hour 9 zero.
    const QMap<int, double> expected[4] = {points({60, 0}), points({25, 0}), points({10, 0}), points({5, 0})};
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(shown(drawn(), s), expected[s - 1]) << s;
}

TEST_F(GroupsFixture, DrawChartDispatch)
{
    const struct {
        int view;
        Routine day, period;
    } routines[] = {
        {GroupsView::CountsColumn, Routine::CountsBySlot, Routine::FirstGrid},
        {GroupsView::IncomingSynthesis, Routine::IncomingSynthesis, Routine::IncomingSynthesis},
        {GroupsView::ServedByWait, Routine::ServedByWait, Routine::ServedByWait},
        {GroupsView::Hidden, Routine::Nothing, Routine::Nothing},
        {GroupsView::DurationsColumn, Routine::DurationsBySlot, Routine::DurationsByDay},
    };
    // Only the counts and durations views change routine between the day and period views; the
    // syntheses keep theirs, and Hidden maps to Nothing in both.
    for (const auto& r : routines) {
        EXPECT_EQ(GroupCharts::routineFor(r.view, true), r.day) << r.view;
        EXPECT_EQ(GroupCharts::routineFor(r.view, false), r.period) << r.view;
    }

    // What each view draws under each chart kind.
    DayScenario day;
    calls(day, 16) = {.Incoming = 3, .Served = 2, .BusySeconds = 40};
    const QString label = addDay(QStringLiteral("2024_03_04"), day);
    const struct {
        int view;
        int kind;
        const char* title; // nullptr: nothing drawn
        int series;
        bool pie;
    } cases[] = {
        {GroupsView::CountsColumn, GroupsView::FlatBars, "HL8", 1, false},
        {GroupsView::DurationsColumn, GroupsView::Bars3D, "HL17", 1, false},
        {GroupsView::IncomingSynthesis, GroupsView::FlatBars, "HL0", 5, false},
        {GroupsView::IncomingSynthesis, GroupsView::Pie3D, "HL0", 1, true},
        {GroupsView::ServedByWait, GroupsView::Bars3D, "HL1", 4, false},
        {GroupsView::ServedByWait, GroupsView::FlatPie, "HL1", 1, true},
        {GroupsView::Hidden, GroupsView::FlatBars, nullptr, 0, false},
    };
    int draws = 0;
    // Counting drawn signals tells a draw from no draw, which matters for Hidden, where no title
    // is checked.
    QObject::connect(&window.Graph1, &GraphModel::drawn, [&draws] { ++draws; });
    // Item 9 is the last column, titled HL8 in the counts grid and HL17 in the durations grid.
    window.state.ChartItem = 9;
    for (bool dayView : {true, false}) {
        if (dayView)
            loadDay(label);
        else
            loadPeriod({label});
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "view " << c.view << " kind " << c.kind << " day " << dayView);
            window.state.ViewIndex = c.view;
            setChartKind(c.kind);
            // Resetting the title first stops a title from an earlier iteration from passing the
            // check.
            window.Graph1.setTitle(QStringLiteral("before"));
            const int before = draws;
            charts.DrawChart();
            if (!c.title) {
                EXPECT_EQ(draws, before);
                continue;
            }
            EXPECT_EQ(draws, before + 1);
            EXPECT_EQ(drawn().title, QString::fromUtf8(c.title));
            EXPECT_EQ(drawn().series, c.series);
            // Style depends only on pie versus bars: flat and 3D kinds map alike to PercentPie or
            // StackedBars.
            EXPECT_EQ(drawn().style, c.pie ? Graph::PercentPie : Graph::StackedBars);
        }
    }
    // Loading and drawing under every view and kind still leave setBusy calls balanced.
    EXPECT_EQ(view.busyDepth, 0);
}
