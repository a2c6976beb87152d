/*
 * Turns each profile key into a report number and prints that report. Tables go to the macro
 * printer; charts are drawn by ReportCharts and their picture is handed to the page layer. The
 * printing loop consumes profileItems from the front, so the list shrinks as reports print. A
 * chart whose picture cannot be written stops the loop with its key still at the top.
 */
#include "reportdispatch.h"

#include "support/durationtext.h"
#include "support/procedur.h"

#include "platform/graphlib.h"

namespace Imprelo {

std::optional<int> ReportNumber(const QString& key)
{
    const qsizetype dash = key.indexOf(QLatin1Char('-'));
    // Only the text before the first "-" counts, e.g. "12-anything" gives 12.
    const double value = LeadingNumber(dash < 0 ? QStringView(key) : QStringView(key).left(dash));
    // The half-unit margins let through any value that converts to a 16-bit number, such as
    // 32767.4. A value that is not a number fails too, since every comparison with it is false.
    if (!(value > -32768.5 && value < 32767.5))
        return std::nullopt;
    return int(WholeNumber(value));
}

ReportDispatch::ReportDispatch(PrintRunState& state, PrintGrids& grids, ReportTables& tables, MacroPrint& out,
                               PrintPages& pages, ReportCharts& charts)
    : m_state(state)
    , m_grids(grids)
    , m_tables(tables)
    , m_out(out)
    , m_pages(pages)
    , m_charts(charts)
{
}

bool ReportDispatch::DispatchReports()
{
    if (m_state.profileItems.isEmpty())
        return true;
    // An application that is neither group nor agent prints nothing and leaves the list as it is.
    if (m_state.settingsApplication == GroupApplication)
        return PrintGroupReports();
    if (m_state.settingsApplication == AgentApplication)
        return PrintAgentReports();
    return true;
}

bool ReportDispatch::PrintGroupReports()
{
    return printReports(&ReportDispatch::groupReport);
}

bool ReportDispatch::PrintAgentReports()
{
    return printReports(&ReportDispatch::agentReport);
}

bool ReportDispatch::printReports(Printer printer)
{
    m_pages.PrintPageHeader();
    bool first = true;
    // Each key is removed only after it is handled. A key that gives no number is skipped without
    // output.
    while (!m_state.profileItems.isEmpty()) {
        const std::optional<int> number = ReportNumber(m_state.profileItems.constFirst());
        bool written = true;
        if (number && (this->*printer)(*number, first, written) == Report::Chart) {
            // Returning here leaves the failed key in the list and prints no picture for it.
            if (!written)
                return false;
            m_pages.PrintChartPicture(m_charts.chart().picture());
        }
        m_state.profileItems.removeFirst();
        // first is cleared after the opening key whatever that key printed, so any later table
        // takes a new page.
        first = false;
    }
    return true;
}

void ReportDispatch::table(const GridModel& grid, const QString& title, bool first)
{
    if (!first)
        m_pages.NewReportPage();
    m_out.PrintGridTable(grid, title);
}

ReportDispatch::Report ReportDispatch::groupReport(int number, bool first, bool& written)
{
    switch (number) {
    case 0: table(m_grids.Grid_Abs, QString(), first); return Report::Table;
    case 1:
        if (!first)
            m_pages.NewReportPage();
        // The percentages are computed into Grid1 at print time, from the line records already
        // read.
        m_tables.FillLinePercentages(m_grids.Grid1);
        m_out.PrintGridTable(m_grids.Grid1, QString());
        return Report::Table;
    case 2: table(m_grids.Grid_Dur, QString(), first); return Report::Table;
    default: break;
    }
    // 3 to 11 chart count columns 1 to 9, and each pair of numbers gives the histogram at the even
    // offset, then the pie. 16 to 21 chart duration columns 1 to 6 in seconds. 22 to 24 take
    // duration-table columns 7 to 9, which hold counts, through the count chart.
    if (number >= 3 && number <= 11)
        written = m_charts.ChartColumn(m_grids.Grid_Abs, number - 2);
    else if (number == 12 || number == 13)
        written = m_charts.ChartIncomingSynthesis(number - 12);
    else if (number == 14 || number == 15)
        written = m_charts.ChartServedByWait(number - 14);
    else if (number >= 16 && number <= 21)
        written = m_charts.ChartDurationColumn(m_grids.Grid_Dur, number - 15);
    else if (number >= 22 && number <= 24)
        written = m_charts.ChartColumn(m_grids.Grid_Dur, number - 15);
    else
        return Report::Nothing;
    return Report::Chart;
}

ReportDispatch::Report ReportDispatch::agentReport(int number, bool first, bool& written)
{
    const QString qualifTitles[] = {QStringLiteral("L30"), QStringLiteral("L31"), QStringLiteral("L32")};
    switch (number) {
    case 0: table(m_grids.Grid_Abs, QString(), first); return Report::Table;
    case 1: table(m_grids.Grid_Dur, QString(), first); return Report::Table;
    case 24:
    case 25:
    case 26:
        // 24 to 26 print the three qualification tables, each with its own title.
        table(m_grids.Grid_qual[std::size_t(number - 24)],
              GetUiText(m_state.language, QStringLiteral("Stat-A"), qualifTitles[number - 24]), first);
        return Report::Table;
    default: break;
    }
    // 2 to 9 chart count columns 1 to 8. 16 to 18 chart the mean durations in seconds and 19 to 23
    // the cumulated ones in minutes. 27 to 30 give the count histogram, count pie,
    // cumulated-duration histogram and cumulated-duration pie, so the mean qualification table has
    // no chart.
    if (number >= 2 && number <= 9)
        written = m_charts.ChartColumn(m_grids.Grid_Abs, number - 1);
    else if (number == 10 || number == 11)
        written = m_charts.ChartCallSynthesis(number - 10);
    else if (number == 12 || number == 13)
        written = m_charts.ChartCumulSynthesis(number - 12);
    else if (number == 14 || number == 15)
        written = m_charts.ChartMeanSynthesis(number - 14);
    else if (number >= 16 && number <= 18)
        written = m_charts.ChartDurationColumn(m_grids.Grid_Dur, number - 15);
    else if (number >= 19 && number <= 23)
        written = m_charts.ChartCumulColumn(m_grids.Grid_Dur, number - 15);
    else if (number >= 27 && number <= 30)
        written = m_charts.ChartQualifSynthesis((number - 27) / 2, (number - 27) % 2);
    else
        return Report::Nothing;
    return Report::Chart;
}

} // namespace Imprelo
