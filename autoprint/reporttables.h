#pragma once
// The report tables a print job fills once today's files are known: the time
// column, the counts with their headings, the durations and, for agent jobs,
// the qualifications. The job reader calls them in its order; a counts table
// whose day totals hold no call ends the run.

#include "autoprint/runstate.h"

namespace Imprelo {

class ReportTables {
public:
    virtual ~ReportTables();

    virtual void FillTimeColumn(GridModel& grid) = 0;
    // False when the day totals hold no incoming call.
    virtual bool FillLineCounts(GridModel& grid) = 0;
    virtual void SetLineCountHeaders(GridModel& grid) = 0;
    virtual void FillLineDurations(GridModel& grid) = 0;
    // False when the day totals hold no ACD call.
    virtual bool FillAgentCounts(GridModel& grid) = 0;
    virtual void SetAgentCountHeaders(GridModel& grid) = 0;
    virtual void FillAgentDurations(GridModel& grid) = 0;
    // False when no call of the day was qualified.
    virtual bool FillQualifications(std::array<GridModel, 3>& grids) = 0;
};

// Until the report tables are laid out, only the day totals are read: the
// counts routines tell from today's statistics file whether the day holds a
// call, and the grids stay as they are.
class DayTotalsOnly : public ReportTables {
public:
    explicit DayTotalsOnly(const PrintRunState& state);

    void FillTimeColumn(GridModel&) override {}
    bool FillLineCounts(GridModel& grid) override;
    void SetLineCountHeaders(GridModel&) override {}
    void FillLineDurations(GridModel&) override {}
    bool FillAgentCounts(GridModel& grid) override;
    void SetAgentCountHeaders(GridModel&) override {}
    void FillAgentDurations(GridModel&) override {}
    bool FillQualifications(std::array<GridModel, 3>& grids) override;

private:
    const PrintRunState& m_state;
};

} // namespace Imprelo
