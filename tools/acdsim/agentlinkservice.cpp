#include "agentlinkservice.h"

#include "tools/acdsim/simwire.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace AcdSim {

namespace {

constexpr qsizetype kHeader = 16;
constexpr qint32 kMaxLength = 64 * 1024;

// The length of every request of the agent link, by code.
const QHash<qint32, qint32>& requestLengths()
{
    static const QHash<qint32, qint32> lengths = {
        {1, 24}, {2, 16}, {3, 20}, {4, 28}, {5, 20}, {6, 24}, {7, 52}, {8, 20},
        {14, 20}, {15, 24}, {16, 1048}, {18, 20}, {19, 16}, {20, 20}, {21, 24},
    };
    return lengths;
}

enum : qint32 {
    kConnect = 1,
    kDisconnect = 2,
    kAgentNameList = 3,
    kLogon = 4,
    kLogoff = 5,
};

} // namespace

AgentLinkService::AgentLinkService(SimCore& core, QObject* parent)
    : QObject(parent)
    , m_core(core)
{
}

AgentLinkService::~AgentLinkService() = default;

QByteArray AgentLinkService::message(qint32 code, qint32 status, QByteArrayView body)
{
    QByteArray m(kHeader, '\0');
    Wire::putInt32(m, 0, static_cast<qint32>(kHeader + body.size()));
    Wire::putInt32(m, 8, code);
    Wire::putInt32(m, 12, status);
    m.append(body);
    return m;
}

bool AgentLinkService::listen(const QHostAddress& address, quint16 port)
{
    m_address = address;
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &AgentLinkService::onNewConnection);
    if (!m_server->listen(address, port))
        return false;
    m_port = m_server->serverPort();
    return true;
}

bool AgentLinkService::setRefusing(bool refusing)
{
    if (refusing) {
        m_server->close();
        return true;
    }
    return m_server->isListening() || m_server->listen(m_address, m_port);
}

AgentLinkService::Connection* AgentLinkService::find(int id)
{
    const auto it = m_connections.find(id);
    return it == m_connections.end() ? nullptr : &it->second;
}

void AgentLinkService::onNewConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        const int id = m_nextId++;
        m_connections[id].socket = socket;
        connect(socket, &QTcpSocket::readyRead, this, [this, id] { onReadyRead(id); });
        connect(socket, &QTcpSocket::disconnected, this, [this, id] { onDisconnected(id); });
    }
}

void AgentLinkService::onDisconnected(int id)
{
    Connection* c = find(id);
    if (!c)
        return;
    c->socket->deleteLater();
    m_connections.erase(id);
}

void AgentLinkService::onReadyRead(int id)
{
    Connection* c = find(id);
    if (!c)
        return;
    c->inbox.append(c->socket->readAll());
    while (c->inbox.size() >= kHeader) {
        const qint32 length = Wire::int32At(c->inbox, 0);
        if (length < kHeader || length > kMaxLength) {
            {
                QMutexLocker lock(&m_core.mutex);
                m_core.violations << QStringLiteral("connection %1: a header announces %2 bytes").arg(id).arg(length);
            }
            c->socket->abort();
            return;
        }
        if (c->inbox.size() < length)
            break;
        const QByteArray request = c->inbox.left(length);
        c->inbox.remove(0, length);
        handle(id, request);
        c = find(id);
        if (!c)
            return;
    }
}

void AgentLinkService::check(const QByteArray& request)
{
    const qint32 code = Wire::int32At(request, 8);
    const auto fault = [&](const QString& what) {
        m_core.violations << QStringLiteral("request %1: %2").arg(code).arg(what);
    };
    const auto expected = requestLengths().find(code);
    if (expected == requestLengths().end()) {
        fault(QStringLiteral("unknown code"));
        return;
    }
    if (Wire::int32At(request, 0) != *expected || request.size() != *expected)
        fault(QStringLiteral("Length %1, %2 bytes, expected %3")
                  .arg(Wire::int32At(request, 0))
                  .arg(request.size())
                  .arg(*expected));
    if (Wire::int32At(request, 4) != 0)
        fault(QStringLiteral("Reserved is not 0"));
    if (Wire::int32At(request, 12) != 0)
        fault(QStringLiteral("Status is not 0"));
    switch (code) {
    case kConnect:
    case kLogon:
        if (!Wire::zeroFilled(request, 16, 8))
            fault(QStringLiteral("extension field not zero-filled"));
        break;
    case kAgentNameList:
        if (Wire::int32At(request, 16) != 0)
            fault(QStringLiteral("body is not zero"));
        break;
    default:
        break;
    }
}

std::optional<QByteArray> AgentLinkService::answerFromState(int id, Connection& c, const QByteArray& request)
{
    const qint32 code = Wire::int32At(request, 8);
    if (const auto handler = m_core.agentHandlers.find(code); handler != m_core.agentHandlers.end()) {
        AgentRequestContext context{id, request, c.extension, m_core.state};
        return (*handler)(context);
    }
    State& state = m_core.state;
    switch (code) {
    case kConnect: {
        const QString extension = Wire::textAt(request, 16, 8);
        for (const auto& [otherId, other] : m_connections)
            if (otherId != id && !other.extension.isEmpty() && other.extension == extension)
                return message(kConnect, 12);
        c.extension = extension;
        return message(kConnect, 0);
    }
    case kDisconnect:
        c.extension.clear();
        return std::nullopt;
    case kAgentNameList: {
        QByteArray body(32 * 28, '\0');
        for (qsizetype i = 0; i < 32 && i < state.agents.size(); ++i) {
            const Agent& a = state.agents[i];
            Wire::putInt32(body, 28 * i, a.id);
            Wire::putText(body, 28 * i + 4, 16, a.name);
            Wire::putText(body, 28 * i + 20, 8, a.extension);
        }
        return message(kAgentNameList, 0, body);
    }
    case kLogon: {
        const QString extension = Wire::textAt(request, 16, 8);
        Agent* agent = state.agent(Wire::int32At(request, 24));
        if (!agent)
            return message(kLogon, 1);
        if (agent->loggedOn)
            return message(kLogon, 11);
        for (const Agent& other : state.agents)
            if (other.loggedOn && other.loggedExtension == extension)
                return message(kLogon, 12);
        agent->loggedOn = true;
        agent->loggedExtension = extension;
        return message(kLogon, 0);
    }
    case kLogoff: {
        Agent* agent = state.agent(Wire::int32At(request, 16));
        if (!agent)
            return message(kLogoff, 1);
        if (!agent->loggedOn)
            return message(kLogoff, 10);
        agent->loggedOn = false;
        agent->loggedExtension.clear();
        return message(kLogoff, 0);
    }
    default:
        return std::nullopt;
    }
}

void AgentLinkService::handle(int id, const QByteArray& request)
{
    Connection* c = find(id);
    const qint32 code = Wire::int32At(request, 8);
    std::optional<QByteArray> answer;
    std::optional<AnswerScript> script;
    {
        QMutexLocker lock(&m_core.mutex);
        m_core.received.append({id, request});
        check(request);
        answer = answerFromState(id, *c, request);
        auto it = m_core.scripts.find(code);
        if (it != m_core.scripts.end() && !it->isEmpty())
            script = it->dequeue();
    }
    if (!script) {
        if (answer)
            enqueue(id, {0, *answer, false});
        return;
    }

    const AnswerScript& s = *script;
    if (!s.before.isEmpty())
        enqueue(id, {0, s.before, false});
    int delay = s.delayMs;
    if (!s.noAnswer) {
        QByteArray a = answer.value_or(message(code, 0));
        if (s.body)
            a = message(Wire::int32At(a, 8), Wire::int32At(a, 12), *s.body);
        if (s.code)
            Wire::putInt32(a, 8, *s.code);
        if (s.status)
            Wire::putInt32(a, 12, *s.status);
        if (s.length)
            Wire::putInt32(a, 0, *s.length);
        if (s.truncateTo >= 0)
            a.truncate(s.truncateTo);
        a.append(s.after);
        qsizetype at = 0;
        for (const qsizetype piece : s.pieces) {
            if (at >= a.size())
                break;
            enqueue(id, {delay, a.mid(at, piece), false});
            delay = s.pieceGapMs;
            at += piece;
        }
        if (at < a.size())
            enqueue(id, {delay, a.mid(at), false});
        delay = 0;
    }
    if (s.close)
        enqueue(id, {delay, {}, true});
}

void AgentLinkService::enqueue(int id, Outgoing out)
{
    Connection* c = find(id);
    if (!c)
        return;
    c->queue.append(std::move(out));
    flushQueue(id);
}

void AgentLinkService::flushQueue(int id)
{
    for (;;) {
        Connection* c = find(id);
        if (!c || c->waiting || c->queue.isEmpty())
            return;
        Outgoing& next = c->queue.first();
        if (next.delayMs > 0) {
            c->waiting = true;
            QTimer::singleShot(next.delayMs, this, [this, id] {
                if (Connection* w = find(id)) {
                    w->waiting = false;
                    w->queue.first().delayMs = 0;
                    flushQueue(id);
                }
            });
            return;
        }
        const Outgoing out = c->queue.takeFirst();
        if (out.close) {
            c->queue.clear();
            c->socket->disconnectFromHost();
            return;
        }
        c->socket->write(out.bytes);
        c->socket->flush();
    }
}

bool AgentLinkService::send(int connection, const QByteArray& bytes)
{
    if (connection < 0) {
        if (m_connections.empty())
            return false;
        connection = m_connections.rbegin()->first;
    }
    if (!find(connection))
        return false;
    enqueue(connection, {0, bytes, false});
    return true;
}

void AgentLinkService::closeConnections()
{
    QList<QTcpSocket*> sockets;
    for (auto& [id, c] : m_connections)
        sockets << c.socket;
    for (QTcpSocket* s : sockets)
        s->disconnectFromHost();
}

void AgentLinkService::shutdown()
{
    for (auto& [id, c] : m_connections) {
        c.socket->disconnect(this);
        c.socket->abort();
        delete c.socket;
    }
    m_connections.clear();
    if (m_server)
        m_server->close();
}

} // namespace AcdSim
