#include "support/timetexts.h"

#include "testenv.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

RegionalFormats formats(const char* longTime, const char* locale = "C")
{
    return {QLocale(QString::fromLatin1(locale)), QString::fromLatin1(longTime)};
}

// Sets the regional formats for one test and gives the system's back.
struct InjectedFormats {
    std::unique_ptr<Regional::Override> regional;
    explicit InjectedFormats(const RegionalFormats& f) { regional = std::make_unique<Regional::Override>(f); }
    ~InjectedFormats() { regional.reset(); }
};

} // namespace

TEST(TimeTexts, TheTimeZonePartLeavesTheLongTimeFormat)
{
    const struct {
        const char* format;
        const char* stripped;
    } cases[] = {
        {"HH:mm:ss t", "HH:mm:ss"},
        {"h:mm:ss AP t", "h:mm:ss AP"},
        {"t HH:mm:ss", "HH:mm:ss"},
        {"HH:mm:ss tttt", "HH:mm:ss"},
        {"HH 'h' mm 'et' ss", "HH 'h' mm 'et' ss"}, // a "t" in a literal stays
        {"HH:mm:ss", "HH:mm:ss"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutTimeZone(QLatin1String(c.format)), QLatin1String(c.stripped)) << c.format;
}

TEST(TimeTexts, HourLabelsInTheLongTimeFormatWithoutZeroSeconds)
{
    const struct {
        const char* format;
        const char* text;
        const char* label;
    } cases[] = {
        {"HH:mm:ss", "00:00", "00:00"},
        {"HH:mm:ss", "08:30", "08:30"},
        {"HH:mm:ss", "23:59", "23:59"},
        {"HH:mm:ss", "12:00", "12:00"},    // the minutes' ":00" goes, the seconds' stays
        {"HH:mm:ss", "08:30:45", "08:30"}, // cut to five characters first
        {"HH:mm:ss", "8:30", "08:30"},
        {"h:mm:ss AP", "13:30", "1:30 PM"},
        {"h:mm:ss AP", "8:00", "8:00 AM"},
        {"HH.mm.ss", "08:30", "08.30.00"}, // no ":" in the long time: seconds stay
        {"HH:mm:ss t", "08:30", "08:30"},  // the zone part never shows
        {"h:mm:ss AP t", "23:00", "11:00 PM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatHourLabel(QLatin1String(c.text), formats(c.format)), QLatin1String(c.label))
            << c.format << " " << c.text;
}

TEST(TimeTexts, TheInjectedFormatsServeEveryCaller)
{
    {
        InjectedFormats f(formats("h:mm:ss AP t"));
        EXPECT_EQ(FormatHourLabel(QStringLiteral("13:30")), QStringLiteral("1:30 PM"));
        EXPECT_EQ(longTimeText(QTime(15, 5, 7)), QStringLiteral("3:05:07 PM"));
    }
    // Back to the system's formats: never a time-zone part.
    EXPECT_EQ(longTimeText(QTime(15, 5, 7)), longTimeText(QTime(15, 5, 7), QLocale::system()));
    EXPECT_FALSE(FormatHourLabel(QStringLiteral("08:30")).contains(QLatin1String("UTC")));
}
