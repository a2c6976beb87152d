// The change dialogs' and the group tool window's rules as tables: the rank
// each group holds as the agent dialog opens, the rank typed in its box, the
// texts an agent order carries, the membership change that keeps the other
// ranks, and the tool window's layout and place.

#include "console/changerules.h"
#include "console/toolgroupelayout.h"

#include <gtest/gtest.h>

namespace {

// Builds a rank row from Latin-1 literals in the order given, so each expected row reads left to
// right as groups 1 to 8.
QStringList rangs(std::initializer_list<const char*> textes)
{
    QStringList l;
    for (const char* t : textes)
        l << QString::fromLatin1(t);
    return l;
}

} // namespace

TEST(ChangeRules, RanksAsTheAgentDialogOpens)
{
    struct Case {
        const char* name;
        QString groupes;
        QString rangs;
        QStringList attendu; // groups 1 to 8
    };
    // The group and rank texts are ';'-terminated lists paired by position, not by value; the 4
    // passed below is the agent number, which every group the agent is not in takes. For example,
    // "2;5;" with "3;12;" puts 3 at index 1 and 12 at index 4.
    const QList<Case> cases = {
        {"members take their rank, the others the agent number", "2;5;", "3;12;",
         rangs({"4", "3", "4", "4", "12", "4", "4", "4"})},
        {"a member whose rank is missing holds 0", "2;5;", "3;", rangs({"4", "3", "4", "4", "0", "4", "4", "4"})},
        {"no rank list at all", "1;", "", rangs({"0", "4", "4", "4", "4", "4", "4", "4"})},
        {"a list in another order keeps each rank with its group", "5;2;", "12;3;",
         rangs({"4", "3", "4", "4", "12", "4", "4", "4"})},
        {"no group", "", "", rangs({"4", "4", "4", "4", "4", "4", "4", "4"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(initialRanks(c.groupes, c.rangs, 4), c.attendu);
    }
}

TEST(ChangeRules, RankTypedInTheBoxStaysWithinOneToThirtyTwo)
{
    struct Case {
        const char* typed;
        qint32 agent;
        const char* rank;
    };
    // Only the digits count ("1a2" gives 12), and the result is held to 1..32, so "0" and "00"
    // give 1 and "45" gives 32. Text with no digit gives the agent number ("ab" with agent 9 gives
    // 9), and a number too long for an int still gives 32.
    const QList<Case> cases = {
        {"0", 4, "1"},   {"00", 4, "1"},  {"45", 4, "32"}, {"7", 4, "7"},     {"32", 4, "32"},
        {"", 4, "4"},    {"ab", 9, "9"},  {"1a2", 4, "12"}, {"999999999999", 4, "32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(typedRank(QString::fromLatin1(c.typed), c.agent), QLatin1String(c.rank));
    }
}

TEST(ChangeRules, TickedGroupsGiveTheTextsOfTheOrder)
{
    const QStringList r = rangs({"4", "3", "4", "4", "12", "4", "4", "4"});
    QList<bool> coches(8, false);
    // With no box ticked, both texts are empty.
    EXPECT_EQ(tickedLists(coches, r), AgentLists{});
    // Indices 1 and 4 are groups 2 and 5, so the order carries those numbers with their ranks 3
    // and 12.
    coches[1] = coches[4] = true;
    EXPECT_EQ(tickedLists(coches, r), (AgentLists{"2;5;", "3;12;"}));
}

TEST(ChangeRules, MembershipChangeKeepsTheOtherRanks)
{
    struct Case {
        const char* name;
        QString groupes;
        QString rangs;
        qint32 groupe;
        bool membre;
        AgentLists attendu;
    };
    // Taking a group out drops each of its entries together with the rank in the same place.
    // Putting it back appends the group with rank 99, and any rank missing before it is filled
    // with 99. So "1;5;" with no ranks, plus group 3, gives "99;99;99;".
    const QList<Case> cases = {
        {"taken out of group 3", "1;3;5;", "2;7;4;", 3, false, {"1;5;", "2;4;"}},
        {"put back into group 3", "1;5;", "2;4;", 3, true, {"1;5;3;", "2;4;99;"}},
        {"a rank missing from the row", "1;3;5;", "2;", 3, false, {"1;5;", "2;99;"}},
        {"no rank list", "1;5;", "", 3, true, {"1;5;3;", "99;99;99;"}},
        {"the last group taken out", "3;", "7;", 3, false, {"", ""}},
        {"every entry of the group dropped", "3;1;3;", "5;6;7;", 3, false, {"1;", "6;"}},
        {"a first group", "", "", 2, true, {"2;", "99;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(changeMembership(c.groupes, c.rangs, c.groupe, c.membre), c.attendu);
    }
}

TEST(ToolWindowLayout, WindowSizeAndRowsForEachCount)
{
    struct Case {
        int agents;
        QSize fenetre;
        QPoint derniereImage;
    };
    // A column holds six rows, 545 twips apart from y 600, and columns start 1600 twips apart from
    // x 120. One column grows by 580 twips per row from 1200; once a column is full, a 1500-twip
    // column is added, so the width is 4000 + 1500 × (rows / 6, rounded down). With 32 rows: 5
    // full columns give 11500, and row 32 sits second in the sixth column at (8120, 1145).
    const QList<Case> cases = {
        {1, {4000, 1200}, {120, 600}},  {2, {4000, 1780}, {120, 1145}},  {3, {4000, 2360}, {120, 1690}},
        {4, {4000, 2940}, {120, 2235}}, {5, {4000, 3520}, {120, 2780}},
        // The sixth row starts an empty second column.
        {6, {5500, 4100}, {120, 3325}}, {7, {5500, 4100}, {1720, 600}}, {12, {7000, 4100}, {1720, 3325}},
        {32, {11500, 4100}, {8120, 1145}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agents);
        const ToolLayout::Layout d = ToolLayout::layout(c.agents);
        EXPECT_EQ(d.window, c.fenetre);
        ASSERT_EQ(d.rows.size(), c.agents);
        EXPECT_EQ(d.rows.last().picture, c.derniereImage);
    }
    const ToolLayout::Row premiere = ToolLayout::layout(1).rows.first();
    EXPECT_EQ(premiere.name, QPoint(720, 720));
    EXPECT_EQ(premiere.box, QPoint(35, 745));
}

TEST(ToolWindowLayout, ListStopsAfterTenFullColumns)
{
    const ToolLayout::Layout d = ToolLayout::layout(70);
    // Sixty rows are ten full columns; the agents past them get no row, and no empty column is
    // added.
    EXPECT_EQ(d.rows.size(), 60);
    EXPECT_EQ(d.window, QSize(4000 + 9 * 1500, 4100));
}

TEST(ToolWindowLayout, OpensBesideThePointerInsideTheScreen)
{
    struct Case {
        const char* name;
        QPoint pointeur;
        QPoint attendu;
    };
    // A pixel is 15 twips. Pointer (10, 20) gives (150, 300), plus 100 each way gives (250, 400).
    // The right limit is 15360 − 4000 = 11360: pointer x 750 gives 11350, which fits, while 751
    // gives 11365, which is held to 11360.
    const QSize ecran(1024, 768); // 15360 x 11520 twips
    const QSize fenetre(4000, 1780);
    const QList<Case> cases = {
        {"100 twips right of and below the pointer", {10, 20}, {250, 400}},
        {"near the lower-right corner: flush with both edges", {1020, 760}, {11360, 9740}},
        {"near the right edge only", {900, 20}, {11360, 400}},
        {"fitting stays beside the pointer", {750, 0}, {11350, 100}},
        {"one pixel further passes the edge", {751, 0}, {11360, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToolLayout::position(c.pointeur, fenetre, ecran), c.attendu);
    }
}
