// The occupation grid Grille(0) and the chosen-day lists of the lines viewer.
//
// Row 0 holds "Voies" and the chosen lines as two digits, row 1 the column
// totals, rows 2 on one time slot of the day or one chosen day each;
// column 0 the row labels, column c the c-th chosen line's busy count.

#include "linescomputation.h"

#include "support/dayindex.h"

#include <algorithm>

// Fills the lines viewer's occupation grid m_grid from the selection m_sel. InitLineColumns must
// run first, because each fill loop walks Cols(). FillSlotRows or FillDayRows then sets the row
// count and row labels. FillDayOccupationGrid fills the slot rows from the already loaded
// OccupationSums, while FillPeriodOccupationGrid loads the sums once per chosen day and writes one
// row per day. Both fills write each column's total into row 1.
void LinesComputation::InitLineColumns()
{
    m_grid.setCols(int(m_sel.List_voie.size()) + 1);
    m_grid.setTextMatrix(0, 0, QStringLiteral("Voies"));
    for (int c = 1; c < m_grid.Cols(); ++c)
        m_grid.setTextMatrix(0, c, TwoDigits(LeadingNumber(m_sel.List_voie.at(c - 1))));
}

void LinesComputation::FillSlotRows()
{
    const int hours = m_sel.HourMax - m_sel.HourMin;
    // For example, HourMin 8 and HourMax 10 give 2 hours, so 4 half-hour slot rows and 6 rows in
    // all.
    m_grid.setRows(2 + (m_sel.halfHourSlots ? 2 * hours : hours));
    int hour = m_sel.HourMin;
    for (int r = 2; r < m_grid.Rows(); ++r, ++hour) {
        m_grid.setTextMatrix(r, 0, FormatHourLabel24(TwoDigits(hour) + QStringLiteral(":00")));
        // In half-hour mode the row index advances twice per hour, once here and once in the loop
        // header.
        if (m_sel.halfHourSlots)
            m_grid.setTextMatrix(++r, 0, FormatHourLabel24(TwoDigits(hour) + QStringLiteral(":30")));
    }
}

void LinesComputation::FillDayRows()
{
    m_grid.setRows(int(m_sel.Choix_Jour.size()) + 2);
    for (int i = 0; i < m_sel.Choix_Jour.size(); ++i)
        m_grid.setTextMatrix(i + 2, 0, FindDayShortLabel(m_days, m_sel.Choix_Jour.at(i)));
}

void LinesComputation::FillDayOccupationGrid()
{
    // Hourly rows step over two half-hour indexes and add each pair.
    const int step = m_sel.halfHourSlots ? 1 : 2;
    const OccupationSumsTable& sums = OccupationSums();
    for (int c = 1; c < m_grid.Cols(); ++c) {
        const int k = lineIndex(c - 1);
        int row = 2;
        // The index h counts half-hours from midnight: hours 8 to 10 give h 16 to 19, which makes
        // rows 16 and 18 when hourly.
        for (int h = m_sel.HourMin * 2; h <= m_sel.HourMax * 2 - 1; h += step, ++row) {
            qint64 v = 0;
            // A line with no index (k < 0) shows 0.
            if (k >= 0)
                v = m_sel.halfHourSlots ? sums[k].HalfHourSums[h] : qint64(sums[k].HalfHourSums[h]) + sums[k].HalfHourSums[h + 1];
            m_grid.setTextMatrix(row, c, QString::number(v));
        }
        qint64 total = 0;
        for (int r = 2; r < m_grid.Rows(); ++r) {
            // The running total is read back from the cell text just written.
            total += LeadingNumber(m_grid.TextMatrix(r, c));
            m_grid.setTextMatrix(1, c, QString::number(total));
        }
    }
}

void LinesComputation::FillPeriodOccupationGrid()
{
    PeriodProgress none;
    // Without a progress object, a local dummy takes the calls.
    PeriodProgress& progress = m_progress ? *m_progress : none;
    const int lines = m_grid.Cols() - 1;
    std::vector<qint64> totals(std::size_t(std::max(lines, 0)), 0);
    progress.open(int(m_sel.Choix_Jour.size()) - 1);
    for (int d = 0; d < m_sel.Choix_Jour.size(); ++d) {
        progress.setLabel(m_sel.Choix_Jour.at(d));
        // The shared sums table is cleared and reloaded for each day, so after the loop it holds
        // only the last day.
        ClearOccupationSums();
        LoadOccupationSums(d);
        for (int c = 1; c <= lines; ++c) {
            const int k = lineIndex(c - 1);
            qint64 v = 0;
            if (k >= 0) {
                for (int h = m_sel.HourMin * 2; h <= m_sel.HourMax * 2 - 1; h += 2)
                    v += qint64(OccupationSums()[k].HalfHourSums[h]) + OccupationSums()[k].HalfHourSums[h + 1];
            }
            m_grid.setTextMatrix(d + 2, c, QString::number(v));
            // These accumulated totals become row 1 after the loop.
            totals[std::size_t(c - 1)] += v;
        }
        progress.step();
    }
    progress.close();
    for (int c = 1; c <= lines; ++c)
        m_grid.setTextMatrix(1, c, QString::number(totals[std::size_t(c - 1)]));
}
