#pragma once
// The groups viewer's charts: Graph1 drawn from the three grids that
// GroupStatsLoader fills, by the chart unit's property numbers in the order
// the chart routines set them, relying on the unit's cursors (automatic
// advance) where they do. Every routine leaves its title in lblTitre too.
//
// Points are the grid rows from 2 on. In the day view each point is labelled
// with the hour its slot label begins with, and with half-hour slots the
// point after it is left unlabelled; in the period view each point is
// labelled with the day of the month of its day.

#include "viewers/groups/groupswindowmodel.h"

#include <span>

class GroupCharts {
public:
    explicit GroupCharts(GroupsWindowModel& window);

    // The routines DrawChart chooses from.
    enum class Routine {
        Nothing,
        CountsBySlot,
        FirstGrid,
        DurationsBySlot,
        DurationsByDay,
        IncomingSynthesis,
        ServedByWait,
    };
    // The chart of a view (ViewIndex) in the day view or a period view.
    static Routine routineFor(int viewIndex, bool dayView);

    // The chart of the chosen view, under the wait cursor.
    void DrawChart();
    // Counts column ChartItem of Grille(0), a point per time slot (day view).
    void DrawCountsBySlot();
    // Counts column ChartItem of Grille(0), a point per day (period view);
    // each value is the cell's text as it is.
    void ChartFirstGrid();
    // Durations column ChartItem of Grille(2): in seconds for columns 1 to 6,
    // as counts for 7 to 9; a point per slot, or per day.
    void DrawDurationsBySlot();
    void DrawDurationsByDay();
    // What became of the incoming calls: served, dissuaded, abandoned, closed
    // and forwarded, stacked per point, or a pie of the totals.
    void DrawIncomingSynthesis();
    // The served calls by waiting band: direct, below S1, between S1 and S2,
    // above S2, stacked per point, or a pie of the totals.
    void DrawServedByWait();

    // The colours (palette indices) of the two syntheses' series or slices.
    static constexpr int incomingColours[5] = {9, 10, 12, 14, 11};
    static constexpr int waitBandColours[4] = {9, 10, 14, 12};

private:
    enum class Values { TextAsItIs, EmptyAsZero, Duration };
    void drawSingleSeries(GridModel& grid, Values values);
    // Number of points: n, or 2 with values and labels reset when n < 2.
    void setPointCount(int n);
    // That many series stacked in one bar a point, every point labelled.
    void setStackedBars(int series);
    // The titles of a synthesis chart.
    void startSynthesis(const QString& title);
    // A synthesis as bars: the time axis and its n points, a series in each
    // colour, the labels.
    void startSynthesisBars(int n, std::span<const int> colours);
    // Labels of the n points from column 0 of grid.
    void labelPoints(GridModel& grid, int n, bool halfHourGapsInEveryView);
    QString dayOfMonth(const QString& shortLabel) const;
    // The four waiting bands of a row of Grille(0).
    std::array<qint32, 4> waitBands(int row);

    GroupsWindowModel& m_window;
    GraphModel& m_chart;
};
