#include "mdlcontroletxt.h"

#include <cmath>
#include <limits>

namespace {

// The text as a number: blanks around it allowed, "." as the decimal sign.
bool numberOf(const QString& value, double* number)
{
    bool ok = false;
    *number = value.trimmed().toDouble(&ok);
    return ok && std::isfinite(*number);
}

} // namespace

bool IsWholeNumber(const QString& value)
{
    double number = 0;
    if (!numberOf(value, &number))
        return false;
    // The conversion to a 32-bit whole number rounds half to even and
    // overflows outside the range.
    const double rounded = std::nearbyint(number);
    if (rounded < double(std::numeric_limits<qint32>::min()) || rounded > double(std::numeric_limits<qint32>::max()))
        return false;
    return rounded == number;
}

bool IsNonNegativeWhole(const QString& value)
{
    double number = 0;
    return IsWholeNumber(value) && numberOf(value, &number) && number >= 0;
}
