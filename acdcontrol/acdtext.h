#pragma once
// The text conversions the control applies to the byte fields of its
// records, and its numeric-text test.

#include "acdcontrol/quorvane_global.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

namespace AcdText {

// The text of a fixed text field of a record: its bytes up to the first zero
// byte or the field's end, each byte converted on its own as one character of
// the ANSI code page. The one reader of such fields, for the control's
// decoders and for its hosts.
QUORVANE_EXPORT QString fieldText(QByteArrayView field);

template <std::size_t N>
QString fieldText(const std::array<char, N>& field)
{
    return fieldText(QByteArrayView(field.data(), static_cast<qsizetype>(N)));
}

// The bytes from iBegin (default 0) to iEnd (default the last index) read as
// a fixed text field (fieldText). A conversion that would read an index
// outside the array fails: the result is then "" and *ok false.
QUORVANE_EXPORT QString tabToString(QByteArrayView tabB, std::optional<qsizetype> iBegin = std::nullopt,
                                    std::optional<qsizetype> iEnd = std::nullopt, bool* ok = nullptr);

// At least two bytes whose second byte is zero: UTF-16 little-endian (the
// bytes rounded down to an even count); anything else: ANSI.
QUORVANE_EXPORT QString BytesToText(QByteArrayView bytes);

// True when the text converts to a 32-bit signed whole number by the locale's
// number conversion: blanks around it allowed, a fractional part rounded
// (half to even); false for "", a non-number or a value out of range.
QUORVANE_EXPORT bool IsNumericText(const QString& text);

// The value of a text that IsNumericText accepts; nothing for any other.
QUORVANE_EXPORT std::optional<qint32> wholeNumber(const QString& text);

// The text without the spaces (only spaces) at its start and end.
QUORVANE_EXPORT QString trimSpaces(const QString& text);

// The name of the agent state with that value ("OFF_T" … "OUTGOING_BUSY_T",
// "MAKECALL_CLEAR"), "" for any other value.
QUORVANE_EXPORT QString libStatusName(qint32 status);

} // namespace AcdText
