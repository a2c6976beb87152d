/*
 * Drives demonstration calls. A repeating timer calls startCall, which picks the first logged-on
 * agent whose desk is on and who is not already in one of this runner's calls, and sends that
 * agent's extension a ring ticket. It then chains two single-shot steps through later(): after
 * ringingMs the desk goes from ringing to busy, and after talkMs a release ticket goes out with
 * the desk back to on. Each step holds SimCore's mutex only while it reads or changes the state,
 * and sends after releasing it. m_inCall keeps each agent to one call of this runner at a time.
 */
#include "callscenario.h"

#include "tools/acdsim/agentlinkservice.h"
#include "tools/acdsim/simmessages.h"
#include "tools/acdsim/statepicture.h"

#include <QTimer>

namespace AcdSim {

namespace {

// Desk status values as the agent link carries them: on (in service), ringing and busy.
enum : qint32 { kOn = 1, kRinging = 5, kBusy = 6 };

} // namespace

CallScenario CallScenario::demo(int everyMs)
{
    CallScenario s;
    s.everyMs = everyMs;
    // Three callers used in turn: the first and third ask for group 1 with customer data, and the
    // second asks for group 2 with no data.
    s.callers = {
        {QStringLiteral("0612345678"), QStringLiteral("3900"), QStringLiteral("C0001;demo"), 1},
        {QStringLiteral("0144556677"), QStringLiteral("3901"), QString(), 2},
        {QStringLiteral("0387654321"), QStringLiteral("3900"), QStringLiteral("C0002;demo"), 1},
    };
    return s;
}

CallScenarioRunner::CallScenarioRunner(SimCore& core, AgentLinkService& agentLink, QObject* parent)
    : QObject(parent)
    , m_core(core)
    , m_agentLink(agentLink)
    , m_timer(new QTimer(this))
{
    // A false result (no free agent, or a failed send) is dropped and the next tick tries again;
    // m_next has not moved, so the same caller is offered.
    connect(m_timer, &QTimer::timeout, this, [this] { startCall(); });
}

void CallScenarioRunner::setScenario(const CallScenario& scenario)
{
    m_scenario = scenario;
    // Stopping first makes the period restart from now. A zero period or an empty caller list
    // leaves no repeating calls, but steps already scheduled through later() still run.
    m_timer->stop();
    if (scenario.everyMs > 0 && !scenario.callers.isEmpty())
        m_timer->start(scenario.everyMs);
}

void CallScenarioRunner::stop()
{
    m_timer->stop();
    // Deleting the pending single-shot timers destroys their lambdas unrun, so calls under way
    // never reach busy or release, and their desks stay where they are.
    qDeleteAll(m_steps);
    m_steps.clear();
    m_inCall.clear();
}

void CallScenarioRunner::later(int ms, std::function<void()> f)
{
    auto* t = new QTimer(this);
    t->setSingleShot(true);
    m_steps << t;
    // The timer leaves m_steps before f runs, so the talk step that f schedules is tracked on its
    // own, and stop() never deletes a timer that has already fired.
    connect(t, &QTimer::timeout, this, [this, t, f = std::move(f)] {
        m_steps.removeAll(t);
        t->deleteLater();
        f();
    });
    t->start(ms);
}

bool CallScenarioRunner::startCall()
{
    if (m_scenario.callers.isEmpty())
        return false;
    // m_next moves only after a successful send; with three callers, the fourth call made uses the
    // first caller again.
    const ScenarioCaller caller = m_scenario.callers.at(m_next % m_scenario.callers.size());
    qint32 agentId = 0;
    QString extension;
    {
        QMutexLocker lock(&m_core.mutex);
        for (const Agent& a : m_core.state.agents) {
            // A missing desk entry is read as a default-constructed desk, so that agent is taken
            // only if that default status equals kOn.
            if (a.loggedOn && !m_inCall.contains(a.id) && m_core.state.desks.value(a.id).status == kOn) {
                agentId = a.id;
                extension = a.loggedExtension;
                break;
            }
        }
    }
    if (agentId == 0)
        return false;

    RingTicket ring;
    ring.agentId = agentId;
    // Line ids number the started calls from 1. The waiting time cycles through 5, 12, 19, 26 and
    // 33, so the sixth call (m_started 5) reports 5 again.
    ring.lineId = m_started + 1;
    ring.callStatus = 1;
    ring.askedGroupId = caller.askedGroup;
    ring.groupId = caller.askedGroup;
    ring.maxRingingTime = 20;
    ring.waitingTime = 5 + 7 * (m_started % 5);
    ring.cli = caller.cli;
    ring.ddi = caller.ddi;
    ring.data = caller.data;
    // Nothing is counted or marked when the ring ticket cannot be sent, so the agent stays free.
    if (!m_agentLink.sendToExtension(extension, Messages::ringTicket(ring)))
        return false;
    ++m_next;
    ++m_started;
    m_inCall << agentId;
    step(agentId, -1, kRinging, {});

    const int ringingMs = m_scenario.ringingMs;
    const int talkMs = m_scenario.talkMs;
    // Durations are copied now, so a scenario set during the call does not change its timing. The
    // release reports them in whole seconds: 3500 ms of ringing reports 3.
    later(ringingMs, [=, this] {
        step(agentId, kRinging, kBusy, {});
        later(talkMs, [=, this] {
            ReleaseTicket release;
            release.agentId = agentId;
            release.lineId = ring.lineId;
            release.askedGroupId = caller.askedGroup;
            release.groupId = caller.askedGroup;
            release.waitingTime = ring.waitingTime;
            release.ringingTime = ringingMs / 1000;
            release.comTime = talkMs / 1000;
            release.data = caller.data;
            // The release bytes precede the profile in one send. The agent is freed even if its
            // desk left busy meanwhile.
            step(agentId, kBusy, kOn, Messages::releaseTicket(release));
            m_inCall.removeAll(agentId);
        });
    });
    return true;
}

void CallScenarioRunner::step(qint32 agentId, qint32 expected, qint32 status, const QByteArray& before)
{
    QString extension;
    QByteArray profile;
    {
        QMutexLocker lock(&m_core.mutex);
        const Agent* agent = m_core.state.agent(agentId);
        if (!agent || !agent->loggedOn)
            return;
        extension = agent->loggedExtension;
        AgentDesk& desk = m_core.state.desks[agentId];
        // The agent changed state meanwhile: the call goes on without moving it.
        if (expected < 0 || desk.status == expected) {
            desk.status = status;
            showDeskInPicture(m_core.state, agentId);
            profile = Messages::profileChanged(agentId, Messages::profileOf(m_core.state, *agent));
        }
    }
    // When the desk did not match, the profile is empty and only before is sent, so a release
    // still reaches the extension.
    m_agentLink.sendToExtension(extension, before + profile);
}

} // namespace AcdSim
