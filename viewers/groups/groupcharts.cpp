/*
 * Draws the groups viewer's chart from the result grids of a GroupsWindowModel by setting
 * properties on its Graph1 chart one at a time, then ending each drawing with a Draw action.
 * DrawChart picks one routine from the state's view index and day view. The four column views
 * share drawSingleSeries, which plots one grid column as a single bar series. The two synthesis
 * views stack several columns as bars or, under a pie kind, plot the totals of row 1 as slices. In
 * every grid, row 0 holds the headings used as legends, and point i reads row i+1.
 */
#include "groupcharts.h"

#include "support/durationtext.h"

namespace {

using namespace Graph;

// The wait cursor while a routine works.
class BusyScope {
public:
    // Pairs setBusy(true) with setBusy(false) on every exit from the scope. Copying is deleted so
    // that each true is matched by exactly one false. Scopes nest: DrawChart holds one while
    // drawSingleSeries opens another.
    explicit BusyScope(GroupsWindowView& view)
        : m_view(view)
    {
        m_view.setBusy(true);
    }
    ~BusyScope() { m_view.setBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    GroupsWindowView& m_view;
};

// Callers pass the 1-based chart item minus one. An index outside the array gives an empty caption
// instead of reading past it; for example, a ChartItem of 0 gives index -1 and an empty title.
template <std::size_t N>
QString captionOf(const std::array<QString, N>& captions, int index)
{
    return index >= 0 && index < int(N) ? captions[std::size_t(index)] : QString();
}

// Reads the leading number of a cell's text and turns it into a whole number, so that it can be
// used as a pie slice value.
qint32 wholeNumberOf(const QString& text)
{
    return WholeNumber(LeadingNumber(text));
}

// A cell's text for the value property, 0 when it is empty.
QVariant textOrZero(const QString& text)
{
    return text.isEmpty() ? QVariant(0) : QVariant(text);
}

} // namespace

GroupCharts::GroupCharts(GroupsWindowModel& window)
    : m_window(window)
    , m_chart(window.Graph1)
{
}

// The counts and durations columns depend on the day view. The counts column in day view treats
// empty cells as zero; outside day view it passes the cell text unchanged. Both durations routines
// convert the cells the same way.
GroupCharts::Routine GroupCharts::routineFor(int viewIndex, bool dayView)
{
    switch (viewIndex) {
    case GroupsView::CountsColumn: return dayView ? Routine::CountsBySlot : Routine::FirstGrid;
    case GroupsView::IncomingSynthesis: return Routine::IncomingSynthesis;
    case GroupsView::ServedByWait: return Routine::ServedByWait;
    case GroupsView::DurationsColumn: return dayView ? Routine::DurationsBySlot : Routine::DurationsByDay;
    default: return Routine::Nothing;
    }
}

void GroupCharts::DrawChart()
{
    BusyScope busy(m_window.view());
    // Any other view index maps to Nothing, which leaves the chart as it was drawn last.
    switch (routineFor(m_window.state.ViewIndex, m_window.state.dayView)) {
    case Routine::CountsBySlot: DrawCountsBySlot(); break;
    case Routine::FirstGrid: ChartFirstGrid(); break;
    case Routine::DurationsBySlot: DrawDurationsBySlot(); break;
    case Routine::DurationsByDay: DrawDurationsByDay(); break;
    case Routine::IncomingSynthesis: DrawIncomingSynthesis(); break;
    case Routine::ServedByWait: DrawServedByWait(); break;
    case Routine::Nothing: break;
    }
}

void GroupCharts::DrawCountsBySlot()
{
    drawSingleSeries(m_window.Grille[GroupsWindowModel::Counts], Values::EmptyAsZero);
}

void GroupCharts::ChartFirstGrid()
{
    drawSingleSeries(m_window.Grille[GroupsWindowModel::Counts], Values::TextAsItIs);
}

void GroupCharts::DrawDurationsBySlot()
{
    drawSingleSeries(m_window.Grille[GroupsWindowModel::Durations], Values::Duration);
}

void GroupCharts::DrawDurationsByDay()
{
    drawSingleSeries(m_window.Grille[GroupsWindowModel::Durations], Values::Duration);
}

void GroupCharts::setPointCount(int n)
{
    // Below two points the chart is reset and still given two points. A grid with no data rows (n
    // = 0) therefore shows two empty points rather than none.
    if (n < 2) {
        m_chart.set(Reset, ResetValues);
        m_chart.set(Reset, ResetLabels);
        m_chart.set(NumberOfPoints, 2);
    } else {
        m_chart.set(NumberOfPoints, n);
    }
}

void GroupCharts::setStackedBars(int series)
{
    m_chart.set(NumberOfSeries, series);
    // The series count is set before the style. The automatic advance makes each later Colour,
    // Label and Legend set move to the next item by itself.
    m_chart.set(Style, StackedBars);
    m_chart.set(LabelEvery, 1);
    m_chart.set(AutomaticAdvance, 1);
    m_chart.set(LabelsShown, 1);
}

void GroupCharts::startSynthesis(const QString& title)
{
    m_chart.set(LeftTitle, QString());
    m_chart.set(BottomTitle, QString());
    m_window.setGraphTitle(title);
}

void GroupCharts::startSynthesisBars(int n, std::span<const int> colours)
{
    m_chart.set(BottomTitle, m_window.state.AxisTitle);
    m_chart.set(Reset, ResetLabels);
    setPointCount(n);
    setStackedBars(static_cast<int>(colours.size()));
    // Each colour fills the next series in turn through the automatic advance, so the colour list
    // decides how many stacked series there are.
    for (int colour : colours)
        m_chart.set(Colour, colour);
    labelPoints(m_window.Grille[GroupsWindowModel::Counts], n, true);
}

QString GroupCharts::dayOfMonth(const QString& shortLabel) const
{
    const DayTable& days = m_window.state.days;
    // An empty label never matches, not even a day row whose short label is empty. Otherwise the
    // first matching row gives the two characters at offset 8 of its fileKey.
    for (int i = 0; i < days.count(); ++i)
        if (!shortLabel.isEmpty() && days.row(i).shortLabel == shortLabel)
            return days.row(i).fileKey.mid(8, 2);
    return QString();
}

void GroupCharts::labelPoints(GridModel& grid, int n, bool halfHourGapsInEveryView)
{
    const bool dayView = m_window.state.dayView;
    // Half-hour rows are labelled one in two. With n = 4, points 1 and 3 take the labels of rows 2
    // and 4, and points 2 and 4 get empty labels. Column charts use this spacing only in day view;
    // the synthesis bars use it in every view.
    const bool halfHours = m_window.state.request.ByHour == 0 && (dayView || halfHourGapsInEveryView);
    for (int i = 1; i <= n;) {
        const QString rowLabel = GroupsWindowModel::cell(grid, i + 1, 0);
        m_chart.set(Label, dayView ? rowLabel.left(2) : dayOfMonth(rowLabel));
        if (halfHours) {
            m_chart.set(Label, QString());
            i += 2;
        } else {
            ++i;
        }
    }
}

void GroupCharts::drawSingleSeries(GridModel& grid, Values values)
{
    BusyScope busy(m_window.view());
    const GroupsViewerState& state = m_window.state;
    const int c = state.ChartItem;
    const bool durations = values == Values::Duration;

    m_chart.set(LeftTitle, QString());
    if (durations) {
        // The caption arrays are 0-based while ChartItem counts grid columns from 1. Only columns
        // up to 6 are treated as times: they get the seconds unit in the title and are converted
        // to seconds below.
        QString title = captionOf(state.captions.Option_duree, c - 1);
        if (c <= 6)
            title += QStringLiteral(" (") + state.SecondsUnitText + QLatin1Char(')');
        m_window.setGraphTitle(title);
    }
    // Rows 0 and 1 are not data points, so a grid of 10 rows gives 8 points.
    const int n = grid.Rows() - 2;
    m_chart.set(BottomTitle, state.AxisTitle);
    setPointCount(n);
    setStackedBars(1);
    labelPoints(grid, n, false);
    m_chart.set(Reset, ResetLegends);
    if (!durations)
        m_window.setGraphTitle(captionOf(state.captions.Option_valeur, c - 1));

    // The automatic advance is still on, but each value is placed explicitly through CurrentPoint,
    // so the values and the point order cannot drift apart.
    m_chart.set(CurrentSeries, 1);
    for (int i = 1; i <= n; ++i) {
        m_chart.set(CurrentPoint, i);
        const QString text = GroupsWindowModel::cell(grid, i + 1, c);
        if (values == Values::TextAsItIs)
            m_chart.set(Value, text);
        else if (durations && c <= 6)
            m_chart.set(Value, DurationToSeconds(text));
        else
            m_chart.set(Value, textOrZero(text));
    }
    m_chart.set(Action, Draw);
}

void GroupCharts::DrawIncomingSynthesis()
{
    BusyScope busy(m_window.view());
    GridModel& counts = m_window.Grille[GroupsWindowModel::Counts];
    GridModel& durations = m_window.Grille[GroupsWindowModel::Durations];
    // Served, dissuaded, abandoned and closed calls, then the forwarded ones.
    struct Source {
        GridModel& grid;
        int column;
    };
    // Four columns of the counts grid and one of the durations grid. Their order fixes both the
    // legend order and the order of the series or slices.
    const Source sources[5] = {{counts, 2}, {counts, 6}, {counts, 7}, {counts, 8}, {durations, 9}};

    startSynthesis(m_window.state.captions.Option_visu[1]);
    if (!GroupsView::isPie(m_window.state.ChartKind)) {
        const int n = counts.Rows() - 2;
        startSynthesisBars(n, incomingColours);
        for (const Source& s : sources)
            m_chart.set(Legend, GroupsWindowModel::cell(s.grid, 0, s.column));
        // Series s takes its column from sources[s-1]. Each point i reads row i+1 of that source's
        // grid, and an empty cell gives 0.
        for (int series = 1; series <= 5; ++series) {
            const Source& s = sources[series - 1];
            m_chart.set(CurrentSeries, series);
            for (int i = 1; i <= n; ++i) {
                m_chart.set(CurrentPoint, i);
                m_chart.set(Value, textOrZero(GroupsWindowModel::cell(s.grid, i + 1, s.column)));
            }
        }
    } else {
        m_chart.set(Reset, ResetLabels);
        m_chart.set(Reset, ResetLegends);
        m_chart.set(NumberOfSeries, 1);
        m_chart.set(NumberOfPoints, 5);
        m_chart.set(Style, PercentPie);
        m_chart.set(AutomaticAdvance, 1);
        m_chart.set(LabelsShown, 1);
        for (int colour : incomingColours)
            m_chart.set(Colour, colour);
        // The automatic advance is on only while the five colours are set. It is then turned off
        // so that each slice's value and legend land on the point chosen explicitly.
        m_chart.set(AutomaticAdvance, 0);
        m_chart.set(CurrentPoint, 1);
        m_chart.set(CurrentSeries, 1);
        for (int slice = 1; slice <= 5; ++slice) {
            const Source& s = sources[slice - 1];
            // A slice uses the row 1 value of its column. Its legend is that total followed by the
            // column heading, for example "42 : " plus the heading.
            const qint32 total = wholeNumberOf(GroupsWindowModel::cell(s.grid, 1, s.column));
            m_chart.set(Legend, QString::number(total) + QStringLiteral(" : ") + GroupsWindowModel::cell(s.grid, 0, s.column));
            m_chart.set(Value, total);
            m_chart.set(CurrentPoint, slice + 1);
            m_chart.set(CurrentSeries, 1);
        }
    }
    m_chart.set(Action, Draw);
}

std::array<qint32, 4> GroupCharts::waitBands(int row)
{
    GridModel& counts = m_window.Grille[GroupsWindowModel::Counts];
    const auto number = [&counts, row](int column) { return LeadingNumber(GroupsWindowModel::cell(counts, row, column)); };
    // Each band is the difference between neighbouring count columns. With columns 2..5 holding
    // 100, 60, 30 and 10 the result is {40, 30, 20, 10}. The last band is column 5 on its own.
    const auto difference = [&number](int first, int second) { return WholeNumber(number(first) - number(second)); };
    return {difference(2, 3), difference(3, 4), difference(4, 5), WholeNumber(number(5))};
}

void GroupCharts::DrawServedByWait()
{
    BusyScope busy(m_window.view());
    GridModel& counts = m_window.Grille[GroupsWindowModel::Counts];
    const QString waited = GroupsWindowModel::cell(counts, 0, 3);
    const QString overS2 = GroupsWindowModel::cell(counts, 0, 5);

    startSynthesis(m_window.state.captions.Option_visu[2]);
    if (!GroupsView::isPie(m_window.state.ChartKind)) {
        // The point count comes from the percentages grid, but the band values are read from the
        // counts grid at the same rows.
        const int n = m_window.Grille[GroupsWindowModel::Percentages].Rows() - 2;
        startSynthesisBars(n, waitBandColours);
        const QString legends[4] = {QStringLiteral("direct"), waited + QStringLiteral(" <S1"),
                                    QStringLiteral("S1< ") + waited + QStringLiteral(" < S2"), overS2};
        for (const QString& legend : legends)
            m_chart.set(Legend, legend);
        for (int band = 1; band <= 4; ++band) {
            m_chart.set(CurrentSeries, band);
            for (int i = 1; i <= n; ++i) {
                m_chart.set(CurrentPoint, i);
                m_chart.set(Value, waitBands(i + 1)[band - 1]);
            }
        }
    } else {
        m_chart.set(LabelsShown, 1);
        m_chart.set(Reset, ResetLabels);
        m_chart.set(Reset, ResetLegends);
        m_chart.set(NumberOfSeries, 1);
        m_chart.set(NumberOfPoints, 4);
        m_chart.set(Style, PercentPie);
        m_chart.set(AutomaticAdvance, 0);
        m_chart.set(CurrentSeries, 1);
        const QString names[4] = {QStringLiteral("direct"), waited + QStringLiteral(" <S1"),
                                  QStringLiteral("S1<") + waited + QStringLiteral("<S2"), overS2};
        for (int slice = 1; slice <= 4; ++slice) {
            m_chart.set(CurrentPoint, slice);
            m_chart.set(Colour, waitBandColours[slice - 1]);
            // Pie slices use the bands of row 1. Each slice's colour is set while CurrentPoint
            // selects it, because the automatic advance is off here.
            const qint32 v = waitBands(1)[slice - 1];
            m_chart.set(Value, v);
            m_chart.set(Legend, QString::number(v) + QStringLiteral(" : ") + names[slice - 1]);
        }
    }
    m_chart.set(Action, Draw);
}
