// The event reader's dispatch: each message the server sends on its own (or
// the answer of a request that does not wait) becomes one event.

#include "radaruza.h"

#include "acdcontrol/agentmsgheader.h"

void RadarUZA::dispatchAgentMessage(const QByteArray& message)
{
    const auto header = AgentMsgHeader::decode(message);
    switch (header.Code) {
    case AgentMsgCode::ServerLogonAccepted:
        WriteDebugLog(QStringLiteral("Event - LogonAccepted"));
        emit LogonAccepted();
        break;
    case AgentMsgCode::ServerLogonRejected:
        WriteDebugLog(QStringLiteral("Event - LogonRejected"));
        emit LogonRejected(header.Status);
        break;
    case AgentMsgCode::ServerLogoffAccepted:
        WriteDebugLog(QStringLiteral("Event - LogoffAccepted"));
        emit LogoffAccepted();
        break;
    default:
        // Codes the reader does not handle (answers that came after their
        // request stopped waiting among them) are read whole and ignored.
        break;
    }
}
