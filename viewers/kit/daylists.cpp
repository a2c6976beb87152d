/*
 * Turns a folder's day files into day texts, builds from them the day, long-label and month lists
 * a window's day controls hold, and derives from a DayChoice the chosen days and their status
 * text. listLocalDays gives "yyyy/MM/dd" texts; buildDayLists turns them into DayLists and records
 * each day in the DayTable; FillChosenDays, ShowPeriodStatus and removeChosenDay then read both.
 * LongLabelToDate and Conv_DateLongFile map a long label back to a date through the locale's
 * formats.
 */
#include "viewers/kit/daylists.h"

#include "support/durationtext.h"
#include "support/procedur.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace ViewerKit {

namespace {

// The date that characters 1-4, 6-7 and 9-10 of a name spell in digits.
QDate dateOfName(const QString& name)
{
    // Example: "2012_03_05.lgn" gives the parts "2012", "03" and "05"; the characters at positions
    // 4 and 7 are not looked at.
    if (name.size() < 10)
        return {};
    const QString year = name.mid(0, 4), month = name.mid(5, 2), day = name.mid(8, 2);
    for (const QString& part : {year, month, day})
        for (QChar c : part)
            if (!c.isDigit() || c.unicode() > 0x7f)
                return {};
    // Out-of-range numbers, such as month 13 or day 31 of February, give an invalid QDate.
    return QDate(year.toInt(), month.toInt(), day.toInt());
}

QDate dateOfDayText(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
}

// The locale's long date format without its weekday.
QString longFormatWithoutWeekday(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Example: "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy"; "dd" alone is kept, because the
    // pattern needs three or four d.
    static const QRegularExpression weekday(QStringLiteral("d{3,4}[\\s,.]*"));
    return format.remove(weekday).trimmed();
}

QDate dateOfLabel(const QString& label, const QLocale& locale)
{
    const QString text = label.trimmed();
    // Tried in this order, and the first valid date wins: the full long format, then the same
    // format without the weekday for labels whose weekday was cut, then the short format and two
    // fixed ones.
    const QString formats[] = {
        locale.dateFormat(QLocale::LongFormat),
        longFormatWithoutWeekday(locale),
        locale.dateFormat(QLocale::ShortFormat),
        QStringLiteral("d MMMM yyyy"),
        QStringLiteral("yyyy/MM/dd"),
    };
    for (const QString& format : formats) {
        const QDate date = locale.toDate(text, format);
        if (date.isValid())
            return date;
    }
    return {};
}

} // namespace

QStringList listLocalDays(const QString& folder, const QString& pattern, const QString& dayFileSuffix)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({pattern}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    QStringList days;
    for (const QString& name : names) {
        const QDate date = dateOfName(name);
        if (!date.isValid())
            continue;
        // The day is kept only when its own day file exists, whatever name matched the pattern.
        const QString key = date.toString(QStringLiteral("yyyy_MM_dd")) + dayFileSuffix;
        if (!QFileInfo(dir.filePath(key)).isFile())
            continue;
        const QString text = date.toString(QStringLiteral("yyyy/MM/dd"));
        // Two names of one date, such as a file and its twin, give one entry.
        if (!days.contains(text))
            days.append(text);
    }
    // "yyyy/MM/dd" texts sort as plain text in date order.
    days.sort();
    return days;
}

DayLists buildDayLists(const QStringList& dayTexts, DayTable& days, const QLocale& locale)
{
    DayLists lists;
    QString month;
    for (const QString& text : dayTexts) {
        const QDate date = dateOfDayText(text);
        if (!date.isValid())
            continue;
        const QString longLabel = locale.toString(date, QLocale::LongFormat);
        lists.Combo1.append(text);
        lists.longLabels.append(longLabel);
        days.add(date.toString(QStringLiteral("yyyy_MM_dd")), longLabel, locale.toString(date, QLocale::ShortFormat));
        const QString monthText = locale.monthName(date.month(), QLocale::LongFormat) + QLatin1Char(' ')
                                  + date.toString(QStringLiteral("yyyy"));
        // A month entry is added only when it differs from the previous day's month, so sorted
        // input gives one entry per month; a month whose days are not consecutive in dayTexts
        // appears again.
        if (monthText != month) {
            month = monthText;
            lists.list_mois.append(monthText);
            lists.lstNumMois.append(date.toString(QStringLiteral("yyyy/MM")));
        }
    }
    return lists;
}

QString ShowPeriodStatus(const QStringList& chosen, const DayTable& days)
{
    auto shortLabel = [&days](const QString& longLabel) {
        const DayEntry* entry = days.find(longLabel);
        return entry ? entry->shortLabel : QString();
    };
    return shortLabel(chosen.value(0)) + QStringLiteral(" - ")
           + shortLabel(chosen.isEmpty() ? QString() : chosen.last());
}

ChosenDays FillChosenDays(const DayLists& lists, const DayChoice& choice, const DayTable& days)
{
    ChosenDays result;
    switch (choice.mode) {
    case DayView: {
        // value gives an empty string for -1 or any position outside the list, so this view still
        // lists one entry.
        const QString label = lists.longLabels.value(choice.day);
        result.Choix_Jour.append(label);
        result.status = label;
        break;
    }
    case PeriodView: {
        // Example: bounds 5 and 2 with four labels give first 2 and last 3; with no labels, last
        // is -1 and nothing is listed.
        const int first = std::max(0, std::min(choice.periodFrom, choice.periodTo));
        const int last = std::min(int(lists.longLabels.size()) - 1, std::max(choice.periodFrom, choice.periodTo));
        for (int i = first; i <= last; ++i)
            result.Choix_Jour.append(lists.longLabels.at(i));
        result.status = ShowPeriodStatus(result.Choix_Jour, days);
        break;
    }
    case MonthView: {
        const QString month = lists.lstNumMois.value(choice.month);
        for (int i = 0; i < lists.Combo1.size(); ++i)
            if (lists.Combo1.at(i).left(7) == month)
                result.Choix_Jour.append(lists.longLabels.value(i));
        result.status = lists.list_mois.value(choice.month);
        break;
    }
    default:
        break;
    }
    return result;
}

QString removeChosenDay(QStringList& chosen, int selected, const DayTable& days)
{
    // A single day, or a selection out of range, leaves the list as it is.
    if (chosen.size() > 1 && selected >= 0 && selected < chosen.size())
        chosen.removeAt(selected);
    if (chosen.size() < 2)
        return chosen.value(0);
    return ShowPeriodStatus(chosen, days);
}

namespace {

QDate longLabelDate(QString& label, const QLocale& locale)
{
    const bool zero = label.startsWith(QLatin1Char('0'));
    // Reads one character, or two when the label starts with '0'; a value outside 1 to 9 means the
    // label does not begin with its day number, and its first word is cut from the caller's
    // string.
    const double value = LeadingNumber(QStringView(label).left(zero ? 2 : 1));
    if (value < 1 || value > 9)
        CutAtDelimiter(label, QStringLiteral(" "));
    return dateOfLabel(label, locale);
}

} // namespace

QString LongLabelToDate(QString& label, const QLocale& locale)
{
    const QDate date = longLabelDate(label, locale);
    return date.isValid() ? locale.toString(date, QLocale::ShortFormat) : QString();
}

QString Conv_DateLongFile(QString& label, const QLocale& locale)
{
    const QDate date = longLabelDate(label, locale);
    return date.isValid() ? date.toString(QStringLiteral("yyyy_MM_dd")) : QString();
}

} // namespace ViewerKit
