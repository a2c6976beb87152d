#include "acdsimserver.h"

#include "platform/messageloop.h"
#include "tools/acdsim/agentlinkservice.h"
#include "tools/acdsim/simwire.h"

#include <QMetaObject>
#include <QThread>

namespace AcdSim {

Server::Server() = default;

Server::~Server()
{
    stop();
}

template <typename F>
auto Server::onServerThread(F&& f) const
{
    using R = decltype(f());
    if constexpr (std::is_void_v<R>) {
        QMetaObject::invokeMethod(m_agentLink, std::forward<F>(f), Qt::BlockingQueuedConnection);
    } else {
        R result{};
        QMetaObject::invokeMethod(m_agentLink, [&] { result = f(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

bool Server::start(quint16 agentPort, const QHostAddress& address)
{
    if (m_thread)
        return false;
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("acdsim"));
    m_agentLink = new AgentLinkService(m_core);
    m_agentLink->moveToThread(m_thread.get());
    m_thread->start();
    if (!onServerThread([&] { return m_agentLink->listen(address, agentPort); })) {
        stop();
        return false;
    }
    return true;
}

void Server::stop()
{
    if (!m_thread)
        return;
    onServerThread([this] { m_agentLink->shutdown(); });
    m_thread->quit();
    m_thread->wait();
    delete m_agentLink;
    m_agentLink = nullptr;
    m_thread.reset();
}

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

void Server::updateState(const std::function<void(State&)>& change)
{
    QMutexLocker lock(&m_core.mutex);
    change(m_core.state);
}

void Server::scriptAnswer(qint32 requestCode, const AnswerScript& script)
{
    QMutexLocker lock(&m_core.mutex);
    m_core.scripts[requestCode].enqueue(script);
}

void Server::setAgentHandler(qint32 requestCode, AgentHandler handler)
{
    QMutexLocker lock(&m_core.mutex);
    m_core.agentHandlers[requestCode] = std::move(handler);
}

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

bool Server::waitForRequests(int count, int timeoutMs) const
{
    return MessageLoop::PumpUntil(
        [&] {
            QMutexLocker lock(&m_core.mutex);
            return m_core.received.size() >= count;
        },
        timeoutMs);
}

QByteArray Server::agentMessage(qint32 code, qint32 status, QByteArrayView body)
{
    return AgentLinkService::message(code, status, body);
}

} // namespace AcdSim
