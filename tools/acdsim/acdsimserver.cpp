/*
 * Runs a simulated server on one worker thread: an agent link and a session link listening on
 * ports, a runner for calls that arrive by themselves, and a timer that moves the picture each
 * second. The objects on that thread are reached through onServerThread. The test side reads and
 * changes the shared m_core (state, scripts, handlers, received requests) under m_core.mutex.
 * start builds the pieces with the agent link first, because the session link's sender and the
 * call runner use it. stop shuts them down on the thread, ends the thread, then deletes them with
 * the agent link last.
 */
#include "acdsimserver.h"

#include "platform/messageloop.h"
#include "tools/serverthread.h"
#include "tools/acdsim/agentlinkservice.h"
#include "tools/acdsim/sessionlinkservice.h"
#include "tools/acdsim/simwire.h"

#include <QThread>
#include <QTimer>

namespace AcdSim {

Server::Server() = default;

Server::~Server()
{
    stop();
}

// Passes f to ServerThread::call together with m_agentLink and returns what f returns, which the
// callers read at once.
template <typename F>
auto Server::onServerThread(F&& f) const
{
    return ServerThread::call(m_agentLink, std::forward<F>(f));
}

bool Server::start(quint16 agentPort, const QHostAddress& address, quint16 sessionPort)
{
    // A second start while running returns false and leaves the running server as it is.
    if (m_thread)
        return false;
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("acdsim"));
    m_agentLink = new AgentLinkService(m_core);
    m_agentLink->moveToThread(m_thread.get());
    m_thread->start();
    // If the agent port can't be opened, stop takes down the thread and the agent link, and start
    // returns false.
    if (!onServerThread([&] { return m_agentLink->listen(address, agentPort); })) {
        stop();
        return false;
    }
    // Session link
    m_sessionLink = new SessionLinkService(m_core, m_sessionKeys.value_or(AcdServerKeys::installed()),
                                           [this](const QString& extension, const QByteArray& bytes) {
                                               // The session link sends to an extension through the
                                               // agent link, so m_agentLink has to outlive it.
                                               return m_agentLink->sendToExtension(extension, bytes);
                                           });
    m_sessionLink->moveToThread(m_thread.get());
    if (!onServerThread([&] { return m_sessionLink->listen(address, sessionPort); })) {
        stop();
        return false;
    }
    // Calls arriving by themselves
    m_calls = new CallScenarioRunner(m_core, *m_agentLink);
    m_calls->moveToThread(m_thread.get());
    // The runner takes m_callScenario, so a scenario chosen before start applies from the
    // beginning.
    onServerThread([this] { m_calls->setScenario(m_callScenario); });
    // The picture changing by itself, every second
    m_pictureTimer = new QTimer;
    m_pictureTimer->setInterval(1000);
    QObject::connect(m_pictureTimer, &QTimer::timeout, m_pictureTimer, [this] {
        QMutexLocker lock(&m_core.mutex);
        // Each tick changes the state only in EverySecond mode, and under the mutex because the
        // test side reads the state too.
        if (m_core.pictureChanges == PictureChanges::EverySecond)
            m_core.pictureMotion.second(m_core.state);
    });
    m_pictureTimer->moveToThread(m_thread.get());
    onServerThread([this] { m_pictureTimer->start(); });
    return true;
}

void Server::stop()
{
    // Without a running thread nothing is done, so a second stop, or the destructor's call after
    // stop, has no effect.
    if (!m_thread)
        return;
    // The agent link exists whenever the thread does; the other pieces are checked because start
    // may have stopped before making them.
    onServerThread([this] { m_agentLink->shutdown(); });
    if (m_sessionLink)
        onServerThread([this] { m_sessionLink->shutdown(); });
    if (m_calls)
        onServerThread([this] { m_calls->stop(); });
    if (m_pictureTimer)
        onServerThread([this] { m_pictureTimer->stop(); });
    // The thread is ended and waited for before the objects living on it are deleted. They go in
    // reverse order of making, with the agent link last because the session link and the call
    // runner use it.
    m_thread->quit();
    m_thread->wait();
    delete m_calls;
    m_calls = nullptr;
    delete m_pictureTimer;
    m_pictureTimer = nullptr;
    delete m_sessionLink;
    m_sessionLink = nullptr;
    delete m_agentLink;
    m_agentLink = nullptr;
    m_thread.reset();
}

// Gives 0 when not started.
quint16 Server::agentPort() const
{
    return m_agentLink ? m_agentLink->port() : 0;
}

State Server::state() const
{
    QMutexLocker lock(&m_core.mutex);
    return m_core.state;
}

void Server::setState(const State& state)
{
    QMutexLocker lock(&m_core.mutex);
    m_core.state = state;
}

// change runs while the mutex is held, so the server thread never sees a half-made change.
void Server::updateState(const std::function<void(State&)>& change)
{
    QMutexLocker lock(&m_core.mutex);
    change(m_core.state);
}

// Scripts queue per request code in the order they are given.
void Server::scriptAnswer(qint32 requestCode, const AnswerScript& script)
{
    QMutexLocker lock(&m_core.mutex);
    m_core.scripts[requestCode].enqueue(script);
}

// A later handler for the same code replaces the earlier one.
void Server::setAgentHandler(qint32 requestCode, AgentHandler handler)
{
    QMutexLocker lock(&m_core.mutex);
    m_core.agentHandlers[requestCode] = std::move(handler);
}

// Returns false when not started; otherwise it returns what the agent link's send gives.
bool Server::sendAgentMessage(const QByteArray& bytes, int connection)
{
    if (!m_agentLink)
        return false;
    return onServerThread([&] { return m_agentLink->send(connection, bytes); });
}

void Server::setRefusingConnections(bool refusing)
{
    if (m_agentLink)
        onServerThread([&] { m_agentLink->setRefusing(refusing); });
}

void Server::closeAgentConnections()
{
    if (m_agentLink)
        onServerThread([this] { m_agentLink->closeConnections(); });
}

int Server::agentConnectionCount() const
{
    if (!m_agentLink)
        return 0;
    return onServerThread([this] { return m_agentLink->connectionCount(); });
}

bool Server::sendTicketBurst(qint64 count, int connection)
{
    if (!m_agentLink)
        return false;
    return onServerThread([&] { return m_agentLink->sendTicketBurst(connection, count); });
}

void Server::setTicketBurstOnRegistration(qint64 count)
{
    QMutexLocker lock(&m_core.mutex);
    m_core.burstOnRegistration = count;
}

QList<ReceivedRequest> Server::received() const
{
    QMutexLocker lock(&m_core.mutex);
    return m_core.received;
}

QList<QByteArray> Server::receivedWithCode(qint32 code) const
{
    QMutexLocker lock(&m_core.mutex);
    QList<QByteArray> out;
    for (const ReceivedRequest& r : m_core.received)
        if (Wire::int32At(r.bytes, 8) == code)
            out << r.bytes;
    return out;
}

void Server::clearReceived()
{
    QMutexLocker lock(&m_core.mutex);
    m_core.received.clear();
}

QStringList Server::violations() const
{
    QMutexLocker lock(&m_core.mutex);
    return m_core.violations;
}

// Counts every request recorded since the last clearReceived, so clear first to wait for new ones.
// Meanwhile it pumps the calling thread's message loop, and it returns PumpUntil's result for
// timeoutMs.
bool Server::waitForRequests(int count, int timeoutMs) const
{
    return MessageLoop::PumpUntil(
        [&] {
            QMutexLocker lock(&m_core.mutex);
            return m_core.received.size() >= count;
        },
        timeoutMs);
}

// Builds a message in the agent link's framing, with no running server needed.
QByteArray Server::agentMessage(qint32 code, qint32 status, QByteArrayView body)
{
    return AgentLinkService::message(code, status, body);
}

// --- Session link ---

quint16 Server::sessionPort() const
{
    return m_sessionLink ? m_sessionLink->port() : 0;
}

void Server::setSessionKeys(const AcdServerKeys& keys)
{
    // The keys are kept for a later start and, when running, also handed to the live session link.
    m_sessionKeys = keys;
    if (m_sessionLink)
        onServerThread([&] { m_sessionLink->setKeys(keys); });
}

void Server::scriptSessionAnswer(qint32 requestCode, const SessionScript& script)
{
    QMutexLocker lock(&m_core.mutex);
    m_core.sessionScripts[requestCode].enqueue(script);
}

QList<SessionRequest> Server::sessionReceived() const
{
    QMutexLocker lock(&m_core.mutex);
    return m_core.sessionReceived;
}

QList<QByteArray> Server::sessionReceivedWithCode(qint32 code) const
{
    QMutexLocker lock(&m_core.mutex);
    QList<QByteArray> out;
    for (const SessionRequest& r : m_core.sessionReceived)
        if (Wire::int32At(r.bytes, 8) == code)
            out << r.bytes;
    return out;
}

void Server::clearSessionReceived()
{
    QMutexLocker lock(&m_core.mutex);
    m_core.sessionReceived.clear();
}

bool Server::waitForSessionRequests(int count, int timeoutMs) const
{
    return MessageLoop::PumpUntil(
        [&] {
            QMutexLocker lock(&m_core.mutex);
            return m_core.sessionReceived.size() >= count;
        },
        timeoutMs);
}

void Server::closeSessionConnections()
{
    if (m_sessionLink)
        onServerThread([this] { m_sessionLink->closeConnections(); });
}

void Server::releaseSessionAnswers()
{
    if (m_sessionLink)
        onServerThread([this] { m_sessionLink->releaseHeld(); });
}

int Server::heldSessionAnswers() const
{
    if (!m_sessionLink)
        return 0;
    return onServerThread([this] { return m_sessionLink->heldCount(); });
}

int Server::sessionConnectionCount() const
{
    if (!m_sessionLink)
        return 0;
    return onServerThread([this] { return m_sessionLink->connectionCount(); });
}

// ---------------------------------------------------------------------------
// Calls arriving by themselves

void Server::setCallScenario(const CallScenario& scenario)
{
    // The scenario is kept for a later start and handed to the runner at once if it exists.
    m_callScenario = scenario;
    if (m_calls)
        onServerThread([this] { m_calls->setScenario(m_callScenario); });
}

bool Server::startScenarioCall()
{
    // Returns false when not started.
    return m_calls && onServerThread([this] { return m_calls->startCall(); });
}

int Server::scenarioCallsStarted() const
{
    return m_calls ? onServerThread([this] { return m_calls->callsStarted(); }) : 0;
}

// ---------------------------------------------------------------------------
// The picture changing by itself

void Server::setPictureChanges(PictureChanges mode, quint32 seed)
{
    QMutexLocker lock(&m_core.mutex);
    m_core.pictureChanges = mode;
    // Each call replaces the motion with a new PictureMotion made from seed.
    m_core.pictureMotion = PictureMotion(seed);
}

} // namespace AcdSim
