#include "wirefields.h"

#include "platform/ansicodepage.h"

#include <QtEndian>

namespace Wire {

namespace {

bool holds(QByteArrayView bytes, qsizetype offset, qsizetype size)
{
    return offset >= 0 && offset <= bytes.size() - size;
}

} // namespace

qint32 readInt32(QByteArrayView bytes, qsizetype offset)
{
    if (!holds(bytes, offset, 4))
        return 0;
    return qFromLittleEndian<qint32>(bytes.data() + offset);
}

qint16 readInt16(QByteArrayView bytes, qsizetype offset)
{
    if (!holds(bytes, offset, 2))
        return 0;
    return qFromLittleEndian<qint16>(bytes.data() + offset);
}

quint8 readUInt8(QByteArrayView bytes, qsizetype offset)
{
    if (!holds(bytes, offset, 1))
        return 0;
    return static_cast<quint8>(bytes[offset]);
}

void writeInt32(QByteArray& bytes, qsizetype offset, qint32 value)
{
    Q_ASSERT(holds(bytes, offset, 4));
    qToLittleEndian<qint32>(value, bytes.data() + offset);
}

void writeInt16(QByteArray& bytes, qsizetype offset, qint16 value)
{
    Q_ASSERT(holds(bytes, offset, 2));
    qToLittleEndian<qint16>(value, bytes.data() + offset);
}

std::optional<QByteArray> encodeText(const QString& text, qsizetype width)
{
    if (text.size() > width)
        return std::nullopt;
    QByteArray bytes = AnsiCodePage::encode(text);
    if (bytes.size() > width)
        return std::nullopt;
    bytes.append(width - bytes.size(), '\0');
    return bytes;
}

} // namespace Wire
