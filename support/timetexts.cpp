/*
 * Writes times of day in the system's long time format, with its time-zone markers removed first.
 * FormatHourLabel reads a time from the first five characters of its text, formats it that way,
 * and removes the first ":00" after the first colon.
 */
#include "timetexts.h"

#include <QRegularExpression>

QString withoutTimeZone(const QString& timeFormat)
{
    // Drop every run of "t" outside quoted literals, with the blanks that
    // separated it from the rest.
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < timeFormat.size(); ++i) {
        const QChar c = timeFormat.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out.append(c);
            continue;
        }
        // "h:mm:ss t" gives "h:mm:ss", and "tt h:mm" gives "h:mm". A "t" inside quotes, as in
        // "'at'", is kept.
        if (!quoted && c == QLatin1Char('t')) {
            while (i + 1 < timeFormat.size() && timeFormat.at(i + 1) == QLatin1Char('t'))
                ++i;
            while (!out.isEmpty() && out.back().isSpace())
                out.chop(1);
            while (i + 1 < timeFormat.size() && timeFormat.at(i + 1).isSpace() && out.isEmpty())
                ++i;
            continue;
        }
        out.append(c);
    }
    return out.trimmed();
}

QString longTimeText(const QTime& time, const RegionalFormats& formats)
{
    return formats.locale.toString(time, withoutTimeZone(formats.longTimeFormat));
}

QString longTimeText(const QTime& time, const QLocale& locale)
{
    return longTimeText(time, RegionalFormats::of(locale));
}

QString FormatHourLabel(const QString& text, const RegionalFormats& formats)
{
    static const QRegularExpression timeOfDay(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2}):?\\s*$"));
    // "08:30:00" is read as "08:30". An hour or minute out of range, such as 25, makes QTime
    // invalid, and the text comes back unchanged.
    const QRegularExpressionMatch m = timeOfDay.match(text.left(5));
    const QTime time = m.hasMatch() ? QTime(m.captured(1).toInt(), m.captured(2).toInt()) : QTime();
    if (!time.isValid())
        return text;

    const QString t = longTimeText(time, formats);
    const qsizetype firstColon = t.indexOf(QLatin1Char(':'));
    if (firstColon < 0)
        return t;
    const qsizetype zeros = t.indexOf(QLatin1String(":00"), firstColon);
    if (zeros < 0)
        return t;
    return t.left(zeros) + t.mid(zeros + 3);
}
