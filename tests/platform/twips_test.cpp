#include "platform/twips.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(Twips::toPixels(37.5), 2);
    EXPECT_EQ(Twips::fromPixels(96), 1440);
}
