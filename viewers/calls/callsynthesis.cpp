/*
 * Fills the synthesis grid from the call table of the prepared day or days. readDayFigures makes
 * one pass over a day's copy and gathers, for each selected line or application, the durations its
 * query would select; it sorts them and derives the count, threshold counts, total, shortest and
 * longest. appendEntryRow writes one grid row per entry and adds it into Totals, and writeTotalRow
 * fills row 1 last. BuildDaySynthesis uses only the first chosen day; BuildPeriodSynthesis reads
 * each chosen day at most once and adds its figures entry by entry.
 */
#include "callsynthesis.h"

#include "support/loadprogress.h"

#include "support/dayindex.h"
#include "support/procedur.h"

#include "platform/gridmodel.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

// One line's or application's calls on one day.
struct DayFigures {
    qint64 calls = 0;
    qint64 shortCalls = 0;
    qint64 longCalls = 0;
    qint64 seconds = 0;
    qint32 shortest = 0;
    qint32 longest = 0;
};

// The number an entry of the selection selects: the line number, or the
// application number of its first three characters; none when that is no
// number (its query cannot run).
std::optional<int> entryValue(const QString& entry, bool perLine)
{
    bool ok = false;
    // Per application only the first three characters are parsed: "017 Bar" gives 17, while "ab1"
    // gives no value.
    const int value = (perLine ? entry : entry.left(3)).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString rowName(const QString& entry, bool perLine)
{
    return perLine ? entry : entry.left(3);
}

QString queryText(const QString& entry, bool perLine, const QString& hourFilter)
{
    // This text is only handed to setLastQueryText; the figures come from readDayFigures, not from
    // running this query.
    return QStringLiteral("select Time from voie.txt WHERE ")
           + (perLine ? QStringLiteral("Line = ") + entry : QStringLiteral("Application = ") + entry.left(3))
           + hourFilter + QStringLiteral(" ");
}

// The prepared day's figures of every entry, read in one pass over the work
// copy: the durations of the records each entry's query selects, sorted, and
// what the synthesis takes from them. A record whose duration or time of day
// cannot be read is left out (the hour filter cannot place it); one whose
// line is missing, 0 or below is left out of the lines only, since it is
// still a call of its application.
QList<DayFigures> readDayFigures(CallDayTable& days, const CallsViewState& state)
{
    const QStringList& entries = state.selection();
    const bool perLine = state.perLine();
    std::vector<std::vector<qint32>> durations(std::size_t(entries.size()));
    // An entry listed twice gets both positions, so each copy receives the same durations. An
    // entry that is no number gets no position and ends with zero calls.
    QHash<int, QList<int>> entriesOf; // selected number → positions in the selection
    for (int i = 0; i < entries.size(); ++i)
        if (const std::optional<int> value = entryValue(entries[i], perLine))
            entriesOf[*value].append(i);

    const QStringList columns{CallColumn::Time, CallColumn::Heure,
                              perLine ? CallColumn::Line : CallColumn::Application};
    // When no entry is a number, or the table lacks one of the three columns, nothing is read and
    // every entry's figures stay zero.
    if (!entriesOf.isEmpty() && days.table().canRead(columns)) {
        const HourRange hours = state.hours;
        days.table().read(columns, [&](const CallRow& row) {
            if (!row.time || !row.heure || !hours.contains(*row.heure))
                return;
            const std::optional<int> key = perLine ? row.line : row.application;
            // Lines below 1 are dropped only per line; per application, any application number, 0
            // included, is matched.
            if (!key || (perLine && *key < 1))
                return;
            const auto it = entriesOf.constFind(*key);
            if (it == entriesOf.cend())
                return;
            for (int i : *it)
                durations[std::size_t(i)].push_back(*row.time);
        });
    }

    // Indexed like the selection, one slot per entry; an entry without durations keeps all-zero
    // figures.
    QList<DayFigures> figures(entries.size());
    for (std::size_t i = 0; i < durations.size(); ++i) {
        std::vector<qint32>& list = durations[i];
        if (list.empty())
            continue;
        // Ascending order is what CountByThresholds and the front/back reads of shortest and
        // longest rely on.
        std::sort(list.begin(), list.end());
        DayFigures& f = figures[qsizetype(i)];
        f.calls = qint64(list.size());
        for (qint32 d : list)
            f.seconds += d;
        // Example: durations {5, 20, 60, 300} with T1 = 30 and T2 = 60 give 2 short calls (5, 20)
        // and 2 long calls (60, 300).
        CountByThresholds(list, state.T1, state.T2, f.shortCalls, f.longCalls);
        f.shortest = list.front();
        f.longest = list.back();
    }
    return figures;
}

void appendRow(GridModel& grid, const QStringList& cells)
{
    // The new row goes after the last one; columns past cells.size() are not written.
    const int row = grid.Rows();
    grid.setRows(row + 1);
    for (int c = 0; c < cells.size(); ++c)
        grid.setTextMatrix(row, c, cells[c]);
}

QString number(qint64 n)
{
    return QString::number(n);
}

QString cornerText(const LanguageFile& language, bool perLine)
{
    if (perLine)
        return GetUiText(language, QStringLiteral("FAppel"), QStringLiteral("L16"));
    return GetUiText(language, QStringLiteral("FAppel"), QStringLiteral("L15"));
}

QString thresholdsText(const CallsViewState& state, const QString& separator)
{
    // T1 is shown even when it is 0, but T2's value is left empty when it is 0, giving "T1 = … &
    // T2 = ".
    return QStringLiteral("T1 = ") + SecondsToText(state.T1) + separator + QStringLiteral("T2 = ")
           + (state.T2 != 0 ? SecondsToText(state.T2) : QString());
}

// The grand totals of the rows with calls.
struct Totals {
    qint64 calls = 0;
    qint64 shortCalls = 0;
    qint64 longCalls = 0;
    qint64 seconds = 0;
};

void writeTotalRow(GridModel& grid, const Totals& t)
{
    // Totals count only entries that had calls. The mean uses whole division: 125 s over 2 calls
    // shows 62 s.
    if (t.calls > 0) {
        grid.setTextMatrix(1, 1, number(t.calls));
        grid.setTextMatrix(1, 2, number(t.shortCalls));
        grid.setTextMatrix(1, 3, number(t.longCalls));
        grid.setTextMatrix(1, 4, SecondsToText(t.seconds));
        grid.setTextMatrix(1, 5, SecondsToText(t.seconds / t.calls));
    } else {
        for (int c = 1; c <= 3; ++c)
            grid.setTextMatrix(1, c, QStringLiteral("0"));
        grid.setTextMatrix(1, 4, QString());
        grid.setTextMatrix(1, 5, QString());
    }
}

void removeDataRows(GridModel& grid)
{
    // Rows 0 (headings) and 1 (totals) stay; data rows start again from row 2.
    if (grid.Rows() > 2)
        grid.setRows(2);
}

// One entry's row: its figures, or "0" counts and empty durations.
void appendEntryRow(GridModel& grid, const QString& name, const DayFigures& f, Totals& totals)
{
    // A row with no calls writes only the name and three "0" cells; columns 4 to 7 of that row are
    // not written.
    if (f.calls == 0) {
        appendRow(grid, {name, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
        return;
    }
    // Column 6 takes the longest duration and column 7 the shortest.
    appendRow(grid, {name, number(f.calls), number(f.shortCalls), number(f.longCalls), SecondsToText(f.seconds),
                     SecondsToText(f.seconds / f.calls), SecondsToText(f.longest), SecondsToText(f.shortest)});
    totals.calls += f.calls;
    totals.shortCalls += f.shortCalls;
    totals.longCalls += f.longCalls;
    totals.seconds += f.seconds;
}

// Used when m_progress is null, so the period loop can call the progress methods without checks.
class NoProgress : public LoadProgress {
public:
    void open(int) override {}
    void setLabel(const QString&) override {}
    void step() override {}
    void close() override {}
};

} // namespace

// Each count stops at the first duration past its threshold, which is only right for ascending
// input. A threshold of 0 or below leaves its count at 0.
void CountByThresholds(std::span<const qint32> durations, int T1, int T2, qint64& shortCount, qint64& longCount)
{
    shortCount = 0;
    longCount = 0;
    if (T1 > 0)
        for (auto it = durations.begin(); it != durations.end() && *it <= T1; ++it)
            ++shortCount;
    if (T2 > 0)
        for (auto it = durations.rbegin(); it != durations.rend() && *it >= T2; ++it)
            ++longCount;
}

void CallSynthesis::BuildDaySynthesis()
{
    removeDataRows(m_grille);
    const QString hourFilter = m_state.hours.filterText();
    // With no chosen day, or a day that cannot be prepared, only the data rows are cleared: the
    // corner, the total row and Text1 are left as they were.
    if (m_state.Choix_Jour.isEmpty() || !m_days.prepareDay(m_state.Choix_Jour.first(), CallDayTable::CopyMode::Single))
        return;
    const bool perLine = m_state.perLine();
    m_grille.setTextMatrix(0, 0, cornerText(m_language, perLine));

    const QStringList& entries = m_state.selection();
    const QList<DayFigures> figures = readDayFigures(m_days, m_state);
    Totals totals;
    for (int i = 0; i < entries.size(); ++i) {
        // Set once per entry, so the query text left behind is that of the last entry.
        m_days.setLastQueryText(queryText(entries[i], perLine, hourFilter));
        appendEntryRow(m_grille, rowName(entries[i], perLine), figures[i], totals);
    }

    // Text1 holds four parts joined by headerLineBreak: the day, the hour range, the criteria
    // caption and the thresholds.
    m_texts.Text1 = m_state.Choix_Jour.first() + headerLineBreak + m_state.hours.rangeText(m_state.hourFrameCaption)
                    + headerLineBreak + m_state.criteriaCaption() + headerLineBreak
                    + thresholdsText(m_state, QStringLiteral("  &  "));
    writeTotalRow(m_grille, totals);
}

void CallSynthesis::BuildPeriodSynthesis()
{
    NoProgress noProgress;
    LoadProgress& progress = m_progress ? *m_progress : noProgress;
    removeDataRows(m_grille);
    const QString hourFilter = m_state.hours.filterText();
    const bool perLine = m_state.perLine();
    m_grille.setTextMatrix(0, 0, cornerText(m_language, perLine));

    // Each chosen day is prepared and read the first time a line or
    // application needs it; a day that cannot be had is not tried again.
    struct DayRead {
        bool hasKey = false;
        QList<DayFigures> figures;
    };
    const QStringList& days = m_state.Choix_Jour;
    // One slot per chosen day, empty until the first entry needs that day. The vector is never
    // resized, so the reference dayRead returns stays valid.
    std::vector<std::optional<DayRead>> read(std::size_t(days.size()));
    auto dayRead = [&](int d) -> const DayRead& {
        std::optional<DayRead>& r = read[std::size_t(d)];
        if (!r) {
            r = DayRead();
            r->hasKey = m_days.prepareDay(days[d], CallDayTable::CopyMode::Retried);
            if (r->hasKey)
                r->figures = readDayFigures(m_days, m_state);
        }
        return *r;
    };

    const QStringList& entries = m_state.selection();
    const int N = int(entries.size());
    Totals totals;
    for (int p = 0; p < N; ++p) {
        DayFigures row;
        // shortest starts at the qint32 maximum so the first day with calls sets it. If no day has
        // calls, row.calls stays 0 and appendEntryRow shows zeros, never this maximum.
        row.shortest = std::numeric_limits<qint32>::max();
        // Opened once per entry, with its maximum at the number of days minus 1 (0 when there are
        // none), and stepped once per day.
        progress.open(qMax(0, int(days.size()) - 1));
        for (int d = 0; d < days.size(); ++d) {
            progress.setLabel(QStringLiteral("%1/%2 : %3").arg(p + 1).arg(N).arg(days[d]));
            // The first entry triggers the reading of every day; later entries reuse the figures
            // already stored.
            const DayRead& day = dayRead(d);
            if (day.hasKey) {
                m_days.setLastQueryText(queryText(entries[p], perLine, hourFilter));
                const DayFigures& f = day.figures[p];
                if (f.calls > 0) {
                    // Counts and seconds add up, while shortest and longest take the minimum and
                    // maximum. For example, 2 calls and 100 s on one day plus 1 call and 50 s on
                    // another give 3 calls, 150 s and a mean of 50 s.
                    row.calls += f.calls;
                    row.shortCalls += f.shortCalls;
                    row.longCalls += f.longCalls;
                    row.seconds += f.seconds;
                    row.shortest = qMin(row.shortest, f.shortest);
                    row.longest = qMax(row.longest, f.longest);
                }
            }
            progress.step();
        }
        progress.close();
        appendEntryRow(m_grille, rowName(entries[p], perLine), row, totals);
    }

    // Text1 holds the hour range, the criteria and the thresholds, then each day followed by " -
    // ", so it ends in " - ".
    QString text = m_state.hours.rangeText(m_state.hourFrameCaption) + headerLineBreak + m_state.criteriaCaption()
                   + headerLineBreak + thresholdsText(m_state, QStringLiteral(" &  ")) + headerLineBreak;
    for (const QString& day : days)
        text += day + QStringLiteral(" - ");
    m_texts.Text1 = text;
    writeTotalRow(m_grille, totals);
}
