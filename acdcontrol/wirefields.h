#pragma once
// Field access for the records of the ACD links: 16- and 32-bit little-endian
// whole numbers and fixed-width byte fields at explicit offsets. Readers never
// read outside the bytes they are given: a field that lies beyond the end
// reads as zero.

#include "acdcontrol/quorvane_global.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>

#include <array>
#include <cstring>
#include <optional>

namespace Wire {

// The bytes from offset on (empty when offset lies beyond the end): where a
// nested record starts.
inline QByteArrayView from(QByteArrayView bytes, qsizetype offset)
{
    return offset >= 0 && offset < bytes.size() ? bytes.sliced(offset) : QByteArrayView();
}

// The bytes of the field of size bytes at offset that lie within bytes.
inline QByteArrayView span(QByteArrayView bytes, qsizetype offset, qsizetype size)
{
    const QByteArrayView rest = from(bytes, offset);
    return rest.first(qBound<qsizetype>(0, size, rest.size()));
}

// The bytes hold a field of size bytes at offset.
inline bool holds(QByteArrayView bytes, qsizetype offset, qsizetype size)
{
    return offset >= 0 && offset <= bytes.size() - size;
}

inline qint32 readInt32(QByteArrayView bytes, qsizetype offset)
{
    return holds(bytes, offset, 4) ? qFromLittleEndian<qint32>(bytes.data() + offset) : 0;
}

inline qint16 readInt16(QByteArrayView bytes, qsizetype offset)
{
    return holds(bytes, offset, 2) ? qFromLittleEndian<qint16>(bytes.data() + offset) : 0;
}

inline quint8 readUInt8(QByteArrayView bytes, qsizetype offset)
{
    return holds(bytes, offset, 1) ? static_cast<quint8>(bytes[offset]) : 0;
}

// The buffer must already hold the field's bytes.
QUORVANE_EXPORT void writeInt32(QByteArray& bytes, qsizetype offset, qint32 value);
QUORVANE_EXPORT void writeInt16(QByteArray& bytes, qsizetype offset, qint16 value);

// Fills field with the bytes at offset; what lies beyond the end reads as
// zero.
template <std::size_t N>
void readField(QByteArrayView bytes, qsizetype offset, std::array<char, N>& field)
{
    if (holds(bytes, offset, static_cast<qsizetype>(N))) {
        std::memcpy(field.data(), bytes.data() + offset, N);
        return;
    }
    qsizetype n = 0;
    if (offset >= 0 && offset < bytes.size()) {
        n = qMin<qsizetype>(N, bytes.size() - offset);
        std::memcpy(field.data(), bytes.data() + offset, static_cast<std::size_t>(n));
    }
    std::memset(field.data() + n, 0, N - static_cast<std::size_t>(n));
}

template <std::size_t N>
std::array<char, N> readField(QByteArrayView bytes, qsizetype offset)
{
    std::array<char, N> field;
    readField(bytes, offset, field);
    return field;
}

template <std::size_t N>
void writeField(QByteArray& bytes, qsizetype offset, const std::array<char, N>& field)
{
    std::memcpy(bytes.data() + offset, field.data(), N);
}

// A text in the system's ANSI code page, filled with zero bytes to width.
// Fails when the text has more characters than the field has bytes, or when
// its ANSI form does not fit.
QUORVANE_EXPORT std::optional<QByteArray> encodeText(const QString& text, qsizetype width);

template <std::size_t N>
std::optional<std::array<char, N>> textField(const QString& text)
{
    const auto bytes = encodeText(text, static_cast<qsizetype>(N));
    if (!bytes)
        return std::nullopt;
    std::array<char, N> field{};
    std::memcpy(field.data(), bytes->constData(), N);
    return field;
}

} // namespace Wire
