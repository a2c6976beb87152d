/*
 * Builds each agent-link request by laying out its body and framing it with AgentMessage::build,
 * so every message is 16 bytes plus its body. Text fields are prepared beforehand: an extension
 * through the 8-byte field conversion, and custom-ticket texts through a round trip over the ANSI
 * code page. The builders then take fields that already have their wire width.
 */
#include "agentrequests.h"

#include "acdcontrol/agentmsgheader.h"
#include "acdcontrol/wirefields.h"
#include "platform/ansicodepage.h"

namespace AgentRequest {

std::optional<ExtensionField> extensionField(const QString& extension)
{
    return Wire::textField<8>(extension);
}

QByteArray connect(const ExtensionField& extension)
{
    // The 8-byte body makes the message 24 bytes.
    return AgentMessage::build(AgentMsgCode::CONNECT_T, QByteArrayView(extension.data(), 8));
}

QByteArray disconnect()
{
    return AgentMessage::build(AgentMsgCode::DISCONNECT_T);
}

QByteArray getAgentNameList()
{
    // The body is one zero word, which makes the message 20 bytes.
    return AgentMessage::build(AgentMsgCode::GET_AGENT_NAME_LIST_T, QByteArray(4, '\0'));
}

QByteArray logon(const ExtensionField& extension, qint32 agentId)
{
    // The extension fills bytes 0 to 7 and the agent id bytes 8 to 11.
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

// --- State, groups, qualification, custom ticket, profiles, pick-up ---

namespace {

QByteArray withAgent(qint32 code, qint32 agentId)
{
    QByteArray body(4, '\0');
    Wire::writeInt32(body, 0, agentId);
    return AgentMessage::build(code, body);
}

QByteArray withTwoInts(qint32 code, qint32 first, qint32 second)
{
    QByteArray body(8, '\0');
    Wire::writeInt32(body, 0, first);
    Wire::writeInt32(body, 4, second);
    return AgentMessage::build(code, body);
}

} // namespace

std::optional<QByteArray> customTicketField(const QString& text, qsizetype width)
{
    // The check counts UTF-16 units before any encoding.
    if (text.size() > width)
        return std::nullopt;
    QByteArray bytes = AnsiCodePage::encode(text);
    // One byte per character, and each byte the character it stands for (a
    // character the code page lacks comes back as another one).
    if (bytes.size() != text.size() || AnsiCodePage::decode(bytes) != text)
        return std::nullopt;
    // A text of exactly width characters gets no zero byte.
    bytes.append(width - bytes.size(), '\0');
    return bytes;
}

QByteArray selectAgentStatus(qint32 agentId, qint32 status)
{
    return withTwoInts(AgentMsgCode::SELECT_AGENT_STATUS_T, agentId, status);
}

QByteArray selectAgentGroupList(qint32 agentId, const std::array<qint32, 8>& groups)
{
    // The 4-byte agent id is followed by eight group words, group slot i at byte 4 + 4 i, which
    // makes 36 bytes.
    QByteArray body(36, '\0');
    Wire::writeInt32(body, 0, agentId);
    for (int i = 0; i < 8; ++i)
        Wire::writeInt32(body, 4 + 4 * i, groups[i]);
    return AgentMessage::build(AgentMsgCode::SELECT_AGENT_GROUP_LIST_T, body);
}

QByteArray getAgentProfile(qint32 agentId)
{
    return withAgent(AgentMsgCode::GET_AGENT_PROFILE_T, agentId);
}

QByteArray getTransactionCodeList()
{
    return AgentMessage::build(AgentMsgCode::GET_TRANSACTION_CODE_LIST_T, QByteArray(4, '\0'));
}

QByteArray classifyCall(qint32 agentId, qint32 transactionCodeId)
{
    return withTwoInts(AgentMsgCode::CLASSIFY_CALL_T, agentId, transactionCodeId);
}

QByteArray sendCustomTicket(QByteArrayView extension, QByteArrayView ticket)
{
    QByteArray body;
    // The body is taken as given, so the message length follows the views: an 8-byte extension and
    // a 1024-byte ticket make 1048 bytes.
    body.reserve(extension.size() + ticket.size());
    body.append(extension);
    body.append(ticket);
    return AgentMessage::build(AgentMsgCode::SEND_CUSTOM_TICKET_T, body);
}

QByteArray getGroupsProfile(qint32 agentId)
{
    return withAgent(AgentMsgCode::GET_GROUPS_PROFILE_T, agentId);
}

QByteArray getQueueProfile()
{
    // This request has no body.
    return AgentMessage::build(AgentMsgCode::GET_QUEUE_PROFILE_T);
}

QByteArray getGroupsQueueProfile(qint32 agentId)
{
    return withAgent(AgentMsgCode::GET_GROUPS_QUEUE_PROFILE_T, agentId);
}

QByteArray pickUpQueue(const S_GET_PICKUP_QUEUE& pickUp)
{
    return AgentMessage::build(AgentMsgCode::GET_PICKUP_QUEUE_T, pickUp.encode());
}

} // namespace AgentRequest
