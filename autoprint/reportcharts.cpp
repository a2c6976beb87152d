/*
 * Fills the one chart model through numbered property writes, then draws it and writes its
 * picture, once per report chart. The public routines turn table columns into Series. A Series'
 * value reader gives a slot row's value, and its slice reader gives the pie slice from the totals
 * row. timeHistogram and dayPie feed these to the chart in a fixed property order, while
 * columnChart feeds a single column. Row 0 of every grid holds headings, row 1 the totals and rows
 * from 2 the time slots, so point i reads row i+1.
 */
#include "reportcharts.h"

#include "support/durationtext.h"
#include "support/procedur.h"

#include "platform/graphlib.h"
#include "platform/gridmodel.h"
#include "platform/waitcursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>

namespace Imprelo {

namespace {

using namespace Graph;

// Joins a slice's total and its heading in the pie legends.
const QString kDash = QStringLiteral(" - ");

qint32 wholeNumberOf(const QString& text)
{
    return WholeNumber(LeadingNumber(text));
}

// A count cell as the chart takes it: its text, or 0 when it is empty.
QVariant countOrZero(const QString& text)
{
    // The text is passed as it is, so turning it into a number is left to the chart.
    return text.isEmpty() ? QVariant(0) : QVariant(text);
}

// Whole minutes of a duration text, truncated toward zero.
qint32 wholeMinutes(const QString& text)
{
    // Integer division truncates: 150 seconds give 2, 59 seconds give 0.
    return DurationToSeconds(text) / 60;
}

QString unitInBrackets(const QString& title, const QString& unit)
{
    // A title T with unit U becomes "T (U)".
    return title + QStringLiteral(" (") + unit + QLatin1Char(')');
}

} // namespace

ReportCharts::ReportCharts(GraphModel& chart, const PrintRunState& state, PrintGrids& grids)
    : m_chart(chart)
    , m_state(state)
    , m_grids(grids)
{
}

bool ReportCharts::set(int property, const QVariant& value)
{
    // Every property write goes through here. The routines use only the result of the final
    // WriteImage.
    return m_chart.set(property, value);
}

void ReportCharts::labelPoints(const GridModel& grid, int n)
{
    // With half-hour slots every second point gets an empty label, so only full hours are numbered
    // on the axis.
    const bool halfHours = m_state.request.ByHour == 0;
    // No CurrentPoint is set here: each Label write relies on the automatic advance that callers
    // switch on beforehand. Example in half-hour mode with rows 08:00, 08:30, 09:00, 09:30 (n =
    // 4): the 08:00 row's leading number, an empty label, the 09:00 row's leading number, then
    // another empty label.
    for (int i = 1; i <= n;) {
        set(Label, LeadingNumber(grid.TextMatrix(i + 1, 0)));
        if (halfHours) {
            set(Label, QString());
            i += 2;
        } else {
            ++i;
        }
    }
}

void ReportCharts::pointsFor(int n, bool resetLabelsToo)
{
    // The chart is always given at least two points. With fewer slots the previous chart's values
    // are reset and two points are drawn.
    if (n < 2) {
        set(Reset, ResetValues);
        if (resetLabelsToo)
            set(Reset, ResetLabels);
        set(NumberOfPoints, 2);
    } else {
        set(NumberOfPoints, n);
    }
}

bool ReportCharts::drawAndWrite()
{
    set(Action, Draw);
    // The Draw result is ignored; only whether the picture was written decides the routine's
    // result.
    return set(Action, WriteImage);
}

bool ReportCharts::timeHistogram(const QString& title, const GridModel& labels, const std::vector<Series>& series)
{
    set(LeftTitle, QString());
    set(BottomTitle, QString());
    // The point count is the slot rows of Grid_Abs (its rows less heading and totals), whatever
    // grid supplies the labels.
    const int n = m_grids.Grid_Abs.Rows() - 2;
    set(GraphTitle, title);
    set(TextSize, 150);
    set(Reset, ResetLabels);
    // Labels were reset just above, so only the values are reset here when there are fewer than
    // two slots.
    pointsFor(n, false);
    set(NumberOfSeries, int(series.size()));
    set(Style, StackedBars);
    set(ChartType, m_state.barChartType);
    set(BottomTitle, m_state.hoursText);
    set(ColourDrawing, colourMode() ? 1 : 0);
    set(LabelEvery, 1);
    set(AutomaticAdvance, 1);
    set(LabelsShown, 1);
    // One colour, or in black and white one pattern, per series in series order. The legends and
    // values below keep the same order.
    for (const Series& s : series)
        colourMode() ? set(Colour, s.colour) : set(Pattern, s.pattern);
    labelPoints(labels, n);
    for (const Series& s : series)
        set(Legend, s.legend);
    // Series and points are numbered from 1 in the chart. Point i takes the series' value on slot
    // row i+1.
    for (int s = 0; s < int(series.size()); ++s) {
        set(CurrentSeries, s + 1);
        for (int i = 1; i <= n; ++i) {
            set(CurrentPoint, i);
            set(Value, series[std::size_t(s)].value(i + 1));
        }
    }
    return drawAndWrite();
}

bool ReportCharts::dayPie(const QString& title, const std::vector<Series>& slices)
{
    set(LeftTitle, QString());
    set(BottomTitle, QString());
    set(GraphTitle, title);
    set(TextSize, 150);
    set(Reset, ResetLabels);
    set(Reset, ResetLegends);
    set(NumberOfSeries, 1);
    set(NumberOfPoints, int(slices.size()));
    set(ChartType, m_state.pieChartType);
    set(ColourDrawing, colourMode() ? 1 : 0);
    set(Style, PercentPie);
    set(AutomaticAdvance, 1);
    set(LabelsShown, 1);
    // Colours are set with automatic advance on, one per slice. Advance is then switched off, so
    // each slice's value and legend land on the point set explicitly below.
    for (const Series& s : slices)
        colourMode() ? set(Colour, s.colour) : set(Pattern, s.pattern);
    set(AutomaticAdvance, 0);
    for (int j = 0; j < int(slices.size()); ++j) {
        set(CurrentPoint, j + 1);
        set(CurrentSeries, 1);
        // The slice reader gives the value taken from the totals row and the legend text shown
        // beside it.
        const auto [value, legend] = slices[std::size_t(j)].slice();
        set(Value, value);
        set(Legend, legend);
    }
    return drawAndWrite();
}

bool ReportCharts::columnChart(const GridModel& grid, int column, const QString& title,
                               const std::function<QVariant(const QString&)>& value)
{
    set(BottomTitle, m_state.hoursText);
    set(TextSize, 150);
    // This is the rows less heading and totals. With 0 or 1 slots, pointsFor still gives two
    // points and leaves the unwritten ones reset.
    const int n = grid.Rows() - 2;
    pointsFor(n, true);
    set(NumberOfSeries, 1);
    set(Style, StackedBars);
    set(LabelEvery, 1);
    set(ChartType, m_state.barChartType);
    set(ColourDrawing, colourMode() ? 1 : 0);
    // In colour the bars keep the colour the chart holds.
    if (!colourMode())
        set(Pattern, 5);
    set(AutomaticAdvance, 1);
    set(LabelsShown, 1);
    labelPoints(grid, n);
    set(Reset, ResetLegends);
    set(CurrentSeries, 1);
    set(GraphTitle, title);
    // Each slot row's cell in the column goes through value, e.g. countOrZero for counts or a
    // seconds conversion for durations.
    for (int i = 1; i <= n; ++i) {
        set(CurrentPoint, i);
        set(Value, value(grid.TextMatrix(i + 1, column)));
    }
    return drawAndWrite();
}

std::vector<ReportCharts::Series> ReportCharts::columnSeries(const GridModel& grid, int firstColumn,
                                                             std::initializer_list<int> colours,
                                                             std::initializer_list<int> patterns,
                                                             qint32 (*toValue)(const QString&))
{
    std::vector<Series> series;
    const int* colour = colours.begin();
    const int* pattern = patterns.begin();
    // The pattern list is walked in step with the colours, so it needs at least as many entries as
    // there are colours. The colour count sets the column count: firstColumn 5 with four colours
    // takes columns 5 to 8.
    for (int c = firstColumn; colour != colours.end(); ++c, ++colour, ++pattern) {
        const QString heading = grid.TextMatrix(0, c);
        // The readers hold the grid by reference and read it whenever they are called, so the grid
        // must outlive the returned series. The heading is held by value.
        series.push_back({*colour, *pattern, heading,
                          [&grid, c, toValue](int row) { return QVariant(toValue(grid.TextMatrix(row, c))); },
                          [&grid, c, heading, toValue] {
                              const QString total = grid.TextMatrix(1, c);
                              // The slice value is the totals cell converted by toValue, while its
                              // legend keeps the cell's text. A cumulated duration therefore shows
                              // its duration text beside a value in minutes.
                              return std::pair{toValue(total), total + kDash + heading};
                          }});
    }
    return series;
}

// ---------------------------------------------------------------- counts

bool ReportCharts::ChartColumn(const GridModel& grid, int column)
{
    // The busy cursor stays until the chart is written.
    WaitCursor busy;
    return columnChart(grid, column, grid.TextMatrix(0, column), countOrZero);
}

bool ReportCharts::ChartIncomingSynthesis(int kind)
{
    const GridModel& counts = m_grids.Grid_Abs;
    const GridModel& durations = m_grids.Grid_Dur;
    struct Source {
        const GridModel* grid;
        int column, colour, pattern;
    };
    // Served, dissuaded, abandoned and closure calls, then the forwarded
    // calls of the durations table.
    const Source sources[] = {{&counts, 2, 9, 0}, {&counts, 6, 10, 5}, {&counts, 7, 12, 7},
                              {&counts, 8, 14, 2}, {&durations, 9, 11, 1}};
    std::vector<Series> series;
    for (const Source& src : sources) {
        const GridModel& grid = *src.grid;
        const int c = src.column;
        const QString heading = grid.TextMatrix(0, c);
        // Unlike columnSeries, slot values here pass through countOrZero. The slice legend also
        // shows the converted whole number rather than the totals text.
        series.push_back({src.colour, src.pattern, heading,
                          [&grid, c](int row) { return countOrZero(grid.TextMatrix(row, c)); },
                          [&grid, c, heading] {
                              const qint32 total = wholeNumberOf(grid.TextMatrix(1, c));
                              return std::pair{total, QString::number(total) + kDash + heading};
                          }});
    }
    const QString title = counts.TextMatrix(0, 1);
    // Any kind other than Pie (1) draws the histogram, whose labels come from the count table.
    return kind == Pie ? dayPie(title, series) : timeHistogram(title, counts, series);
}

bool ReportCharts::ChartCallSynthesis(int kind)
{
    // Columns 1 to 3 of the count table, as whole numbers. The pie legends keep the totals text.
    const std::vector<Series> series = columnSeries(m_grids.Grid_Abs, 1, {9, 10, 11}, {0, 7, 5}, wholeNumberOf);
    const QString title = GetUiText(m_state.language, QStringLiteral("Stat_agt"), QStringLiteral("E17"));
    return kind == Pie ? dayPie(title, series) : timeHistogram(title, m_grids.Grid_Abs, series);
}

bool ReportCharts::ChartQualifSynthesis(int table, int kind)
{
    // The table number is clamped, so a value outside 0..2 takes the nearest grid (5 takes grid
    // 2). Any table but 0 is read as durations.
    const GridModel& grid = m_grids.Grid_qual[std::size_t(std::clamp(table, 0, 2))];
    const bool durations = table != 0;
    set(LeftTitle, QString());
    set(BottomTitle, QString());
    set(LabelsShown, 1);
    set(Reset, ResetEverything);
    set(TextSize, 150);
    QString title = GetUiText(m_state.language, QStringLiteral("Stat"), durations ? QStringLiteral("T29") : QStringLiteral("T28"));

    if (kind == Pie) {
        set(GraphTitle, title);
        set(NumberOfSeries, 1);
        set(NumberOfPoints, 10);
        set(ChartType, m_state.pieChartType);
        set(ColourDrawing, colourMode() ? 1 : 0);
        set(Style, PercentPie);
        set(AutomaticAdvance, 0);
        // Ten fixed points, one per qualification column. Durations give seconds from the totals
        // row, counts give whole numbers, and each legend keeps the totals text.
        for (int c = 1; c <= 10; ++c) {
            set(CurrentPoint, c);
            set(CurrentSeries, 1);
            const QString total = grid.TextMatrix(1, c);
            set(Value, durations ? DurationToSeconds(total) : wholeNumberOf(total));
            set(Legend, total + kDash + grid.TextMatrix(0, c));
        }
        return drawAndWrite();
    }

    if (durations)
        title += QStringLiteral("   (") + m_state.minutesText + QLatin1Char(')');
    set(GraphTitle, title);
    // Unlike pointsFor, no value reset is needed for fewer than two slots, since the chart was
    // reset entirely above.
    const int n = grid.Rows() - 2;
    set(NumberOfPoints, n < 2 ? 2 : n);
    set(NumberOfSeries, 10);
    set(Style, StackedBars);
    set(LabelEvery, 1);
    set(AutomaticAdvance, 1);
    set(ChartType, m_state.barChartType);
    set(BottomTitle, m_state.hoursText);
    set(ColourDrawing, colourMode() ? 1 : 0);
    labelPoints(grid, n);
    for (int c = 1; c <= 10; ++c)
        set(Legend, grid.TextMatrix(0, c));
    // The current series is never set: after the last point of a series the
    // automatic advance goes on to the next one.
    for (int c = 1; c <= 10; ++c) {
        for (int i = 1; i <= n; ++i) {
            set(CurrentPoint, i);
            const QString text = grid.TextMatrix(i + 1, c);
            // An empty cell counts as 0. Durations are whole minutes, so a 90-second cell shows 1.
            qint32 value = 0;
            if (!text.isEmpty())
                value = durations ? wholeMinutes(text) : wholeNumberOf(text);
            set(Value, value);
        }
    }
    return drawAndWrite();
}

// ---------------------------------------------------------------- waiting times and durations

bool ReportCharts::ChartServedByWait(int kind)
{
    const GridModel& counts = m_grids.Grid_Abs;
    const auto number = [&counts](int row, int c) { return LeadingNumber(counts.TextMatrix(row, c)); };
    // The band of a row: served less waited, waited less over S1, over S1
    // less over S2, and over S2.
    const auto band = [number](int b, int row) -> qint32 {
        // Band 3 is the over-S2 column itself. Bands 0 to 2 subtract the next column from this one
        // before converting to a whole number. With served 40, waited 25, over S1 10 and over S2
        // 3, the bands are 15, 15, 7 and 3, adding up to the 40 served.
        if (b == 3)
            return WholeNumber(number(row, 5));
        return WholeNumber(number(row, b + 2) - number(row, b + 3));
    };
    const QString waited = counts.TextMatrix(0, 3);
    const QString overS2 = counts.TextMatrix(0, 5);
    // The pie legends differ from the histogram legends only in the spacing around S1 and S2.
    const QString histogramLegends[] = {QStringLiteral("direct"), waited + QStringLiteral(" <S1"),
                                        QStringLiteral("S1< ") + waited + QStringLiteral(" < S2"), overS2};
    const QString pieLegends[] = {QStringLiteral("direct"), waited + QStringLiteral(" <S1"),
                                  QStringLiteral("S1<") + waited + QStringLiteral("<S2"), overS2};
    const int colours[] = {9, 10, 14, 12};
    const int patterns[] = {0, 5, 7, 1};
    std::vector<Series> series;
    for (int b = 0; b < 4; ++b) {
        const QString pieLegend = pieLegends[b];
        series.push_back({colours[b], patterns[b], histogramLegends[b],
                          [band, b](int row) { return QVariant(band(b, row)); },
                          [band, b, pieLegend] {
                              // The pie total of a band is the same subtraction applied to the
                              // totals row.
                              const qint32 total = band(b, 1);
                              return std::pair{total, QString::number(total) + kDash + pieLegend};
                          }});
    }
    const QString title = counts.TextMatrix(0, 2);
    return kind == Pie ? dayPie(title, series) : timeHistogram(title, counts, series);
}

bool ReportCharts::ChartCumulSynthesis(int kind)
{
    WaitCursor busy;
    // Total occupation (column 4) has a chart of its own.
    const std::vector<Series> series = columnSeries(m_grids.Grid_Dur, 5, {9, 10, 13, 11}, {0, 7, 5, 1}, wholeMinutes);
    const QString title = GetUiText(m_state.language, QStringLiteral("Stat_agt"), QStringLiteral("E19"));
    return kind == Pie ? dayPie(title, series)
                       : timeHistogram(unitInBrackets(title, m_state.minutesText), m_grids.Grid_Dur, series);
}

bool ReportCharts::ChartMeanSynthesis(int kind)
{
    WaitCursor busy;
    // Columns 1 to 3 as seconds. Only the histogram title carries the unit.
    const std::vector<Series> series = columnSeries(m_grids.Grid_Dur, 1, {9, 10, 11}, {0, 1, 5}, DurationToSeconds);
    const QString title = GetUiText(m_state.language, QStringLiteral("Stat_agt"), QStringLiteral("E18"));
    return kind == Pie ? dayPie(title, series)
                       : timeHistogram(unitInBrackets(title, m_state.secondsText), m_grids.Grid_Dur, series);
}

bool ReportCharts::ChartDurationColumn(const GridModel& grid, int column)
{
    // Seconds per slot, with the unit in brackets in the title.
    return columnChart(grid, column, unitInBrackets(grid.TextMatrix(0, column), m_state.secondsText),
                       [](const QString& text) { return QVariant(DurationToSeconds(text)); });
}

bool ReportCharts::ChartCumulColumn(const GridModel& grid, int column)
{
    // Minutes here keep their fraction (90 seconds give 1.5), unlike the whole minutes of the
    // synthesis charts.
    return columnChart(grid, column, unitInBrackets(grid.TextMatrix(0, column), m_state.minutesText),
                       [](const QString& text) { return QVariant(DurationToSeconds(text) / 60.0); });
}

} // namespace Imprelo
