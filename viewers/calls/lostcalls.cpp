#include "lostcalls.h"

#include "support/timetexts.h"

#include "platform/gridmodel.h"

#include <QTime>

namespace {

// The rows listed, each the texts of its cells.
using Rows = QList<QStringList>;

QString queryText(bool fullMode, const QString& hourFilter)
{
    return (fullMode ? QStringLiteral("select Date,heure,Line,Application,CLI,DDI,IUU from ")
                     : QStringLiteral("select Date,Heure,Line,Application from "))
           + QStringLiteral("voie.txt") + QStringLiteral(" WHERE Time = 0 ") + hourFilter;
}

QStringList queryColumns(bool fullMode)
{
    QStringList columns{CallColumn::Date, CallColumn::Heure, CallColumn::Line, CallColumn::Application,
                        CallColumn::Time};
    if (fullMode)
        columns << CallColumn::CLI << CallColumn::DDI << CallColumn::IUU;
    return columns;
}

// Puts rows between the header row and the grid's last row, which stays.
void showRows(GridModel& grid, const Rows& rows)
{
    QStringList last;
    // With one row there is only the header, so no last row is saved and none is restored.
    const bool hasLast = grid.Rows() >= 2;
    if (hasLast)
        for (int c = 0; c < grid.Cols(); ++c)
            last.append(grid.TextMatrix(grid.Rows() - 1, c));
    grid.setRows(1);
    grid.setRows(1 + int(rows.size()) + (hasLast ? 1 : 0));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setTextMatrix(r + 1, c, rows[r][c]);
    if (hasLast)
        for (int c = 0; c < last.size(); ++c)
            grid.setTextMatrix(grid.Rows() - 1, c, last[c]);
}

} // namespace

void LostCallsList::BuildLostCallsList(int dayCount)
{
    const QString hourFilter = m_state.hours.filterText();
    const HourRange hours = m_state.hours;
    // Clamped to the chosen days: a count of 5 with 3 days chosen reads 3, and a negative count
    // reads none.
    const int days = qBound(0, dayCount, int(m_state.Choix_Jour.size()));
    Rows rows;
    bool fullMode = true;

    for (int d = 0; d < days; ++d) {
        // A day that cannot be prepared adds no rows.
        if (!m_days.prepareDay(m_state.Choix_Jour[d], CallDayTable::CopyMode::Single))
            continue;
        while (true) {
            const QStringList columns = queryColumns(fullMode);
            if (!m_days.OpenQuery(queryText(fullMode, hourFilter), columns))
                break;
            const qsizetype dayStart = rows.size();
            const TableRead result = m_days.table().read(columns, [&](const CallRow& call) {
                if (!call.time || *call.time != 0 || !call.line || *call.line < 1 || !call.heure
                    || !hours.contains(*call.heure))
                    return;
                if (*call.line >= 33 || !m_state.S_voie[std::size_t(*call.line - 1)])
                    return;
                // Numbering runs on across days; heure is seconds from midnight, so 3725 shows as
                // 01:02:05.
                QStringList cells{QString::number(rows.size() + 1), call.date,
                                  longTimeText(QTime(0, 0).addSecs(*call.heure)), QString::number(*call.line),
                                  call.application ? QString::number(*call.application) : QString()};
                if (fullMode)
                    cells << call.cli << call.ddi << call.iuu;
                else
                    cells << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ");
                rows.append(cells);
            });
            // Only an interrupted full read retries; anything else ends the day.
            if (result != TableRead::Interrupted || !fullMode)
                break;
            // The full reading broke off: the day is read again from its
            // first record without the number columns, in place of the rows
            // it had listed, and so is every later day.
            rows.resize(dayStart);
            fullMode = false;
        }
    }
    showRows(m_grid, rows);

    // Only the days actually read are named.
    m_texts.TextAP1 = m_state.Choix_Jour.mid(0, days).join(QStringLiteral(" - ")) + headerLineBreak
                      + hours.rangeText(m_state.hourFrameCaption) + headerLineBreak + m_state.lineCriteriaCaption;
}
