/*
 * Cuts length-framed agent-link requests out of each connection's stream, records them and their
 * protocol faults in the shared core, and answers them. onReadyRead passes each whole message to
 * handle, which works under the core's mutex: it records the request, runs check, builds the
 * answer and takes any queued script. Answers come from a registered handler, else from the
 * connection-level codes in answerFromState, else from answerAgentRequest. The answer and any news
 * gathered meanwhile are queued on the connections after the lock is released, and a script may
 * reshape or withhold the answer. Ticket bursts are written in chunks by feedBurst, which runs
 * again as the socket drains.
 */
#include "agentlinkservice.h"

#include "tools/acdsim/simmessages.h"
#include "tools/acdsim/statepicture.h"
#include "tools/acdsim/simwire.h"

#include <QTcpSocket>

#include <algorithm>

namespace AcdSim {

namespace {

// Every message starts with four 32-bit fields: Length at 0, Reserved at 4, code at 8 and status
// at 12.
constexpr qsizetype kHeader = 16;
// A header announcing more than this is taken as a broken stream, and the connection is aborted
// instead of waiting for bytes that may never come.
constexpr qint32 kMaxLength = 64 * 1024;

// The length of every request of the agent link, by code.
const QHash<qint32, qint32>& requestLengths()
{
    // Whole-message lengths with the header included; e.g. code 16 is 16 header + 8 extension +
    // 1024 ticket = 1048. A code missing here is recorded by check as unknown.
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

// The hooks tie the connection list to this service: reads go to onReadyRead, a drained script
// queue resumes a burst, and closing drops the rest of a burst so feedBurst writes nothing more.
AgentLinkService::AgentLinkService(SimCore& core, QObject* parent)
    : QObject(parent)
    , m_core(core)
    , m_links(this, Links::Hooks{
          // A burst goes on as the connection's writes leave.
          .accepted = [this](int id) {
              // Each write that leaves the socket calls feedBurst again, so a burst paused at the
              // window resumes without a timer.
              connect(m_links.find(id)->socket, &QTcpSocket::bytesWritten, this, [this, id] { feedBurst(id); });
          },
          .readyRead = [this](int id) { onReadyRead(id); },
          .drained = [this](int id) { feedBurst(id); },
          .closing = [this](int id) { m_links.find(id)->burstLeft = 0; },
      })
{
}

AgentLinkService::~AgentLinkService() = default;

// Length counts header and body, and Reserved stays 0; e.g. a 12-byte body gives Length 28.
QByteArray AgentLinkService::message(qint32 code, qint32 status, QByteArrayView body)
{
    QByteArray m(kHeader, '\0');
    Wire::putInt32(m, 0, static_cast<qint32>(kHeader + body.size()));
    Wire::putInt32(m, 8, code);
    Wire::putInt32(m, 12, status);
    m.append(body);
    return m;
}

// Partial messages stay in inbox across reads, and every complete one is handled in arrival order;
// a header that arrives alone waits for its body.
void AgentLinkService::onReadyRead(int id)
{
    Connection* c = m_links.find(id);
    if (!c)
        return;
    c->inbox.append(c->socket->readAll());
    while (c->inbox.size() >= kHeader) {
        const qint32 length = Wire::int32At(c->inbox, 0);
        // Once one length is out of range no later message boundary can be found, so the fault is
        // recorded and the connection is dropped at once.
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
        // handle can close the connection (a script with close), so the pointer is looked up again
        // and parsing stops when it is gone.
        c = m_links.find(id);
        if (!c)
            return;
    }
}

// Runs with the core's mutex held by handle and only records faults; it never changes the answer,
// and one request can record several faults.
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
    // Both the announced Length and the actual byte count must equal the table's value.
    if (Wire::int32At(request, 0) != *expected || request.size() != *expected)
        fault(QStringLiteral("Length %1, %2 bytes, expected %3")
                  .arg(Wire::int32At(request, 0))
                  .arg(request.size())
                  .arg(*expected));
    if (Wire::int32At(request, 4) != 0)
        fault(QStringLiteral("Reserved is not 0"));
    if (Wire::int32At(request, 12) != 0)
        fault(QStringLiteral("Status is not 0"));
    // Body fields start at offset 16; e.g. ClassifyCall carries the agent at 16 and the
    // transaction code at 20.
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

// The agent is read from offset 16 for every code, and each branch that needs one answers
// kUnknownAgent when there is none. Codes not listed give no answer at all.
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
        showDeskInPicture(state, agentId);
        profileNews();
        return message(code, 0);
    case kSelectAgentGroupList: {
        if (!agent)
            return message(code, kUnknownAgent);
        AgentDesk& desk = state.desks[agentId];
        // Reads the eight group slots at offsets 20 to 48, which fills the request's 52 bytes
        // exactly.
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
        // A classification is stored only when its code is in the state's list.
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
        // The ticket is stored even when no desk matches, and an empty extension is forwarded to
        // none.
        state.customTickets.append({id, extension, text});
        // Forwarded to every desk registered under that extension.
        for (const auto& [otherId, other] : m_links)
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
        // Picking up removes the waiting call; an unknown call id answers kImpossibleService and
        // the queue stays as it was.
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

// A handler registered for a code replaces everything below, including connect's extension
// registration and disconnect's clearing.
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
        // Status 12 when another connection already holds the same non-empty extension; the same
        // connection may register again.
        for (const auto& [otherId, other] : m_links)
            if (otherId != id && !other.extension.isEmpty() && other.extension == extension)
                return message(kConnect, 12);
        c.extension = extension;
        return message(kConnect, 0);
    }
    // Disconnect clears the registration and sends no answer.
    case kDisconnect:
        c.extension.clear();
        return std::nullopt;
    case kAgentNameList: {
        // 32 records of 28 bytes each (id, 16-byte name, 8-byte extension); agents beyond the 32nd
        // are left out and unused records stay zero.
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
        // Log-on carries the agent id at 24, behind the 8-byte extension; status 1 for an unknown
        // agent, 11 when already logged on, 12 when another logged-on agent holds the extension.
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
        showDeskInPicture(state, agent->id);
        return message(kLogon, 0);
    }
    case kLogoff: {
        Agent* agent = state.agent(Wire::int32At(request, 16));
        if (!agent)
            return message(kLogoff, 1);
        // Status 10 when the agent is not logged on.
        if (!agent->loggedOn)
            return message(kLogoff, 10);
        agent->loggedOn = false;
        agent->loggedExtension.clear();
        showDeskInPicture(state, agent->id);
        return message(kLogoff, 0);
    }
    default:
        return answerAgentRequest(id, request);
    }
}

// Everything touching shared state happens under one lock, and every write to a connection happens
// after it is released. A script is taken only when one is queued for this code.
void AgentLinkService::handle(int id, const QByteArray& request)
{
    Connection* c = m_links.find(id);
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
        // Takes the news this request produced and leaves m_news empty for the next one.
        news.swap(m_news);
        burst = m_core.burstOnRegistration;
        auto it = m_core.scripts.find(code);
        if (it != m_core.scripts.end() && !it->isEmpty())
            script = it->dequeue();
    }
    const auto sendNews = [&] {
        for (const auto& [to, bytes] : news)
            m_links.enqueue(to, {0, bytes, false});
        // A burst asked for at registration starts behind its answer.
        if (code == kConnect && burst > 0 && answer && Wire::int32At(*answer, 12) == 0)
            sendTicketBurst(id, burst);
    };
    if (!script) {
        if (answer)
            m_links.enqueue(id, {0, *answer, false});
        sendNews();
        return;
    }

    const AnswerScript& s = *script;
    if (!s.before.isEmpty())
        m_links.enqueue(id, {0, s.before, false});
    std::optional<QByteArray> shaped;
    if (!s.noAnswer) {
        // With a script, a request without a built answer still gets a header-only status-0 answer
        // unless noAnswer is set. A new body rebuilds the message so Length follows it; code,
        // status and length are then written over the header, so a scripted length overrides the
        // rebuilt one.
        QByteArray a = answer.value_or(message(code, 0));
        if (s.body)
            a = message(Wire::int32At(a, 8), Wire::int32At(a, 12), *s.body);
        if (s.code)
            Wire::putInt32(a, 8, *s.code);
        if (s.status)
            Wire::putInt32(a, 12, *s.status);
        if (s.length)
            Wire::putInt32(a, 0, *s.length);
        shaped = a;
    }
    m_links.enqueueScripted(id, shaped, s);
    // When the script closes the connection, neither news nor a registration burst is sent.
    if (!s.close)
        sendNews();
}

// The count adds to a burst already running on that connection.
bool AgentLinkService::sendTicketBurst(int connection, qint64 count)
{
    connection = m_links.pick(connection);
    Connection* c = m_links.find(connection);
    if (!c)
        return false;
    c->burstLeft += count;
    feedBurst(connection);
    return true;
}

void AgentLinkService::feedBurst(int id)
{
    Connection* c = m_links.find(id);
    // A burst waits while a scripted write is pending or queued writes remain, so those go out
    // between tickets; the drained hook resumes it.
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
    // The line number sits at body offset 4, i.e. byte 20 of each ticket.
    constexpr qsizetype kLineId = 16 + 4;
    // Stops once 256 KiB wait in the write buffer; a chunk started below the window can pass it by
    // up to one chunk.
    while (c->burstLeft > 0 && c->socket->bytesToWrite() < kBurstWindow) {
        QByteArray chunk;
        chunk.reserve(kBurstChunk * ring.size());
        for (int n = 0; n < kBurstChunk && c->burstLeft > 0; ++n, --c->burstLeft, ++c->burstSent) {
            const qsizetype at = chunk.size();
            chunk.append(c->burstSent % 2 == 0 ? ring : release);
            Wire::putInt32(chunk, at + kLineId, static_cast<qint32>(c->burstSent / 2 + 1));
        }
        // A failed write ends the burst.
        if (c->socket->write(chunk) < 0) {
            c->burstLeft = 0;
            return;
        }
    }
}

// Goes through the connection's queue, so it stays behind scripted answers still waiting.
bool AgentLinkService::send(int connection, const QByteArray& bytes)
{
    connection = m_links.pick(connection);
    if (!m_links.find(connection))
        return false;
    m_links.enqueue(connection, {0, bytes, false});
    return true;
}

// Only the first connection found with that extension gets the bytes; an empty extension matches
// none.
bool AgentLinkService::sendToExtension(const QString& extension, const QByteArray& bytes)
{
    for (auto& [id, c] : m_links) {
        if (!extension.isEmpty() && c.extension == extension) {
            m_links.enqueue(id, {0, bytes, false});
            return true;
        }
    }
    return false;
}

} // namespace AcdSim
