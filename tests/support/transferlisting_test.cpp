// The listing rules that need no server: long-listing lines, month names,
// filters, the day chooser, the cache search and the time values.

#include "support/direntry.h"
#include "support/mdlftp.h"
#include "support/passerelle.h"

#include "testenv.h"

#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

FileTime at(int y, int mo, int d, int h, int mi, int s)
{
    return FileTimeFromCalendar({y, mo, d, h, mi, s, 0});
}

QStringList items(const QListWidget& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

} // namespace

TEST(LongListingLine, BothFormsAndTheirFailures)
{
    const struct {
        const char* line;
        const char* name;
        quint32 size;
        FileTime time;
    } cases[] = {
        // The date in words, a name written with its folder.
        {"-rw-r--r-- 1 stat stat 1234 Fri Jan  5 13:45:12 2024 appel/2024_01_05.lgn", "2024_01_05.lgn", 1234,
         at(2024, 1, 5, 13, 45, 12)},
        // The ISO date with a fraction of a second and a zone, which is not applied.
        {"-rw-r--r-- 1 stat stat 1234 2024-01-05 13:45:12.123456789 +0100 2024_01_05.lgn", "2024_01_05.lgn", 1234,
         at(2024, 1, 5, 13, 45, 12)},
        {"-rw-r--r--\t1  stat\tstat   77 2024-07-14 02:03:04 +0200 voie/sub/x.ech", "x.ech", 77,
         at(2024, 7, 14, 2, 3, 4)},
        {"-rw-r--r-- 1 stat stat 9 sun dEc 31 23:59:59 2023 a.sta", "a.sta", 9, at(2023, 12, 31, 23, 59, 59)},
        // The total line of a long listing: named after its second field, absent.
        {"total 48", "48", 0, 0},
        // A month outside the twelve leaves the time 0.
        {"-rw-r--r-- 1 stat stat 5 Fri Jun3 5 13:45:12 2024 b.lgn", "b.lgn", 5, 0},
        // Not a valid date: no time.
        {"-rw-r--r-- 1 stat stat 5 2024-02-30 13:45:12 +0100 c.lgn", "c.lgn", 5, 0},
        // A size that is not a number stops the parse after the name.
        {"-rw-r--r-- 1 stat stat big 2024-01-05 13:45:12 +0100 d.lgn", "d.lgn", 0, 0},
        // A line that ends with a separator has an empty last field.
        {"-rw-r--r-- 1 stat stat 5 2024-01-05 13:45:12 +0100 ", "", 5, at(2024, 1, 5, 13, 45, 12)},
        // Twelve fields before the last one: the parse fails at once.
        {"a b c d e f g h i j k l name", "", 0, 0},
        {"", "", 0, 0},
    };
    for (const auto& c : cases) {
        const DirEntry e = ParseLsLine(QString::fromLatin1(c.line));
        EXPECT_EQ(e.name, QLatin1String(c.name)) << c.line;
        EXPECT_EQ(e.sizeLow, c.size) << c.line;
        EXPECT_EQ(e.lastWriteTime, c.time) << c.line;
        EXPECT_EQ(e.creationTime, 0u) << c.line;
        EXPECT_EQ(e.attributes, 0u) << c.line;
    }
}

TEST(MonthNames, ThreeLettersInAnyCase)
{
    const struct {
        const char* name;
        int month;
    } cases[] = {{"JAN", 1}, {"feb", 2}, {"Sep", 9}, {"dEC", 12}, {"June", 0}, {"", 0}, {"J", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MonthFromName(QLatin1String(c.name)), c.month) << c.name;
}

TEST(ListingFilter, ExtensionCaseAndGzTwins)
{
    const struct {
        const char* name;
        const char* filter;
        bool showGz;
        bool match;
    } cases[] = {
        {"2024_01_05.lgn", ".lgn", false, true},
        {"2024_01_05.LGN", ".lgn", false, false}, // case counts
        {"2024_01_05.lgn.gz", ".lgn", false, false},
        {"2024_01_05.lgn.gz", ".lgn", true, true},
        {"2024_01_05.GZ", ".lgn", true, false},
        {"2024_01_05.ech", ".lgn", true, false},
        {"a.b.lgn", ".lgn", false, true},
        {"ifconfig", "*.*", true, false}, // no "." never matches
        {"ifconfig.txt", "*.*", false, true},
        {"", "*.*", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchFilter(QLatin1String(c.name), QLatin1String(c.filter), c.showGz), c.match)
            << c.name << " " << c.filter;
}

TEST(DayChooser, OneDateItemPerDayInTheOrderOfEachDaysFirstFile)
{
    const QStringList files{"2024_01_05.lgn", "2024_01_05.lgn.gz", "2024_01_06.lgn", "short.lgn",
                            "2024_02_30.lgn", "abcd_ef_gh.lgn",    "2024_01_04.lgn", "2024_01_06.lgn.gz"};
    const QStringList expected{"2024/01/05", "2024/01/06", "2024/01/04"};

    QListWidget list;
    list.addItems(files);
    KeepDateItems(&list);
    EXPECT_EQ(items(list), expected);

    QComboBox combo;
    combo.addItems(files);
    KeepDateItems(&combo);
    ASSERT_EQ(combo.count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(combo.itemText(i), expected[i]);

    EXPECT_TRUE(ListContains(&list, QStringLiteral("2024/01/06")));
    QListWidget words;
    words.addItems({"Alpha", "beta"});
    EXPECT_TRUE(ListContains(&words, QStringLiteral("ALPHA")));
    EXPECT_FALSE(ListContains(&words, QStringLiteral("gamma")));
}

class CacheSearch : public ::testing::Test {
protected:
    void SetUp() override { transfer.DirEntries.clear(); }
    void TearDown() override { transfer.DirEntries.clear(); }

    void add(const char* folder, const char* name, quint32 size)
    {
        transfer.AddDirEntry();
        transfer.DirEntries.last().folder = QLatin1String(folder);
        transfer.DirEntries.last().name = QLatin1String(name);
        transfer.DirEntries.last().sizeLow = size;
    }

    StatTransfer transfer;
};

TEST_F(CacheSearch, FindsTheEntryOfTheFolderAskedFor)
{
    EXPECT_EQ(transfer.FindDirEntry(QStringLiteral("appel/2024_01_05.lgn")), 0); // empty cache

    // The statistics manager resets the cache to one empty element.
    transfer.AddDirEntry();
    EXPECT_EQ(transfer.FindDirEntry(QStringLiteral("appel/2024_01_05.lgn")), 0);

    add("appel/", "x2024_01_05.lgn", 1);
    add("acd_csv_arch/", "2024_01_05.csv", 10);
    add("appel/", " 2024_01_05.lgn  ", 2);
    add("acd_csv/", "2024_01_05.csv", 20);
    add("", "ifconfig.txt", 30);

    // Case ignored, names trimmed, "\" read as "/".
    EXPECT_EQ(transfer.FindDirEntry(QStringLiteral("APPEL/2024_01_05.LGN")), 4);
    EXPECT_EQ(transfer.FindDirEntry(QStringLiteral("appel\\2024_01_05.lgn")), 4);
    // A file of the same name in another folder is another file.
    EXPECT_EQ(transfer.FindDirEntry(QStringLiteral("acd_csv/2024_01_05.csv")), 5);
    EXPECT_EQ(transfer.FindDirEntry(QStringLiteral("acd_csv_arch/2024_01_05.csv")), 3);
    EXPECT_EQ(transfer.FindDirEntry(QStringLiteral("2024_01_05.csv")), 0);
    EXPECT_EQ(transfer.FindDirEntry(QStringLiteral("ifconfig.txt")), 6);
    EXPECT_EQ(transfer.FindDirEntry(QStringLiteral("/ifconfig.txt")), 6);
    EXPECT_EQ(transfer.FindDirEntry(QStringLiteral("appel/ifconfig.txt")), 0);

    // Repeated listings accumulate; the first match wins.
    add("appel/", "2024_01_05.lgn", 99);
    EXPECT_EQ(transfer.DirEntries[transfer.FindDirEntry(QStringLiteral("appel/2024_01_05.lgn")) - 1].sizeLow, 2u);
}

TEST_F(CacheSearch, LetterCaseIsIgnoredBeyondAscii)
{
    const auto entry = [this](const QString& folder, const QString& name) {
        transfer.AddDirEntry();
        transfer.DirEntries.last().folder = folder;
        transfer.DirEntries.last().name = name;
    };
    entry(QStringLiteral("relevés/"), QStringLiteral("Été_2024.lgn"));
    entry(QStringLiteral("appel/"), QStringLiteral("\u212A.lgn")); // the Kelvin sign, which folds to "k"
    entry(QStringLiteral("appel/"), QStringLiteral("2024_01_05.lgn"));
    entry(QStringLiteral("x"), QStringLiteral("/y.lgn")); // a folder without its "/"

    const struct {
        const char16_t* path;
        int found;
    } cases[] = {
        {u"RELEVÉS/été_2024.LGN", 1},
        {u"relevés/ete_2024.lgn", 0},
        {u"appel/k.lgn", 2},
        {u"APPEL/K.LGN", 2},
        {u"appel/2024_01_05.lgn", 3},
        {u"appel/2024_01_06.lgn", 0},
        {u"appel/2024_01_05.lgm", 0},
        {u"X/Y.LGN", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transfer.FindDirEntry(QString::fromUtf16(c.path)), c.found) << QString::fromUtf16(c.path).toStdString();
}

TEST(RemoteFolders, KeyForm)
{
    const struct {
        const char* folder;
        const char* key;
    } cases[] = {{"", ""},          {"appel/", "appel/"}, {"appel", "appel/"}, {"/appel", "appel/"},
                 {"./appel", "appel/"}, {"a\\b", "a/b/"},  {"a//b/", "a/b/"},   {".", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(RemoteFolderKey(QLatin1String(c.folder)), QLatin1String(c.key)) << c.folder;
}

TEST(FileTimes, CalendarValuesAsTheyStand)
{
    // 2024-01-05 13:45:12 is 1704462312 s after 1970, which is 11644473600 s after 1601.
    EXPECT_EQ(at(2024, 1, 5, 13, 45, 12), FileTime(1704462312LL + 11644473600LL) * 10000000u);
    const CalendarTime c{2024, 7, 14, 2, 3, 4, 567};
    EXPECT_EQ(CalendarFromFileTime(FileTimeFromCalendar(c)), c);
    EXPECT_EQ(FileTimeFromCalendar({2024, 0, 5, 1, 2, 3, 0}), 0u);
    EXPECT_EQ(FileTimeFromCalendar({2024, 2, 29, 24, 0, 0, 0}), 0u);
    EXPECT_NE(FileTimeFromCalendar({2024, 2, 29, 23, 0, 0, 0}), 0u);
    EXPECT_EQ(CalendarFromFileTime(0), CalendarTime());
}
