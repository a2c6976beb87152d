#pragma once
// Times of day as the programs write them: the system's long time format,
// never with a time-zone part, and the hour labels of the statistics
// programs. The regional formats are the system's (Regional::current).

#include "platform/regionalformats.h"

#include <QLocale>
#include <QString>
#include <QTime>


// A long time format with its time-zone part removed.
QString withoutTimeZone(const QString& timeFormat);

// The time in the long time format, without time-zone part.
QString longTimeText(const QTime& time, const RegionalFormats& formats = Regional::current());
QString longTimeText(const QTime& time, const QLocale& locale);

// FormatHourLabel: the first five characters of text read as a time of day
// ("08:30", "8:00"), written in the long time format, with the first ":00"
// found from the first ":" on removed, which drops zero seconds: 08:30 gives
// 08:30 under HH:mm:ss and 8:30 AM under h:mm:ss AP; 08:00 gives 08:00. A
// format without ":" keeps its seconds (08.30.00). A text that does not read
// as a time comes back unchanged; the callers build theirs from whole hours.
QString FormatHourLabel(const QString& text, const RegionalFormats& formats = Regional::current());
