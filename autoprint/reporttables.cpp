/*
 * Builds the report tables from statistics files. The read routines load per-slot records into
 * three record vectors, and the fill routines turn each record into a row of optional cell texts.
 * fillRows maps grid rows to slots and writes row 1 from the totals record. A cell absent from the
 * array keeps its text, while an empty string clears it. FillAgentDurations, FillLineDurations and
 * FillLinePercentages only read the stored records, so FillAgentCounts or FillLineCounts must read
 * the file before them.
 */
#include "reporttables.h"

#include "autoprint/macroprint.h"

#include "support/durationtext.h"
#include "support/procedur.h"
#include "support/timetexts.h"

#include "platform/ansicodepage.h"
#include "platform/twips.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace Imprelo {

namespace {

// Every report grid is as wide as the chart picture of the print window.
constexpr double GridWidth = PictureWidthTwips;

// A cell's text, or nothing when the cell is left as it is.
using Cell = std::optional<QString>;

QString countText(qint64 count)
{
    return QString::number(count);
}

// Sums of several fields are taken in 64 bits; a duration beyond 32 bits
// shows the largest the text can.
QString durationText(qint64 seconds)
{
    // A sum of 3 000 000 000 seconds is shown as the largest 32-bit count of seconds.
    return SecondsToHms(qint32(std::clamp<qint64>(seconds, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max())));
}

QString percentText(qint64 value, qint64 base)
{
    // Integer division truncates: 2 of 3 gives "66%". Callers keep base above 0.
    return QString::number(value * 100 / base) + QLatin1Char('%');
}

template<std::size_t N>
void writeCells(GridModel& grid, int row, const std::array<Cell, N>& cells)
{
    for (std::size_t i = 0; i < N; ++i) {
        // Cell i goes to column i+1; column 0 holds the time labels.
        if (cells[i])
            grid.setTextMatrix(row, int(i) + 1, *cells[i]);
    }
}

// Counts: a slot shows those above 0, the total row every one.
template<std::size_t N>
std::array<Cell, N> countCells(const std::array<qint32, N>& counts, bool total)
{
    std::array<Cell, N> cells;
    for (std::size_t i = 0; i < N; ++i) {
        // In a slot a zero count leaves its cell as it was, while the total row writes "0".
        if (total || counts[i] > 0)
            cells[i] = countText(counts[i]);
    }
    return cells;
}

std::array<qint32, 8> agentCounts(const AgentStatRecord& s)
{
    return {s.AcdCalls,     s.OtherCalls,  s.OutCalls,       s.NoAnswerCount,
            s.AbsenceCount, s.WrapUpCount, s.InServiceCount, s.WithdrawnCount};
}

std::array<qint32, 9> lineCounts(const LineStatRecord& s)
{
    return {s.Incoming,  s.Served,    s.Waited,      s.WaitedOverS1, s.WaitedOverS2,
            s.Dissuaded, s.Abandoned, s.ClosedCalls, s.Overflowed};
}

std::array<Cell, 8> agentDurationCells(const AgentStatRecord& s, bool total)
{
    // Other incoming and outgoing calls are merged into one "other" time and one "other" count.
    const qint64 other = qint64(s.OtherSeconds) + s.OutSeconds;
    const qint64 otherCalls = qint64(s.OtherCalls) + s.OutCalls;
    // A mean without calls: nothing in a slot, the count 0 in the total row.
    const auto mean = [total](qint64 seconds, qint64 calls) -> Cell {
        if (calls > 0)
            return durationText(seconds / calls);
        // A mean without calls shows a plain "0" in the total row, not a duration text.
        return total ? Cell(QStringLiteral("0")) : std::nullopt;
    };
    const auto cumulated = [total](qint64 seconds) -> Cell {
        return total || seconds > 0 ? Cell(durationText(seconds)) : std::nullopt;
    };
    // Columns 1 to 3 are means per call (ACD talk, ACD ring, other). Column 4 is the total
    // occupation of ring, talk and other time, followed by cumulated talk, other, absence and
    // wrap-up.
    return {mean(s.AcdTalkSeconds, s.AcdCalls),
            mean(s.AcdRingSeconds, s.AcdCalls),
            mean(other, otherCalls),
            cumulated(qint64(s.AcdRingSeconds) + s.AcdTalkSeconds + other),
            cumulated(s.AcdTalkSeconds),
            cumulated(other),
            cumulated(s.AbsenceSeconds),
            cumulated(s.WrapUpSeconds)};
}

// The group durations test their divisors for non-zero. A slot's mean wait
// needs served calls too; the total row's does not.
std::array<Cell, 9> lineDurationCells(const LineStatRecord& s, bool total)
{
    std::array<Cell, 9> cells;
    // Columns 1, 2, 4 and 5 divide by served calls (busy time, busy less talk, ring, talk).
    // Without served calls these cells keep their text.
    if (s.Served != 0) {
        cells[0] = durationText(qint64(s.BusySeconds) / s.Served);
        cells[1] = durationText((qint64(s.BusySeconds) - s.TalkSeconds) / s.Served);
        cells[3] = durationText(qint64(s.RingSeconds) / s.Served);
        cells[4] = durationText(qint64(s.TalkSeconds) / s.Served);
    }
    // A slot with waits but no served call shows no mean wait, while the total row still does.
    if (s.Waited != 0 && (total || s.Served != 0))
        cells[2] = durationText(qint64(s.WaitSeconds) / s.Waited);
    if (s.AbandonWaitCount != 0)
        cells[5] = durationText(qint64(s.AbandonWaitSeconds) / s.AbandonWaitCount);
    // The abandon count in column 7 is always written on the total row. Voluntary exits and
    // forwards (columns 8 and 9) appear only when non-zero, even on the total row.
    if (total || s.AbandonWaitCount != 0)
        cells[6] = countText(s.AbandonWaitCount);
    if (s.VoluntaryExitCount != 0)
        cells[7] = countText(s.VoluntaryExitCount);
    if (s.ForwardCount != 0)
        cells[8] = countText(s.ForwardCount);
    return cells;
}

// Shares of the incoming calls: a slot without incoming call stays empty and
// shows only the shares above 0; the total row shows every share.
std::array<Cell, 9> percentageCells(const LineStatRecord& s, bool total)
{
    std::array<Cell, 9> cells;
    const std::array<qint32, 9> counts = lineCounts(s);
    const qint64 base = s.Incoming;
    // Column 1 shows the incoming count, and columns 2 to 9 show each other count as a share of
    // it.
    if (total) {
        cells[0] = countText(base);
        for (std::size_t i = 1; i < counts.size(); ++i)
            cells[i] = base < 1 ? QStringLiteral("0%") : percentText(counts[i], base);
    } else if (base > 0) {
        cells[0] = countText(base);
        for (std::size_t i = 1; i < counts.size(); ++i) {
            if (counts[i] > 0)
                cells[i] = percentText(counts[i], base);
        }
    }
    return cells;
}

// Grid 0 the counts, 1 the cumulated durations, 2 the mean durations. A slot
// cell without a value is set empty.
std::array<Cell, 10> qualifCells(const QualifStatRecord& s, int table, bool total)
{
    std::array<Cell, 10> cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const QualifStatPair& p = s.Pairs[i];
        switch (table) {
        case 0:
            // A slot cell with nothing to show gets an empty string, which clears earlier text,
            // unlike the other tables.
            cells[i] = total || p.QualifCount > 0 ? countText(p.QualifCount) : QString();
            break;
        case 1:
            cells[i] = total || p.QualifSeconds > 0 ? durationText(p.QualifSeconds) : QString();
            break;
        default:
            // The mean is seconds per qualified call. The total row shows "0" for a qualification
            // without calls.
            if (p.QualifCount > 0)
                cells[i] = durationText(qint64(p.QualifSeconds) / p.QualifCount);
            else
                cells[i] = total ? QStringLiteral("0") : QString();
            break;
        }
    }
    return cells;
}

QByteArray ansiPath(const QString& path)
{
    // The statistics readers take a char path, so the path is encoded in the ANSI code page.
    return AnsiCodePage::encode(path);
}

// Row 0, columns first to last, headed by the section's keys prefix & number,
// the numbers counting up from firstNumber.
void setHeadings(const LanguageFile& language, GridModel& grid, const QString& section, const QString& prefix, int firstNumber, int first, int last)
{
    // firstNumber 0 over columns 1 to 8 gives keys E0 to E7.
    for (int c = first; c <= last; ++c)
        grid.setTextMatrix(0, c, GetUiText(language, section, prefix + QString::number(firstNumber + c - first)));
}

void setColumnWidths(GridModel& grid, int last, qint64 width)
{
    for (int c = 0; c <= last; ++c)
        grid.setColWidth(c, int(width));
}

// Room for the three lines into which the page layer can break a heading.
void tripleHeadingRow(GridModel& grid)
{
    // Multiplies the current height, so each call triples it again.
    grid.setRowHeight(0, 3 * grid.RowHeight(0));
}

} // namespace

ReportTables::ReportTables(const PrintRunState& state)
    : m_state(state)
    , m_agent(StatSlots::count)
    , m_line(StatSlots::count)
    , m_qualif(StatSlots::count)
{
}

template<typename CellsOf>
void ReportTables::fillRows(GridModel& grid, CellsOf cellsOf) const
{
    // In half-hour mode each hour holds two slots, so a start at hour 8 makes row 2 read slot 16.
    const int first = m_state.request.ByHour != 0 ? m_state.hourFrom : 2 * m_state.hourFrom;
    for (int i = 0; i <= grid.Rows() - 3; ++i) {
        const int slot = first + i;
        // Rows whose slot falls outside the record vectors are left as they are.
        if (slot >= 0 && slot < StatSlots::count)
            writeCells(grid, i + 2, cellsOf(slot, false));
    }
    // The totals record always fills row 1.
    writeCells(grid, 1, cellsOf(StatSlots::totals, true));
}

void ReportTables::setTotalLabel(GridModel& grid) const
{
    grid.setTextMatrix(1, 0, GetUiText(m_state.language, QStringLiteral("Stat"), QStringLiteral("L23")));
}

void ReportTables::FillTimeColumn(GridModel& grid)
{
    const bool byHour = m_state.request.ByHour != 0;
    const int hours = m_state.hourTo - m_state.hourFrom;
    // One row per slot plus heading and totals, never fewer than two. 8 to 10 by half hour gives 4
    // slots and 6 rows. An end at or before the start gives only the two fixed rows.
    grid.setRows(std::max(2, (byHour ? hours : 2 * hours) + 2));
    const auto label = [](int hour, const char* minutes) {
        return FormatHourLabel(QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')) + QLatin1String(minutes));
    };
    int hour = m_state.hourFrom;
    // In half-hour mode two rows are written per hour; the slot count is then even, so the loop
    // stops exactly at the last row.
    for (int row = 2; row < grid.Rows(); ++hour) {
        grid.setTextMatrix(row++, 0, label(hour, ":00"));
        if (!byHour)
            grid.setTextMatrix(row++, 0, label(hour, ":30"));
    }
}

void ReportTables::SetAgentCountHeaders(GridModel& grid)
{
    setHeadings(m_state.language, grid, QStringLiteral("Stat_agt"), QStringLiteral("E"), 0, 1, 8);
    setTotalLabel(grid);
    tripleHeadingRow(grid);
    // Nine equal columns share the grid width, the time column included.
    setColumnWidths(grid, 8, Twips::intDiv(GridWidth, 9));
}

void ReportTables::SetAgentDurationHeaders(GridModel& grid)
{
    // Headings start at column 0 here, so the time column gets key E8 and columns 1 to 8 get E9 to
    // E16.
    setHeadings(m_state.language, grid, QStringLiteral("Stat_agt"), QStringLiteral("E"), 8, 0, 8);
    setTotalLabel(grid);
    setColumnWidths(grid, 8, Twips::intDiv(GridWidth, 9));
    tripleHeadingRow(grid);
}

void ReportTables::SetLineCountHeaders(GridModel& grid)
{
    // The width is computed from column 0 as it stands before the call, then given to all ten
    // columns, column 0 included.
    setColumnWidths(grid, 9, Twips::roundHalfEven((GridWidth - grid.ColWidth(0)) / 9));
    tripleHeadingRow(grid);
    setHeadings(m_state.language, grid, QStringLiteral("Stat_line"), QStringLiteral("L"), 0, 1, 9);
    setTotalLabel(grid);
}

void ReportTables::SetLineDurationHeaders(GridModel& grid)
{
    grid.setCols(10);
    setColumnWidths(grid, 9, Twips::intDiv(GridWidth, 10));
    tripleHeadingRow(grid);
    setHeadings(m_state.language, grid, QStringLiteral("Stat_line"), QStringLiteral("L"), 9, 1, 9);
    setTotalLabel(grid);
}

void ReportTables::SetQualifGridHeaders(std::array<GridModel, 3>& grids)
{
    // The built-in word in the first language; a language number that reads
    // as no number counts as that language.
    const QString word = LeadingNumber(m_state.languageNumber) == 0
                             ? QStringLiteral("Qualification")
                             : GetUiText(m_state.language, QStringLiteral("Stat"), QStringLiteral("T31"));
    for (GridModel& grid : grids) {
        for (int c = 1; c <= 10; ++c)
            grid.setTextMatrix(0, c, word + QStringLiteral("  N\u00B0 ") + QString::number(c));
        setTotalLabel(grid);
        // Eleven columns of GridWidth/11.3 each fill a little less than the full width.
        setColumnWidths(grid, 10, Twips::roundHalfEven(GridWidth / 11.3));
        tripleHeadingRow(grid);
    }
}

bool ReportTables::FillAgentCounts(GridModel& grid)
{
    // The reader fills every slot record and the totals. The records stay for the duration table
    // filled later.
    stat_agent8(ansiPath(m_state.statFilePath).constData(), &m_state.request, m_agent.data());
    // No ACD call in the totals means no report: the grid is left unfilled and false is returned.
    if (m_agent[StatSlots::totals].AcdCalls == 0)
        return false;
    fillRows(grid, [&](int slot, bool total) { return countCells(agentCounts(m_agent[slot]), total); });
    return true;
}

bool ReportTables::FillLineCounts(GridModel& grid)
{
    // The line records read here also feed the duration and percentage tables.
    stat_line8(ansiPath(m_state.statFilePath).constData(), &m_state.request, m_line.data());
    if (m_line[StatSlots::totals].Incoming == 0)
        return false;
    fillRows(grid, [&](int slot, bool total) { return countCells(lineCounts(m_line[slot]), total); });
    return true;
}

void ReportTables::FillAgentDurations(GridModel& grid)
{
    // Columns and rows are set before fillRows, so it walks the final grid size.
    grid.setCols(9);
    FillTimeColumn(grid);
    SetAgentDurationHeaders(grid);
    fillRows(grid, [&](int slot, bool total) { return agentDurationCells(m_agent[slot], total); });
}

void ReportTables::FillLineDurations(GridModel& grid)
{
    FillTimeColumn(grid);
    grid.setCols(10);
    SetLineDurationHeaders(grid);
    fillRows(grid, [&](int slot, bool total) { return lineDurationCells(m_line[slot], total); });
}

void ReportTables::FillLinePercentages(GridModel& grid)
{
    FillTimeColumn(grid);
    grid.setCols(10);
    SetLineCountHeaders(grid);
    fillRows(grid, [&](int slot, bool total) { return percentageCells(m_line[slot], total); });
}

bool ReportTables::FillQualifications(std::array<GridModel, 3>& grids)
{
    // The time column and headings are written before reading, so the grids keep them even when
    // false is returned.
    for (GridModel& grid : grids)
        FillTimeColumn(grid);
    SetQualifGridHeaders(grids);
    stat_qualif(ansiPath(m_state.qualifFilePath).constData(), &m_state.request, m_qualif.data());
    qint64 qualified = 0;
    // All qualification counts of the totals record are added up. A day without any qualified call
    // returns false with no value cell written.
    for (const QualifStatPair& pair : m_qualif[StatSlots::totals].Pairs)
        qualified += pair.QualifCount;
    if (qualified == 0)
        return false;
    for (int table = 0; table < 3; ++table) {
        fillRows(grids[table], [&](int slot, bool total) { return qualifCells(m_qualif[slot], table, total); });
    }
    return true;
}

} // namespace Imprelo
