// The four mappings, each as its complete table, with the texts that only
// look like a code.

#include "console/statemappings.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Each row's code gives a picture, and that picture is fed back to familleEtat. This checks both
// mappings along one chain, so a row fails if either link is wrong.
TEST(StateMappings, AgentCodeGivesItsPictureAndFamily)
{
    struct Row {
        const char* code;
        qint32 image;
        qint32 famille;
    };
    // Among the near-misses, a leading zero, spaces on either side, the empty text and a negative
    // number all expect picture 1 and family 0. The mapping therefore matches the exact text, not
    // its numeric value.
    const std::vector<Row> rows = {
        {"0", 1, 0},   {"3", 2, 3},   {"2", 3, 2},   {"20", 3, 2},  {"1", 4, 1},   {"12", 5, 1},
        {"9", 6, 1},   {"5", 7, 1},   {"6", 8, 1},   {"7", 9, 1},   {"8", 10, 1},  {"10", 11, 1},
        {"11", 12, 1}, {"4", 13, 1},  {"13", 14, 1}, {"21", 15, 2},
        // Anything else is out of service.
        {"17", 1, 0},  {"07", 1, 0},  {" 7", 1, 0},  {"7 ", 1, 0},  {"", 1, 0},    {"-1", 1, 0},
    };
    for (const Row& row : rows) {
        const qint32 image = etatAgentVersImage(QString::fromLatin1(row.code));
        EXPECT_EQ(image, row.image) << "code \"" << row.code << '"';
        EXPECT_EQ(familleEtat(image), row.famille) << "code \"" << row.code << '"';
    }
}

// Besides the pictures the agent codes give, 21 expects family 2 like 15. Pictures outside the
// table, such as 0, 16 and -3, expect family 0.
TEST(StateMappings, FamilyOfEveryPicture)
{
    const std::vector<std::pair<qint32, qint32>> rows = {
        {1, 0},  {2, 3},  {3, 2},  {4, 1},  {5, 1},  {6, 1},  {7, 1},  {8, 1},   {9, 1},
        {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 2}, {21, 2}, {0, 0},   {16, 0},
        {-3, 0},
    };
    for (const auto& [image, famille] : rows)
        EXPECT_EQ(familleEtat(image), famille) << "picture " << image;
}

TEST(StateMappings, GroupStateGivesItsPictureAndThePictureItsOrder)
{
    // "0" and "1" both give picture 3. Every other text not listed as a state, including "03" and
    // " 3", falls to picture 1.
    const std::vector<std::pair<const char*, qint32>> images = {
        {"0", 3}, {"1", 3}, {"2", 1}, {"3", 2}, {"4", 1}, {"-1", 1}, {"03", 1}, {" 3", 1}, {"", 1},
    };
    for (const auto& [code, image] : images)
        EXPECT_EQ(etatGroupeVersImage(QString::fromLatin1(code)), image) << "state \"" << code << '"';

    // The picture is passed as text. Only "2" and "3" give a non-zero order, while "1", unknown
    // pictures and near-miss texts all give order 0.
    const std::vector<std::pair<const char*, qint32>> ordres = {
        {"1", 0}, {"2", 1}, {"3", 2}, {"0", 0}, {"4", 0}, {"02", 0}, {" 2", 0}, {"", 0},
    };
    for (const auto& [image, ordre] : ordres)
        EXPECT_EQ(imageVersOrdreGroupe(QString::fromLatin1(image)), ordre) << "picture \"" << image << '"';
}

} // namespace
