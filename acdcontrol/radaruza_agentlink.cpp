// The agent link: Connect and Disconnect, the synchronous wait and exchange,
// and the loss of the stream's framing.

#include "radaruza.h"
#include "radaruza_p.h"

#include "acdcontrol/agentmsgheader.h"
#include "acdcontrol/agentrequests.h"
#include "acdcontrol/lookupsocket.h"
#include "platform/messageloop.h"

#include <QDeadlineTimer>
#include <QScopedValueRollback>
#include <QTcpSocket>

namespace {

qint64 timeoutMs(qint32 seconds)
{
    return seconds > 0 ? qint64(seconds) * 1000 : 0;
}

} // namespace

// --- Connect, Disconnect ---

void RadarUZA::Connect()
{
    // A Connect started by a handler that runs inside this one's waits would
    // abort the socket under it and register twice: the outer one finishes
    // the work and reports.
    if (wsk->connectUnderWay)
        return;
    const QScopedValueRollback connecting(wsk->connectUnderWay, true);
    ClearLastError();
    if (isConnected())
        return;
    wsk->setEventReader(false);

    const auto registered = [this]() -> bool {
        if (!wsk->start(m_ServerName, m_PortAddress))
            return false;
        const QDeadlineTimer deadline(timeoutMs(m_TimeOut));
        MessageLoop::PumpUntil(
            [this] { return !LookupSocket::opening(wsk->socket()); },
            deadline);
        if (!isConnected())
            return false;
        const auto extension = AgentRequest::extensionField(m_AgentExtension);
        if (!extension)
            return false;
        const QByteArray request = AgentRequest::connect(*extension);
        if (!wsk->send(request))
            return false;
        QByteArray answer;
        if (WaitAgentReply(answer) != AgentLink::ReadResult::Message)
            return false;
        const auto header = AgentMsgHeader::decode(answer);
        return header.Code == AgentMsgCode::CONNECT_T && header.Status == 0;
    };

    if (registered()) {
        wsk->setConnected();
        wsk->setEventReader(true);
        emit Connected();
        return;
    }
    Disconnect();
    SetLastError(ErrACD::NO_CONNECTED);
}

void RadarUZA::Disconnect()
{
    ClearLastError();
    wsk->setEventReader(false);
    if (isConnected())
        wsk->send(AgentRequest::disconnect());
    wsk->close();
    emit Disconnected();
}

// --- Waits and the synchronous exchange ---

AgentLink::ReadResult RadarUZA::WaitAgentReply(QByteArray& buffer)
{
    return wsk->waitMessage(buffer, m_TimeOut);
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
    wsk->setEventReader(false);
    if (!wsk->send(request)) {
        SetLastError(ErrACD::UNKNOWN_ERROR);
        return std::nullopt;
    }

    QByteArray answer;
    switch (WaitAgentReply(answer)) {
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
    wsk->setEventReader(false);
    if (isConnected())
        wsk->send(AgentRequest::disconnect());
    wsk->close();
    if (reportTimeOut)
        SetLastError(ErrACD::TIME_OUT);
    // A handler of ErrorACD may have connected again.
    if (!isConnected()) {
        wsk->setEventReader(false);
        emit Disconnected();
    }
}
