/*
 * Writes and reads the 16-byte agent-link header as four 32-bit words at bytes 0, 4, 8 and 12.
 * Requests are built by putting such a header in front of a body.
 */
#include "agentmsgheader.h"

#include "acdcontrol/wirefields.h"

AgentMsgHeader AgentMsgHeader::decode(QByteArrayView bytes)
{
    AgentMsgHeader h;
    h.Length = Wire::readInt32(bytes, 0);
    h.Reserved = Wire::readInt32(bytes, 4);
    h.Code = Wire::readInt32(bytes, 8);
    h.Status = Wire::readInt32(bytes, 12);
    return h;
}

QByteArray AgentMsgHeader::encode() const
{
    QByteArray bytes(Size, '\0');
    Wire::writeInt32(bytes, 0, Length);
    Wire::writeInt32(bytes, 4, Reserved);
    Wire::writeInt32(bytes, 8, Code);
    Wire::writeInt32(bytes, 12, Status);
    return bytes;
}

namespace AgentMessage {

QByteArray build(qint32 code, QByteArrayView body)
{
    AgentMsgHeader h;
    // Length counts the header, so an empty body gives 16 and a 4-byte body gives 20. Reserved and
    // Status keep their default 0.
    h.Length = static_cast<qint32>(AgentMsgHeader::Size + body.size());
    h.Code = code;
    QByteArray message = h.encode();
    message.append(body);
    return message;
}

} // namespace AgentMessage
