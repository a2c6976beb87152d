/*
 * Rounds doubles half to even for VB-style whole-number conversions, and converts between twips
 * and pixels at 15 twips per pixel.
 */
#include "twips.h"

#include <cmath>

namespace Twips {

std::int64_t roundHalfEven(double value)
{
    const double floorValue = std::floor(value);
    const double diff = value - floorValue;
    auto result = static_cast<std::int64_t>(floorValue);
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, odd) gives -2.
    if (diff > 0.5 || (diff == 0.5 && (result % 2 != 0)))
        ++result;
    return result;
}

std::optional<std::int32_t> roundToInt32(double value)
{
    // Written so that NaN fails too.
    if (!(value >= -2147483648.5 && value <= 2147483647.5))
        return std::nullopt;
    const std::int64_t rounded = roundHalfEven(value);
    // 2147483647.5 passes the range test but rounds to 2147483648 and is refused here.
    if (rounded < INT32_MIN || rounded > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

std::int64_t intDiv(double a, double b)
{
    const std::int64_t divisor = roundHalfEven(b);
    if (divisor == 0)
        return 0;
    // C++ division truncates toward zero: intDiv(7.5, 2) is 8 / 2 = 4, and intDiv(-7, 2) is -3. A
    // divisor that rounds to 0 gives 0.
    return roundHalfEven(a) / divisor;
}

int toPixels(double twips)
{
    return static_cast<int>(roundHalfEven(twips / perPixel));
}

int fromPixels(double pixels)
{
    return static_cast<int>(roundHalfEven(pixels * perPixel));
}

} // namespace Twips
