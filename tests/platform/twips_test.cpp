/*
 * Tests the twips helpers. Ties round to the even neighbour. Rounding to 32 bits gives no value
 * when the result does not fit or the input is not finite. Integer division rounds both operands
 * before dividing and truncates toward zero. A pixel is 15 twips, since 1440 twips give 96 pixels.
 */
#include "platform/twips.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Twips, RoundsHalfToEvenAsTheWholeNumberConversionsDo)
{
    const struct {
        double in;
        long long out;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                 {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7.0, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(Twips::roundHalfEven(c.in), c.out) << c.in;
}

TEST(Twips, RoundsToThirtyTwoBitsOnlyWhatFits)
{
    const struct {
        double in;
        std::optional<std::int32_t> out;
    } cases[] = {
        {2.5, 2}, {-3.5, -4}, {2147483647.4, 2147483647}, {-2147483648.5, INT32_MIN},
        {2147483647.5, std::nullopt}, {-2147483648.6, std::nullopt},
        // Far beyond 64 bits: refused before any rounding.
        {1e20, std::nullopt}, {-1e20, std::nullopt}, {1e300, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Twips::roundToInt32(c.in), c.out) << c.in;
}

TEST(Twips, IntegerDivisionRoundsItsOperandsFirst)
{
    EXPECT_EQ(Twips::intDiv(7, 2), 3);
    EXPECT_EQ(Twips::intDiv(7.5, 2), 4);   // 8 \ 2
    EXPECT_EQ(Twips::intDiv(6.5, 2.5), 3); // 6 \ 2
    EXPECT_EQ(Twips::intDiv(-7, 2), -3);
    EXPECT_EQ(Twips::intDiv(5, 0.4), 0);   // a divisor that rounds to zero
}

TEST(Twips, ConvertsToAndFromPixels)
{
    EXPECT_EQ(Twips::toPixels(1440), 96);
    EXPECT_EQ(Twips::toPixels(22.5), 2);
    // 37.5 twips is 2.5 pixels, a tie that goes to the even 2; 22.5 twips is 1.5 pixels, which
    // rounds up to 2.
    EXPECT_EQ(Twips::toPixels(37.5), 2);
    EXPECT_EQ(Twips::fromPixels(96), 1440);
}
