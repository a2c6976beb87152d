#include "agentlinkservice.h"

#include "tools/acdsim/simmessages.h"
#include "tools/acdsim/simwire.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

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
    kSelectAgentStatus = 6,
    kSelectAgentGroupList = 7,
    kGetAgentProfile = 8,
    kGetTransactionCodeList = 14,
    kClassifyCall = 15,
    kSendCustomTicket = 16,
    kGetGroupsProfile = 18,
    kGetQueueProfile = 19,
    kGetGroupsQueueProfile = 20,
    kPickUpQueue = 21,
};

// Status codes the server answers with.
enum : qint32 {
    kUnknownAgent = 1,
    kUnknownTransactionCode = 8,
    kImpossibleService = 9,
};

// A burst keeps at most this much waiting in a connection's write buffer.
constexpr qint64 kBurstWindow = 256 * 1024;
constexpr int kBurstChunk = 256; // tickets written at a time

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
        connect(socket, &QTcpSocket::bytesWritten, this, [this, id] { feedBurst(id); });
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
    case kGetTransactionCodeList:
        if (Wire::int32At(request, 16) != 0)
            fault(QStringLiteral("body is not zero"));
        break;
    case kSelectAgentStatus:
    case kSelectAgentGroupList:
    case kGetAgentProfile:
    case kGetGroupsProfile:
    case kGetGroupsQueueProfile:
    case kPickUpQueue:
        if (Wire::int32At(request, 16) < 1)
            fault(QStringLiteral("agent below 1"));
        break;
    case kClassifyCall:
        if (Wire::int32At(request, 16) < 1)
            fault(QStringLiteral("agent below 1"));
        if (Wire::int32At(request, 20) < 1 || Wire::int32At(request, 20) > 10)
            fault(QStringLiteral("transaction code outside 1 to 10"));
        break;
    case kSendCustomTicket:
        if (!Wire::zeroFilled(request, 16, 8))
            fault(QStringLiteral("extension field not zero-filled"));
        if (!Wire::zeroFilled(request, 24, 1024))
            fault(QStringLiteral("ticket field not zero-filled"));
        break;
    default:
        break;
    }
}

std::optional<QByteArray> AgentLinkService::answerAgentRequest(int id, const QByteArray& request)
{
    State& state = m_core.state;
    const qint32 code = Wire::int32At(request, 8);
    const qint32 agentId = Wire::int32At(request, 16);
    const Agent* agent = state.agent(agentId);
    // The server tells the agent's desk of its new state behind the answer.
    const auto profileNews = [&] {
        m_news.append({id, Messages::profileChanged(agentId, Messages::profileOf(state, *agent))});
    };
    switch (code) {
    case kSelectAgentStatus:
        if (!agent)
            return message(code, kUnknownAgent);
        state.desks[agentId].status = Wire::int32At(request, 20);
        profileNews();
        return message(code, 0);
    case kSelectAgentGroupList: {
        if (!agent)
            return message(code, kUnknownAgent);
        AgentDesk& desk = state.desks[agentId];
        for (int i = 0; i < 8; ++i)
            desk.groups[i] = Wire::int32At(request, 20 + 4 * i);
        return message(code, 0);
    }
    case kGetAgentProfile:
        if (!agent)
            return message(code, kUnknownAgent);
        return message(code, 0, Messages::agentProfileBody(Messages::profileOf(state, *agent)));
    case kGetTransactionCodeList:
        return message(code, 0, Messages::transactionCodesBody(state));
    case kClassifyCall: {
        if (!agent)
            return message(code, kUnknownAgent);
        const qint32 codeId = Wire::int32At(request, 20);
        const bool known = std::any_of(state.transactionCodes.cbegin(), state.transactionCodes.cend(),
                                       [&](const TransactionCode& c) { return c.id == codeId; });
        if (!known)
            return message(code, kUnknownTransactionCode);
        state.desks[agentId].classifications.append(codeId);
        return message(code, 0);
    }
    case kSendCustomTicket: {
        const QString extension = Wire::textAt(request, 16, 8);
        const QString text = Wire::textAt(request, 24, 1024);
        state.customTickets.append({id, extension, text});
        // Forwarded to every desk registered under that extension.
        for (const auto& [otherId, other] : m_connections)
            if (!extension.isEmpty() && other.extension == extension)
                m_news.append({otherId, Messages::customTicket(text)});
        return message(code, 0);
    }
    case kGetGroupsProfile:
        if (!agent)
            return message(code, kUnknownAgent);
        return message(code, 0, Messages::groupsProfileBody(state));
    case kGetQueueProfile:
        return message(code, 0, Messages::queueProfileBody(state));
    case kGetGroupsQueueProfile:
        if (!agent)
            return message(code, kUnknownAgent);
        return message(code, 0, Messages::groupsProfileBody(state) + Messages::queueProfileBody(state));
    case kPickUpQueue: {
        if (!agent)
            return message(code, kUnknownAgent);
        const qint32 callId = Wire::int32At(request, 20);
        const auto call = std::find_if(state.queue.begin(), state.queue.end(),
                                       [&](const WaitingCall& c) { return c.callId == callId; });
        if (call == state.queue.end())
            return message(code, kImpossibleService);
        state.queue.erase(call);
        return message(code, 0);
    }
    default:
        return std::nullopt;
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
        return answerAgentRequest(id, request);
    }
}

void AgentLinkService::handle(int id, const QByteArray& request)
{
    Connection* c = find(id);
    const qint32 code = Wire::int32At(request, 8);
    std::optional<QByteArray> answer;
    std::optional<AnswerScript> script;
    QList<std::pair<int, QByteArray>> news;
    qint64 burst = 0;
    {
        QMutexLocker lock(&m_core.mutex);
        m_core.received.append({id, request});
        check(request);
        answer = answerFromState(id, *c, request);
        news.swap(m_news);
        burst = m_core.burstOnRegistration;
        auto it = m_core.scripts.find(code);
        if (it != m_core.scripts.end() && !it->isEmpty())
            script = it->dequeue();
    }
    const auto sendNews = [&] {
        for (const auto& [to, bytes] : news)
            enqueue(to, {0, bytes, false});
        // A burst asked for at registration starts behind its answer.
        if (code == kConnect && burst > 0 && answer && Wire::int32At(*answer, 12) == 0)
            sendTicketBurst(id, burst);
    };
    if (!script) {
        if (answer)
            enqueue(id, {0, *answer, false});
        sendNews();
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
    else
        sendNews();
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
            c->burstLeft = 0;
            c->socket->disconnectFromHost();
            return;
        }
        c->socket->write(out.bytes);
        c->socket->flush();
        if (c->queue.isEmpty())
            feedBurst(id);
    }
}

bool AgentLinkService::sendTicketBurst(int connection, qint64 count)
{
    if (connection < 0) {
        if (m_connections.empty())
            return false;
        connection = m_connections.rbegin()->first;
    }
    Connection* c = find(connection);
    if (!c)
        return false;
    c->burstLeft += count;
    feedBurst(connection);
    return true;
}

void AgentLinkService::feedBurst(int id)
{
    Connection* c = find(id);
    if (!c || c->burstLeft <= 0 || c->waiting || !c->queue.isEmpty())
        return;
    // Built once; each ticket gets its own line number.
    static const QByteArray ring = [] {
        RingTicket t;
        t.agentId = 1;
        t.callStatus = 1;
        t.askedGroupId = 1;
        t.groupId = 1;
        t.maxRingingTime = 20;
        t.waitingTime = 12;
        t.transactionCodeId = 0;
        t.cli = QStringLiteral("0102030405");
        t.ddi = QStringLiteral("3900");
        t.data = QStringLiteral("C000123;burst");
        return Messages::ringTicket(t);
    }();
    static const QByteArray release = [] {
        ReleaseTicket t;
        t.agentId = 1;
        t.askedGroupId = 1;
        t.groupId = 1;
        t.ringingTime = 3;
        t.comTime = 45;
        t.data = QStringLiteral("C000123;burst");
        return Messages::releaseTicket(t);
    }();
    constexpr qsizetype kLineId = 16 + 4;
    while (c->burstLeft > 0 && c->socket->bytesToWrite() < kBurstWindow) {
        QByteArray chunk;
        chunk.reserve(kBurstChunk * ring.size());
        for (int n = 0; n < kBurstChunk && c->burstLeft > 0; ++n, --c->burstLeft, ++c->burstSent) {
            const qsizetype at = chunk.size();
            chunk.append(c->burstSent % 2 == 0 ? ring : release);
            Wire::putInt32(chunk, at + kLineId, static_cast<qint32>(c->burstSent / 2 + 1));
        }
        if (c->socket->write(chunk) < 0) {
            c->burstLeft = 0;
            return;
        }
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

bool AgentLinkService::sendToExtension(const QString& extension, const QByteArray& bytes)
{
    for (auto& [id, c] : m_connections) {
        if (!extension.isEmpty() && c.extension == extension) {
            enqueue(id, {0, bytes, false});
            return true;
        }
    }
    return false;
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
