/*
 * Lays out the five result grids that the loader fills and the charts read. The constructor sets
 * the column counts and alignments. The Set*Headers methods fill row 0's headings, the total row's
 * label and the column widths from the language texts. InitSlotRows or InitDayRows then sets the
 * row count and the column-0 labels of all five grids at once, so the same row means the same slot
 * or day in every grid.
 */
#include "agentgrids.h"

#include "platform/twips.h"
#include "support/dayindex.h"
#include "support/timetexts.h"

namespace {

constexpr int headingRowHeight = 3 * GridModel::defaultRowHeight;

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QualifTable defaultQualifTable()
{
    QualifTable table;
    for (int c = 1; c <= int(table.size()); ++c)
        table[c - 1] = {qint16(c), QString(30, QLatin1Char(' '))};
    return table;
}

int AgentGrid::valueColumns(int grid)
{
    switch (grid) {
    case Calls: return callColumns;
    case Durations: return durationColumns;
    default: return qualifColumns;
    }
}

AgentGrids::AgentGrids(UiTextSource texts)
    : m_texts(std::move(texts))
{
    for (int g = 0; g < AgentGrid::count; ++g) {
        m_grids[g] = std::make_unique<GridModel>();
        // One column more than the values, because column 0 holds the row labels. Fixed cells are
        // aligned as headings and the rest as total-row cells, so values sit right and labels
        // left.
        m_grids[g]->setCols(AgentGrid::valueColumns(g) + 1);
        for (int c = 0; c <= AgentGrid::valueColumns(g); ++c) {
            m_grids[g]->setFixedAlignment(c, cellAlignment(AgentGrid::headingRow, c));
            m_grids[g]->setColAlignment(c, cellAlignment(AgentGrid::totalRow, c));
        }
    }
}

AgentGrids::~AgentGrids() = default;

void AgentGrids::SetCallHeaders(int width)
{
    GridModel& g = grid(AgentGrid::Calls);
    // Nine equal columns, each 44 twips narrower: width 9000 gives 1000, so 956.
    const int w = int(Twips::intDiv(width, 9));
    for (int c = 0; c <= AgentGrid::callColumns; ++c)
        g.setColWidth(c, w - 44);
    // Headings E0 to E7 of section Stat_agt head columns 1 to 8.
    for (int c = 1; c <= AgentGrid::callColumns; ++c)
        g.setTextMatrix(AgentGrid::headingRow, c, m_texts(QStringLiteral("Stat_agt"), QStringLiteral("E%1").arg(c - 1)));
    g.setTextMatrix(AgentGrid::totalRow, 0, m_texts(QStringLiteral("Stat"), QStringLiteral("L23")));
    g.setRowHeight(AgentGrid::headingRow, headingRowHeight);
}

void AgentGrids::SetDurationHeaders(int width)
{
    GridModel& g = grid(AgentGrid::Durations);
    const int w = int(Twips::intDiv(width, 10));
    // Ten columns, rounded half to even: width 10000 gives w = 1000, then 955.5, which rounds to
    // 956.
    const int colWidth = int(Twips::roundHalfEven(w - 44.5));
    for (int c = 0; c <= AgentGrid::durationColumns; ++c)
        g.setColWidth(c, colWidth);
    // E8 heads the row labels; E9 to E16 and E20 the durations.
    static const char* const keys[] = {"E8", "E9", "E10", "E11", "E12", "E13", "E14", "E15", "E16", "E20"};
    for (int c = 0; c <= AgentGrid::durationColumns; ++c)
        g.setTextMatrix(AgentGrid::headingRow, c, m_texts(QStringLiteral("Stat_agt"), QLatin1String(keys[c])));
    g.setTextMatrix(AgentGrid::totalRow, 0, m_texts(QStringLiteral("Stat"), QStringLiteral("L23")));
    g.setRowHeight(AgentGrid::headingRow, headingRowHeight);
}

void AgentGrids::SetQualifHeaders(int width, const QualifTable& table)
{
    // Width 11700 gives 1000 for each code column and 1100 for the label column.
    const int w = int(Twips::roundHalfEven(width / 11.7));
    const int firstWidth = int(Twips::roundHalfEven(w * 1.1));
    const QString codeText = m_texts(QStringLiteral("Stat"), QStringLiteral("T31"));
    const QString corners[] = {QString(), m_texts(QStringLiteral("Stat"), QStringLiteral("T33")),
                               m_texts(QStringLiteral("Stat"), QStringLiteral("T34"))};
    for (int q = 0; q < 3; ++q) {
        GridModel& g = grid(AgentGrid::QualifCalls + q);
        g.setColWidth(0, firstWidth);
        for (int c = 1; c <= AgentGrid::qualifColumns; ++c)
            g.setColWidth(c, w);
        // The QualifCalls corner stays empty; the duration and mean grids get T33 and T34.
        g.setTextMatrix(AgentGrid::headingRow, 0, corners[q]);
        for (int c = 1; c <= AgentGrid::qualifColumns; ++c) {
            const qint16 code = table[c - 1].code;
            // An entry with code −1 shows its position instead, so column 3 shows "(N3)".
            // Otherwise the heading shows the code. The table's labels are not used here.
            g.setTextMatrix(AgentGrid::headingRow, c,
                            code == -1 ? codeText + QStringLiteral("  (N%1)").arg(c)
                                       : codeText + QStringLiteral("    %1").arg(code));
        }
        g.setTextMatrix(AgentGrid::totalRow, 0, m_texts(QStringLiteral("Stat"), QStringLiteral("L23")));
        g.setRowHeight(AgentGrid::headingRow, headingRowHeight);
    }
}

void AgentGrids::setRowCount(int rows)
{
    for (auto& g : m_grids)
        g->setRows(rows);
}

void AgentGrids::InitSlotRows(const StatRequest& request)
{
    const bool byHour = request.ByHour != 0;
    // An end hour before the start hour gives no slots rather than a negative count.
    const int hours = std::max(0, request.HourTo - request.HourFrom);
    const int slotCount = byHour ? hours : 2 * hours;
    // Two extra rows hold the headings and the totals. Hours 8 to 10 in half hours give 4 slots
    // and 6 rows, labelled 08:00, 08:30, 09:00 and 09:30.
    setRowCount(slotCount + 2);
    int row = AgentGrid::firstDataRow;
    for (int h = request.HourFrom; h < request.HourFrom + hours; ++h) {
        const QString whole = FormatHourLabel(twoDigits(h) + QStringLiteral(":00"));
        const QString half = byHour ? QString() : FormatHourLabel(twoDigits(h) + QStringLiteral(":30"));
        for (auto& g : m_grids) {
            g->setTextMatrix(row, 0, whole);
            if (!byHour)
                g->setTextMatrix(row + 1, 0, half);
        }
        row += byHour ? 1 : 2;
    }
}

void AgentGrids::InitDayRows(StatRequest& request, const QStringList& chosenDays, const DayTable& days)
{
    request.HourFrom = 0;
    request.HourTo = 24;
    // A chosen day missing from days still gets its row, with an empty label.
    setRowCount(int(chosenDays.size()) + 2);
    for (int j = 0; j < chosenDays.size(); ++j) {
        const DayEntry* day = days.find(chosenDays[j]);
        const QString label = day ? day->shortLabel : QString();
        for (auto& g : m_grids)
            g->setTextMatrix(AgentGrid::firstDataRow + j, 0, label);
    }
}

Qt::Alignment AgentGrids::cellAlignment(int row, int col)
{
    if (row == AgentGrid::headingRow)
        return Qt::AlignCenter;
    return (col >= 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

QStringList AgentGrids::valueCaptions() const
{
    QStringList captions;
    for (int c = 1; c <= AgentGrid::callColumns; ++c)
        captions << grid(AgentGrid::Calls).TextMatrix(AgentGrid::headingRow, c);
    return captions;
}

QStringList AgentGrids::durationCaptions() const
{
    QStringList captions;
    for (int c = 1; c <= AgentGrid::durationColumns; ++c)
        captions << grid(AgentGrid::Durations).TextMatrix(AgentGrid::headingRow, c);
    return captions;
}

QStringList InitGroupKeys()
{
    QStringList keys;
    for (int g = 1; g <= 8; ++g)
        keys << QStringLiteral("groupe%1").arg(g);
    return keys;
}
