/*
 * Converts a 60-byte agent profile: name field at 0, extension field at 16, state word at 24 and
 * eight group words from byte 28 to 59.
 */
#include "agentprofile.h"

#include "acdcontrol/wirefields.h"

SAgentProfile SAgentProfile::decode(QByteArrayView bytes)
{
    SAgentProfile r;
    r.AgentName = Wire::readField<16>(bytes, 0);
    r.AgentExt = Wire::readField<8>(bytes, 16);
    // The value is cast without a range check, so a state such as 27 passes through unchanged.
    r.AgentStatus = static_cast<t_ag_status>(Wire::readInt32(bytes, 24));
    for (int i = 0; i < 8; ++i)
        r.AgentGroupe[i] = Wire::readInt32(bytes, 28 + 4 * i);
    return r;
}

QByteArray SAgentProfile::encode() const
{
    QByteArray bytes(Size, '\0');
    Wire::writeField(bytes, 0, AgentName);
    Wire::writeField(bytes, 16, AgentExt);
    Wire::writeInt32(bytes, 24, static_cast<qint32>(AgentStatus));
    for (int i = 0; i < 8; ++i)
        Wire::writeInt32(bytes, 28 + 4 * i, AgentGroupe[i]);
    return bytes;
}
