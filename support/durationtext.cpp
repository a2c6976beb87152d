/*
 * Converts between whole seconds and duration texts. SecondsToHms formats seconds, while
 * DurationToSeconds splits a text by its length into hour, minute and second parts, reads each
 * with LeadingNumber and passes each non-empty result through WholeNumber, so a part that is out
 * of range is clamped and an unreadable part counts as 0.
 */
#include "durationtext.h"

#include "platform/twips.h"
#include "platform/zun32.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

qsizetype skipDigits(QStringView text, qsizetype i)
{
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

} // namespace

double LeadingNumber(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == QLatin1Char(' '))
        ++start;
    qsizetype i = start;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    const qsizetype digitsStart = i;
    i = skipDigits(text, i);
    bool anyDigit = i > digitsStart;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        const qsizetype fraction = i + 1;
        const qsizetype end = skipDigits(text, fraction);
        if (anyDigit || end > fraction) {
            anyDigit = true;
            i = end;
        }
    }
    if (!anyDigit)
        return 0;
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype e = i + 1;
        if (e < text.size() && (text[e] == QLatin1Char('+') || text[e] == QLatin1Char('-')))
            ++e;
        const qsizetype end = skipDigits(text, e);
        if (end > e)
            i = end;
    }
    return text.sliced(start, i - start).toLatin1().toDouble();
}

qint32 WholeNumber(double value)
{
    if (std::isnan(value))
        return 0;
    // Clamping before the cast keeps the conversion defined: 3e9 becomes 2147483647.
    const double limited = std::clamp<double>(value, std::numeric_limits<qint32>::min(),
                                              std::numeric_limits<qint32>::max());
    return static_cast<qint32>(Twips::roundHalfEven(limited));
}

QString SecondsToHms(qint32 seconds)
{
    // From 360000 on, 360061 splits into 360061 / 3600 = 100 hours and a rest of 61, which gives
    // "100:01:01".
    if (seconds < 360000) {
        char text[8];
        conv_hh_mm_ss(seconds, text);
        return QString::fromLatin1(text, 8);
    }
    const qint32 rest = seconds % 3600;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(rest / 60, 2, 10, QLatin1Char('0'))
        .arg(rest % 60, 2, 10, QLatin1Char('0'));
}

qint32 DurationToSeconds(const QString& text)
{
    QStringView s(text);
    while (!s.isEmpty() && s.front() == QLatin1Char(' '))
        s = s.sliced(1);
    const qsizetype length = s.size();
    if (length == 0)
        return 0;
    if (length <= 2)
        return WholeNumber(LeadingNumber(s));
    const double seconds = LeadingNumber(s.last(2));
    if (length == 3)
        return WholeNumber(seconds);
    if (length <= 6)
        return WholeNumber(60 * LeadingNumber(s.first(length - 3)) + seconds);
    // For "1:02:03" (length 7), the hours "1" give 3600, the minutes "02" bring it to 3720 and the
    // seconds "03" to 3723; each partial sum is clamped before the next part is added.
    const qint32 hours = WholeNumber(3600 * LeadingNumber(s.first(length - 6)));
    const qint32 hoursAndMinutes = WholeNumber(hours + 60 * LeadingNumber(s.sliced(length - 5, 2)));
    return WholeNumber(hoursAndMinutes + seconds);
}
