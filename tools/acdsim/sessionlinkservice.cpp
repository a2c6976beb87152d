/*
 * Serves the simulated server's session link. Each accepted connection is greeted, and its
 * incoming bytes are split into framed blocks. Each block is recorded in the core and then
 * answered. onReadyRead frames the blocks and passes each one to handle. Holding the core's mutex,
 * handle asks answer for the reply built from the state and takes the next queued script for the
 * request's code; the script may reshape the reply's head and data before LinkConnections writes
 * it. The greeting and mode kept on each connection gate the handshake and every later request.
 * Most deviations are only appended to the core's violations; a few also get a status-2 answer,
 * and a block whose head has the wrong kMagic or Length aborts the connection.
 */
#include "sessionlinkservice.h"

#include "tools/acdsim/sessionstate.h"
#include "tools/acdsim/simwire.h"

#include <QDate>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTime>
#include <QTimer>

namespace AcdSim {

namespace {

constexpr qint32 kMagic = static_cast<qint32>(0xFECAFECAu);
constexpr qsizetype kHead = 512;
// The picture reply is a fixed 2808 bytes: group words fill 512..767, 32 agents of 46 bytes fill
// 768..2239, the 8 labels of 16 bytes fill 2296..2423, and the rest stays zero.
constexpr qsizetype kReplySize = 2808;

enum : qint32 {
    kPicture = 303,
    kSetEtat = 310,
    kReadParam = 400,
    kWriteParam = 401,
    kMakeCall = 410,
    kCallLog = 420,
    // The handshake is answered by handshakeAnswer and so has no entry in rules().
    kHandshake = 512,
};

// Server error codes the simulator answers with.
enum : qint32 {
    kUnknownAgent = 1,
    kUnknownGroup = 5,
    kNoSuchFile = 7,
    kImpossibleService = 9,
};

// The block size each request is sent with, and the mode of its session.
struct RequestRule {
    qint32 length;
    qint32 mode;
};
// A code not listed here is answered with kImpossibleService; a wrong block size or session mode
// is only logged and the request is still served.
const QHash<qint32, RequestRule>& rules()
{
    static const QHash<qint32, RequestRule> r = {
        {kPicture, {256, 0}},    {kSetEtat, {512, 0}},  {kCallLog, {512, 0}},
        {kReadParam, {512, 2}},  {kWriteParam, {8704, 2}}, {kMakeCall, {512, 2}},
    };
    return r;
}

// Sixteen bytes: 16 at offset 0, 2 at offset 8, zeros elsewhere. onReadyRead spots it because its
// first int is 16, where every block begins with kMagic.
QByteArray agentLogoff()
{
    QByteArray b(16, '\0');
    Wire::putInt32(b, 0, 16);
    Wire::putInt32(b, 8, 2);
    return b;
}

void putInt16(QByteArray& bytes, qsizetype offset, qint16 value)
{
    qToLittleEndian<qint16>(value, bytes.data() + offset);
}

// Also stops at the array's end, so a short block passes for the bytes it lacks; from >= to gives
// true.
bool allZero(QByteArrayView bytes, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to && i < bytes.size(); ++i)
        if (bytes[i] != '\0')
            return false;
    return true;
}

// Zero-padded, so a short request still yields a full 512-byte head; a longer one is cut.
QByteArray head(const QByteArray& request)
{
    QByteArray h = request.left(kHead);
    h.resize(kHead, '\0');
    return h;
}

// An answer read with a 512-byte head: the request's head with the outcome,
// then the data part.
QByteArray blockAnswer(const QByteArray& request, qint32 status, qint32 errorCode, const QByteArray& data = {})
{
    QByteArray a = head(request);
    Wire::putInt32(a, 0, kMagic);
    // Every other head byte echoes the request, so the code at 8 and its arguments come back as
    // sent. For example, a 464-byte agent record gives 976 here and 464 at 260.
    Wire::putInt32(a, 4, static_cast<qint32>(kHead + data.size()));
    Wire::putInt32(a, 256, status);
    Wire::putInt32(a, 260, static_cast<qint32>(data.size()));
    Wire::putInt32(a, 272, errorCode);
    return a + data;
}

// A fixed byte pattern, then kMagic, length 512 and code 0, and 32 fresh random bytes at 40..71 as
// the challenge.
QByteArray greetingBytes()
{
    QByteArray g(kHead, '\0');
    for (qsizetype i = 0; i < g.size(); ++i)
        g[i] = static_cast<char>((i * 31 + 7) & 0xFF);
    Wire::putInt32(g, 0, kMagic);
    Wire::putInt32(g, 4, kHead);
    Wire::putInt32(g, 8, 0);
    QRandomGenerator::global()->generate(g.begin() + 40, g.begin() + 72);
    return g;
}

} // namespace

SessionLinkService::SessionLinkService(SimCore& core, const AcdServerKeys& keys, AgentLinkSender sender,
                                       QObject* parent)
    : QObject(parent)
    , m_core(core)
    , m_keys(keys)
    , m_sendToAgentLink(std::move(sender))
    , m_links(this, Links::Hooks{
          .accepted = [this](int id) { greet(id); },
          .readyRead = [this](int id) { onReadyRead(id); },
          .drained = {},
          .closing = {},
      })
{
}

SessionLinkService::~SessionLinkService() = default;

// The settings are read under the mutex and written without it. A cut greeting is not stored on
// the connection, so a later handshake is answered with an error; the same holds when sendGreeting
// is false.
void SessionLinkService::greet(int id)
{
    bool sendGreeting = false;
    std::optional<qsizetype> cutTo;
    {
        QMutexLocker lock(&m_core.mutex);
        sendGreeting = m_core.state.session.sendGreeting;
        cutTo = m_core.state.session.greetingCutTo;
    }
    if (cutTo) {
        m_links.enqueue(id, {0, greetingBytes().left(*cutTo), false});
        m_links.enqueue(id, {0, {}, true});
    } else if (sendGreeting) {
        Connection* c = m_links.find(id);
        c->greeting = greetingBytes();
        m_links.enqueue(id, {0, c->greeting, false});
    }
}

void SessionLinkService::violation(int id, const QString& what)
{
    m_core.violations << QStringLiteral("session %1: %2").arg(id).arg(what);
}

// Takes whole frames off the front of the inbox until less than a frame remains; the rest waits
// for the next read. The connection is looked up again on each turn, and the loop stops once it is
// gone.
void SessionLinkService::onReadyRead(int id)
{
    Connection* c = m_links.find(id);
    if (!c)
        return;
    c->inbox.append(c->socket->readAll());
    const QByteArray logoff = agentLogoff();
    for (;;) {
        c = m_links.find(id);
        if (!c || c->inbox.size() < 8)
            return;
        const qint32 first = Wire::int32At(c->inbox, 0);
        if (first == logoff.size()) {
            // The agent link's log-off, which the control sends on a session
            // of the main socket before closing it.
            if (c->inbox.size() < logoff.size())
                return;
            // Either way the 16 bytes are dropped and the loop goes on; a real log-off is recorded
            // with the connection's mode.
            QMutexLocker lock(&m_core.mutex);
            if (c->inbox.startsWith(logoff))
                m_core.sessionReceived.append({id, c->mode, logoff});
            else
                violation(id, QStringLiteral("16 bytes that are no log-off"));
            c->inbox.remove(0, logoff.size());
            continue;
        }
        const qint32 length = Wire::int32At(c->inbox, 4);
        // Only the three sizes in rules() are accepted; otherwise the socket is aborted and the
        // unread inbox is left as it is.
        if (first != kMagic || (length != 256 && length != 512 && length != 8704)) {
            {
                QMutexLocker lock(&m_core.mutex);
                violation(id, QStringLiteral("a block with magic %1 and Length %2").arg(quint32(first), 0, 16).arg(length));
            }
            c->socket->abort();
            return;
        }
        // A frame is Length bytes plus one trailing byte, so a 512-byte order needs 513 bytes in
        // the inbox.
        if (c->inbox.size() < length + 1)
            return;
        const QByteArray block = c->inbox.left(length);
        const char trailing = c->inbox.at(length);
        c->inbox.remove(0, length + 1);
        {
            QMutexLocker lock(&m_core.mutex);
            // A nonzero trailing byte is logged, but the block is still handled.
            m_core.sessionReceived.append({id, c->mode, block + trailing});
            if (trailing != '\0')
                violation(id, QStringLiteral("block of code %1 without its trailing zero byte")
                                  .arg(Wire::int32At(block, 8)));
        }
        // Called outside the mutex, because handle takes the mutex itself.
        handle(id, block);
    }
}

// The mode at 12 must be 0 or 2. The expected block is the stored greeting with code 512 at 8, the
// mode at 12, and its challenge answered in place by the keys. Bytes outside 40..71 that differ
// are only logged; a differing challenge is answered with status 2 and the mode stays -1, so
// another handshake may follow.
QByteArray SessionLinkService::handshakeAnswer(int id, Connection& c, const QByteArray& block)
{
    const qint32 mode = Wire::int32At(block, 12);
    if (c.greeting.isEmpty() || c.mode >= 0) {
        violation(id, QStringLiteral("a handshake without a greeting before it, or a second one"));
        return blockAnswer(block, 2, kImpossibleService);
    }
    if (block.size() != kHead || (mode != 0 && mode != 2)) {
        violation(id, QStringLiteral("handshake of %1 bytes in mode %2").arg(block.size()).arg(mode));
        return blockAnswer(block, 2, kImpossibleService);
    }
    QByteArray expected = c.greeting;
    Wire::putInt32(expected, 8, kHandshake);
    Wire::putInt32(expected, 12, mode);
    m_keys.answerChallenge(expected, mode);
    // Every byte outside the challenge goes back as the server sent it.
    if (block.left(40) != expected.left(40) || block.mid(72) != expected.mid(72))
        violation(id, QStringLiteral("handshake changes bytes of the greeting outside the challenge"));
    // A client without the site's values is refused.
    if (block.mid(40, 32) != expected.mid(40, 32))
        return blockAnswer(block, 2, kImpossibleService);
    // From here on the connection counts as handshaken, and a second handshake fails the check
    // above.
    c.mode = mode;
    const SessionState& s = m_core.state.session;
    QByteArray versions(16, '\0');
    Wire::putText(versions, 0, 8, s.engineVersion);
    Wire::putText(versions, 8, 8, s.secondVersion);
    return blockAnswer(block, 0, 0, versions);
}

// Runs with the mutex held. The handshake is tested first because it is the only request allowed
// while mode is -1.
std::optional<QByteArray> SessionLinkService::answer(int id, Connection& c, const QByteArray& block,
                                                     Effects& effects)
{
    const qint32 code = Wire::int32At(block, 8);
    if (code == kHandshake)
        return handshakeAnswer(id, c, block);

    const auto fault = [&](const QString& what) { violation(id, QStringLiteral("request %1: %2").arg(code).arg(what)); };
    const auto rule = rules().find(code);
    if (rule == rules().end()) {
        fault(QStringLiteral("unknown code"));
        return blockAnswer(block, 2, kImpossibleService);
    }
    if (c.mode < 0) {
        fault(QStringLiteral("before an accepted handshake"));
        return blockAnswer(block, 2, kImpossibleService);
    }
    if (block.size() != rule->length)
        fault(QStringLiteral("sent as %1 bytes, expected %2").arg(block.size()).arg(rule->length));
    if (c.mode != rule->mode)
        fault(QStringLiteral("on a session of mode %1").arg(c.mode));

    State& state = m_core.state;
    SessionState& s = state.session;
    switch (code) {
    case kPicture: {
        if (!allZero(block, 12, block.size()))
            fault(QStringLiteral("request bytes are not zero"));
        // Under EveryRequest the picture moves before it is read, so successive answers differ.
        if (m_core.pictureChanges == PictureChanges::EveryRequest)
            m_core.pictureMotion.changeAll(state);
        // This reply is not a blockAnswer: its head carries only kMagic, the total size and the
        // code.
        QByteArray r(kReplySize, '\0');
        Wire::putInt32(r, 0, kMagic);
        Wire::putInt32(r, 4, kReplySize);
        Wire::putInt32(r, 8, kPicture);
        const QString date = s.dateText.value_or(QDate::currentDate().toString(m_keys.dateFormat()));
        const QString time = s.timeText.value_or(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
        Wire::putText(r, 40, 16, date);
        Wire::putText(r, 56, 16, time);
        // Group g's fifteen words start at 512 + 32g. For example, group 2's waiting word (w = 3)
        // is at 512 + 64 + 6 = 582.
        for (int g = 0; g < 8; ++g) {
            for (int w = 0; w < 15; ++w)
                putInt16(r, 512 + 32 * g + 2 * w, s.groups[g].words[w]);
            Wire::putText(r, 2296 + 16 * g, 16, s.groups[g].label);
        }
        // Agent k starts at 768 + 46k: name (12 bytes), extension (6), state at 18, membership
        // words at 20..35, rank bytes at 36..43, rate at 44, tav at 45.
        for (int k = 0; k < 32; ++k) {
            const PictureAgent& a = s.agents[k];
            const qsizetype at = 768 + 46 * k;
            Wire::putText(r, at, 12, a.name);
            Wire::putText(r, at + 12, 6, a.extension);
            putInt16(r, at + 18, a.state);
            for (int j = 0; j < 8; ++j) {
                putInt16(r, at + 20 + 2 * j, a.membership[j]);
                r[at + 36 + j] = static_cast<char>(a.ranks[j]);
            }
            r[at + 44] = static_cast<char>(a.rate);
            r[at + 45] = static_cast<char>(a.tav);
        }
        return r;
    }
    // The reply is the order's own head with length 512 and no data. Its status and error fields
    // stay the order's bytes, zero in a well-formed order, unless an error is written below.
    case kSetEtat: {
        const qint32 kind = Wire::int32At(block, 12);
        QByteArray reply = head(block);
        Wire::putInt32(reply, 4, kHead);
        // Group order: the index is at 32 and the order at 36; for example, order 0 stores state
        // word 2.
        if (kind == 1) {
            const qint32 index = Wire::int32At(block, 32);
            if (!allZero(block, 16, 32) || !allZero(block, 40, kHead))
                fault(QStringLiteral("group order bytes are not zero"));
            if (index < 0 || index >= 8) {
                Wire::putInt32(reply, 256, 2);
                Wire::putInt32(reply, 272, kUnknownGroup);
                return reply;
            }
            s.groups[index].words[0] = groupStateOfOrder(Wire::int32At(block, 36));
        } else if (kind == 0) {
            // Agent order: the index is at 16, the state at 32, and 8 pairs at 40 of a flag byte
            // then a rank; a flag of 0 must have rank 0.
            const qint32 index = Wire::int32At(block, 16);
            if (!allZero(block, 20, 32) || !allZero(block, 36, 40) || !allZero(block, 56, kHead))
                fault(QStringLiteral("agent order bytes are not zero"));
            for (int j = 0; j < 8; ++j) {
                const quint8 flag = static_cast<quint8>(block[40 + 2 * j]);
                if (flag > 1 || (flag == 0 && block[41 + 2 * j] != '\0'))
                    fault(QStringLiteral("membership pair of group %1").arg(j + 1));
            }
            // The range is checked after the byte checks, so malformed bytes are logged even for
            // an unknown agent.
            if (index < 0 || index >= 32) {
                Wire::putInt32(reply, 256, 2);
                Wire::putInt32(reply, 272, kUnknownAgent);
                return reply;
            }
            PictureAgent& a = s.agents[index];
            a.state = static_cast<qint16>(Wire::int32At(block, 32));
            for (int j = 0; j < 8; ++j) {
                a.membership[j] = static_cast<quint8>(block[40 + 2 * j]);
                a.ranks[j] = static_cast<quint8>(block[41 + 2 * j]);
            }
        } else {
            // An unknown kind changes nothing and gets status 2.
            fault(QStringLiteral("kind %1").arg(kind));
            Wire::putInt32(reply, 256, 2);
            Wire::putInt32(reply, 272, kImpossibleService);
        }
        return reply;
    }
    // An index of -1 reads the administrator's record. Otherwise agent index + 1 is read, so index
    // 0 reads agent 1.
    case kReadParam: {
        const qint32 index = Wire::int32At(block, 16);
        const bool admin = index == -1;
        if (!allZero(block, 12, 16) || !allZero(block, 20, 40) || !allZero(block, 72, kHead))
            fault(QStringLiteral("request bytes are not zero"));
        if (admin ? !allZero(block, 40, 72) : !Wire::zeroFilled(block, 40, 32))
            fault(QStringLiteral("extension field"));
        if (admin) {
            if (!s.adminRecord)
                s.adminRecord = defaultAdminRecord(m_keys);
            return blockAnswer(block, 0, 0, *s.adminRecord);
        }
        // A record is created at the first read, and only for an agent known to the state;
        // preferences are applied at that moment, so later changes to agentPreferences leave an
        // existing record as it is.
        const qint32 agentId = index + 1;
        if (!s.agentRecords.contains(agentId)) {
            if (!state.agent(agentId))
                return blockAnswer(block, 2, kUnknownAgent);
            QByteArray record = defaultAgentRecord(m_keys);
            if (s.agentPreferences.contains(agentId))
                applyPreferences(record, s.agentPreferences.value(agentId));
            s.agentRecords.insert(agentId, record);
        }
        return blockAnswer(block, 0, 0, s.agentRecords.value(agentId));
    }
    // The data part runs from 512: 288 bytes for the administrator, 464 for an agent. An agent's
    // record is replaced only once a read has created it; otherwise kUnknownAgent is answered and
    // nothing is stored.
    case kWriteParam: {
        const qint32 index = Wire::int32At(block, 16);
        const bool admin = index == -1;
        const qsizetype size = admin ? ParamData::AdminSize : ParamData::AgentSize;
        const QByteArray data = block.mid(kHead, size);
        if (!Wire::zeroFilled(data, admin ? ParamData::AdminPasswordAt : ParamData::AgentPasswordAt,
                              ParamData::PasswordSize))
            fault(QStringLiteral("password field not zero-filled"));
        if (admin)
            s.adminRecord = data;
        else if (s.agentRecords.contains(index + 1))
            s.agentRecords[index + 1] = data;
        else
            return blockAnswer(block, 2, kUnknownAgent);
        return blockAnswer(block, 0, 0);
    }
    case kMakeCall: {
        if (!allZero(block, 12, 16) || !allZero(block, 20, 40) || !allZero(block, 104, kHead))
            fault(QStringLiteral("request bytes are not zero"));
        if (!Wire::zeroFilled(block, 40, 32) || !Wire::zeroFilled(block, 72, 32))
            fault(QStringLiteral("number or label not zero-filled"));
        PlacedCall call;
        // The agent number at 16 is used as sent, not as index + 1 like the parameter codes.
        call.agentId = Wire::int32At(block, 16);
        call.number = Wire::textAt(block, 40, 32);
        call.label = Wire::textAt(block, 72, 32);
        // Recorded even when the agent is unknown; only the result message depends on the agent.
        s.placedCalls.append(call);
        if (s.makeCallSendsResult) {
            // The result goes to the logged-on extension if there is one, else to the desk
            // extension. handle sends it after the lock is released.
            if (const Agent* a = state.agent(call.agentId)) {
                effects.resultExtension = a->loggedOn ? a->loggedExtension : a->extension;
                QByteArray m(16, '\0');
                Wire::putInt32(m, 0, 16);
                Wire::putInt32(m, 8, s.makeCallResultCode);
                Wire::putInt32(m, 12, s.makeCallResultStatus);
                effects.resultMessage = m;
                effects.resultDelayMs = s.makeCallResultDelayMs;
            }
        }
        return blockAnswer(block, 0, 0);
    }
    // Returns up to 8192 bytes of the named log from the offset; for example, a 20000-byte file
    // read at 16384 gives 3616 bytes. An offset past the end gives an empty chunk, and a negative
    // one reads from 0.
    case kCallLog: {
        const qint32 offset = Wire::int32At(block, 32);
        if (Wire::int32At(block, 36) != 8192)
            fault(QStringLiteral("chunk size %1").arg(Wire::int32At(block, 36)));
        if (!Wire::zeroFilled(block, 40, 32) || offset < 0)
            fault(QStringLiteral("file name or offset"));
        const QString name = Wire::textAt(block, 40, 32);
        if (!s.callLogs.contains(name))
            return blockAnswer(block, 2, kNoSuchFile);
        const QByteArray chunk = s.callLogs.value(name).mid(qMax(offset, 0), 8192);
        QByteArray a = blockAnswer(block, 0, 0, chunk);
        // The chunk's size is written at 268 as well as at 260.
        Wire::putInt32(a, 268, static_cast<qint32>(chunk.size()));
        return a;
    }
    // No code in rules() reaches here; nullopt means nothing is written unless a script supplies
    // an answer.
    default:
        return std::nullopt;
    }
}

// Under the mutex, takes the head of this code's script queue; a script with times 3 answers three
// requests before it is dequeued. The result message is then timed on this object with effects
// copied into the lambda. Without a script the answer is queued as it is.
void SessionLinkService::handle(int id, const QByteArray& block)
{
    Connection* c = m_links.find(id);
    if (!c)
        return;
    const qint32 code = Wire::int32At(block, 8);
    std::optional<QByteArray> a;
    std::optional<SessionScript> script;
    Effects effects;
    {
        QMutexLocker lock(&m_core.mutex);
        a = answer(id, *c, block, effects);
        auto it = m_core.sessionScripts.find(code);
        if (it != m_core.sessionScripts.end() && !it->isEmpty()) {
            script = it->head();
            if (--it->head().times <= 0)
                it->dequeue();
        }
    }
    if (!effects.resultMessage.isEmpty() && m_sendToAgentLink) {
        QTimer::singleShot(effects.resultDelayMs, this, [this, effects] {
            m_sendToAgentLink(effects.resultExtension, effects.resultMessage);
        });
    }
    if (!script) {
        if (a)
            m_links.enqueue(id, {0, *a, false});
        return;
    }

    const SessionScript& s = *script;
    std::optional<QByteArray> shaped;
    if (!s.noAnswer) {
        // When the state gave no answer, a bare success block is shaped instead; with noAnswer
        // only the script's timing and close reach enqueueScripted.
        QByteArray out = a.value_or(blockAnswer(block, 0, 0));
        // The picture and order replies state their total at 4, the others their data size at 260,
        // so replaced data updates whichever field applies. For example, a picture with 100 bytes
        // of data gets 612 at 4.
        const bool reply = code == kPicture || code == kSetEtat;
        if (s.data) {
            out = out.left(kHead) + *s.data;
            if (reply)
                Wire::putInt32(out, 4, static_cast<qint32>(out.size()));
            else
                Wire::putInt32(out, 260, static_cast<qint32>(s.data->size()));
        }
        // Explicit fields come after the size update so they override it, and ints come last,
        // overriding everything.
        if (s.code)
            Wire::putInt32(out, 8, *s.code);
        if (s.status)
            Wire::putInt32(out, 256, *s.status);
        if (s.errorCode)
            Wire::putInt32(out, 272, *s.errorCode);
        if (s.length)
            Wire::putInt32(out, 4, *s.length);
        if (s.dataLength)
            Wire::putInt32(out, 260, *s.dataLength);
        for (const auto& [offset, value] : s.ints)
            Wire::putInt32(out, offset, value);
        shaped = out;
    }
    m_links.enqueueScripted(id, shaped, s);
}

} // namespace AcdSim
