/*
 * Builds a locale's time-of-day formats, or returns a copy of the test override's formats while
 * one is installed.
 */
#include "regionalformats.h"

RegionalFormats RegionalFormats::of(const QLocale& locale)
{
    return {locale, locale.timeFormat(QLocale::LongFormat)};
}

namespace Regional {

RegionalFormats current()
{
    if (const RegionalFormats* formats = Override::current())
        return *formats;
    return RegionalFormats::of(QLocale::system());
}

} // namespace Regional
