// The agent link: the sockets' notifications, Connect and Disconnect, the
// synchronous wait and exchange, and the scheduling of the event reader.

#include "radaruza.h"

#include "acdcontrol/agentmsgheader.h"
#include "acdcontrol/agentrequests.h"
#include "acdcontrol/wirefields.h"
#include "platform/messageloop.h"

#include <QDeadlineTimer>
#include <QScopedValueRollback>
#include <QTcpSocket>

#include <algorithm>

namespace {

// Runs of the event reader in one turn of the event loop, at most.
constexpr int kReaderRunsPerTurn = 64;

qint64 timeoutMs(qint32 seconds)
{
    return seconds > 0 ? qint64(seconds) * 1000 : 0;
}

} // namespace

// --- Sockets ---

bool RadarUZA::startConnection(QTcpSocket* socket, const QString& host, qint32 port)
{
    if (socket == wsk)
        m_wskClosedByControl = true;
    socket->abort();
    if (port < 0 || port > 65535)
        return false;
    if (socket == wsk)
        m_wskClosedByControl = false;
    socket->connectToHost(host, static_cast<quint16>(port));
    return true;
}

void RadarUZA::closeSocket(QTcpSocket* socket)
{
    if (socket == wsk)
        m_wskClosedByControl = true;
    socket->close();
}

void RadarUZA::onWskDisconnected()
{
    if (m_wskClosedByControl)
        return;
    Disconnect();
}

void RadarUZA::onWskError()
{
    if (m_wskClosedByControl)
        return;
    // The peer's close is reported as an error too; its close notification
    // follows and handles it.
    if (wsk->error() == QAbstractSocket::RemoteHostClosedError)
        return;
    Disconnect();
}

void RadarUZA::onWskConfigError()
{
    wskConfig->close();
}

// --- Connect, Disconnect ---

void RadarUZA::Connect()
{
    // A Connect started by a handler that runs inside this one's waits would
    // abort the socket under it and register twice: the outer one finishes
    // the work and reports.
    if (m_connecting)
        return;
    const QScopedValueRollback connecting(m_connecting, true);
    ClearLastError();
    if (isConnected())
        return;
    setEventReader(false);

    const auto registered = [this]() -> bool {
        if (!startConnection(wsk, m_ServerName, m_PortAddress))
            return false;
        const QDeadlineTimer deadline(timeoutMs(m_TimeOut));
        MessageLoop::PumpUntil(
            [this] {
                const auto state = wsk->state();
                return state != QAbstractSocket::HostLookupState && state != QAbstractSocket::ConnectingState;
            },
            deadline);
        if (!isConnected())
            return false;
        const auto extension = AgentRequest::extensionField(m_AgentExtension);
        if (!extension)
            return false;
        const QByteArray request = AgentRequest::connect(*extension);
        if (wsk->write(request) != request.size())
            return false;
        wsk->flush();
        QByteArray answer;
        if (WaitAgentReply(wsk, answer) != AgentLink::ReadResult::Message)
            return false;
        const auto header = AgentMsgHeader::decode(answer);
        return header.Code == AgentMsgCode::CONNECT_T && header.Status == 0;
    };

    if (registered()) {
        setEventReader(true);
        emit Connected();
        return;
    }
    Disconnect();
    SetLastError(ErrACD::NO_CONNECTED);
}

void RadarUZA::Disconnect()
{
    ClearLastError();
    m_boolEventReader = false;
    if (isConnected()) {
        wsk->write(AgentRequest::disconnect());
        wsk->flush();
    }
    closeSocket(wsk);
    emit Disconnected();
}

// --- Waits and the synchronous exchange ---

void RadarUZA::setEventReader(bool on)
{
    m_boolEventReader = on;
    if (on)
        scheduleEventReader();
}

AgentLink::ReadResult RadarUZA::WaitAgentReply(QTcpSocket* socket, QByteArray& buffer)
{
    const bool restore = m_boolEventReader;
    m_boolEventReader = false;
    // A request made inside this wait may turn the event reader on: until
    // this wait has taken a byte, what arrives is then the reader's.
    m_waitBuffers.append(&buffer);
    const auto result = AgentLink::readMessage(*socket, m_TimeOut, buffer, [this] { return m_boolEventReader; });
    m_waitBuffers.removeOne(&buffer);
    if (restore)
        setEventReader(true);
    return result;
}

bool RadarUZA::beginRequest()
{
    ClearLastError();
    if (!isConnected()) {
        SetLastError(ErrACD::NO_CONNECTED);
        return false;
    }
    return true;
}

std::optional<QByteArray> RadarUZA::transact(const QByteArray& request)
{
    setEventReader(false);
    if (wsk->write(request) != request.size()) {
        SetLastError(ErrACD::UNKNOWN_ERROR);
        return std::nullopt;
    }
    wsk->flush();

    QByteArray answer;
    switch (WaitAgentReply(wsk, answer)) {
    case AgentLink::ReadResult::Message:
        break;
    case AgentLink::ReadResult::FramingLost:
        dropLink(true);
        return std::nullopt;
    case AgentLink::ReadResult::TimedOut:
    case AgentLink::ReadResult::LinkClosed:
        SetLastError(ErrACD::TIME_OUT);
        return std::nullopt;
    }
    if (AgentMsgHeader::decode(answer).Code != AgentMsgHeader::decode(request).Code) {
        SetLastError(ErrACD::UNKNOWN_ERROR);
        return std::nullopt;
    }
    return answer;
}

void RadarUZA::dropLink(bool reportTimeOut)
{
    // Nothing may read the rest of a message whose start is lost: the link
    // is closed before the host hears of it, and the next Connect starts on
    // a fresh connection.
    m_boolEventReader = false;
    if (isConnected()) {
        wsk->write(AgentRequest::disconnect());
        wsk->flush();
    }
    closeSocket(wsk);
    if (reportTimeOut)
        SetLastError(ErrACD::TIME_OUT);
    // A handler of ErrorACD may have connected again.
    if (!isConnected()) {
        m_boolEventReader = false;
        emit Disconnected();
    }
}

// --- Event reader scheduling ---

bool RadarUZA::waitHoldsPartOfAMessage() const
{
    return std::any_of(m_waitBuffers.cbegin(), m_waitBuffers.cend(),
                       [](const QByteArray* buffer) { return !buffer->isEmpty(); });
}

void RadarUZA::scheduleEventReader()
{
    if (m_readerScheduled || !m_boolEventReader || wsk->bytesAvailable() <= 0)
        return;
    m_readerScheduled = true;
    QMetaObject::invokeMethod(this, &RadarUZA::runEventReader, Qt::QueuedConnection);
}

void RadarUZA::runEventReader()
{
    m_readerScheduled = false;
    // Runs of the reader follow one another here while whole messages are
    // queued, up to a batch; then the event loop gets its turn (timers,
    // input) before the next run.
    for (int run = 0; run < kReaderRunsPerTurn; ++run) {
        // A wait that has begun taking a message finishes it; the reader is
        // scheduled again when that request ends.
        if (!m_boolEventReader || wsk->bytesAvailable() <= 0 || waitHoldsPartOfAMessage())
            return;
        if (run > 0 && !wholeMessageQueued())
            break;
        if (!readOneMessage())
            return;
    }
    scheduleEventReader();
}

bool RadarUZA::readOneMessage()
{
    QByteArray message;
    switch (WaitAgentReply(wsk, message)) {
    case AgentLink::ReadResult::Message:
        break;
    case AgentLink::ReadResult::FramingLost:
        dropLink(false);
        return false;
    case AgentLink::ReadResult::TimedOut:
    case AgentLink::ReadResult::LinkClosed:
        return false;
    }
    // One message per run: the host's handler runs inside, and a message
    // queued behind this one is left to the next run.
    dispatchAgentMessage(message);
    return true;
}

bool RadarUZA::wholeMessageQueued() const
{
    const qint64 queued = wsk->bytesAvailable();
    if (queued < AgentMsgHeader::Size)
        return false;
    char length[4];
    return wsk->peek(length, 4) == 4 && queued >= Wire::readInt32(QByteArrayView(length, 4), 0);
}
