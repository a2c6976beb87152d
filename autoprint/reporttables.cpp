#include "reporttables.h"

#include "platform/ansicodepage.h"

#include <vector>

namespace Imprelo {

ReportTables::~ReportTables() = default;

DayTotalsOnly::DayTotalsOnly(const PrintRunState& state)
    : m_state(state)
{
}

bool DayTotalsOnly::FillLineCounts(GridModel&)
{
    std::vector<LineStatRecord> record(StatSlots::count);
    stat_line8(AnsiCodePage::encode(m_state.statFilePath).constData(), &m_state.request, record.data());
    return record[StatSlots::totals].Incoming != 0;
}

bool DayTotalsOnly::FillAgentCounts(GridModel&)
{
    std::vector<AgentStatRecord> record(StatSlots::count);
    stat_agent8(AnsiCodePage::encode(m_state.statFilePath).constData(), &m_state.request, record.data());
    return record[StatSlots::totals].AcdCalls != 0;
}

bool DayTotalsOnly::FillQualifications(std::array<GridModel, 3>&)
{
    std::vector<QualifStatRecord> record(StatSlots::count);
    stat_qualif(AnsiCodePage::encode(m_state.qualifFilePath).constData(), &m_state.request, record.data());
    int qualified = 0;
    for (const QualifStatPair& pair : record[StatSlots::totals].Pairs)
        qualified += pair.QualifCount;
    return qualified != 0;
}

} // namespace Imprelo
