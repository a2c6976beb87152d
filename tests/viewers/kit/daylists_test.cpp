// The days a viewer offers: which files of a local folder give a day, the
// lists made from them, the chosen days of each view with their status text,
// and the long labels read back as dates.

#include "viewers/kit/daylists.h"

#include "testenv.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ViewerKit;

namespace {

// Both locales build expected labels through the same QLocale calls as the code under test, except
// the month names, which are written out for the British locale only.
const QLocale british(QLocale::English, QLocale::UnitedKingdom);
const QLocale french(QLocale::French, QLocale::France);

// Writes a one-character file for each name into the temporary folder and returns the folder path.
// The files last only while the caller's QTemporaryDir is alive, so the path must be used before
// that object goes out of scope.
QString folderWith(const QTemporaryDir& dir, const QStringList& names)
{
    for (const QString& name : names)
        TestEnv::writeFile(dir.filePath(name), "x");
    return dir.path();
}

} // namespace

TEST(LocalDayListing, ListsEachDayWhoseLoadedFileExists)
{
    // Each case gives the files in the folder, the pattern and suffix passed to listLocalDays, and
    // the days expected as yyyy/MM/dd. These cases fix the rules. Only a valid date spelled
    // yyyy_MM_dd followed by exactly the suffix counts, so a dash spelling, a lone .gz file, a
    // short name or an upper-case extension adds nothing. A twin spelling adds no second entry.
    // The result is in date order: 2010_01_31 comes before 2010_03_02 although it is written after
    // it.
    const struct {
        const char* what;
        QStringList names;
        const char* pattern;
        const char* suffix;
        QStringList days;
    } cases[] = {
        {"two spellings of one date", {"2012_05_12.lgn", "2012-05-12.lgn"}, "*.lgn", ".lgn", {"2012/05/12"}},
        {"only another spelling", {"2012-05-12.lgn"}, "*.lgn", ".lgn", {}},
        {"a file with its .gz twin", {"2012_05_12.ech", "2012_05_12.ech.gz"}, "*.ech*", ".ech", {"2012/05/12"}},
        {"a .gz twin alone", {"2012_05_12.ech.gz"}, "*.ech*", ".ech", {}},
        {"month 13", {"2012_13_12.sta"}, "*.sta*", ".sta", {}},
        {"day 00", {"2012_05_00.sta"}, "*.sta*", ".sta", {}},
        {"a day the month lacks", {"2012_02_31.lgn"}, "*.lgn", ".lgn", {}},
        {"nine characters", {"2012_05_1.lgn"}, "*.lgn", ".lgn", {}},
        {"a pattern in another case", {"2012_05_12.LGN"}, "*.lgn", ".lgn", {}},
        {"other names beside the days", {"schema.ini", "voie.txt", "2010_03_02.lgn", "2010_01_31.lgn"}, "*.lgn",
         ".lgn", {"2010/01/31", "2010/03/02"}},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so that files from an earlier case cannot add days to a
        // later one.
        QTemporaryDir dir;
        EXPECT_EQ(listLocalDays(folderWith(dir, c.names), c.pattern, c.suffix), c.days) << c.what;
    }
}

TEST(DayLists, MonthsStayInStepWithTheirNumbersAndEveryDayIsIndexed)
{
    DayTable days;
    // The text that is not a date is dropped. The two January days share one month entry, so
    // list_mois and lstNumMois stay index-aligned: entry 1 is "March 2010" in both forms. The day
    // table is filled in the same order as Combo1.
    const DayLists lists = buildDayLists({"2010/01/05", "2010/01/20", "2010/03/01", "not a day"}, days, british);

    EXPECT_EQ(lists.Combo1, QStringList({"2010/01/05", "2010/01/20", "2010/03/01"}));
    EXPECT_EQ(lists.list_mois, QStringList({"January 2010", "March 2010"}));
    EXPECT_EQ(lists.lstNumMois, QStringList({"2010/01", "2010/03"}));
    ASSERT_EQ(lists.longLabels.size(), 3);
    EXPECT_EQ(lists.longLabels[2], british.toString(QDate(2010, 3, 1), QLocale::LongFormat));
    ASSERT_EQ(days.count(), 3);
    // The file key is the day with underscores in place of slashes, the spelling listLocalDays
    // accepts.
    EXPECT_EQ(days.row(1).fileKey, "2010_01_20");
    EXPECT_EQ(days.row(1).longLabel, lists.longLabels[1]);
    EXPECT_EQ(days.row(1).shortLabel, british.toString(QDate(2010, 1, 20), QLocale::ShortFormat));
}

class ChosenDaysTest : public ::testing::Test {
protected:
    DayTable days;
    // Four days in two months: month index 0 is January (positions 0 and 1), month index 1 is
    // March (positions 2 and 3).
    DayLists lists = buildDayLists({"2010/01/05", "2010/01/20", "2010/03/01", "2010/03/02"}, days, british);

    // The short label of the day at position i, from which the expected period statuses are built
    // as "first - last".
    QString shortOf(int i) const { return days.row(i).shortLabel; }
};

TEST_F(ChosenDaysTest, EachViewListsItsDaysAndStatus)
{
    // DayChoice is filled positionally as view, chosen day, period start, period end and month
    // index, as the cases below use it.
    const struct {
        const char* what;
        DayChoice choice;
        QList<int> chosen; // positions in the lists; -1 an empty entry
        QString status;
    } cases[] = {
        {"one day", {DayView, 2, 0, 0, -1}, {2}, lists.longLabels[2]},
        {"no day picked", {DayView, -1, 0, 0, -1}, {-1}, ""},
        {"a period", {PeriodView, 0, 1, 3, -1}, {1, 2, 3}, shortOf(1) + " - " + shortOf(3)},
        {"a period picked backwards", {PeriodView, 0, 3, 1, -1}, {1, 2, 3}, shortOf(1) + " - " + shortOf(3)},
        {"a month", {MonthView, 0, 0, 0, 1}, {2, 3}, "March 2010"},
    };
    for (const auto& c : cases) {
        const ChosenDays result = FillChosenDays(lists, c.choice, days);
        QStringList expected;
        for (int i : c.chosen)
            expected.append(lists.longLabels.value(i));
        EXPECT_EQ(result.Choix_Jour, expected) << c.what;
        ASSERT_TRUE(result.status.has_value()) << c.what;
        EXPECT_EQ(*result.status, c.status) << c.what;
    }
}

// The bounds of a period, and a month that comes again in other years.
TEST_F(ChosenDaysTest, APeriodKeepsItsBoundsAndAMonthItsYear)
{
    DayTable table;
    // February occurs in three different years here, so each year-month keeps its own entry. Month
    // 1 is 2012/02 only and holds just the leap day.
    const DayLists years = buildDayLists({"2011/02/28", "2012/02/29", "2012/03/01", "2013/02/01"}, table, british);
    ASSERT_EQ(years.lstNumMois, QStringList({"2011/02", "2012/02", "2012/03", "2013/02"}));
    const struct {
        const char* what;
        DayChoice choice;
        QList<int> chosen;
    } cases[] = {
        {"a period of one day", {PeriodView, 0, 2, 2, -1}, {2}},
        {"every day", {PeriodView, 0, 0, 3, -1}, {0, 1, 2, 3}},
        {"a leap month", {MonthView, 0, 0, 0, 1}, {1}},
        {"the last month", {MonthView, 0, 0, 0, 3}, {3}},
    };
    for (const auto& c : cases) {
        QStringList expected;
        for (int i : c.chosen)
            expected.append(years.longLabels.value(i));
        EXPECT_EQ(FillChosenDays(years, c.choice, table).Choix_Jour, expected) << c.what;
    }
}

TEST_F(ChosenDaysTest, AMonthWithoutDayListsNothingAndAnotherModeLeavesThePanel)
{
    DayLists withEmptyMonth = lists;
    // A month entry with no day in the lists: index 2 below gives no days but still names the
    // month in the status.
    withEmptyMonth.list_mois.append("April 2010");
    withEmptyMonth.lstNumMois.append("2010/04");
    const ChosenDays month = FillChosenDays(withEmptyMonth, {MonthView, 0, 0, 0, 2}, days);
    EXPECT_TRUE(month.Choix_Jour.isEmpty());
    EXPECT_EQ(month.status, QString("April 2010"));

    // View value 3 is none of the views handled above. No days are chosen and status stays empty,
    // so a caller leaves its panel as it is.
    const ChosenDays other = FillChosenDays(lists, {3, 0, 0, 3, 0}, days);
    EXPECT_TRUE(other.Choix_Jour.isEmpty());
    EXPECT_FALSE(other.status.has_value());
}

TEST_F(ChosenDaysTest, ADayGivenByTwoNamesIsChosenOnceInAPeriod)
{
    QTemporaryDir dir;
    DayTable table;
    // The folder offers 05/12 under three names. With the pattern "*.lgn*" the .gz twin is also
    // matched, yet only three days come back, so the period 0..2 holds 05/12 once.
    const DayLists fromFolder = buildDayLists(
        listLocalDays(folderWith(dir, {"2012_05_11.lgn", "2012_05_12.lgn", "2012-05-12.lgn", "2012_05_12.lgn.gz",
                                       "2012_05_13.lgn"}),
                      "*.lgn*", ".lgn"),
        table, british);
    const ChosenDays period = FillChosenDays(fromFolder, {PeriodView, 0, 0, 2, -1}, table);
    ASSERT_EQ(period.Choix_Jour.size(), 3);
    EXPECT_EQ(period.Choix_Jour.count(british.toString(QDate(2012, 5, 12), QLocale::LongFormat)), 1);
}

TEST_F(ChosenDaysTest, RemovalKeepsTheLastDayAndTellsWhatRemains)
{
    // removeChosenDay edits the list in place and returns the new status. Two or more remaining
    // days give "first short - last short", and one remaining day gives its long label. A list of
    // one day is left whole. Index -1 removes nothing but still returns the status.
    const struct {
        const char* what;
        QList<int> before;
        int selected;
        QList<int> after;
        QString status;
    } cases[] = {
        {"from three", {0, 1, 2}, 1, {0, 2}, shortOf(0) + " - " + shortOf(2)},
        {"from two: the day left", {0, 1}, 0, {1}, lists.longLabels[1]},
        {"the only day stays", {3}, 0, {3}, lists.longLabels[3]},
        {"nothing selected", {0, 1, 2}, -1, {0, 1, 2}, shortOf(0) + " - " + shortOf(2)},
    };
    for (const auto& c : cases) {
        QStringList chosen, expected;
        for (int i : c.before)
            chosen.append(lists.longLabels[i]);
        for (int i : c.after)
            expected.append(lists.longLabels[i]);
        EXPECT_EQ(removeChosenDay(chosen, c.selected, days), c.status) << c.what;
        EXPECT_EQ(chosen, expected) << c.what;
    }
}

TEST_F(ChosenDaysTest, ADayMissingFromTheTableGivesAnEmptyPartOfThePeriod)
{
    // ShowPeriodStatus joins the short labels of the first and last entries. A label missing from
    // the table gives an empty side, and an empty list leaves only the separator.
    EXPECT_EQ(ShowPeriodStatus({"no such day", lists.longLabels[0]}, days), " - " + shortOf(0));
    EXPECT_EQ(ShowPeriodStatus({}, days), " - ");
}

TEST(LongDateLabels, AWeekdayOrADoubleZeroLosesTheFirstWord)
{
    // LongLabelToDate rewrites the caller's label, dropping a leading weekday or "00" word. It
    // returns the locale's short date, or an empty string when no date can be read. A single word
    // such as "Saturday" is left as it is.
    const struct {
        const QLocale& locale;
        QString label;
        QDate date;          // invalid: no date
        QString labelAfter;  // the caller's text afterwards
    } cases[] = {
        {british, "5 May 2012", QDate(2012, 5, 5), "5 May 2012"},
        {british, "05 May 2012", QDate(2012, 5, 5), "05 May 2012"},
        {british, "12 May 2012", QDate(2012, 5, 12), "12 May 2012"},
        {british, "Saturday, 12 May 2012", QDate(2012, 5, 12), "12 May 2012"},
        {british, british.toString(QDate(2012, 5, 12), QLocale::LongFormat), QDate(2012, 5, 12), "12 May 2012"},
        {british, "00 12 May 2012", QDate(2012, 5, 12), "12 May 2012"},
        {british, "00 May 2012", {}, "May 2012"},
        {british, "Saturday", {}, "Saturday"},
        {french, "samedi 12 mai 2012", QDate(2012, 5, 12), "12 mai 2012"},
        {french, "1 mai 2012", QDate(2012, 5, 1), "1 mai 2012"},
    };
    for (const auto& c : cases) {
        // LongLabelToDate changes its argument, so it works on a copy of the case's label.
        QString label = c.label;
        const QString shortDate = LongLabelToDate(label, c.locale);
        EXPECT_EQ(shortDate, c.date.isValid() ? c.locale.toString(c.date, QLocale::ShortFormat) : QString())
            << c.label.toStdString();
        EXPECT_EQ(label, c.labelAfter) << c.label.toStdString();

        // A second untouched copy, since label was already rewritten. Conv_DateLongFile gives the
        // same date as a yyyy_MM_dd file key.
        QString again = c.label;
        EXPECT_EQ(Conv_DateLongFile(again, c.locale),
                  c.date.isValid() ? c.date.toString("yyyy_MM_dd") : QString())
            << c.label.toStdString();
    }
}
