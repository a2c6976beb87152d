#pragma once
// The calls viewer's small procedures: the hour filter that every query of
// the syntheses and the lost-calls list appends, the hour range line of their
// headers, hour texts, application names, duration texts and the file copy.

#include <QString>

struct LanguageFile;

// The hours kept: from Hour_min (0 to 23) to the end of hour Hour_max − 1
// (Hour_max 1 to 24, exclusive). 0 and 24 are the whole day.
struct HourRange {
    int Hour_min = 0;
    int Hour_max = 24;

    // The filter as the queries write it: " AND Heure < #HH:00:00#" when
    // Hour_max < 24, then " AND Heure > #hh:59:59#" with Hour_min − 1 when
    // Hour_min > 0; empty for the whole day.
    QString filterText() const;
    // Whether a time of day (seconds after midnight) passes that filter; both
    // bounds are strict.
    bool contains(int secondsOfDay) const;
    // frameCaption, " = ", the first hour and " - ", the last minute, in the
    // long time format.
    QString rangeText(const QString& frameCaption) const;
};

// The hour label of the headers (the same operation as the window's
// FormatHourLabel): "14:00" gives "14:00" or "2:00 PM".
QString FormatHourText(const QString& text);

// The name shown for an application: a name that starts with "$" names the
// language text [VOIES_APP] of the rest of the name without its blanks ("*"
// when it is missing) in language; any other name is shown as it is.
QString TranslateAppName(const LanguageFile& language, const QString& name);

// Hours without leading zero, minutes and seconds on two digits: 0:00:00,
// 0:01:15, 25:01:01.
QString SecondsToText(qint64 seconds);
// The inverse for the grids' texts: empty 0; else the text without its last
// six characters as hours, the two characters fifth and fourth from the end
// as minutes, the last two as seconds.
qint64 HmsToSeconds(const QString& text);

// Copies source over target; false on any failure.
bool CopyFileOrFalse(const QString& source, const QString& target);

// The line break of the header texts.
inline const QString headerLineBreak = QStringLiteral("\r\n");
