// The event reader's dispatch: each message the server sends on its own (or
// the answer of a request that does not wait) becomes one event, with a
// record built fresh from the message's bytes.

#include "radaruza.h"

#include "acdcontrol/agentmsgheader.h"
#include "acdcontrol/wirefields.h"

namespace {

constexpr qsizetype kHeader = AgentMsgHeader::Size;

// The smallest message that holds the body its code carries.
constexpr qsizetype kGroupsProfileMessage = kHeader + SGroupsProfile::Size;                        // 1656
constexpr qsizetype kQueueProfileMessage = kHeader + SQueueProfile::Size;                          // 4240
constexpr qsizetype kGroupsQueueProfileMessage = kHeader + SGroupsProfile::Size + SQueueProfile::Size; // 5880
constexpr qsizetype kProfileChangedMessage = kHeader + 4 + SAgentProfile::Size;                    // 80
constexpr qsizetype kRingTicketMessage = kHeader + SRingTicket::Size;                              // 180
constexpr qsizetype kReleaseTicketMessage = kHeader + SReleaseTicket::Size;                        // 140

} // namespace

void RadarUZA::dispatchAgentMessage(QByteArrayView message)
{
    // Each case reads what it needs from the message before it raises its
    // event: a handler that runs the message loop lets the reader go on,
    // which may reuse the message's bytes.
    const auto header = AgentMsgHeader::decode(message);
    const QByteArrayView body = message.sliced(kHeader);
    // The status of the answers and messages that carry a body is not looked
    // at: the body is raised whatever it holds.
    switch (header.Code) {
    case AgentMsgCode::SELECT_AGENT_STATUS_T:
        WriteDebugLog(QStringLiteral("Event - SELECT_AGENT_STATUS_T"));
        emit ESelectAgentStatut(toErrACD(header.Status));
        break;
    case AgentMsgCode::GET_GROUPS_PROFILE_T: {
        WriteDebugLog(QStringLiteral("Event - EGetGroupsProfile"));
        if (message.size() < kGroupsProfileMessage)
            break;
        const SGroupsProfile groups = SGroupsProfile::decode(body);
        emit EGetGroupsProfile(groups);
        break;
    }
    case AgentMsgCode::GET_QUEUE_PROFILE_T: {
        WriteDebugLog(QStringLiteral("Event - EGetQueueProfile"));
        if (message.size() < kQueueProfileMessage)
            break;
        const SQueueProfile queue = SQueueProfile::decode(body);
        emit EGetQueueProfile(queue);
        break;
    }
    case AgentMsgCode::GET_GROUPS_QUEUE_PROFILE_T: {
        WriteDebugLog(QStringLiteral("Event - EGetGroupsProfileQueue"));
        if (message.size() < kGroupsQueueProfileMessage)
            break;
        // The same two parts as one SGroupsProfileQueue, raised as two records.
        const SGroupsProfile groups = SGroupsProfile::decode(body);
        const SQueueProfile queue = SQueueProfile::decode(body.sliced(SGroupsProfile::Size));
        emit EGetGroupsProfileQueue(groups, queue);
        break;
    }
    case AgentMsgCode::GET_PICKUP_QUEUE_T:
        WriteDebugLog(QStringLiteral("Event - GET_PICKUP_QUEUE_T"));
        emit EPickUpQueue(toErrACD(header.Status));
        break;
    case AgentMsgCode::ServerLogonAccepted:
        WriteDebugLog(QStringLiteral("Event - LogonAccepted"));
        emit LogonAccepted();
        break;
    case AgentMsgCode::ServerLogonRejected:
        // Never turned into an acceptance, whatever the cause.
        WriteDebugLog(QStringLiteral("Event - LogonRejected"));
        emit LogonRejected(header.Status);
        break;
    case AgentMsgCode::ServerLogoffAccepted:
        WriteDebugLog(QStringLiteral("Event - LogoffAccepted"));
        emit LogoffAccepted();
        break;
    case AgentMsgCode::ServerProfileChanged: {
        // A message too short for the profile is dropped before its log line.
        if (message.size() < kProfileChangedMessage)
            break;
        const qint32 agentId = Wire::readInt32(body, 0);
        const SAgentProfile profile = SAgentProfile::decode(body.sliced(4));
        WriteDebugLog(QStringLiteral("Event - AgentProfileChanged (%1)")
                          .arg(getLibStatus(static_cast<qint32>(profile.AgentStatus))));
        emit AgentProfileChanged(agentId, profile);
        break;
    }
    case AgentMsgCode::ServerCustomTicket:
        // No log line: the text from byte 16 up to its first zero byte.
        emit CustomTicket(tabToString(message, kHeader));
        break;
    case AgentMsgCode::ServerRingTicket: {
        WriteDebugLog(QStringLiteral("Event - ACDRingTicket"));
        if (message.size() < kRingTicketMessage)
            break;
        const SRingTicket ticket = SRingTicket::decode(body);
        emit ACDRingTicket(ticket);
        break;
    }
    case AgentMsgCode::ServerReleaseTicket: {
        WriteDebugLog(QStringLiteral("Event - ACDReleaseTicket"));
        if (message.size() < kReleaseTicketMessage)
            break;
        const SReleaseTicket ticket = SReleaseTicket::decode(body);
        emit ACDReleaseTicket(ticket);
        break;
    }
    case AgentMsgCode::ServerMakeCallAccepted:
        WriteDebugLog(QStringLiteral("Event - CSTA_MakeCall_OK"));
        emit CSTAMakeCall(QStringLiteral("OK"), header.Status);
        break;
    case AgentMsgCode::ServerMakeCallRefused:
        WriteDebugLog(QStringLiteral("Event - CSTA_MakeCall_NO"));
        emit CSTAMakeCall(QStringLiteral("NO"), header.Status);
        break;
    default:
        // Codes the reader does not handle (answers that came after their
        // request stopped waiting among them) are read whole and ignored.
        break;
    }
}
