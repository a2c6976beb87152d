#pragma once
// Day and period loading of the agents viewer: one day's statistics and
// qualification files, or each day of a period in turn, read through the
// statistics library with the window's request, into the five grids.
//
// A one-day view shows a row per time slot and, in its total row, slot 48:
// the totals of the hours shown. A period shows each day's slot 48 read over
// the whole day, and in its total row slot 49, the sums over the days. The
// hours must lie within 0 ≤ HourFrom < HourTo ≤ 24, since they index the
// slots.

#include "viewers/agents/agentgrids.h"

#include "support/loadprogress.h"

#include "platform/zun32.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class DayTable;
class StatTransfer;
class QWidget;

// Where a day's files lie and how they are brought up to date.
struct AgentDayFiles {
    QString statFolder;   // the ".sta" files
    QString qualifFolder; // the ".qlf" files
    // On a server: brings the local copy of a remote file ("acd_stat/" key
    // ".sta") up to date before it is read (GetFileIfNewer, not forced,
    // ".gz" twin first). Empty in local mode.
    std::function<void(const QString& remoteFile, const QString& localPath)> refresh;

    // The refresh of a viewer working on a server through its transfer.
    static std::function<void(const QString& remoteFile, const QString& localPath)> fromServer(StatTransfer& transfer);

    QString statPath(const QString& dayKey) const;
    QString qualifPath(const QString& dayKey) const;
};

// The library's two entry points, so that a test can watch the calls.
struct AgentStatLibrary {
    std::function<int32_t(const char*, const StatRequest*, AgentStatRecord*)> agent = stat_agent8;
    std::function<int32_t(const char*, const StatRequest*, QualifStatRecord*)> qualif = stat_qualif;
};

class AgentLoader {
public:
    AgentLoader(AgentGrids& grids, const DayTable& days, AgentDayFiles files, AgentStatLibrary library = {});

    // The first chosen day into the slot rows that InitSlotRows laid out;
    // gives the day's label, which status panel 5 shows.
    QString LoadDay(StatRequest& request, const QStringList& chosenDays);
    // Every chosen day into its row of InitDayRows, and the total row.
    void LoadPeriod(StatRequest& request, const QStringList& chosenDays, LoadProgress& progress);

    // The records as the last call left them (slot 49: a period's sums).
    const std::array<AgentStatRecord, StatSlots::count>& agentRecord() const { return m_agent; }
    const std::array<QualifStatRecord, StatSlots::count>& qualifRecord() const { return m_qualif; }

private:
    void readDay(const QString& dayKey, const StatRequest& request);

    AgentGrids& m_grids;
    const DayTable& m_days;
    AgentDayFiles m_files;
    AgentStatLibrary m_library;
    // Kept, never cleared, for the window's life: the library fills slots 0
    // to 48 and keeps a period's sums in slot 49.
    std::array<AgentStatRecord, StatSlots::count> m_agent{};
    std::array<QualifStatRecord, StatSlots::count> m_qualif{};
};

// How the cells of a row show a value or a divisor below 1.
enum class AgentRowKind {
    Slot,     // a time slot of one day: empty
    DayTotal, // the total row of one day: 0 (a duration below 1 still as text)
    Period,   // a day or the total of a period: 0, and "00" for a mean without divisor
};

// One slot of the records written into row of the grids.
void FillAgentRow(AgentGrids& grids, int row, const AgentStatRecord& slot, AgentRowKind kind);
void FillQualifRow(AgentGrids& grids, int row, const QualifStatRecord& slot, AgentRowKind kind);
