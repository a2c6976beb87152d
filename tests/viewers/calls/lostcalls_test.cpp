// The lost-calls list: the ticked lines whatever the criteria, the hours,
// several days numbered on, the header, and the short reading after a
// broken-off one.

#include "callsfixture.h"

#include "viewers/calls/lostcalls.h"

using namespace CallsTest;

namespace {

// The two consecutive days the tests load; the list writes them as 03/03/2025 and 04/03/2025 in
// its date column.
const QDate kDay1(2025, 3, 3);
const QDate kDay2(2025, 3, 4);

} // namespace

// Each test fills the shared days, state, grilleAP and texts from CallsFixture, runs one build and
// reads the grid, the header text and the last query sent.
class LostCallsTest : public CallsFixture {
protected:
    LostCallsTest()
    {
        // Marks the row that must stay at the end of the grid; after one listed call the first
        // test finds it at row 2.
        grilleAP.setTextMatrix(1, 0, QStringLiteral("last"));
    }
    // A new LostCallsList is made on every call over the same fixture members, so a second build
    // reruns from those inputs.
    void build(int dayCount) { LostCallsList(days, state, grilleAP, texts).BuildLostCallsList(dayCount); }
    // Column c of the listed rows (between the header and the last row).
    QStringList column(int c) const
    {
        QStringList texts;
        // Skips row 0, the header, and the last row, the marked one; with Rows() at 3 only row 1
        // is read.
        for (int r = 1; r < grilleAP.Rows() - 1; ++r)
            texts << grilleAP.TextMatrix(r, c);
        return texts;
    }
};

TEST_F(LostCallsTest, OnlyTheTickedLinesBelow33AreListed)
{
    addDay(kDay1, {call(1, "09:00:00", 0, 111), call(5, "09:05:00", 0), call(40, "09:10:00", 0),
                   call(1, "09:15:00", 25)});
    tickLines({1});
    state.Choix_Jour = {dayLabel(kDay1)};
    build(1);

    // Header, the one listed call, then the kept last row.
    ASSERT_EQ(grilleAP.Rows(), 3);
    EXPECT_EQ(rowTexts(grilleAP, 1),
              (QStringList{QStringLiteral("1"), QStringLiteral("03/03/2025"), QStringLiteral("09:00:00"),
                           QStringLiteral("1"), QStringLiteral("111"), QStringLiteral("0102030405"),
                           QStringLiteral("0144500111"), QStringLiteral("IUU109:00:00")}));
    EXPECT_EQ(grilleAP.TextMatrix(2, 0), QStringLiteral("last"));
    // No hours were set, so the query carries no Heure clause.
    EXPECT_EQ(days.lastQueryText(),
              QStringLiteral("select Date,heure,Line,Application,CLI,DDI,IUU from voie.txt WHERE Time = 0 "));
}

TEST_F(LostCallsTest, DaysFollowEachOtherAndTheHeaderJoinsThem)
{
    addDay(kDay1, {call(1, "09:00:00", 0), call(2, "10:00:00", 0)});
    addDay(kDay2, {call(2, "08:00:00", 0), call(1, "09:00:00", 0), call(2, "10:00:00", 0)});
    tickLines({1, 2});
    state.Choix_Jour = {dayLabel(kDay1), dayLabel(kDay2)};
    build(2);

    // Numbering runs on across the days, 1 to 5, and is not restarted for the second day.
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(column(1), (QStringList{"03/03/2025", "03/03/2025", "04/03/2025", "04/03/2025", "04/03/2025"}));
    EXPECT_EQ(column(2), (QStringList{"09:00:00", "10:00:00", "08:00:00", "09:00:00", "10:00:00"}));
    EXPECT_EQ(texts.TextAP1, dayLabel(kDay1) + QStringLiteral(" - ") + dayLabel(kDay2)
                                 + QStringLiteral("\r\nHoraires = 00:00 - 23:59\r\nLigne = 01  02"));

    // A new run starts again from an empty list.
    build(1);
    // Two rows and not seven: the earlier five are gone before the new run lists.
    EXPECT_EQ(column(0), (QStringList{"1", "2"}));
}

TEST_F(LostCallsTest, NoLostCallStillWritesTheHeader)
{
    addDay(kDay1, {call(1, "09:00:00", 12)});
    tickLines({1});
    state.Choix_Jour = {dayLabel(kDay1)};
    build(1);
    // Only the header and the last row are left, yet TextAP1 is still filled.
    EXPECT_EQ(grilleAP.Rows(), 2);
    EXPECT_EQ(texts.TextAP1, dayLabel(kDay1) + QStringLiteral("\r\nHoraires = 00:00 - 23:59\r\nLigne = 01"));
}

TEST_F(LostCallsTest, TheHourBoundsAreStrict)
{
    addDay(kDay1, {call(1, "07:59:59", 0), call(1, "08:00:00", 0), call(1, "17:59:59", 0), call(1, "18:00:00", 0)});
    tickLines({1});
    // Hours 8 to 18 become strict bounds, Heure < 18:00:00 and Heure > 07:59:59, so 07:59:59 and
    // 18:00:00 both drop out.
    state.hours = {8, 18};
    state.Choix_Jour = {dayLabel(kDay1)};
    build(1);
    EXPECT_EQ(column(2), (QStringList{"08:00:00", "17:59:59"}));
    EXPECT_TRUE(days.lastQueryText().endsWith(QStringLiteral(" AND Heure < #18:00:00# AND Heure > #07:59:59#")));
}

TEST_F(LostCallsTest, PerApplicationTheLinesStillChoose)
{
    addDay(kDay1, {call(1, "09:00:00", 0, 111), call(2, "09:00:00", 0, 172)});
    tickLines({2});
    state.criteriaMode = 0;
    state.List_reel_appli = {QStringLiteral("111 Accueil")};
    state.Choix_Jour = {dayLabel(kDay1)};
    build(1);
    EXPECT_EQ(column(4), (QStringList{"172"}));
    EXPECT_TRUE(texts.TextAP1.endsWith(QStringLiteral("\r\nLigne = 02")));
}

TEST_F(LostCallsTest, ABrokenOffReadingListsItsDayOnceWithoutTheNumbers)
{
    addDay(kDay1, {call(1, "09:00:00", 0), call(1, "10:00:00", 0), call(1, "11:00:00", 0)});
    addDay(kDay2, {call(1, "12:00:00", 0)});
    tickLines({1});
    state.Choix_Jour = {dayLabel(kDay1), dayLabel(kDay2)};
    // Reads fail from the third record on, in the first reading and in the short one.
    days.table().failReadsAfter(2);
    build(2);

    // The short re-reading breaks off too, after the same two records: the
    // first day keeps those two, the second day reads its one.
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(2), (QStringList{"09:00:00", "10:00:00", "12:00:00"}));
    // Column 5 (CLI) and column 7 (IUU) are written as a single space, since the short query reads
    // neither.
    EXPECT_EQ(column(5), (QStringList{" ", " ", " "}));
    EXPECT_EQ(column(7), (QStringList{" ", " ", " "}));
    EXPECT_EQ(days.lastQueryText(), QStringLiteral("select Date,Heure,Line,Application from voie.txt WHERE Time = 0 "));
}
