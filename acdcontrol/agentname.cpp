/*
 * Converts one 28-byte agent-list entry: the id at byte 0, a 16-byte name field at 4 and an 8-byte
 * extension field at 20.
 */
#include "agentname.h"

#include "acdcontrol/wirefields.h"

SAgentName SAgentName::decode(QByteArrayView bytes)
{
    SAgentName r;
    r.AgentId = Wire::readInt32(bytes, 0);
    r.AgentName = Wire::readField<16>(bytes, 4);
    r.AgentExt = Wire::readField<8>(bytes, 20);
    return r;
}

QByteArray SAgentName::encode() const
{
    QByteArray bytes(Size, '\0');
    Wire::writeInt32(bytes, 0, AgentId);
    Wire::writeField(bytes, 4, AgentName);
    Wire::writeField(bytes, 20, AgentExt);
    return bytes;
}
