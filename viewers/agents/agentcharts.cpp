/*
 * Turns the agents viewer's grids into its chart. DrawChart sends each statistic to a builder, and
 * every builder ends in oneColumn or synthesis. oneColumn draws one grid column as a single set of
 * stacked bars. synthesis draws several columns, either as stacked bars or as a pie of their
 * total-row cells. Both read data rows from row 2 on, convert cell text to numbers with the
 * helpers below, label points by slot hour or day of month, set the title through setTitle, and
 * call draw last. The synthesis builders differ only in the grid, columns, colours, titles and
 * conversions they pass.
 */
#include "agentcharts.h"

#include "platform/graphlib.h"
#include "platform/twips.h"
#include "support/durationtext.h"
#include "support/timetexts.h"

#include <QDate>

#include <functional>
#include <vector>

namespace {

// Rows 0 and 1 hold the headings and the totals, so chart points start at row 2.
constexpr int firstRow = AgentGrid::firstDataRow;

// A grid with fewer than two rows would give a negative count, so the result is clamped to 0. A
// grid of 5 rows gives 3 points.
int dataRows(const GridModel& grid)
{
    return std::max(0, grid.Rows() - firstRow);
}

// A cell's number: the number its text begins with (0 for none).
double cellNumber(const QString& text)
{
    return LeadingNumber(text);
}

// Rounds half to even for pie values: 2.5 gives 2, 3.5 gives 4.
double wholeNumber(double value)
{
    return double(Twips::roundHalfEven(value));
}

double seconds(const QString& text)
{
    return DurationToSeconds(text);
}

// Keeps the fraction: 90 seconds gives 1.5.
double minutes(const QString& text)
{
    return DurationToSeconds(text) / 60.0;
}

// A slot row's label: the hour its label begins with ("08:00" gives 8).
QString hourOf(const QString& label)
{
    return QString::number(Twips::roundHalfEven(LeadingNumber(label)));
}

// A day row's label, a short date, as its day of the month on two digits.
QString dayOfMonth(const QString& label)
{
    const QLocale locale = Regional::current().locale;
    const QDate date = locale.toDate(label, locale.dateFormat(QLocale::ShortFormat));
    // A label that does not parse in the current locale's short date format gives an empty point
    // label. Day 5 gives "05".
    return date.isValid() ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) : QString();
}

// Gives "title (unit)" and names the unit on duration charts.
QString withUnit(const QString& title, const QString& unit)
{
    return title + QStringLiteral(" (") + unit + QLatin1Char(')');
}

} // namespace

// One member of the synthesis charts: its grid and columns, their colours,
// its bar title, and how a cell becomes a bar's value and a slice's value.
struct AgentCharts::Synthesis {
    // The index of the grid in AgentGrids. Columns are read in order: column k gives bar series k
    // or pie slice k, and colours pair with columns by position.
    int grid = 0;
    std::vector<int> columns;
    std::vector<int> colours; // none: the chart's own
    QString barTitle;
    // Applied to data cells for bars, except that an empty cell gives 0 without a call. pieValue
    // is applied to the total-row cell instead.
    std::function<double(const QString&)> barValue;
    std::function<double(const QString&)> pieValue;
    bool legendFromNumber = false; // the slice's legend begins with its value, else with the cell's text
    bool qualifications = false;   // clears all point data first
};

AgentCharts::AgentCharts(GraphModel& graph, const AgentGrids& grids)
    : m_graph(graph)
    , m_grids(grids)
{
}

// Statistics 0 and 4 choose their builder by the view: slots for one day, days otherwise.
// Statistics 5 and 6 pass the grid numbers of QualifCalls and QualifDurations.
void AgentCharts::DrawChart(const AgentChartState& state)
{
    switch (state.ChosenStatistic) {
    case 0: state.oneDay ? ChartFirstGridBySlot(state) : ChartFirstGrid(state); break;
    case 1: ChartCallsSynthesis(state); break;
    case 2: ChartMeanDurations(state); break;
    case 3: ChartCumulDurations(state); break;
    case 4: state.oneDay ? ChartDurationsBySlot(state) : ChartDurationsByDay(state); break;
    case 5: ChartQualifications(2, state); break;
    case 6: ChartQualifications(3, state); break;
    default: break;
    }
}

// The title is read back from the graph's settings after it is set, so lblTitre returns what the
// chart holds.
void AgentCharts::setTitle(const QString& title)
{
    m_graph.setTitle(title);
    m_title = m_graph.settings().title;
}

// n data rows give n points; one or none give 2 points, cleared first when
// clear is set, of which only the existing rows get values and labels.
void AgentCharts::setPointCount(int rows, bool clear)
{
    if (rows >= 2) {
        m_graph.setNumberOfPoints(rows);
        return;
    }
    // With fewer than two rows the chart still gets two points. Clearing values and labels first
    // keeps old data off the points that no row fills.
    if (clear) {
        m_graph.reset(Graph::ResetValues);
        m_graph.reset(Graph::ResetLabels);
    }
    m_graph.setNumberOfPoints(2);
}

void AgentCharts::setPointLabels(const GridModel& grid, int rows, LabelForm form, const AgentChartState& state)
{
    // For half-hour slots only the whole-hour rows get a label. With 4 rows (08:00, 08:30, 09:00,
    // 09:30) the labels are "8", empty, "9", empty. An odd last row gets its hour with no blank
    // after it.
    const bool halfHours = form == LabelForm::Slot && state.ByHour == 0;
    for (int i = 1; i <= rows; ++i) {
        // Point i reads row i + 1, so i = 1 is the first data row.
        const QString label = grid.TextMatrix(i + 1, 0);
        m_graph.setLabel(form == LabelForm::Slot ? hourOf(label) : dayOfMonth(label));
        if (halfHours && i < rows) {
            m_graph.setLabel(QString());
            ++i;
        }
    }
}

void AgentCharts::oneColumn(int gridIndex, LabelForm form, const AgentChartState& state)
{
    const GridModel& grid = m_grids.grid(gridIndex);
    const int column = state.ChosenColumn;
    const int rows = dataRows(grid);
    const bool durations = gridIndex == AgentGrid::Durations;
    // Durations columns 1 to 3 are means, shown in seconds. Columns 4 on are cumulated durations,
    // shown in minutes.
    const bool inMinutes = durations && column >= 4;

    m_graph.setLeftTitle(QString());
    m_graph.setBottomTitle(state.AxisTitle);
    setPointCount(rows, true);
    m_graph.setNumberOfSeries(1);
    m_graph.setStyle(Graph::StackedBars);
    m_graph.setLabelEvery(1);
    m_graph.setLabelsShown(true);
    setPointLabels(grid, rows, form, state);
    m_graph.reset(Graph::ResetLegends);
    const QString caption = grid.TextMatrix(AgentGrid::headingRow, column);
    setTitle(durations ? withUnit(caption, inMinutes ? state.minutesText : state.secondsText) : caption);
    for (int i = 1; i <= rows; ++i) {
        const QString cell = grid.TextMatrix(i + 1, column);
        m_graph.setCurrentSeries(1);
        m_graph.setCurrentPoint(i);
        // Duration cells go through their duration text. Call counts take the number the text
        // begins with.
        m_graph.setValue(durations ? (inMinutes ? minutes(cell) : seconds(cell)) : cellNumber(cell));
    }
    m_graph.draw();
}

void AgentCharts::ChartFirstGridBySlot(const AgentChartState& state)
{
    oneColumn(AgentGrid::Calls, LabelForm::Slot, state);
}

void AgentCharts::ChartFirstGrid(const AgentChartState& state)
{
    oneColumn(AgentGrid::Calls, LabelForm::DayOfMonth, state);
}

void AgentCharts::ChartDurationsBySlot(const AgentChartState& state)
{
    oneColumn(AgentGrid::Durations, LabelForm::Slot, state);
}

void AgentCharts::ChartDurationsByDay(const AgentChartState& state)
{
    oneColumn(AgentGrid::Durations, LabelForm::DayOfMonth, state);
}

void AgentCharts::synthesis(const Synthesis& member, const AgentChartState& state)
{
    const GridModel& grid = m_grids.grid(member.grid);
    const int sets = int(member.columns.size());

    m_graph.setLeftTitle(QString());
    m_graph.setBottomTitle(QString());
    // A qualification chart starts from a fully reset chart, so the partial resets further down
    // are skipped for it.
    if (member.qualifications) {
        m_graph.reset(Graph::ResetEverything);
        m_graph.setLabelEvery(1);
        m_graph.setLabelsShown(true);
    }

    // ChartChoice 0 and 1 are pies and read the total row. 2 and 3 are bars and read the data
    // rows.
    if (state.ChartChoice <= 1) {
        // The totals as a pie, one slice a column.
        setTitle(state.visuCaptions.value(state.ChosenStatistic));
        m_graph.setLabelEvery(1);
        m_graph.setLabelsShown(true);
        if (!member.qualifications) {
            m_graph.reset(Graph::ResetLabels);
            m_graph.reset(Graph::ResetLegends);
        }
        m_graph.setNumberOfSeries(1);
        m_graph.setNumberOfPoints(sets);
        m_graph.setStyle(Graph::PercentPie);
        for (int k = 1; k <= sets; ++k) {
            const int column = member.columns[k - 1];
            const QString total = grid.TextMatrix(AgentGrid::totalRow, column);
            // Each slice gets its colour before its value, in column order. An empty colour list
            // leaves the chart's own colours.
            if (!member.colours.empty())
                m_graph.setColour(member.colours[k - 1]);
            const double value = member.pieValue(total);
            m_graph.setCurrentSeries(1);
            m_graph.setCurrentPoint(k);
            m_graph.setValue(value);
            // The legend reads like "12 - heading": it starts with the pie value or with the total
            // cell's own text, followed by the column heading.
            const QString first = member.legendFromNumber ? QString::number(value, 'g', 15) : total;
            m_graph.setLegend(first + QStringLiteral(" - ") + grid.TextMatrix(AgentGrid::headingRow, column));
        }
        m_graph.draw();
        return;
    }

    // Stacked bars, one set a column.
    const int rows = dataRows(grid);
    setTitle(member.barTitle);
    m_graph.setBottomTitle(state.AxisTitle);
    // For qualifications the full reset already cleared the labels, so setPointCount is not asked
    // to clear again.
    if (!member.qualifications)
        m_graph.reset(Graph::ResetLabels);
    setPointCount(rows, !member.qualifications);
    m_graph.setNumberOfSeries(sets);
    m_graph.setStyle(Graph::StackedBars);
    m_graph.setLabelEvery(1);
    m_graph.setLabelsShown(true);
    // Colours, then legends, are given one per series in column order.
    for (int colour : member.colours)
        m_graph.setColour(colour);
    setPointLabels(grid, rows, state.oneDay ? LabelForm::Slot : LabelForm::DayOfMonth, state);
    for (int column : member.columns)
        m_graph.setLegend(grid.TextMatrix(AgentGrid::headingRow, column));
    for (int s = 1; s <= sets; ++s) {
        for (int i = 1; i <= rows; ++i) {
            const QString cell = grid.TextMatrix(i + 1, member.columns[s - 1]);
            m_graph.setCurrentSeries(s);
            m_graph.setCurrentPoint(i);
            // An empty cell becomes 0; slot rows leave zero counts empty.
            m_graph.setValue(cell.isEmpty() ? 0.0 : member.barValue(cell));
        }
    }
    m_graph.draw();
}

void AgentCharts::ChartCallsSynthesis(const AgentChartState& state)
{
    // Uses Calls columns 1 to 3 (ACD, other and outgoing calls). Bars take the count, slices take
    // the count rounded to a whole number, and each legend begins with that count.
    synthesis({AgentGrid::Calls, {1, 2, 3}, {14, 9, 10}, state.visuCaptions.value(1), cellNumber,
               [](const QString& t) { return wholeNumber(cellNumber(t)); }, true, false},
              state);
}

void AgentCharts::ChartMeanDurations(const AgentChartState& state)
{
    // Uses mean durations in columns 1 to 3, in seconds for both bars and slices.
    synthesis({AgentGrid::Durations, {1, 2, 3}, {9, 10, 13}, withUnit(state.visuCaptions.value(2), state.secondsText),
               seconds, seconds, false, false},
              state);
}

void AgentCharts::ChartCumulDurations(const AgentChartState& state)
{
    // Uses cumulated talk, other, absence and wrap-up durations (columns 5 to 8), leaving out the
    // total in column 4 and column 9. Values are in minutes, and slices are rounded to whole
    // minutes.
    synthesis({AgentGrid::Durations, {5, 6, 7, 8}, {9, 10, 13, 11},
               withUnit(state.visuCaptions.value(3), state.minutesText), minutes,
               [](const QString& t) { return wholeNumber(minutes(t)); }, false, false},
              state);
}

void AgentCharts::ChartQualifications(int gridNumber, const AgentChartState& state)
{
    // All ten code columns are used, one series or slice each, with no colours given.
    std::vector<int> columns;
    for (int c = 1; c <= AgentGrid::qualifColumns; ++c)
        columns.push_back(c);
    // Any gridNumber other than QualifCalls draws the cumulated durations per code.
    if (gridNumber == AgentGrid::QualifCalls) {
        synthesis({AgentGrid::QualifCalls, columns, {}, state.visuCaptions.value(5), cellNumber,
                   [](const QString& t) { return wholeNumber(cellNumber(t)); }, false, true},
                  state);
    } else {
        synthesis({AgentGrid::QualifDurations, columns, {}, withUnit(state.visuCaptions.value(6), state.minutesText),
                   minutes, seconds, false, true},
                  state);
    }
}
