/*
 * Checks SecondsToHms and DurationToSeconds. Formatting pads hours to two digits and lets them
 * grow past 99. Reading is checked on short, padded, fractional, non-numeric and oversized texts,
 * and the last test requires that every duration a grid holds reads back to its seconds.
 */
#include "support/durationtext.h"

#include "testenv.h"

#include <gtest/gtest.h>

TEST(DurationText, SecondsAsHoursMinutesAndSeconds)
{
    const struct {
        qint32 seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"},      {59, "00:00:59"},       {3599, "00:59:59"},        {86399, "23:59:59"},
                 {359999, "99:59:59"}, {360000, "100:00:00"}, {360061, "100:01:01"},     {3600000, "1000:00:00"}};
    // From 360000 seconds on, the hour field widens to three digits, and from 3600000 to four,
    // rather than wrapping.
    for (const auto& c : cases)
        EXPECT_EQ(SecondsToHms(c.seconds), QLatin1String(c.text)) << c.seconds;
}

TEST(DurationText, ReadsATextBackByItsLength)
{
    // Worked example: "12:02:03" is 12*3600 + 2*60 + 3 = 43323 seconds. "999999:00:00" would be
    // 3599996400, which is more than 32 bits hold, so it is held at 2147483647.
    const struct {
        const char* text;
        qint32 seconds;
    } cases[] = {
        {"", 0},           {"0", 0},           {"00", 0},           {"7", 7},           {"45", 45},
        {":05", 5},        {"1:05", 65},       {"12:05", 725},      {"1:02:03", 3723},  {"12:02:03", 43323},
        {"100:00:00", 360000},                 {"  1:05", 65},      {"   ", 0},
        // Six characters: minutes before the last three, as with four and five.
        {"100:05", 6005},
        // Parts that are not whole numbers, and more than 32 bits hold.
        {".5", 0},         {".6", 1},          {"1.5", 0},          {"x", 0},           {"ab:cd", 0},
        {"999999:00:00", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DurationToSeconds(QLatin1String(c.text)), c.seconds) << '"' << c.text << '"';
}

TEST(DurationText, EveryTextTheGridsHoldReadsBackToItsSeconds)
{
    // 7199999 is 1999:59:59, a ten-character text with a four-digit hour, so the reader's split by
    // length must cover this case too.
    for (const qint32 seconds : {0, 1, 59, 60, 3599, 3600, 86399, 359999, 360000, 360061, 7199999})
        EXPECT_EQ(DurationToSeconds(SecondsToHms(seconds)), seconds) << seconds;
}
