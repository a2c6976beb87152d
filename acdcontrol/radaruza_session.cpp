// The session link: opening with the greeting and the handshake, the senders
// and receivers, and the requests that use it alone: the server picture, the
// agent and group orders and the outgoing call.

#include "radaruza.h"
#include "radaruza_p.h"

#include "acdcontrol/acdtext.h"
#include "acdcontrol/serverkeys.h"
#include "acdcontrol/sessionblock.h"
#include "acdcontrol/wirefields.h"
#include "platform/messageloop.h"

#include <QScopedValueRollback>
#include <QTcpSocket>

#include <cstring>

namespace {

// The size of a state order block, of the buffer its reply is read into, and of the part of the
// make-call block that is sent.
constexpr qsizetype kOrderSize = 512;
// The handshake answer's data part starts with two version texts of this width, side by side.
constexpr qsizetype kVersionSize = 8;

// SET_ETAT_T
constexpr qsizetype kKindAt = 12;
// Values written at kKindAt to tell an agent order from a group order.
constexpr qint32 kKindAgent = 0;
constexpr qint32 kKindGroup = 1;
// Agent orders put the agent index at 16 and the order at 32, while group orders put the group
// index at 32 and the order at 36. Because the layouts differ, each order passes its own offsets
// to etatOrder.
constexpr qsizetype kAgentIndexAt = 16;
constexpr qsizetype kAgentOrderAt = 32;
constexpr qsizetype kGroupIndexAt = 32;
constexpr qsizetype kGroupOrderAt = 36;
// The membership pairs start here and take two bytes per group, so 16 bytes for eight groups.
constexpr qsizetype kMembershipAt = 40;
constexpr int kGroups = 8;
// The rank given to every listed group when lstRangs is empty.
constexpr int kRankWhenNoRanks = 99;

// MAKE_CALL_T
constexpr qsizetype kCallAgentAt = 16;
constexpr qsizetype kNumberAt = 40;
constexpr qsizetype kLabelAt = 72;
// The longest number or label accepted, and the width of each field in the call block.
constexpr qsizetype kCallTextMax = 32;

bool accepted(const SessionLink::Received& r)
{
    // A whole answer that does not report an error (whatever its ErrorCode).
    return r.complete() && r.status != SessionBlockHead::StatusError;
}

// A state order block: its kind, which agent or group (from 0), and the order.
QByteArray etatOrder(qint32 kind, qsizetype indexAt, qint32 index, qsizetype orderAt, qint32 order)
{
    // The block is zeroed so every field not written below is 0; Magic and Length are stamped
    // later by sendBlock.
    QByteArray block(kOrderSize, '\0');
    Wire::writeInt32(block, SessionBlockHead::CodeAt, SessionCode::SET_ETAT_T);
    Wire::writeInt32(block, kKindAt, kind);
    // Callers pass a number counted from 1 minus one.
    Wire::writeInt32(block, indexAt, index);
    Wire::writeInt32(block, orderAt, order);
    return block;
}

// The membership pairs (flag, rank) of groups 1 to 8 for an agent order;
// nothing when a listed group's rank is missing, no number or outside 0 to
// 255.
std::optional<QByteArray> membershipPairs(const QString& lstGroupes, const QString& lstRangs)
{
    // The appended separator makes each list end in one empty entry, so "2;5" becomes "2", "5" and
    // an empty entry. Positions in the two lists are then matched index by index.
    const QStringList groups = (lstGroupes + QLatin1Char(';')).split(QLatin1Char(';'));
    const QStringList ranks = (lstRangs + QLatin1Char(';')).split(QLatin1Char(';'));
    const bool noRanks = lstRangs.isEmpty();
    QByteArray pairs(2 * kGroups, '\0');
    // For each group number i from 1 to 8, j is the first position in lstGroupes whose number is
    // i, and the rank is taken from the same position in lstRangs. For example, groups "2;5" and
    // ranks "10;20" set bytes 2 and 3 to (1, 10) and bytes 8 and 9 to (1, 20).
    for (int i = 1; i <= kGroups; ++i) {
        qsizetype j = -1;
        for (qsizetype k = 0; k < groups.size(); ++k) {
            if (AcdText::wholeNumber(groups[k]) == i) {
                j = k;
                break;
            }
        }
        // A group not listed keeps the pair (0, 0), and listed numbers outside 1 to 8 are never
        // matched.
        if (j < 0)
            continue;
        int rank = kRankWhenNoRanks;
        if (!noRanks) {
            const auto value = j < ranks.size() ? AcdText::wholeNumber(ranks[j]) : std::nullopt;
            // One bad rank rejects the whole order: setEtatAgent then passes no block, and
            // sendOrder returns UNKNOWN_ERROR without sending.
            if (!value || *value < 0 || *value > 255)
                return std::nullopt;
            rank = *value;
        }
        pairs[2 * (i - 1)] = 1;
        pairs[2 * (i - 1) + 1] = static_cast<char>(rank);
    }
    return pairs;
}

} // namespace

// --- Opening, sending, receiving ---

qint32 RadarUZA::OpenServerSession(const QString& server, qint32 mode, S_ACD* picture)
{
    // The server name is kept even when the opening fails.
    m_ServerName = server;
    // Mode 0 opens the agent link (wsk), and any other mode opens the second socket (wskConfig).
    const bool second = mode != 0;
    // A session whose opening failed is not left half open: the next request
    // would take it for an open one.
    const auto failed = [&] {
        if (second)
            wskConfig->close();
        else
            wsk->close();
        // Every failed step returns 2; success returns 0.
        return 2;
    };
    if (!(second ? wskConfig->start(server, m_SessionPort) : wsk->start(server, m_SessionPort)))
        return failed();
    QTcpSocket* socket = second ? &wskConfig->socket() : &wsk->socket();
    if (!SessionLink::waitForGreeting(*socket, m_TimeOut))
        return failed();
    MessageLoop::DoEvents();
    QByteArray block(SessionBlockHead::BufferSize, '\0');
    // Exactly GreetingSize bytes are taken; fewer fail the opening.
    const QByteArray greeting = socket->read(SessionBlockHead::GreetingSize);
    if (greeting.size() != SessionBlockHead::GreetingSize)
        return failed();
    // The greeting is copied to the front of a zeroed buffer that is big enough to receive the
    // handshake answer in the same block.
    std::memcpy(block.data(), greeting.constData(), SessionBlockHead::GreetingSize);

    // The keys are read from the installed file on each opening. The challenge is changed in
    // place, and in mode 2 its second half becomes the client bytes.
    AcdServerKeys::installed().answerChallenge(block, mode);
    Wire::writeInt32(block, SessionBlockHead::CodeAt, SessionCode::SESSION_HANDSHAKE_T);
    // The code and the mode overwrite their fields in the greeting's copy; the rest of the
    // greeting is sent back as it came.
    Wire::writeInt32(block, SessionBlockHead::ParametersAt, mode);
    // A send that fails shows as a missing answer.
    SendBlock(block, SessionBlockHead::GreetingSize, second);
    // The answer overwrites the block, so the version texts below come from the answer, not from
    // the greeting.
    if (!accepted(ReceiveBlock(block, second)))
        return failed();

    const QByteArrayView data = QByteArrayView(block).sliced(SessionBlockHead::DataAt, 2 * kVersionSize);
    // Only a mode-0 opening that is given a picture fills its two version texts.
    if (mode == 0 && picture) {
        picture->versG = AcdText::fieldText(data.first(kVersionSize));
        picture->versT = AcdText::fieldText(data.sliced(kVersionSize, kVersionSize));
    }
    const QString version = AcdText::trimSpaces(AcdText::fieldText(data.first(kVersionSize)));
    // The version is replaced only when the first text holds something besides spaces.
    if (!version.isEmpty())
        m_versionMoteur = version;
    // Only the agent link is marked connected; the second socket is not.
    if (!second)
        wsk->setConnected();
    return 0;
}

SessionLink::SendResult RadarUZA::SendBlock(QByteArray& block, qsizetype size, bool secondSocket)
{
    return SessionLink::sendBlock(secondSocket ? wskConfig->socket() : wsk->socket(), block, size);
}

SessionLink::Received RadarUZA::ReceiveBlock(QByteArray& block, bool secondSocket)
{
    QTcpSocket& socket = secondSocket ? wskConfig->socket() : wsk->socket();
    // A socket that is not connected is reported before the reader is touched.
    if (socket.state() != QAbstractSocket::ConnectedState)
        return {SessionLink::Outcome::NotConnected};
    // The reader is off while the block is read and turned on afterwards whatever the outcome, so
    // a caller that had it off finds it on.
    wsk->setEventReader(false);
    const auto received = SessionLink::receiveBlock(socket, block, m_TimeOut);
    wsk->setEventReader(true);
    return received;
}

SessionLink::Received RadarUZA::ReceiveReply(QByteArray& block, qsizetype capacity)
{
    // Replies are read only on the agent link; its connection is judged by isConnected, not by the
    // socket's state.
    if (!isConnected())
        return {SessionLink::Outcome::NotConnected};
    wsk->setEventReader(false);
    const auto received = SessionLink::receiveReply(wsk->socket(), block, capacity, m_TimeOut);
    wsk->setEventReader(true);
    return received;
}

void RadarUZA::reportRefusal(ErrACD code)
{
    // The reader's state is read before SetLastError and, if it was off, is set off again
    // afterwards, so recording the refusal does not leave it on.
    const bool reader = wsk->eventReader();
    SetLastError(code);
    if (!reader)
        wsk->setEventReader(false);
}

// --- Server picture ---

void RadarUZA::GetInfosACD(const QString& ServeurACD, S_ACD& InfosACD)
{
    ClearLastError();
    if (wsk->sessionBusy) {
        InfosACD.Statut = ErrACD::UNKNOWN_ERROR;
        InfosACD.statutDescErr = QStringLiteral("0 - The session link is busy with another request");
        reportRefusal(ErrACD::UNKNOWN_ERROR);
        return;
    }
    // The busy flag is held for the rest of the call and restored by the rollback on every return
    // below.
    const QScopedValueRollback busy(wsk->sessionBusy, true);
    wsk->setEventReader(false);

    // Each failure path may change the code or the text before calling fail(), which writes them
    // to the picture and records the code.
    ErrACD failure = ErrACD::UNKNOWN_ERROR;
    QString failureText = QStringLiteral("0 - ");
    const auto fail = [&] {
        InfosACD.Statut = failure;
        InfosACD.statutDescErr = failureText;
        SetLastError(failure);
    };

    // A session is opened only when none is open; this mode-0 opening fills the picture's version
    // texts.
    if (!isConnected() && OpenServerSession(ServeurACD, 0, &InfosACD) != 0) {
        failure = ErrACD::NO_CONNECTED;
        fail();
        return;
    }

    QByteArray request(AcdPicture::RequestSize, '\0');
    Wire::writeInt32(request, SessionBlockHead::CodeAt, SessionCode::GET_INFOS_ACD_T);
    // Only a Failed send is reported here, with the socket's error number and text; any other
    // result goes on to wait for the answer.
    if (SendMainBlock(request, AcdPicture::RequestSize) == SessionLink::SendResult::Failed) {
        failureText = QStringLiteral("%1 - %2").arg(int(wsk->socket().error())).arg(wsk->socket().errorString());
        fail();
        return;
    }

    QByteArray reply(AcdPicture::ReplySize, '\0');
    const auto received = ReceiveReply(reply, AcdPicture::ReplySize);
    // An incomplete answer, or one carrying another request's code, counts as a time-out.
    if (!received.complete() || Wire::readInt32(reply, SessionBlockHead::CodeAt) != SessionCode::GET_INFOS_ACD_T) {
        failure = ErrACD::TIME_OUT;
        fail();
        return;
    }
    // An answer whose Length stops short of the picture lacks its last
    // agents and labels, and what the server sent beyond that Length would be
    // read as the next answer: nothing of it is taken, and the session is
    // closed so that the next call opens a fresh one.
    if (const qint32 length = Wire::readInt32(reply, SessionBlockHead::LengthAt); length < AcdPicture::ReplySize) {
        wsk->close();
        failureText = QStringLiteral("0 - The picture's Length %1 is shorter than the picture (%2 bytes)")
                          .arg(length)
                          .arg(AcdPicture::ReplySize);
        fail();
        return;
    }
    // A whole answer is read whatever its status.
    AcdPicture::fillAgentsAndGroups(InfosACD, reply);

    // An empty date field skips the date and time, and the call still succeeds with those members
    // left as they were.
    const QString dateText = AcdText::trimSpaces(
        AcdText::fieldText(QByteArrayView(reply).sliced(AcdPicture::DateAt, AcdPicture::DateSize)));
    if (!dateText.isEmpty()) {
        // The form comes from acdserver.ini or, without a valid one there, from the default.
        const QString format = AcdServerKeys::installed().dateFormat();
        const auto date = AcdPicture::readServerDate(dateText, format);
        if (!date) {
            // When the date fails to parse, the agents and groups are already filled, but Statut
            // reports the failure.
            failureText = QStringLiteral("13 - Type mismatch: the server's date is no date of the form %1").arg(format);
            fail();
            return;
        }
        InfosACD.DateServeur = *date;
        InfosACD.HeureServeur =
            AcdText::fieldText(QByteArrayView(reply).sliced(AcdPicture::TimeAt, AcdPicture::TimeSize));
    }
    InfosACD.Statut = ErrACD::NO_ERROR;
}

// --- Orders ---

ErrACD RadarUZA::sendOrder(std::optional<QByteArray> block)
{
    // Refusals come in this order: no session gives NO_CONNECTED, while a busy link or no block
    // gives UNKNOWN_ERROR. In all three cases nothing is sent.
    if (!isConnected())
        return ErrACD::NO_CONNECTED;
    if (wsk->sessionBusy || !block)
        return ErrACD::UNKNOWN_ERROR;
    const QScopedValueRollback busy(wsk->sessionBusy, true);
    if (SendMainBlock(*block, kOrderSize) != SessionLink::SendResult::Sent)
        return ErrACD::UNKNOWN_ERROR;
    // The reply is read into the same 512-byte block, and only an accepted one gives NO_ERROR.
    return accepted(ReceiveReply(*block, kOrderSize)) ? ErrACD::NO_ERROR : ErrACD::UNKNOWN_ERROR;
}

ErrACD RadarUZA::setEtatGroupe(qint32 NumGroupe, t_ordre_groupe Etat)
{
    // Groups are numbered from 1 by the caller, so group 1 goes out as index 0.
    return sendOrder(etatOrder(kKindGroup, kGroupIndexAt, NumGroupe - 1, kGroupOrderAt, static_cast<qint32>(Etat)));
}

ErrACD RadarUZA::setEtatAgent(qint32 NumAgent, t_ordre_agent Etat, const QString& lstGroupes, const QString& lstRangs)
{
    // The block stays empty when membershipPairs refuses the lists, and sendOrder then refuses it
    // after checking the connection.
    std::optional<QByteArray> block;
    if (const auto pairs = membershipPairs(lstGroupes, lstRangs)) {
        block = etatOrder(kKindAgent, kAgentIndexAt, NumAgent - 1, kAgentOrderAt, static_cast<qint32>(Etat));
        // The 16 membership bytes overwrite the zeros at offset 40.
        block->replace(kMembershipAt, pairs->size(), *pairs);
    }
    return sendOrder(block);
}

// --- Outgoing call ---

bool RadarUZA::makeCall(const QString& ServeurACD, qint32 AgentId, const QString& strTel, const QString& strLib)
{
    ClearLastError();
    // A number or label over 32 characters is refused before encoding; encoding can refuse it too.
    if (strTel.size() > kCallTextMax || strLib.size() > kCallTextMax)
        return false;
    const auto number = Wire::encodeText(strTel, kCallTextMax);
    const auto label = Wire::encodeText(strLib, kCallTextMax);
    if (!number || !label || wskConfig->busy)
        return false;
    // The second socket's busy flag is held until return, so a second makeCall during the wait
    // returns false.
    const QScopedValueRollback busy(wskConfig->busy, true);
    // Mode 2 opens the second socket and carries the client bytes in the handshake; a failed
    // opening closes that socket.
    if (OpenServerSession(ServeurACD, 2) != 0)
        return false;

    QByteArray block(SessionBlockHead::BufferSize, '\0');
    Wire::writeInt32(block, SessionBlockHead::CodeAt, SessionCode::MAKE_CALL_T);
    Wire::writeInt32(block, kCallAgentAt, AgentId);
    block.replace(kNumberAt, kCallTextMax, *number);
    block.replace(kLabelAt, kCallTextMax, *label);

    // The agent link's events are read again as soon as the wait ends.
    wsk->setEventReader(true);
    // Only the first kOrderSize bytes of the 8704-byte block are sent, and the answer is read back
    // into the same block.
    SendBlock(block, kOrderSize, true);
    if (!accepted(ReceiveBlock(block, true)))
        return false;
    // The second socket is closed here only after an accepted answer.
    wskConfig->close();
    return true;
}
