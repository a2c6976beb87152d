#pragma once
// The report tables a print job fills once today's files are known: the time
// column, the headings and column widths, and the values that the statistics
// library gives for the run's request. The job reader calls them in its
// order; a counts table whose day totals hold no call ends the run.
//
// Every table has row 0 for its headings, row 1 for the day's totals (slot 48
// of the library's records) and one row per time slot from row 2 on, the
// first being slot HourFrom with hourly slots or 2 x HourFrom with half-hour
// slots; column 0 holds the time labels. A cell that a table leaves alone
// stays empty: the grids are filled once per run.

#include "autoprint/runstate.h"

#include <array>
#include <vector>

namespace Imprelo {

class ReportTables {
public:
    // The three records are kept for the whole run: the percentages read the
    // group record that the counts filled.
    explicit ReportTables(const PrintRunState& state);

    // The row count from the run's hours and slot length, and the time label
    // of every slot row in column 0.
    void FillTimeColumn(GridModel& grid);

    // Headings, total label, column widths (from the grid width of the print
    // window, 9135 twips) and a heading row three times as high as before.
    void SetAgentCountHeaders(GridModel& grid);
    void SetAgentDurationHeaders(GridModel& grid);
    // Ten columns as wide as nine shares of what column 0 leaves.
    void SetLineCountHeaders(GridModel& grid);
    void SetLineDurationHeaders(GridModel& grid);
    void SetQualifGridHeaders(std::array<GridModel, 3>& grids);

    // False, the grid unchanged, when the day totals hold no ACD call.
    bool FillAgentCounts(GridModel& grid);
    // False, the grid unchanged, when the day totals hold no incoming call.
    bool FillLineCounts(GridModel& grid);
    // The tables below lay their grid out themselves and read the record
    // that the counts left.
    void FillAgentDurations(GridModel& grid);
    void FillLineDurations(GridModel& grid);
    void FillLinePercentages(GridModel& grid);
    // Counts, cumulated and mean durations per qualification; false when no
    // call of the day was qualified, the grids then holding their time
    // column and headings only.
    bool FillQualifications(std::array<GridModel, 3>& grids);

private:
    // Writes cellsOf(slot, false) into each slot row of grid whose slot lies
    // within the records, then cellsOf(48, true) into the total row.
    template<typename CellsOf>
    void fillRows(GridModel& grid, CellsOf cellsOf) const;
    void setTotalLabel(GridModel& grid) const;

    const PrintRunState& m_state;
    std::vector<AgentStatRecord> m_agent;
    std::vector<LineStatRecord> m_line;
    std::vector<QualifStatRecord> m_qualif;
};

} // namespace Imprelo
