#pragma once
// The report charts of the print program. Each routine fills the run's one
// chart (Graph1) from the report tables through its numbered properties,
// draws it and writes the picture; the report loop then prints the picture
// the chart keeps. A routine sets only the properties its chart needs: the
// others keep what the previous chart left.
//
// Two procedures serve the synthesis charts: a stacked histogram over the
// table's time slots and a pie of the day's totals. The column charts draw
// one column of a table over the time slots.

#include "autoprint/runstate.h"

#include <QVariant>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class GraphModel;

namespace Imprelo {

class ReportCharts {
public:
    // Kind arguments: 1 the pie, any other value the histogram.
    static constexpr int Histogram = 0;
    static constexpr int Pie = 1;

    ReportCharts(GraphModel& chart, const PrintRunState& state, PrintGrids& grids);

    GraphModel& chart() { return m_chart; }

    // Every routine returns false when the picture could not be written.
    // One column of Grid_Abs or Grid_Dur holding counts.
    bool ChartColumn(const GridModel& grid, int column);
    // Group jobs: served, dissuaded, abandoned, closure and forwarded calls.
    bool ChartIncomingSynthesis(int kind);
    // Agent jobs: ACD, other incoming and outgoing calls.
    bool ChartCallSynthesis(int kind);
    // Agent jobs: table 0 the calls per qualification, any other the
    // cumulated durations (whole minutes in the histogram, seconds in the pie).
    bool ChartQualifSynthesis(int table, int kind);
    // Group jobs: the served calls in four waiting bands.
    bool ChartServedByWait(int kind);
    // Agent jobs: cumulated durations in whole minutes (columns 5 to 8).
    bool ChartCumulSynthesis(int kind);
    // Agent jobs: mean durations in seconds (columns 1 to 3).
    bool ChartMeanSynthesis(int kind);
    // One duration column in seconds, and one cumulated column in minutes.
    bool ChartDurationColumn(const GridModel& grid, int column);
    bool ChartCumulColumn(const GridModel& grid, int column);

private:
    // One series of a synthesis chart, or one slice of its pie.
    struct Series {
        int colour = 0;
        int pattern = 0;
        QString legend;                                  // histogram legend
        std::function<QVariant(int row)> value;          // the value on a slot row
        std::function<std::pair<qint32, QString>()> slice; // the pie slice: value and legend
    };

    // Series from consecutive columns of grid, one per colour: each cell's
    // value by toValue (an empty cell gives 0), the slice's from the totals
    // cell, its legend the totals text, " - " and the column's heading.
    static std::vector<Series> columnSeries(const GridModel& grid, int firstColumn, std::initializer_list<int> colours,
                                            std::initializer_list<int> patterns, qint32 (*toValue)(const QString&));
    bool set(int property, const QVariant& value);
    bool colourMode() const { return m_state.colourFlag != 0; }
    // Labels of the points from the time column of grid: the hour of every
    // full-hour row, "" for the half hours between.
    void labelPoints(const GridModel& grid, int n);
    // Reset values and labels and take two points when n < 2, else n points.
    void pointsFor(int n, bool resetLabelsToo);
    bool drawAndWrite();
    bool timeHistogram(const QString& title, const GridModel& labels, const std::vector<Series>& series);
    bool dayPie(const QString& title, const std::vector<Series>& slices);
    // The one-series histogram of the column charts; value reads a cell's text.
    bool columnChart(const GridModel& grid, int column, const QString& title,
                     const std::function<QVariant(const QString&)>& value);

    GraphModel& m_chart;
    const PrintRunState& m_state;
    PrintGrids& m_grids;
};

} // namespace Imprelo
