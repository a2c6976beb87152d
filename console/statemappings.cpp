/*
 * Keeps the code tables behind the mappings as fixed arrays of text code and value, searched in
 * order by one lookup routine; familleEtat alone uses range tests in place of a table.
 */
#include "console/statemappings.h"

#include <array>

namespace {

struct CodeImage {
    const char* code;
    qint32 image;
};

constexpr std::array<CodeImage, 16> kAgentImages{{
    {"0", 1},   {"3", 2},   {"2", 3},   {"20", 3},  {"1", 4},   {"12", 5},  {"9", 6},   {"5", 7},
    {"6", 8},   {"7", 9},   {"8", 10},  {"10", 11}, {"11", 12}, {"4", 13},  {"13", 14}, {"21", 15},
}};

constexpr std::array<CodeImage, 4> kGroupImages{{{"0", 3}, {"1", 3}, {"2", 1}, {"3", 2}}};

constexpr std::array<CodeImage, 3> kGroupOrders{{{"1", 0}, {"2", 1}, {"3", 2}}};

// Returns the value of the first row whose text equals code exactly, else the caller's fallback:
// "20" in kAgentImages gives 3, "99" gives the fallback.
template <std::size_t N>
qint32 lookUp(const std::array<CodeImage, N>& table, const QString& code, qint32 otherwise)
{
    for (const CodeImage& row : table) {
        if (code == QLatin1String(row.code))
            return row.image;
    }
    return otherwise;
}

} // namespace

qint32 etatAgentVersImage(const QString& code)
{
    return lookUp(kAgentImages, code, 1);
}

// Picture 2 gives 3; pictures 3, 15 and 21 give 2; pictures 4 to 14 give 1; any other, 1 included,
// gives 0.
qint32 familleEtat(qint32 image)
{
    if (image == 2)
        return 3;
    if (image == 3 || image == 15 || image == 21)
        return 2;
    if (image >= 4 && image <= 14)
        return 1;
    return 0;
}

qint32 etatGroupeVersImage(const QString& code)
{
    return lookUp(kGroupImages, code, 1);
}

qint32 imageVersOrdreGroupe(const QString& image)
{
    return lookUp(kGroupOrders, image, 0);
}
