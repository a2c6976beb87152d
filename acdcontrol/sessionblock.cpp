/*
 * Converts the 512-byte session head between bytes and named fields. Its fields tile the head
 * without gaps: three integers from 0 to 12, Parameters to 256, Status and DataLength to 264,
 * Specific to 272, ErrorCode to 276 and Rest to 512.
 */
#include "sessionblock.h"

#include "acdcontrol/wirefields.h"

SessionBlockHead SessionBlockHead::decode(QByteArrayView bytes)
{
    SessionBlockHead h;
    h.Magic = Wire::readInt32(bytes, MagicAt);
    h.Length = Wire::readInt32(bytes, LengthAt);
    h.Code = Wire::readInt32(bytes, CodeAt);
    h.Parameters = Wire::readField<244>(bytes, ParametersAt);
    h.Status = Wire::readInt32(bytes, StatusAt);
    h.DataLength = Wire::readInt32(bytes, DataLengthAt);
    // Specific covers 264 to 272, so the call log's chunk length at 268 is its second half.
    h.Specific = Wire::readField<8>(bytes, 264);
    h.ErrorCode = Wire::readInt32(bytes, ErrorCodeAt);
    h.Rest = Wire::readField<236>(bytes, 276);
    return h;
}

QByteArray SessionBlockHead::encode() const
{
    // Encoding always gives exactly Size bytes, with each field at the offset that decode reads it
    // from.
    QByteArray bytes(Size, '\0');
    Wire::writeInt32(bytes, MagicAt, Magic);
    Wire::writeInt32(bytes, LengthAt, Length);
    Wire::writeInt32(bytes, CodeAt, Code);
    Wire::writeField(bytes, ParametersAt, Parameters);
    Wire::writeInt32(bytes, StatusAt, Status);
    Wire::writeInt32(bytes, DataLengthAt, DataLength);
    Wire::writeField(bytes, 264, Specific);
    Wire::writeInt32(bytes, ErrorCodeAt, ErrorCode);
    Wire::writeField(bytes, 276, Rest);
    return bytes;
}
