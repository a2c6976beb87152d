/*
 * Reads one day or a period of agent statistics through the library functions and writes them as
 * text into the grids. readDay can refresh each day's .sta and .qlf files from the server, then
 * lets the library fill m_agent and m_qualif for the request. LoadDay spreads the slot records
 * over the rows the grids already have, so InitSlotRows comes first. LoadPeriod writes one row per
 * chosen day after InitDayRows. Both fill the total row last.
 */
#include "agentload.h"

#include "platform/ansicodepage.h"
#include "support/dayindex.h"
#include "support/durationtext.h"
#include "support/mdlftp.h"

#include <algorithm>
#include <limits>

namespace {

QString inFolder(const QString& folder, const QString& name)
{
    // Adds "/" only when the folder does not already end in a separator. An empty folder gives the
    // name alone.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// Sums of several fields can pass 32 bits over a long period; the duration
// text then shows the largest it can.
QString durationText(qint64 seconds)
{
    return SecondsToHms(qint32(std::clamp<qint64>(seconds, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max())));
}

QString countCell(qint64 count, AgentRowKind kind)
{
    // Slot rows leave zero cells empty; day totals and period rows show "0".
    if (count < 1 && kind == AgentRowKind::Slot)
        return QString();
    return QString::number(count);
}

QString durationCell(qint64 seconds, AgentRowKind kind)
{
    if (seconds < 1 && kind == AgentRowKind::Slot)
        return QString();
    return durationText(seconds);
}

// A mean duration of Grille(1): empty, 0 or "00" without divisor.
QString meanCell(qint64 seconds, qint64 divisor, AgentRowKind kind)
{
    if (divisor < 1) {
        switch (kind) {
        case AgentRowKind::Slot: return QString();
        case AgentRowKind::DayTotal: return QStringLiteral("0");
        case AgentRowKind::Period: return QStringLiteral("00");
        }
    }
    // Integer division: 601 seconds over 4 calls gives 150.
    return durationText(seconds / divisor);
}

// A mean duration per qualification code: empty or 0 without calls.
QString qualifMeanCell(qint64 seconds, qint64 count, AgentRowKind kind)
{
    if (count < 1)
        return kind == AgentRowKind::Slot ? QString() : QStringLiteral("0");
    return durationText(seconds / count);
}

} // namespace

QString AgentDayFiles::statPath(const QString& dayKey) const
{
    return inFolder(statFolder, dayKey + QStringLiteral(".sta"));
}

QString AgentDayFiles::qualifPath(const QString& dayKey) const
{
    return inFolder(qualifFolder, dayKey + QStringLiteral(".qlf"));
}

std::function<void(const QString&, const QString&)> AgentDayFiles::fromServer(StatTransfer& transfer)
{
    return transfer.dayFileFetch();
}

void FillAgentRow(AgentGrids& grids, int row, const AgentStatRecord& s, AgentRowKind kind)
{
    GridModel& calls = grids.grid(AgentGrid::Calls);
    // The order of the Calls grid's columns 1 to 8.
    const qint64 counts[] = {s.AcdCalls,     s.OtherCalls,  s.OutCalls,       s.NoAnswerCount,
                             s.AbsenceCount, s.WrapUpCount, s.InServiceCount, s.WithdrawnCount};
    for (int c = 1; c <= AgentGrid::callColumns; ++c)
        calls.setTextMatrix(row, c, countCell(counts[c - 1], kind));

    GridModel& durations = grids.grid(AgentGrid::Durations);
    // Outgoing and other calls are summed in 64 bits and share one mean in column 3.
    const qint64 other = qint64(s.OutSeconds) + s.OtherSeconds;
    const qint64 otherCalls = qint64(s.OutCalls) + s.OtherCalls;
    // Columns 1 and 2 hold ACD talk and ring time per ACD call.
    durations.setTextMatrix(row, 1, meanCell(s.AcdTalkSeconds, s.AcdCalls, kind));
    durations.setTextMatrix(row, 2, meanCell(s.AcdRingSeconds, s.AcdCalls, kind));
    durations.setTextMatrix(row, 3, meanCell(other, otherCalls, kind));
    // Columns 4 to 9: the total of ring, talk and other time, then talk, other, absence, wrap-up
    // and in-service time.
    const qint64 cumulated[] = {qint64(s.AcdRingSeconds) + s.AcdTalkSeconds + other,
                                s.AcdTalkSeconds,
                                other,
                                s.AbsenceSeconds,
                                s.WrapUpSeconds,
                                s.InServiceSeconds};
    for (int c = 4; c <= AgentGrid::durationColumns; ++c)
        durations.setTextMatrix(row, c, durationCell(cumulated[c - 4], kind));
}

void FillQualifRow(AgentGrids& grids, int row, const QualifStatRecord& s, AgentRowKind kind)
{
    for (int c = 1; c <= AgentGrid::qualifColumns; ++c) {
        const QualifStatPair& p = s.Pairs[c - 1];
        grids.grid(AgentGrid::QualifCalls).setTextMatrix(row, c, countCell(p.QualifCount, kind));
        grids.grid(AgentGrid::QualifDurations).setTextMatrix(row, c, durationCell(p.QualifSeconds, kind));
        grids.grid(AgentGrid::QualifMeans).setTextMatrix(row, c, qualifMeanCell(p.QualifSeconds, p.QualifCount, kind));
    }
}

AgentLoader::AgentLoader(AgentGrids& grids, const DayTable& days, AgentDayFiles files, AgentStatLibrary library)
    : m_grids(grids)
    , m_days(days)
    , m_files(std::move(files))
    , m_library(std::move(library))
{
}

void AgentLoader::readDay(const QString& dayKey, const StatRequest& request)
{
    const QString statPath = m_files.statPath(dayKey);
    // When refresh is set, it gets the server path acd_stat/<day>.sta and the local path before
    // the library reads the local file. The file name is passed in the ANSI code page.
    if (m_files.refresh)
        m_files.refresh(QStringLiteral("acd_stat/") + dayKey + QStringLiteral(".sta"), statPath);
    m_library.agent(AnsiCodePage::encode(statPath).constData(), &request, m_agent.data());

    const QString qualifPath = m_files.qualifPath(dayKey);
    if (m_files.refresh)
        m_files.refresh(QStringLiteral("acd_qualif/") + dayKey + QStringLiteral(".qlf"), qualifPath);
    m_library.qualif(AnsiCodePage::encode(qualifPath).constData(), &request, m_qualif.data());
}

QString AgentLoader::LoadDay(StatRequest& request, const QStringList& chosenDays)
{
    const QString label = chosenDays.value(0);
    const DayEntry* day = m_days.find(label);
    request.Continued = 0;
    readDay(day ? day->fileKey : QString(), request);

    // The slot index of row 2 is HourFrom when hourly and twice HourFrom in half hours. From hour
    // 8 in half hours, row 2 reads slot 16 and row 3 reads slot 17.
    const int first = request.ByHour != 0 ? request.HourFrom : 2 * request.HourFrom;
    const int rows = m_grids.grid(AgentGrid::Calls).Rows();
    for (int row = AgentGrid::firstDataRow; row < rows; ++row) {
        const int slot = first + row - AgentGrid::firstDataRow;
        // A row whose slot falls outside the library's slot range keeps its previous text.
        if (slot < 0 || slot >= StatSlots::totals)
            continue;
        FillAgentRow(m_grids, row, m_agent[slot], AgentRowKind::Slot);
        FillQualifRow(m_grids, row, m_qualif[slot], AgentRowKind::Slot);
    }
    FillAgentRow(m_grids, AgentGrid::totalRow, m_agent[StatSlots::totals], AgentRowKind::DayTotal);
    FillQualifRow(m_grids, AgentGrid::totalRow, m_qualif[StatSlots::totals], AgentRowKind::DayTotal);
    return label;
}

void AgentLoader::LoadPeriod(StatRequest& request, const QStringList& chosenDays, LoadProgress& progress)
{
    const int dayCount = int(chosenDays.size());
    progress.open(std::max(0, dayCount - 1));
    for (int i = 0; i < dayCount; ++i) {
        progress.setLabel(chosenDays[i]);
        const DayEntry* day = m_days.find(chosenDays[i]);
        // Only the first day is read with Continued 0; each later day is read with 1.
        request.Continued = i == 0 ? 0 : 1;
        readDay(day ? day->fileKey : QString(), request);
        // Each day's row holds that day's totals record.
        FillAgentRow(m_grids, AgentGrid::firstDataRow + i, m_agent[StatSlots::totals], AgentRowKind::Period);
        FillQualifRow(m_grids, AgentGrid::firstDataRow + i, m_qualif[StatSlots::totals], AgentRowKind::Period);
        progress.step();
    }
    progress.close();

    // With no day read, every value cell of every grid's total row shows "0".
    if (dayCount == 0) {
        for (int g = 0; g < AgentGrid::count; ++g)
            for (int c = 1; c <= AgentGrid::valueColumns(g); ++c)
                m_grids.grid(g).setTextMatrix(AgentGrid::totalRow, c, QStringLiteral("0"));
        return;
    }
    // The total row takes the period record as it stands after the last day's read.
    FillAgentRow(m_grids, AgentGrid::totalRow, m_agent[StatSlots::period], AgentRowKind::Period);
    FillQualifRow(m_grids, AgentGrid::totalRow, m_qualif[StatSlots::period], AgentRowKind::Period);
}
