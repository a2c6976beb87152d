/*
 * Checks the day lookup helpers. SameText compares two strings after mapping both to the ANSI code
 * page, so characters without a code there compare equal as the same replacement character, while
 * case and length still count. The DayIndex cases fill a DayTable through AddDayEntry and query it
 * with FindDayKey and FindDayShortLabel. A label with no matching row gives empty strings, and of
 * two rows with the same long label the first one added is returned. The last test fills a table
 * to DayTable::capacity and checks that add then refuses a row without changing the count.
 */
#include "support/dayindex.h"

#include <gtest/gtest.h>

TEST(SameText, ComparesCodesOfTheAnsiCodePage)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"", "", true},
        {"lundi 3 mars 2025", "lundi 3 mars 2025", true},
        {"lundi 3 mars 2025", "Lundi 3 mars 2025", false}, // case counts
        {"mardi", "mardi ", false},                        // length differs
        {"d\xc4\x81y", "d?y", true},                       // U+0101 has no CP1252 code: "?"
        {"\xe4\xb8\x80 day", "\xe4\xba\x8c day", true},    // two characters both without a code
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa8", false}, // é and è have codes of their own
        {"a", "?", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameText(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.same) << c.a << " / " << c.b;
}

TEST(DayIndex, LooksUpTheFirstRowWithTheSameLongLabel)
{
    DayTable DayIndex;
    // On an empty table both lookups answer with an empty string instead of failing.
    EXPECT_EQ(FindDayKey(DayIndex, QStringLiteral("lundi 3 mars 2025")), QString()); // empty table
    EXPECT_EQ(FindDayShortLabel(DayIndex, QStringLiteral("lundi 3 mars 2025")), QString());

    AddDayEntry(DayIndex, QStringLiteral("2025_03_03"), QStringLiteral("lundi 3 mars 2025"), QStringLiteral("03/03/2025"));
    // The stored label already holds the replacement character, so the second case below reaches
    // it through a label whose character has no code-page entry.
    AddDayEntry(DayIndex, QStringLiteral("2025_03_04"), QStringLiteral("d?y 4"), QStringLiteral("04/03/2025"));
    // This row has the same long label as the first one, so lookups must keep returning the
    // earlier row, 2025_03_03.
    AddDayEntry(DayIndex, QStringLiteral("2025_03_05"), QStringLiteral("lundi 3 mars 2025"), QStringLiteral("05/03/2025"));

    const struct {
        const char* label;
        const char* key;
        const char* shortLabel;
    } cases[] = {
        {"lundi 3 mars 2025", "2025_03_03", "03/03/2025"}, // the first of two wins
        {"d\xc4\x81y 4", "2025_03_04", "04/03/2025"},      // a character without code matches "?"
        {"Lundi 3 mars 2025", "", ""},                      // case differs
        {"lundi 3 mars", "", ""},                           // shorter than every label
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindDayKey(DayIndex, QString::fromUtf8(c.label)), QLatin1String(c.key)) << c.label;
        EXPECT_EQ(FindDayShortLabel(DayIndex, QString::fromUtf8(c.label)), QLatin1String(c.shortLabel)) << c.label;
    }
    // Lookups neither add nor remove rows: still the three added above.
    EXPECT_EQ(DayIndex.count(), 3);

    // Each viewer's table is its own.
    DayTable other;
    AddDayEntry(other, QStringLiteral("2025_03_06"), QStringLiteral("lundi 3 mars 2025"), QStringLiteral("06/03/2025"));
    EXPECT_EQ(FindDayKey(other, QStringLiteral("lundi 3 mars 2025")), QStringLiteral("2025_03_06"));
    EXPECT_EQ(FindDayKey(DayIndex, QStringLiteral("lundi 3 mars 2025")), QStringLiteral("2025_03_03"));
}

TEST(DayIndex, AFullTableRefusesFurtherRows)
{
    DayTable table;
    for (int i = 0; i < DayTable::capacity; ++i)
        ASSERT_TRUE(table.add(QString::number(i), QString::number(i), QString()));
    EXPECT_FALSE(table.add(QStringLiteral("extra"), QStringLiteral("extra"), QString()));
    EXPECT_EQ(table.count(), DayTable::capacity);
    EXPECT_EQ(table.find(QStringLiteral("extra")), nullptr);
    // Only rows 0 to capacity minus one exist, so a row for 99999 is found only if capacity is at
    // least 100000.
    ASSERT_NE(table.find(QStringLiteral("99999")), nullptr);
}
