#pragma once
// Calls arriving by themselves, for demonstrations: every so often a caller
// rings at an agent in service; the agent's desk rings, answers, and the call
// ends a while later, each step told on the agent's link as a real server
// tells it (ring ticket with RINGING_T, ACD_BUSY_T, release ticket with
// ON_T again).

#include "tools/acdsim/simcore.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QTimer;

namespace AcdSim {

class AgentLinkService;

struct ScenarioCaller {
    QString cli;
    QString ddi;
    QString data; // customer code, ";", anything
    qint32 askedGroup = 1;
};

struct CallScenario {
    int everyMs = 0;       // a new call this often; 0: none
    int ringingMs = 3000;  // from the ring ticket to the answer
    int talkMs = 10000;    // from the answer to the release ticket
    QList<ScenarioCaller> callers; // used in turn
    // A few callers for demonstrations.
    static CallScenario demo(int everyMs);
};

// Runs a scenario on the server's thread.
class CallScenarioRunner : public QObject {
    Q_OBJECT
public:
    CallScenarioRunner(SimCore& core, AgentLinkService& agentLink, QObject* parent = nullptr);

    void setScenario(const CallScenario& scenario);
    // Stops the scenario and drops the steps of the calls under way.
    void stop();
    // One call now, to the first agent in service; false when none is free.
    bool startCall();
    int callsStarted() const { return m_started; }

private:
    // Sends messages to the agent's extension and moves its desk to status
    // when it still has the status expected (-1: any).
    void step(qint32 agentId, qint32 expected, qint32 status, const QByteArray& before);
    // Runs f once, ms from now (a timer of this runner, so stop() drops it).
    void later(int ms, std::function<void()> f);

    SimCore& m_core;
    AgentLinkService& m_agentLink;
    CallScenario m_scenario;
    QTimer* m_timer = nullptr;
    QList<QTimer*> m_steps;
    QList<qint32> m_inCall; // agents of our calls under way
    int m_next = 0;
    int m_started = 0;
};

} // namespace AcdSim
