#pragma once
// Stand-in for the twips scale mode and the rounding of whole-number
// conversions. Places and sizes are held in twips (1/1440 inch); a screen
// pixel is 15 twips. VB's CInt, CLng and "\" round half to even.

#include <cstdint>
#include <optional>

namespace Twips {

inline constexpr int perPixel = 15;
inline constexpr int perInch = 1440;

// Round half to even, as CInt and CLng do.
std::int64_t roundHalfEven(double value);

// CLng: the value rounded half to even when the result fits 32 bits; nothing
// otherwise (NaN and infinities included). The range is checked before the
// rounding, which only takes values a 64-bit whole number holds.
std::optional<std::int32_t> roundToInt32(double value);

// The "\" operator: both operands rounded half to even, then the quotient truncated.
std::int64_t intDiv(double a, double b);

int toPixels(double twips);
int fromPixels(double pixels);

} // namespace Twips
