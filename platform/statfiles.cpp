/*
 * Builds and checks the fixed 32-byte header of the two statistics file kinds. It holds eight
 * magic bytes, then the version and three counts as little-endian 32-bit integers at offsets 8,
 * 12, 16 and 20. Bytes 24 to 31 stay zero and are not checked.
 */
#include "statfiles.h"

#include <QtEndian>

namespace StatFiles {

namespace {

QByteArrayView magic(Kind kind)
{
    // Eight bytes each, the last one zero.
    return kind == Kind::Sta ? QByteArrayView("QRN.STA\0", 8) : QByteArrayView("QRN.QLF\0", 8);
}

void putInt32(QByteArray& bytes, qsizetype offset, qint32 value)
{
    qToLittleEndian<qint32>(value, bytes.data() + offset);
}

qint32 int32At(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<qint32>(bytes.data() + offset);
}

} // namespace

QByteArray header(Kind kind)
{
    QByteArray bytes(headerSize, '\0');
    bytes.replace(0, 8, magic(kind).toByteArray());
    putInt32(bytes, 8, version);
    putInt32(bytes, 12, agentCount);
    putInt32(bytes, 16, groupCount);
    putInt32(bytes, 20, halfHourCount);
    return bytes;
}

bool hasHeader(QByteArrayView bytes, Kind kind)
{
    // The size test comes first, so every read stays inside bytes.
    return bytes.size() >= headerSize && bytes.first(8) == magic(kind) && int32At(bytes, 8) == version
        && int32At(bytes, 12) == agentCount && int32At(bytes, 16) == groupCount
        && int32At(bytes, 20) == halfHourCount;
}

} // namespace StatFiles
