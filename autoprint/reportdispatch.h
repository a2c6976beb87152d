#pragma once
// The report loops of the print program: the profile's report keys taken
// from the top of List_Prof, each number mapped to a table or a chart of the
// job's kind, and the page rule. Every table but a profile's very first
// report begins a new page; charts follow the previous output until one
// does not fit; the first page keeps its header whatever the first key
// prints.

#include "autoprint/macroprint.h"
#include "autoprint/reportcharts.h"
#include "autoprint/reporttables.h"
#include "autoprint/runstate.h"

#include <optional>

namespace Imprelo {

// The report number of a key: the numeric value of its text before the
// first "-" (the whole key without one), 0 when that text starts with no
// number; none when the value is no 16-bit number.
std::optional<int> ReportNumber(const QString& key);

class ReportDispatch {
public:
    ReportDispatch(PrintRunState& state, PrintGrids& grids, ReportTables& tables, MacroPrint& out,
                   PrintPages& pages, ReportCharts& charts);

    // Print every report of the profile and empty the list; false when a
    // chart picture could not be written.
    bool PrintGroupReports();
    bool PrintAgentReports();
    // The group loop or the agent loop by the settings application; nothing
    // when the list is empty.
    bool DispatchReports();

private:
    enum class Report { Table, Chart, Nothing };
    // What one number prints, after printing a table or drawing a chart.
    using Printer = Report (ReportDispatch::*)(int number, bool first, bool& written);
    bool printReports(Printer printer);
    Report groupReport(int number, bool first, bool& written);
    Report agentReport(int number, bool first, bool& written);
    void table(const GridModel& grid, const QString& title, bool first);

    PrintRunState& m_state;
    PrintGrids& m_grids;
    ReportTables& m_tables;
    MacroPrint& m_out;
    PrintPages& m_pages;
    ReportCharts& m_charts;
};

} // namespace Imprelo
