#pragma once
// The system's regional settings for writing a time of day: the user's
// locale and long time format. A test may put other formats in force, as it
// would change the regional settings of the machine.

#include "apphook.h"

#include <QLocale>
#include <QString>


// What the regional settings say about writing a time of day.
struct RegionalFormats {
    QLocale locale;         // AM/PM designators and digits
    QString longTimeFormat; // a Qt time format; may carry a time-zone part

    // The formats of a locale (QLocale::system() for the user's settings).
    static RegionalFormats of(const QLocale& locale);
};

namespace Regional {
// The formats in force: the system's, or those of the override in place.
RegionalFormats current();

struct FormatsKind {
    using Value = RegionalFormats;
};
// Tests: formats in force instead of the system's while it lives.
using Override = AppHook<FormatsKind>;
} // namespace Regional
