/*
 * Converts between calendar values and file times by counting whole days through Julian day
 * numbers, with the millisecond as the smallest unit kept in either direction.
 */
#include "direntry.h"

#include <QDate>
#include <QDateTime>

namespace {
const qint64 kTicksPerMillisecond = 10000;
const qint64 kMillisecondsPerDay = 86400000;
// Julian day of 1601-01-01, where file times begin.
const qint64 kFileTimeEpochDay = 2305814;
} // namespace

bool CalendarTime::isValid() const
{
    return year >= 1601 && year <= 30827 && QDate::isValid(year, month, day) && hour >= 0 && hour < 24
        && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

FileTime FileTimeFromCalendar(const CalendarTime& time)
{
    if (!time.isValid())
        return 0;
    // For example, 1601-01-02 00:00:00.001 is 1 day, that is 86,400,001 ms, or 864,000,010,000
    // ticks.
    const qint64 days = QDate(time.year, time.month, time.day).toJulianDay() - kFileTimeEpochDay;
    const qint64 ms = days * kMillisecondsPerDay
        + ((qint64(time.hour) * 60 + time.minute) * 60 + time.second) * 1000 + time.millisecond;
    return FileTime(ms) * kTicksPerMillisecond;
}

CalendarTime CalendarFromFileTime(FileTime time)
{
    // 0 serves both as the error result and as the all-zero calendar. 1601-01-01 00:00:00.000 also
    // maps to 0, so it comes back all zero.
    if (time == 0)
        return {};
    // Ticks below one millisecond are dropped by this division.
    const qint64 ms = qint64(time / kTicksPerMillisecond);
    const QDate date = QDate::fromJulianDay(kFileTimeEpochDay + ms / kMillisecondsPerDay);
    qint64 rest = ms % kMillisecondsPerDay;
    CalendarTime c;
    c.year = date.year();
    c.month = date.month();
    c.day = date.day();
    c.millisecond = int(rest % 1000);
    rest /= 1000;
    c.second = int(rest % 60);
    rest /= 60;
    c.minute = int(rest % 60);
    c.hour = int(rest / 60);
    return c;
}

CalendarTime LocalCalendarFromEpoch(qint64 secondsSinceEpoch)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::LocalTime);
    const QDate d = local.date();
    const QTime t = local.time();
    // Milliseconds are 0 because the input holds whole seconds.
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), 0};
}
