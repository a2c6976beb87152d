// Log-on, log-off and the agent list: synchronous requests of the agent link.

#include "radaruza.h"
#include "radaruza_p.h"

#include "acdcontrol/agentmsgheader.h"
#include "acdcontrol/agentrequests.h"

namespace {

// The agent-list answer always carries this many fixed-size entries after its header, used or not.
constexpr qsizetype kAgentListEntries = 32;
constexpr qsizetype kAgentListAnswerSize = AgentMsgHeader::Size + kAgentListEntries * SAgentName::Size; // 912

} // namespace

// An AgentId below 1 returns with the last error cleared and nothing sent. The event reader is
// turned on again only after an accepted answer; a server that reports the agent already logged on
// counts as an acceptance.
void RadarUZA::Logon(qint32 AgentId)
{
    if (!beginRequest())
        return;
    if (AgentId < 1)
        return;
    wsk->setEventReader(false);
    const auto extension = AgentRequest::extensionField(m_AgentExtension);
    if (!extension) {
        SetLastError(ErrACD::UNKNOWN_ERROR);
        return;
    }
    // transact yields an answer only when its code matches the request's, and has set the last
    // error otherwise.
    const auto answer = transact(AgentRequest::logon(*extension, AgentId));
    if (!answer)
        return;
    const qint32 status = AgentMsgHeader::decode(*answer).Status;
    if (status == toInt(ErrACD::NO_ERROR) || status == toInt(ErrACD::AGENT_ALREADY_LOGGED)) {
        wsk->setEventReader(true);
        emit LogonAccepted();
        return;
    }
    emit LogonRejected(status);
    SetLastError(status);
}

// Only a NO_ERROR status counts as success here.
void RadarUZA::logoff(qint32 AgentId)
{
    if (!beginRequest())
        return;
    if (AgentId < 1)
        return;
    const auto answer = transact(AgentRequest::logoff(AgentId));
    if (!answer)
        return;
    const qint32 status = AgentMsgHeader::decode(*answer).Status;
    if (status == toInt(ErrACD::NO_ERROR)) {
        wsk->setEventReader(true);
        emit LogoffAccepted();
        return;
    }
    // There is no log-off refusal event of its own.
    emit LogonRejected(status);
    SetLastError(status);
}

// AgentNameList is replaced only on full success; every failure leaves the caller's list as it
// was.
void RadarUZA::GetAgentNameList(QList<SAgentName>& AgentNameList)
{
    if (!beginRequest())
        return;
    const auto answer = transact(AgentRequest::getAgentNameList());
    if (!answer)
        return;
    const qint32 status = AgentMsgHeader::decode(*answer).Status;
    if (status != toInt(ErrACD::NO_ERROR)) {
        SetLastError(status);
        return;
    }
    // The answer must hold all entries; the last one ends exactly at kAgentListAnswerSize.
    if (answer->size() < kAgentListAnswerSize) {
        SetLastError(ErrACD::UNKNOWN_ERROR);
        return;
    }
    QList<SAgentName> list;
    list.reserve(kAgentListEntries);
    // Entry i starts at AgentMsgHeader::Size + i * SAgentName::Size, so entry 31 ends at byte 912.
    for (qsizetype i = 0; i < kAgentListEntries; ++i)
        list.append(SAgentName::decode(QByteArrayView(*answer).sliced(AgentMsgHeader::Size + SAgentName::Size * i)));
    AgentNameList = list;
    wsk->setEventReader(true);
}
