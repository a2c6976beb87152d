/*
 * Fills the groups viewer's three grids from the statistics library's slot table. SetCountHeaders
 * and SetDurationHeaders lay out ten columns and copy the header texts into the option captions.
 * InitSlotRows or InitDayRows then sizes the rows and writes the labels in column 0. LoadDay or
 * LoadPeriod calls readDay, which fetches the day file when remote and has stat_line8 fill
 * SlotTable, and then writes counts, percentages and durations from the table. The row setup comes
 * first, since a cell outside a grid takes nothing.
 */
#include "groupstatsloader.h"

#include "platform/ansicodepage.h"
#include "platform/twips.h"
#include "platform/windowspath.h"
#include "support/durationtext.h"
#include "support/mdlftp.h"
#include "support/procedur.h"
#include "support/timetexts.h"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace {

// Column 0 holds the row labels, columns 1 to 9 the nine values.
constexpr int columnCount = 10;
// ClosedCalls is eighth in countsOf, so it lands in column 8.
constexpr int closedCallsColumn = 8;

// Section Stat_line keys of the headers; index c - 1 belongs to column c.
const char* const countKeys[9] = {"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8"};
const char* const durationKeys[9] = {"L9", "L10", "L11", "L12", "L13", "L14", "L15", "L16", "L17"};

// The counts of columns 1 to 9.
std::array<qint32, 9> countsOf(const LineStatRecord& r)
{
    // Element c - 1 fills column c of the counts and percentages grids.
    return {r.Incoming, r.Served, r.Waited, r.WaitedOverS1, r.WaitedOverS2,
            r.Dissuaded, r.Abandoned, r.ClosedCalls, r.Overflowed};
}

QString digits(qint64 value)
{
    return QString::number(value);
}

QString aboveZero(qint64 value)
{
    // Zero and negative values show as an empty cell.
    return value > 0 ? digits(value) : QString();
}

QString percent(qint32 value, qint64 base)
{
    // Callers pass a nonzero base. Example: value 7 and base 40 give 700 / 40, truncated to 17, so
    // "17%"; the product is taken in 64 bits.
    return digits(qint64(value) * 100 / base) + QLatin1Char('%');
}

QString duration(qint64 seconds)
{
    // Clamping to the 32-bit range before the cast keeps an out-of-range mean from wrapping.
    return SecondsToHms(static_cast<qint32>(
        std::clamp<qint64>(seconds, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())));
}

// The nine cells of Grille(2) for one slot. In the period's total row the
// voluntary exits and the forwarded calls show whenever they are not 0.
std::array<QString, 9> durationCells(const LineStatRecord& r, bool periodTotals)
{
    // Mean seconds per call, truncated; a count of 0 or less gives an empty cell. Example: 125 s
    // over 2 served calls gives 62 s.
    const auto mean = [](qint64 seconds, qint32 count) { return count > 0 ? duration(seconds / count) : QString(); };
    // In a total row a negative count shows too; in the other rows only counts above 0 show.
    const auto lastCount = [periodTotals](qint32 value) {
        return (periodTotals ? value != 0 : value > 0) ? digits(value) : QString();
    };
    // The second cell is busy time minus talk time, widened to 64 bits before the subtraction.
    return {mean(r.BusySeconds, r.Served),
            mean(qint64(r.BusySeconds) - r.TalkSeconds, r.Served),
            mean(r.WaitSeconds, r.Waited),
            mean(r.RingSeconds, r.Served),
            mean(r.TalkSeconds, r.Served),
            mean(r.AbandonWaitSeconds, r.AbandonWaitCount),
            aboveZero(r.AbandonWaitCount),
            lastCount(r.VoluntaryExitCount),
            lastCount(r.ForwardCount)};
}

QString twoDigits(int value)
{
    // Zero-pads to two digits, so 9 becomes "09".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

GroupStatsLoader::GroupStatsLoader(GroupsWindowModel& window, Fetch fetch)
    : m_window(window)
    , m_fetch(std::move(fetch))
{
}

int GroupStatsLoader::columnWidth(int gridWidth)
{
    return static_cast<int>(Twips::roundHalfEven(double(Twips::intDiv(gridWidth, 10)) - 44.5));
}

bool GroupStatsLoader::deductsClosedCalls(const QString& closureOption)
{
    bool ok = false;
    // The C locale makes the decimal separator a dot whatever the user's locale.
    const double value = QLocale::c().toDouble(closureOption.trimmed(), &ok);
    return ok && value == 1;
}

void GroupStatsLoader::layOut(GridModel& grid, const char* const keys[9])
{
    grid.setCols(columnCount);
    grid.setFixedAlignment(0, Qt::AlignCenter);
    const int width = columnWidth(m_window.state.gridWidth);
    for (int c = 0; c < columnCount; ++c)
        grid.setColWidth(c, width);
    for (int c = 1; c < columnCount; ++c) {
        grid.setFixedAlignment(c, Qt::AlignCenter);
        grid.setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The header row is made three times its current height.
    grid.setRowHeight(0, 3 * grid.RowHeight(0));
    for (int c = 1; c < columnCount; ++c)
        GroupsWindowModel::setCell(grid, 0, c, GetUiText(m_window.state.language, QStringLiteral("Stat_line"), QLatin1String(keys[c - 1])));
    GroupsWindowModel::setCell(grid, 1, 0, GetUiText(m_window.state.language, QStringLiteral("Stat"), QStringLiteral("L23")));
}

void GroupStatsLoader::SetCountHeaders(GridModel& grid)
{
    layOut(grid, countKeys);
    GroupsOptionCaptions& captions = m_window.state.captions;
    // The captions are read back from the grid, so they match the headers just written.
    for (int c = 1; c < columnCount; ++c)
        captions.Option_valeur[c - 1] = grid.TextMatrix(0, c);
    captions.Option_visu[1] = grid.TextMatrix(0, 1);
    captions.Option_visu[2] = grid.TextMatrix(0, 2);
    m_window.view().captionsChanged();
}

void GroupStatsLoader::SetDurationHeaders()
{
    GridModel& grid = m_window.Grille[GroupsWindowModel::Durations];
    layOut(grid, durationKeys);
    for (int c = 1; c < columnCount; ++c)
        m_window.state.captions.Option_duree[c - 1] = grid.TextMatrix(0, c);
    m_window.view().captionsChanged();
}

void GroupStatsLoader::keepHoursInRange(StatRequest& r)
{
    // An empty, reversed or out-of-range span, such as 8 to 8 or 20 to 25, becomes 0 to 24.
    if (!(0 <= r.HourFrom && r.HourFrom < r.HourTo && r.HourTo <= 24)) {
        r.HourFrom = 0;
        r.HourTo = 24;
    }
}

int GroupStatsLoader::firstSlot(const StatRequest& r)
{
    // With half-hour slots each hour takes two slots, so hour 8 starts at slot 16; by hour it
    // starts at slot 8.
    return r.ByHour != 0 ? r.HourFrom : 2 * r.HourFrom;
}

void GroupStatsLoader::InitSlotRows(StatRequest& r)
{
    m_window.view().setBusy(true);
    keepHoursInRange(r);
    const int hours = r.HourTo - r.HourFrom;
    for (GridModel& grid : m_window.Grille) {
        grid.setCol(0);
        // Two rows precede the slots (headers and totals): 8 to 12 gives 6 rows by hour, 10 by
        // half hour.
        grid.setRows(r.ByHour != 0 ? hours + 2 : 2 * hours + 2);
        int h = r.HourFrom;
        for (int row = 2; row < grid.Rows(); ++row) {
            GroupsWindowModel::setCell(grid, row, 0, FormatHourLabel(twoDigits(h) + QStringLiteral(":00")));
            if (r.ByHour == 0)
                GroupsWindowModel::setCell(grid, ++row, 0, FormatHourLabel(twoDigits(h) + QStringLiteral(":30")));
            ++h;
        }
    }
    m_window.view().setBusy(false);
}

void GroupStatsLoader::InitDayRows(StatRequest& request, const QStringList& days)
{
    // The period view reads whole days, so the hour range is reset before a load reads it.
    request.HourTo = 24;
    request.HourFrom = 0;
    for (GridModel& grid : m_window.Grille) {
        grid.setCol(0);
        grid.setRows(static_cast<int>(days.size()) + 2);
        for (int i = 0; i < days.size(); ++i) {
            const DayEntry* day = m_window.state.days.find(days[i]);
            // A day missing from the day table gets an empty label.
            GroupsWindowModel::setCell(grid, 2 + i, 0, day ? day->shortLabel : QString());
        }
    }
}

void GroupStatsLoader::readDay(const QString& longLabel, StatRequest& request, int continued)
{
    GroupsViewerState& state = m_window.state;
    const DayEntry* day = state.days.find(longLabel);
    const QString key = day ? day->fileKey : QString();
    const QString fileName = key + QStringLiteral(".sta");
    // Kept in DayFilePath as the last day file read.
    state.DayFilePath = WindowsPath::toNative(state.dayFileFolder + QLatin1Char('\\') + fileName);
    if (state.remoteMode && m_fetch)
        m_fetch(QStringLiteral("acd_stat/") + fileName, state.DayFilePath);
    // 0 for a single or first day; LoadPeriod passes 1 for each later day.
    request.Continued = continued;
    // The library takes the path as a C string in the ANSI code page.
    const QByteArray path = AnsiCodePage::encode(state.DayFilePath);
    stat_line8(path.constData(), &request, state.SlotTable.data());
}

void GroupStatsLoader::LoadDay(StatRequest& request, const QStringList& days)
{
    GroupsViewerState& state = m_window.state;
    // Only the first chosen day is read; with none chosen, value(0) gives an empty label.
    const QString label = days.value(0);
    m_window.view().setDayStatus(label);
    keepHoursInRange(request);
    readDay(label, request, 0);

    const bool deduct = deductsClosedCalls(state.ClosureOption);
    // In 64 bits: a damaged file's counts may lie anywhere in 32 bits.
    const auto baseOf = [deduct](const LineStatRecord& r) {
        // Example with deduction: 50 incoming and 5 closed give a base of 45.
        return deduct ? qint64(r.Incoming) - r.ClosedCalls : qint64(r.Incoming);
    };
    GridModel& counts = m_window.Grille[GroupsWindowModel::Counts];
    GridModel& percentages = m_window.Grille[GroupsWindowModel::Percentages];
    GridModel& durations = m_window.Grille[GroupsWindowModel::Durations];

    // The slot rows: a value of 0 or less shows as an empty cell.
    const int first = firstSlot(request);
    // Rows stop at the grid's end or before the totals slot, whichever comes first; row 2 reads
    // slot first, so with first = 16 row 5 reads slot 19.
    for (int row = 2; row < counts.Rows() && first + row - 2 < StatSlots::totals; ++row) {
        const LineStatRecord& slot = state.SlotTable[first + row - 2];
        const std::array<qint32, 9> values = countsOf(slot);
        const qint64 base = baseOf(slot);
        const std::array<QString, 9> times = durationCells(slot, false);
        for (int c = 1; c < columnCount; ++c) {
            const qint32 value = values[c - 1];
            GroupsWindowModel::setCell(counts, row, c, aboveZero(value));
            QString share;
            if (c == 1)
                share = aboveZero(base);
            else if (value > 0 && base > 0 && !(deduct && c == closedCallsColumn))
                share = percent(value, base);
            GroupsWindowModel::setCell(percentages, row, c, share);
            GroupsWindowModel::setCell(durations, row, c, times[c - 1]);
        }
    }

    // The total row: every count written, "0%" for a base of 0 or less.
    const LineStatRecord& totals = state.SlotTable[StatSlots::totals];
    const std::array<qint32, 9> values = countsOf(totals);
    const std::array<QString, 9> times = durationCells(totals, false);
    // The base as column 1 shows it.
    const qint64 base = baseOf(totals);
    // Unlike the slot rows, the total row shows the base here even when it is 0 or negative.
    GroupsWindowModel::setCell(percentages, 1, 1, digits(base));
    for (int c = 1; c < columnCount; ++c) {
        GroupsWindowModel::setCell(counts, 1, c, digits(values[c - 1]));
        if (c > 1) {
            // Example: 12 of a base of 45 gives 1200 / 45, truncated to "26%".
            QString share = base > 0 ? percent(values[c - 1], base) : QStringLiteral("0%");
            // Cleared after the share is computed, so the closed-calls cell stays empty even when
            // the base is 0 or less.
            if (deduct && c == closedCallsColumn)
                share.clear();
            GroupsWindowModel::setCell(percentages, 1, c, share);
        }
        GroupsWindowModel::setCell(durations, 1, c, times[c - 1]);
    }
}

// Writes one period-view row from a day's or the period's totals slot; its base is Incoming with
// no closed-call deduction.
void GroupStatsLoader::writeDayTotals(int row, const LineStatRecord& slot)
{
    GridModel& counts = m_window.Grille[GroupsWindowModel::Counts];
    GridModel& percentages = m_window.Grille[GroupsWindowModel::Percentages];
    GridModel& durations = m_window.Grille[GroupsWindowModel::Durations];
    const std::array<qint32, 9> values = countsOf(slot);
    // Row 1 is the period total row, where the last two duration cells show any nonzero count.
    const std::array<QString, 9> times = durationCells(slot, row == 1);
    GroupsWindowModel::setCell(percentages, row, 1, digits(slot.Incoming));
    // The base is read back from the cell just written rather than taken from the slot.
    const qint32 base = WholeNumber(LeadingNumber(GroupsWindowModel::cell(percentages, row, 1)));
    for (int c = 1; c < columnCount; ++c) {
        GroupsWindowModel::setCell(counts, row, c, digits(values[c - 1]));
        if (c > 1)
            GroupsWindowModel::setCell(percentages, row, c, base != 0 ? percent(values[c - 1], base) : QStringLiteral("0%"));
        GroupsWindowModel::setCell(durations, row, c, times[c - 1]);
    }
}

void GroupStatsLoader::LoadPeriod(StatRequest& request, const QStringList& days)
{
    GroupsViewerState& state = m_window.state;
    GroupsWindowView& view = m_window.view();
    keepHoursInRange(request);
    const int dayCount = static_cast<int>(days.size());
    // One step fewer than the days, and never below 0 when no day is chosen.
    view.progressShow(std::max(0, dayCount - 1));
    for (int i = 0; i < dayCount; ++i) {
        const QString& label = days[i];
        view.progressLabel(label);
        // The first day starts a new read and each later day continues it.
        readDay(label, request, i == 0 ? 0 : 1);
        // After each read, that day's totals slot fills row 2 + i.
        writeDayTotals(2 + i, state.SlotTable[StatSlots::totals]);
        view.progressStep();
    }
    view.progressHide();

    // With no days, the totals row is cleared in all three grids and the period slot is not used.
    if (dayCount == 0) {
        for (GridModel& grid : m_window.Grille)
            for (int c = 1; c < columnCount; ++c)
                GroupsWindowModel::setCell(grid, 1, c, QString());
        return;
    }
    // The period slot, as the last read leaves it, fills the totals row.
    writeDayTotals(1, state.SlotTable[StatSlots::period]);
}
