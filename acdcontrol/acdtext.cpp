/*
 * Turns record byte fields into text, reads whole numbers from text and names agent states. A
 * field's text stops at the first zero byte, and each byte becomes one character: ASCII bytes
 * directly, higher bytes through the ANSI code page. tabToString checks that a range stays inside
 * the array before handing it to fieldText.
 */
#include "acdtext.h"

#include "platform/ansicodepage.h"
#include "platform/twips.h"

#include <QLocale>

namespace AcdText {

QString fieldText(QByteArrayView field)
{
    const qsizetype zero = field.indexOf('\0');
    if (zero >= 0)
        field = field.first(zero);
    QString text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // ASCII bytes skip the code page.
        const auto byte = static_cast<unsigned char>(field[i]);
        // One byte, one character: a byte that a multi-byte code page would
        // join to the next one is read alone.
        if (byte < 0x80)
            text += QChar(byte);
        else
            text += AnsiCodePage::decode(field.sliced(i, 1));
    }
    return text;
}

QString tabToString(QByteArrayView tabB, std::optional<qsizetype> iBegin, std::optional<qsizetype> iEnd, bool* ok)
{
    if (ok)
        *ok = true;
    const qsizetype begin = iBegin.value_or(0);
    // An empty array gives end -1, so begin > end returns "" with *ok still true.
    const qsizetype end = iEnd.value_or(tabB.size() - 1);
    if (begin > end)
        return QString();
    // The reading stops at the first zero byte: an end outside the array is
    // reached only when no zero byte comes before it.
    const bool inside = begin >= 0 && begin < tabB.size();
    const qsizetype zero = inside ? tabB.sliced(begin).indexOf('\0') : -1;
    // For "AB\0C" with begin 0 and end 10, the zero is at 2, so last = min(10, 1) = 1 and the
    // result is "AB". Without a zero, end 10 lies past the array of size 4, and the read fails.
    const qsizetype last = zero >= 0 ? qMin(end, begin + zero - 1) : end;
    if (!inside || last >= tabB.size()) {
        if (ok)
            *ok = false;
        return QString();
    }
    return fieldText(tabB.sliced(begin, last - begin + 1));
}

QString BytesToText(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    // The zero second byte selects UTF-16; with an odd count, size / 2 drops the last byte.
    if (bytes.size() >= 2 && bytes[1] == '\0') {
        const qsizetype units = bytes.size() / 2;
        QString text(units, Qt::Uninitialized);
        for (qsizetype i = 0; i < units; ++i)
            text[i] = QChar(static_cast<char16_t>(static_cast<quint8>(bytes[2 * i])
                                                  | (static_cast<quint8>(bytes[2 * i + 1]) << 8)));
        return text;
    }
    return AnsiCodePage::decode(bytes);
}

std::optional<qint32> wholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // QLocale() is the default locale, so separators such as the decimal point follow the host's
    // settings.
    const double value = QLocale().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return Twips::roundToInt32(value);
}

bool IsNumericText(const QString& text)
{
    return wholeNumber(text).has_value();
}

QString trimSpaces(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    // Only U+0020 is removed; tabs and other blanks stay.
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

QString libStatusName(qint32 status)
{
    static const char* const names[] = {
        "OFF_T", "ON_T", "CLERICAL_WORK_T", "TEMPORARY_ABSENCE_T", "NO_ANSWERING_T", "RINGING_T",
        "ACD_BUSY_T", "ON_HOLD_T", "NOT_AVAILABLE_T", "BEING_ROUTED_T", "FAULTY_T", "OUTGOING_BUSY_T",
    };
    // Indices 0 to 11 follow the order of t_ag_status; 20 is its only member outside that run.
    if (status >= 0 && status <= 11)
        return QString::fromLatin1(names[status]);
    if (status == 20)
        return QStringLiteral("MAKECALL_CLEAR");
    return QString();
}

} // namespace AcdText
