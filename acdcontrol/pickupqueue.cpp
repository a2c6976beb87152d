/*
 * Converts the pick-up request body from and to its 8 wire bytes: AgentId at offset 0, CallId at
 * offset 4.
 */
#include "pickupqueue.h"

#include "acdcontrol/wirefields.h"

S_GET_PICKUP_QUEUE S_GET_PICKUP_QUEUE::decode(QByteArrayView bytes)
{
    S_GET_PICKUP_QUEUE r;
    r.AgentId = Wire::readInt32(bytes, 0);
    r.CallId = Wire::readInt32(bytes, 4);
    return r;
}

QByteArray S_GET_PICKUP_QUEUE::encode() const
{
    QByteArray bytes(Size, '\0');
    Wire::writeInt32(bytes, 0, AgentId);
    Wire::writeInt32(bytes, 4, CallId);
    return bytes;
}
