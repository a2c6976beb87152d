#pragma once
// The simulator's own byte-level helpers: it is the control's peer and builds
// and checks the bytes independently of the control's records.

#include "platform/ansicodepage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>

namespace AcdSim::Wire {

inline qint32 int32At(QByteArrayView bytes, qsizetype offset)
{
    if (offset < 0 || offset + 4 > bytes.size())
        return 0;
    return qFromLittleEndian<qint32>(bytes.data() + offset);
}

inline void putInt32(QByteArray& bytes, qsizetype offset, qint32 value)
{
    if (bytes.size() < offset + 4)
        bytes.resize(offset + 4, '\0');
    qToLittleEndian<qint32>(value, bytes.data() + offset);
}

// ANSI text, cut to width, zero-filled.
inline void putText(QByteArray& bytes, qsizetype offset, qsizetype width, const QString& text)
{
    if (bytes.size() < offset + width)
        bytes.resize(offset + width, '\0');
    const QByteArray ansi = AnsiCodePage::encode(text).left(width);
    for (qsizetype i = 0; i < width; ++i)
        bytes[offset + i] = i < ansi.size() ? ansi[i] : '\0';
}

// The text of a zero-filled field.
inline QString textAt(QByteArrayView bytes, qsizetype offset, qsizetype width)
{
    QByteArrayView field = bytes.sliced(offset, qMin(width, bytes.size() - offset));
    const qsizetype end = field.indexOf('\0');
    return AnsiCodePage::decode(end < 0 ? field : field.first(end));
}

// True when no non-zero byte follows the field's first zero byte.
inline bool zeroFilled(QByteArrayView bytes, qsizetype offset, qsizetype width)
{
    bool zero = false;
    for (qsizetype i = offset; i < offset + width && i < bytes.size(); ++i) {
        if (bytes[i] == '\0')
            zero = true;
        else if (zero)
            return false;
    }
    return true;
}

} // namespace AcdSim::Wire
