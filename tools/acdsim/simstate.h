#pragma once
// What the simulated ACD server answers from. Tests change it between
// requests; the standalone program loads it from a JSON file.

#include "tools/acdsim/sessionstate.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace AcdSim {

struct Agent {
    qint32 id = 0;
    QString name;
    QString extension;
    // Log-on state, kept by the server's log-on and log-off handling.
    bool loggedOn = false;
    QString loggedExtension;
};

// --- Agent requests: what the agent desk, the groups and the queue hold ---

// An agent's state and groups on the server.
struct AgentDesk {
    qint32 status = 0;               // an agent state (0 off … 11, 20)
    std::array<qint32, 8> groups{};  // 1 = member of group slot i + 1
    QList<qint32> classifications;   // transaction codes given to its calls, in order
};

struct TransactionCode {
    qint32 id = 0;
    qint32 no = 0;
    QString name;
};

// A group of the agent's profile: its settings and a few live counters.
struct ProfileGroup {
    qint32 id = 0;
    QString name;
    qint32 queueLength = 0;
    qint32 status = 1;          // 0 closed, 1 open, 2 on its schedule
    qint32 answeredCalls = 0;
    qint32 waitingCalls = 0;
    qint32 waitingAgents = 0;
    qint32 queueCapacity = 0;
    // Calls waiting beyond the first and the second threshold, and calls
    // waiting for the group as a whole.
    qint32 s1WaitingCalls = 0;
    qint32 s2WaitingCalls = 0;
    qint32 groupWaitingCalls = 0;
};

// A call waiting in the queue, which an agent may pick up.
struct WaitingCall {
    qint32 callId = 0;
    qint32 askedGroup = 0;
    qint32 qualification = 0;
    qint32 waitingTime = 0;
    QString cli;
    QString ddi;
    QString customerCode;
    // Earlier calls of the same caller, and the time they waited.
    qint32 callsBefore = 0;
    qint32 totalWaitingTime = 0;
};

// A custom ticket as the server received it.
struct SentCustomTicket {
    int connection = 0;
    QString extension;
    QString text;
};

struct State {
    // The agent list answers with the first 32, in this order.
    QList<Agent> agents;

    // --- Session link: picture, parameter records, call logs, outgoing calls ---
    SessionState session;

    Agent* agent(qint32 id);
    const Agent* agent(qint32 id) const;

    // --- Agent requests ---
    QHash<qint32, AgentDesk> desks;         // by agent id; an agent without one is off, in no group
    QList<TransactionCode> transactionCodes; // the list answers with the first 10
    qint32 activityPeriod = 0;
    qint32 activityRate = 0;
    QList<ProfileGroup> groups;              // the group profile answers with the first 8
    QList<WaitingCall> queue;                // the queue profile answers with the first 32
    QList<SentCustomTicket> customTickets;

    // A few agents for demonstrations.
    static State demo();
    // {"agents": [{"id": 1, "name": "…", "extension": "…"}, …]}, and, each
    // optional: "transactionCodes": [{"id", "no", "name"}], "groups":
    // [{"id", "name"}], "queue": [{"callId", "group", "cli", "ddi", "customer"}].
    // Also optional: an agent's "status" and "groups" (the group numbers it
    // belongs to) and its "preferences" (agent parameter record:
    // "showGraphs", "showQueue", "watchedGroups" [numbers], "mayChangeGroups",
    // "alwaysOnTop", "left", "top" in twips); a group's "queueLength",
    // "status", "answered", "waiting", "waitingAgents", "capacity", "s1",
    // "s2", "groupWaiting"; a waiting call's "waitingTime", "callsBefore",
    // "totalWaitingTime". A group's place in the list is its slot in the
    // group profile. "engineVersion": the session link's engine version.
    // "picture": the session picture ("agents": name, extension, state,
    // groups as [group, rank] pairs, rate, tav; "groups": label and the
    // fifteen words by name, statepicture.h); without it the picture is
    // built from the agents and groups.
    // "callLogs": the session link's call logs (readCallLogs, calllogfiles.h).
    static std::optional<State> fromJson(const QByteArray& json, QString* error = nullptr);
};

} // namespace AcdSim
