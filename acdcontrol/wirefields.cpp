/*
 * Writes little-endian whole numbers into buffers that already hold them, and turns text into
 * zero-padded fixed-width ANSI fields.
 */
#include "wirefields.h"

#include "platform/ansicodepage.h"

namespace Wire {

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
    // A text with more characters than the field has bytes is refused before it is encoded.
    if (text.size() > width)
        return std::nullopt;
    QByteArray bytes = AnsiCodePage::encode(text);
    // The encoded form is checked again, since it can still be longer than width.
    if (bytes.size() > width)
        return std::nullopt;
    bytes.append(width - bytes.size(), '\0');
    return bytes;
}

} // namespace Wire
