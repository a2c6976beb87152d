#pragma once
// Duration texts of the agents viewer, the groups viewer and the print
// program: seconds as "hh:mm:ss" and such a text back to seconds.

#include <QString>
#include <QStringView>

// Below 360000 seconds the statistics library's "hh:mm:ss"; from 100 hours
// on the whole hours without bound, then minutes and seconds on two digits
// ("100:01:01").
QString SecondsToHms(qint32 seconds);

// The seconds of a duration text, read by the length of the text without its
// leading blanks: nothing 0; 1 or 2 characters the number itself; 3 the last
// two characters; 4 to 6 the characters before the last three as minutes and
// the last two as seconds; 7 and more the characters before the last six as
// hours, the two that begin five before the end as minutes and the last two
// as seconds. Each part is the number at its start (none gives 0), the result
// rounded half to even and kept within 32 bits.
qint32 DurationToSeconds(const QString& text);

// The number at the start of text: leading blanks skipped, a sign, digits
// with a decimal point and an exponent; reading stops at the first character
// that cannot continue it. No number gives 0.
double LeadingNumber(QStringView text);

// A number rounded half to even and kept within 32 bits; NaN gives 0.
qint32 WholeNumber(double value);
