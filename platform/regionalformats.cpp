#include "regionalformats.h"

RegionalFormats RegionalFormats::of(const QLocale& locale)
{
    return {locale, locale.timeFormat(QLocale::LongFormat)};
}

namespace {
std::optional<RegionalFormats>& injected()
{
    static std::optional<RegionalFormats> formats;
    return formats;
}
} // namespace

namespace Regional {

RegionalFormats current()
{
    if (injected())
        return *injected();
    return RegionalFormats::of(QLocale::system());
}

void setCurrent(std::optional<RegionalFormats> formats)
{
    injected() = std::move(formats);
}

} // namespace Regional
