#pragma once
// One day as the statistics server counted it, the input of the writers of
// day statistics (".sta") and qualification (".qlf") files: per half hour
// (0 is 00:00 to 00:30), each agent's own fields, each agent's ACD fields per
// group, each group's fields and each agent's qualification pairs per group.
// Agents (1 to 32), groups (1 to 8) and qualification entries (1 to 10)
// count from 1. Everything starts at zero.

#include <QString>

#include <array>
#include <vector>

// What an agent did whatever the group.
struct AgentOwnFields {
    qint32 OtherCalls = 0;
    qint32 AbsenceCount = 0;
    qint32 WrapUpCount = 0;
    qint32 InServiceCount = 0;
    qint32 WithdrawnCount = 0;
    qint32 OtherSeconds = 0;
    qint32 AbsenceSeconds = 0;
    qint32 WrapUpSeconds = 0;
    qint32 OutCalls = 0;
    qint32 OutSeconds = 0;
    qint32 InServiceSeconds = 0;

    bool operator==(const AgentOwnFields&) const = default;
};

// The ACD calls an agent took for one group.
struct AgentAcdFields {
    qint32 AcdCalls = 0;
    qint32 NoAnswerCount = 0;
    qint32 AcdTalkSeconds = 0;
    qint32 AcdRingSeconds = 0;

    bool operator==(const AgentAcdFields&) const = default;
};

// A group's calls.
struct GroupFields {
    qint32 Incoming = 0;
    qint32 Served = 0;
    qint32 Waited = 0;
    qint32 WaitedOverS1 = 0;
    qint32 WaitedOverS2 = 0;
    qint32 Dissuaded = 0;
    qint32 Abandoned = 0;
    qint32 ClosedCalls = 0;
    qint32 Overflowed = 0;
    qint32 BusySeconds = 0;
    qint32 WaitSeconds = 0;
    qint32 RingSeconds = 0;
    qint32 TalkSeconds = 0;
    qint32 AbandonWaitSeconds = 0;
    qint32 AbandonWaitCount = 0;
    qint32 ForwardCount = 0;
    qint32 VoluntaryExitCount = 0;

    bool operator==(const GroupFields&) const = default;
};

// The calls of one qualification code.
struct QualifPair {
    qint32 QualifCount = 0;
    qint32 QualifSeconds = 0;

    bool operator==(const QualifPair&) const = default;
};

class DayScenario {
public:
    static constexpr int agents = 32;
    static constexpr int groups = 8;
    static constexpr int halfHours = 48;
    static constexpr int qualifEntries = 10;

    // The agent's name as the day file keeps it (12 bytes in the ANSI code page).
    QString& agentName(int agent) { return m_names.at(agent - 1); }
    const QString& agentName(int agent) const { return m_names.at(agent - 1); }

    AgentOwnFields& own(int halfHour, int agent) { return m_own.at(ownIndex(halfHour, agent)); }
    const AgentOwnFields& own(int halfHour, int agent) const { return m_own.at(ownIndex(halfHour, agent)); }

    AgentAcdFields& acd(int halfHour, int agent, int group) { return m_acd.at(acdIndex(halfHour, agent, group)); }
    const AgentAcdFields& acd(int halfHour, int agent, int group) const
    {
        return m_acd.at(acdIndex(halfHour, agent, group));
    }

    GroupFields& group(int halfHour, int group) { return m_groups.at(groupIndex(halfHour, group)); }
    const GroupFields& group(int halfHour, int group) const { return m_groups.at(groupIndex(halfHour, group)); }

    QualifPair& qualif(int halfHour, int agent, int group, int entry)
    {
        return m_qualif.at(acdIndex(halfHour, agent, group) * qualifEntries + entry - 1);
    }
    const QualifPair& qualif(int halfHour, int agent, int group, int entry) const
    {
        return m_qualif.at(acdIndex(halfHour, agent, group) * qualifEntries + entry - 1);
    }

    bool operator==(const DayScenario&) const = default;

private:
    static std::size_t ownIndex(int halfHour, int agent) { return std::size_t(halfHour) * agents + agent - 1; }
    static std::size_t acdIndex(int halfHour, int agent, int group)
    {
        return ownIndex(halfHour, agent) * groups + group - 1;
    }
    static std::size_t groupIndex(int halfHour, int group) { return std::size_t(halfHour) * groups + group - 1; }

    std::array<QString, agents> m_names;
    std::vector<AgentOwnFields> m_own = std::vector<AgentOwnFields>(halfHours * agents);
    std::vector<AgentAcdFields> m_acd = std::vector<AgentAcdFields>(halfHours * agents * groups);
    std::vector<GroupFields> m_groups = std::vector<GroupFields>(halfHours * groups);
    std::vector<QualifPair> m_qualif = std::vector<QualifPair>(halfHours * agents * groups * qualifEntries);
};
