#pragma once
// The agents viewer's chart (Graph1) drawn from its grids: DrawChart picks
// one of eight builders by the chosen statistic and the view (one day, or a
// period or month); each builder puts the points, labels, legends, titles
// and colours of its grid into the chart unit and draws it. The chart type
// and the palette are the window's and are left as they are; a builder only
// reads ChartChoice to build bars (2, 3) or a pie (0, 1).

#include "viewers/agents/agentgrids.h"

#include <QString>
#include <QStringList>

class GraphModel;

// What the builders read of the window's state.
struct AgentChartState {
    int ChosenStatistic = 0; // the Option_visu button, 0 to 6
    int ChosenColumn = 1;    // column of Grille(0) (statistic 0) or Grille(1) (statistic 4)
    int ChartChoice = 2;     // 0 2D pie, 1 3D pie, 2 2D bars, 3 3D bars
    bool oneDay = true;      // one row per time slot; else one per day
    int ByHour = 1;          // the request's slot size: 0 half hours
    QString AxisTitle;       // bottom title of bar charts
    QString minutesText;     // [Commun] Minutes
    QString secondsText;     // [Commun] Secondes
    QStringList visuCaptions; // captions of Option_visu(0) to (6)
};

class AgentCharts {
public:
    AgentCharts(GraphModel& graph, const AgentGrids& grids);

    // The chart of state.ChosenStatistic, in the view's form; any other
    // statistic draws nothing.
    void DrawChart(const AgentChartState& state);

    // One column of Grille(0) or Grille(1), one set of stacked bars.
    void ChartFirstGridBySlot(const AgentChartState& state);
    void ChartFirstGrid(const AgentChartState& state);
    void ChartDurationsBySlot(const AgentChartState& state);
    void ChartDurationsByDay(const AgentChartState& state);
    // Several columns as stacked bars, or their totals as a pie.
    void ChartCallsSynthesis(const AgentChartState& state);
    void ChartMeanDurations(const AgentChartState& state);
    void ChartCumulDurations(const AgentChartState& state);
    // gridNumber 2 (calls per code) or 3 (cumulated duration per code).
    void ChartQualifications(int gridNumber, const AgentChartState& state);

    // The title label above the chart: the title of the last build.
    QString lblTitre() const { return m_title; }

private:
    struct Synthesis;
    enum class LabelForm { Slot, DayOfMonth };

    void oneColumn(int grid, LabelForm form, const AgentChartState& state);
    void synthesis(const Synthesis& member, const AgentChartState& state);
    void setPointCount(int dataRows, bool clear);
    void setPointLabels(const GridModel& grid, int dataRows, LabelForm form, const AgentChartState& state);
    void setTitle(const QString& title);

    GraphModel& m_graph;
    const AgentGrids& m_grids;
    QString m_title;
};
