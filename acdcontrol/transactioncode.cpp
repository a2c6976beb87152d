/*
 * Converts one transaction code record to and from its 40 bytes: the id at 0, the number at 4 and
 * the 32-byte name at 8.
 */
#include "transactioncode.h"

#include "acdcontrol/wirefields.h"

STransactionCodeList STransactionCodeList::decode(QByteArrayView bytes)
{
    STransactionCodeList r;
    r.TransactionCodeId = Wire::readInt32(bytes, 0);
    r.TransactionCodeNo = Wire::readInt32(bytes, 4);
    r.TransactionCodeName = Wire::readField<32>(bytes, 8);
    return r;
}

QByteArray STransactionCodeList::encode() const
{
    // Starts all zero, so encode always yields exactly Size bytes.
    QByteArray bytes(Size, '\0');
    Wire::writeInt32(bytes, 0, TransactionCodeId);
    Wire::writeInt32(bytes, 4, TransactionCodeNo);
    Wire::writeField(bytes, 8, TransactionCodeName);
    return bytes;
}
