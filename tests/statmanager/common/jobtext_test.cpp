// The job text as the scheduler builds it from a Job value and as the print
// program reads it.

#include "statmanager/common/jobtext.h"

#include "testenv.h"

#include <gtest/gtest.h>

using namespace AutoPrint;

namespace {

TEST(JobText, IsTheDataAfterTheBracketAndTheServerPartOfTheName)
{
    const struct {
        const char* name;
        const char* data;
        const char* text; // nullptr: not a job
    } cases[] = {
        {"Hour1-$IP$A", "0830 Daily[ G:True P:1 Ag:05 Agt", "G:True P:1 Ag:05 Agt$IP$A"},
        {"Hour2-$IP$", "1700 [ G:False P:2 Grp", "G:False P:2 Grp$IP$"},
        // Every leading blank goes, and only the first "[" counts.
        {"Hour3-$IP$10.1.2.3", "0900 x[    G:a[b P:3 Grp", "G:a[b P:3 Grp$IP$10.1.2.3"},
        // The name from its first "$IP$" on.
        {"Hour4-$IP$h$IP$", "0900 [G:x Grp", "G:x Grp$IP$h$IP$"},
        {"Hour5-$IP$A", "0830 Daily G:True P:1 Grp", nullptr}, // no "["
        {"Hour6-A", "0830 [ G:True P:1 Grp", nullptr},         // no "$IP$"
    };
    for (const auto& c : cases) {
        const std::optional<QString> text = jobText(QLatin1String(c.name), QLatin1String(c.data));
        if (c.text)
            EXPECT_EQ(text, QLatin1String(c.text)) << c.name;
        else
            EXPECT_FALSE(text) << c.name;
    }
}

TEST(JobText, ParsesAsThePrintProgramReadsIt)
{
    const struct {
        const char* text;
        Kind kind;
        std::array<int, 8> groups;
        int profileIndex;
        int agent;
        const char* server;
    } cases[] = {
        {"G:True,False,False,False,False,False,False,True P:2 Grp$IP$A", Kind::Groups, {1, 0, 0, 0, 0, 0, 0, 128}, 1, 0, "A"},
        // Only "True" selects: not "true", "1" or "TRUE".
        {"G:true,1,TRUE,True ,False,False,False,true P:1 Grp$IP$", Kind::Groups, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, ""},
        // The mode in lower case.
        {"G:False,True,False,False,False,False,False,False P:3 grp$IP$s", Kind::Groups, {0, 2, 0, 0, 0, 0, 0, 0}, 2, 0, "s"},
        {"G:False,False,False,False,False,False,True,False P:1 Ag:05 agt$IP$A", Kind::Agents, {0, 0, 0, 0, 0, 0, 64, 0}, 0, 5, "A"},
        // Only the first character of the profile counts.
        {"G:False,False,False,False,False,False,False,False P:12 Grp$IP$A", Kind::Groups, {}, 0, 0, "A"},
        // Agent numbers with the blank before the mode.
        {"G:True,False,False,False,False,False,False,False P:4 Ag:99 Agt$IP$A", Kind::Agents, {1, 0, 0, 0, 0, 0, 0, 0}, 3, 99, "A"},
        {"G:True,False,False,False,False,False,False,False P:1 Ag:7 Agt$IP$", Kind::Agents, {1, 0, 0, 0, 0, 0, 0, 0}, 0, 7, ""},
        // The server is everything after the first "$IP$".
        {"G:False,False,False,False,False,False,False,False P:1 Grp$IP$a$IP$b", Kind::Groups, {}, 0, 0, "a$IP$b"},
        // A profile that is no digit reads as index -1; the profile load refuses it later.
        {"G:False,False,False,False,False,False,False,False P:x Grp$IP$", Kind::Groups, {}, -1, 0, ""},
    };
    for (const auto& c : cases) {
        const std::optional<PrintRequest> request = ParseJobText(QLatin1String(c.text));
        ASSERT_TRUE(request) << c.text;
        PrintRequest expected;
        expected.kind = c.kind;
        expected.groups = c.groups;
        expected.profileIndex = c.profileIndex;
        expected.AgentNum = c.agent;
        expected.server = QLatin1String(c.server);
        EXPECT_EQ(*request, expected) << c.text;
    }
}

TEST(JobText, RefusesWhatNamesNoJob)
{
    for (const char* text : {
             "G:True,False,False,False,False,False,False,False P:1 Grp",            // no "$IP$"
             "G:True,False,False,False,False,False,False,False P:1 Xyz$IP$A",       // unknown mode
             "Gr$IP$A",                                                             // fewer than three characters
             "G:True,False,False,False,False,False,False,False P:1 Agt$IP$A",       // no "Ag:"
             "G:True,False,False,False,False,False,False,False P:1 Ag:   Agt$IP$A", // blank agent
             "G:True,False,False,False,False,False,False,False P:1 Ag: Agt$IP$A",
             "G:True,False,False,False,False,False,False,False P:1 Ag:x5 Agt$IP$A", // no number
             "G:True,False,False,False,False,False,False,False P:1 Ag:-5 Agt$IP$A",
             "",
         })
        EXPECT_FALSE(ParseJobText(QLatin1String(text))) << text;
    // A group job without a job part still names its mode: the profile load
    // refuses its index.
    const std::optional<PrintRequest> bare = ParseJobText(QStringLiteral("Grp$IP$"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->profileIndex, -1);
}

} // namespace
