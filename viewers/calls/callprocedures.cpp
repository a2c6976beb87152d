/*
 * Holds the calls viewer's small procedures. The hour filter is written as query text by
 * filterText and tested on seconds of day by contains, with the same strict bounds. Durations
 * convert both ways between seconds and "h:mm:ss" texts. Application names starting with "$" are
 * looked up in the language file. The file copy replaces its target and reports any failure as
 * false.
 */
#include "callprocedures.h"

#include "support/procedur.h"
#include "support/timetexts.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString twoDigits(qint64 n)
{
    // Pads to two digits: 7 gives "07"; values above 99 keep all their digits.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The number at the start of text (blanks skipped, an optional sign), 0 when none.
qint64 leadingNumber(QStringView text)
{
    text = text.trimmed();
    qsizetype pos = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+'))
        ++pos;
    qint64 value = 0;
    // Accumulation stops once the value reaches 2^40, so a long digit run cannot overflow qint64;
    // the number also stops at the first non-digit, so "12x" gives 12.
    for (; pos < text.size() && text[pos].isDigit() && value < (qint64(1) << 40); ++pos)
        value = value * 10 + text[pos].digitValue();
    return negative ? -value : value;
}

} // namespace

QString HourRange::filterText() const
{
    QString filter;
    if (Hour_max < 24)
        filter += QStringLiteral(" AND Heure < #") + twoDigits(Hour_max) + QStringLiteral(":00:00#");
    if (Hour_min > 0)
        filter += QStringLiteral(" AND Heure > #") + twoDigits(Hour_min - 1) + QStringLiteral(":59:59#");
    return filter;
}

bool HourRange::contains(int secondsOfDay) const
{
    // Same range in seconds: 28800 (08:00:00) is above 28799 and passes, while 64800 (18:00:00) is
    // not below 64800 and fails.
    if (Hour_max < 24 && !(secondsOfDay < Hour_max * 3600))
        return false;
    if (Hour_min > 0 && !(secondsOfDay > (Hour_min - 1) * 3600 + 3599))
        return false;
    return true;
}

QString HourRange::rangeText(const QString& frameCaption) const
{
    // Hour_min 8 and Hour_max 18 give "caption = 8:00 - 17:59" before FormatHourText reformats
    // each hour.
    return frameCaption + QStringLiteral(" = ") + FormatHourText(QString::number(Hour_min) + QStringLiteral(":00"))
           + QStringLiteral(" - ") + FormatHourText(QString::number(Hour_max - 1) + QStringLiteral(":59"));
}

QString FormatHourText(const QString& text)
{
    return FormatHourLabel(text);
}

QString TranslateAppName(const LanguageFile& language, const QString& name)
{
    if (!name.startsWith(QLatin1Char('$')))
        return name;
    // Blanks only, as the names are written; tabs and other spaces stay.
    QStringView key = QStringView(name).mid(1);
    while (key.startsWith(u' '))
        key = key.mid(1);
    while (key.endsWith(u' '))
        key.chop(1);
    return GetUiText(language, QStringLiteral("VOIES_APP"), key.toString());
}

QString SecondsToText(qint64 seconds)
{
    // 3675 seconds gives "1:01:15"; the hours are not capped at 24.
    return QString::number(seconds / 3600) + QLatin1Char(':') + twoDigits((seconds % 3600) / 60) + QLatin1Char(':')
           + twoDigits(seconds % 60);
}

qint64 HmsToSeconds(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const qsizetype n = text.size();
    // "12:34:56" (n 8) reads 12 from the first two characters, 34 and 56, giving 45296; a text
    // under six characters has 0 hours.
    const qint64 hours = leadingNumber(QStringView(text).left(qMax<qsizetype>(0, n - 6)));
    const qint64 minutes = n >= 5 ? leadingNumber(QStringView(text).sliced(n - 5, 2)) : 0;
    const qint64 seconds = leadingNumber(QStringView(text).right(2));
    return hours * 3600 + minutes * 60 + seconds;
}

bool CopyFileOrFalse(const QString& source, const QString& target)
{
    // The target is removed first because QFile::copy does not overwrite an existing file.
    if (!QFileInfo(source).isFile())
        return false;
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return false;
    return QFile::copy(source, target);
}
