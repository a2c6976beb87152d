// The export window's rules on names: whole-number checks, the cleaning of
// the server's names, their kinds and dates, the status text.

#include "statmanager/exportfiles.h"
#include "statmanager/mdlcontroletxt.h"

#include <gtest/gtest.h>

using namespace ExportFiles;

// Each row gives a text and how the two checks must read it. Leading zeros and surrounding spaces
// pass, and so does "1e3". A minus sign still makes a whole number, but not a non-negative one.
// 2147483647, the largest 32-bit signed int, passes, while 2147483648 fails both, as do fractions,
// letters, the empty text and a trailing underscore.
TEST(WholeNumbers, AsTheNumberChecksReadThem)
{
    const struct {
        const char* text;
        bool whole;
        bool nonNegative;
    } cases[] = {
        {"08", true, true},          {"12", true, true},       {"1.5", false, false},
        {"ab", false, false},        {"", false, false},       {"-3", true, false},
        {" 7 ", true, true},         {"2147483647", true, true}, {"2147483648", false, false},
        {"1e3", true, true},         {"0_", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsWholeNumber(QString::fromUtf8(c.text)), c.whole);
        EXPECT_EQ(IsNonNegativeWhole(QString::fromUtf8(c.text)), c.nonNegative);
    }
}

// Kept names start with four digits, then two, then two, at characters 1-4, 6-7 and 9-10;
// characters 5 and 8 are not read. Expected lists are in sorted order, so "2024_13_05.ech" comes
// before "2024x01y05.ech" because '_' sorts before 'x'. Names holding path separators, "..", or a
// NUL after a valid day prefix are dropped.
TEST(ServerNames, CleaningKeepsDaysAndGzTwinsOnly)
{
    const struct {
        const char* what;
        QStringList in;
        QStringList out;
    } cases[] = {
        {"a plain name before its twin goes",
         {"2024_01_05.ech", "2024_01_05.ech.gz", "2024_01_06.ech"},
         {"2024_01_05.ech.gz", "2024_01_06.ech"}},
        {"also as the last pair",
         {"2024_01_05.ech", "2024_01_06.ech", "2024_01_06.ech.gz"},
         {"2024_01_05.ech", "2024_01_06.ech.gz"}},
        {"two pairs in a row",
         {"2024_01_05.ech", "2024_01_05.ech.gz", "2024_01_06.ech", "2024_01_06.ech.gz"},
         {"2024_01_05.ech.gz", "2024_01_06.ech.gz"}},
        {"short names and years in letters go",
         {"24_1.ech", "abcd_01_05.ech", "2024_01_05.ech", "2024_0a_05.lgn", "2024_01_x5.ech"},
         {"2024_01_05.ech"}},
        {"characters 5 and 8 are not looked at, a month 13 passes",
         {"2024x01y05.ech", "2024_13_05.ech"},
         {"2024_13_05.ech", "2024x01y05.ech"}},
        {"names that would leave their folder go",
         {"2024_01_01/../../x.ech", "2024_01_01\\..\\..\\x.ech", QStringLiteral("2024_01_01") + QChar(0) + "x.ech",
          "2024_01_02.ech"},
         {"2024_01_02.ech"}},
        {"one name alone stays", {"2024_01_05.ech"}, {"2024_01_05.ech"}},
    };
    // SortNames runs first because CleanNames drops a plain name only when its ".gz" twin directly
    // follows it, which the sort guarantees.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList names = c.in;
        SortNames(names);
        CleanNames(names);
        EXPECT_EQ(names, c.out);
    }
}

// Case is ignored, so "2024_01_06.ECH" sorts after every 05 name. A ".gz" twin follows its plain
// name because the plain name is its prefix and therefore shorter.
TEST(ServerNames, SortedWithoutRegardToCaseTwinsAfterTheirPlainName)
{
    QStringList names{"2024_01_06.ECH", "2024_01_05.lgn.gz", "2024_01_05.lgn", "2024_01_05.ech"};
    SortNames(names);
    EXPECT_EQ(names, QStringList({"2024_01_05.ech", "2024_01_05.lgn", "2024_01_05.lgn.gz", "2024_01_06.ECH"}));
}

// KindOf maps a name's ending to a kind holding a server folder and a local folder, or to null
// when nothing matches. Matching is case-sensitive, so ".ECH" gives null.
TEST(ServerNames, KindDateAndRange)
{
    EXPECT_STREQ(KindOf("2024_01_05.csv.gz")->serverFolder, "acd_csv_arch/");
    EXPECT_STREQ(KindOf("2024_01_05.ech.gz")->localFolder, "trace/voie");
    EXPECT_STREQ(KindOf("2024_01_05.qlf")->serverFolder, "acd_qualif/");
    EXPECT_STREQ(KindOf("2024_01_05.csv.ech")->serverFolder, "acd_csv_arch/"); // the table's order
    EXPECT_EQ(KindOf("2024_01_05.txt.gz"), nullptr);
    EXPECT_EQ(KindOf("2024_01_05.ECH"), nullptr); // letter case counts

    // DateOf checks the calendar: 29 February exists in leap year 2024, but the same day in 2023
    // gives an invalid QDate. DateText only regroups the digits, so month 13 still shows as
    // 2024/13/05.
    EXPECT_EQ(DateOf("2024_02_29.ech"), QDate(2024, 2, 29));
    EXPECT_FALSE(DateOf("2023_02_29.ech").isValid());
    EXPECT_EQ(DateText("2024_13_05.ech"), QStringLiteral("2024/13/05"));

    // Both bounds are inclusive and a ".gz" twin counts for its day. "2024_02_30.ech" has an
    // invalid date and is not picked even by a range running past the end of February.
    const QStringList names{"2024_01_29.ech", "2024_01_30.ech", "2024_01_31.ech.gz", "2024_02_01.ech",
                            "2024_02_30.ech"};
    EXPECT_EQ(SelectRange(names, QDate(2024, 1, 30), QDate(2024, 1, 31)),
              QStringList({"2024_01_30.ech", "2024_01_31.ech.gz"}));
    EXPECT_TRUE(SelectRange(names, QDate(2024, 2, 2), QDate(2024, 3, 1)).isEmpty());
}

// The label is followed by the first and last names' dates in the locale's long format, joined by
// " -> ". An empty list gives an empty text, not the bare label.
TEST(ServerNames, StatusShowsFirstAndLastDay)
{
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    EXPECT_EQ(StatusText({}, "Days:", english), QString());
    EXPECT_EQ(StatusText({"2024_01_05.ech", "2024_02_01.lgn"}, "Days:", english),
              "Days: " + english.toString(QDate(2024, 1, 5), QLocale::LongFormat) + " -> "
                  + english.toString(QDate(2024, 2, 1), QLocale::LongFormat));
    // A name that is no date shows its date text.
    EXPECT_EQ(StatusText({"2024_13_05.ech"}, "Days:", english), QStringLiteral("Days: 2024/13/05 -> 2024/13/05"));
}

// InitialDestination appends "bin" whether or not the folder ends in a slash. DestinationFor
// replaces the last component, so "/w/srv/bin" with "csv" gives "/w/srv/csv", and the reverse also
// works.
TEST(Destination, BinUnderTheWorkingFolderSwappedForCsv)
{
    EXPECT_EQ(InitialDestination("/w/srv"), QStringLiteral("/w/srv/bin"));
    EXPECT_EQ(InitialDestination("/w/srv/"), QStringLiteral("/w/srv/bin"));
    EXPECT_EQ(DestinationFor("/w/srv/bin", "csv"), QStringLiteral("/w/srv/csv"));
    EXPECT_EQ(DestinationFor("/w/srv/csv", "bin"), QStringLiteral("/w/srv/bin"));
}
