#include "agentrequests.h"

#include "acdcontrol/agentmsgheader.h"
#include "acdcontrol/wirefields.h"

namespace AgentRequest {

std::optional<ExtensionField> extensionField(const QString& extension)
{
    return Wire::textField<8>(extension);
}

QByteArray connect(const ExtensionField& extension)
{
    return AgentMessage::build(AgentMsgCode::CONNECT_T, QByteArrayView(extension.data(), 8));
}

QByteArray disconnect()
{
    return AgentMessage::build(AgentMsgCode::DISCONNECT_T);
}

QByteArray getAgentNameList()
{
    return AgentMessage::build(AgentMsgCode::GET_AGENT_NAME_LIST_T, QByteArray(4, '\0'));
}

QByteArray logon(const ExtensionField& extension, qint32 agentId)
{
    QByteArray body(12, '\0');
    Wire::writeField(body, 0, extension);
    Wire::writeInt32(body, 8, agentId);
    return AgentMessage::build(AgentMsgCode::LOGON_T, body);
}

QByteArray logoff(qint32 agentId)
{
    QByteArray body(4, '\0');
    Wire::writeInt32(body, 0, agentId);
    return AgentMessage::build(AgentMsgCode::LOGOFF_T, body);
}

} // namespace AgentRequest
