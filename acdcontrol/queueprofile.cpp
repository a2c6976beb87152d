/*
 * Converts the queue records to and from their wire bytes. SQueue is read and written field by
 * field at fixed offsets, SQueueProfile as 32 SQueue records back to back, and SGroupsProfileQueue
 * as the groups profile then the queue profile. Each encoder starts from a zero-filled buffer of
 * its Size.
 */
#include "queueprofile.h"

#include "acdcontrol/wirefields.h"

SQueue SQueue::decode(QByteArrayView bytes)
{
    SQueue r;
    r.CallId = Wire::readInt32(bytes, 0);
    r.GroupeDemande = Wire::readInt32(bytes, 4);
    r.CodeQualif = Wire::readInt32(bytes, 8);
    r.DureeFileAttente = Wire::readInt32(bytes, 12);
    r.NbAppelsApresReset = Wire::readInt32(bytes, 16);
    r.DureeFileAttenteTotal = Wire::readInt32(bytes, 20);
    r.CLI = Wire::readField<24>(bytes, 24);
    r.DDI = Wire::readField<24>(bytes, 48);
    r.CodeClient = Wire::readField<24>(bytes, 72);
    // The reserved bytes are copied as they are, so decoding then encoding gives them back
    // unchanged.
    r.rsv = Wire::readField<36>(bytes, 96);
    return r;
}

QByteArray SQueue::encode() const
{
    QByteArray bytes(Size, '\0');
    Wire::writeInt32(bytes, 0, CallId);
    Wire::writeInt32(bytes, 4, GroupeDemande);
    Wire::writeInt32(bytes, 8, CodeQualif);
    Wire::writeInt32(bytes, 12, DureeFileAttente);
    Wire::writeInt32(bytes, 16, NbAppelsApresReset);
    Wire::writeInt32(bytes, 20, DureeFileAttenteTotal);
    Wire::writeField(bytes, 24, CLI);
    Wire::writeField(bytes, 48, DDI);
    Wire::writeField(bytes, 72, CodeClient);
    Wire::writeField(bytes, 96, rsv);
    return bytes;
}

SQueueProfile SQueueProfile::decode(QByteArrayView bytes)
{
    SQueueProfile r;
    for (int i = 0; i < 32; ++i)
        r.QueueLst[i] = SQueue::decode(Wire::from(bytes, SQueue::Size * i));
    return r;
}

QByteArray SQueueProfile::encode() const
{
    QByteArray bytes(Size, '\0');
    for (int i = 0; i < 32; ++i)
        bytes.replace(SQueue::Size * i, SQueue::Size, QueueLst[i].encode());
    return bytes;
}

SGroupsProfileQueue SGroupsProfileQueue::decode(QByteArrayView bytes)
{
    SGroupsProfileQueue r;
    r.GroupProfile = SGroupsProfile::decode(bytes);
    r.QueueProfile = SQueueProfile::decode(Wire::from(bytes, SGroupsProfile::Size));
    return r;
}

QByteArray SGroupsProfileQueue::encode() const
{
    // Plain concatenation puts the queue profile at the groups profile's end, 1640, as the header
    // gives it, for 1640 + 4224 = 5864 bytes in all.
    return GroupProfile.encode() + QueueProfile.encode();
}
