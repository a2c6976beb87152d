// The reference tables: entries numbered from 1, look-ups by id, and their
// filling from the simulated ACD server.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/referencetables.h"

#include "acdcontrol/radaruza.h"
#include "tools/acdsim/acdsimserver.h"

#include <gtest/gtest.h>

// The group table is filled by hand so the look-up rules show without a server: entries are
// numbered from 1 in append order, so at(1) is "Ventes" and at(3) is id 7, and id 4 is appended
// twice so the cases below can check that getLibGroupe returns the first match, "Ventes", and
// never "Second".
TEST(ReferenceTables, LookUpsByIdFirstMatchWins)
{
    Desk desk;
    DeskWindows windows{desk};
    // Reset first so the count of 4 below counts only these appends, whatever the table held when
    // the desk was built.
    desk.tables.tabGroupes.reset();
    desk.tables.tabGroupes.append(4, QStringLiteral("Ventes"));
    desk.tables.tabGroupes.append(-1, QStringLiteral("none"));
    desk.tables.tabGroupes.append(7, QString()); // a slot without a name is still an entry
    desk.tables.tabGroupes.append(4, QStringLiteral("Second"));
    EXPECT_EQ(desk.tables.tabGroupes.count(), 4);
    EXPECT_EQ(desk.tables.tabGroupes.at(1).libelle, QStringLiteral("Ventes"));
    EXPECT_EQ(desk.tables.tabGroupes.at(3).id, 7);

    // Id 7 gives its own empty name, 99 matches nothing, and -1 gives an empty name even though an
    // entry with id -1 named "none" was appended.
    const struct {
        qint32 id;
        const char* libelle;
    } cases[] = {{4, "Ventes"}, {7, ""}, {-1, ""}, {99, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(desk.tables.getLibGroupe(c.id), QLatin1String(c.libelle)) << c.id;

    desk.tables.tabQualif.reset();
    EXPECT_EQ(desk.tables.getLibQualif(4), QString());
    desk.tables.tabAgents.reset();
    desk.tables.tabAgents.append(12, QStringLiteral("Dupont"));
    EXPECT_EQ(desk.tables.getLibAgent(12), QStringLiteral("Dupont"));
    EXPECT_EQ(desk.tables.getLibQualif(12), QString()); // each table on its own
    // After a reset the same id finds nothing, so the look-up reads the table as it is now.
    desk.tables.tabAgents.reset();
    EXPECT_EQ(desk.tables.getLibAgent(12), QString());
}

namespace {

// A simulated ACD server with ten transaction codes and three groups, and a control connected to
// its agent port, so each test fills the desk's tables by real requests.
class FilledTables : public ::testing::Test {
protected:
    Desk desk;
    DeskWindows windows{desk};

protected:
    void SetUp() override
    {
        AcdSim::State state;
        // One agent, id 1 on extension 2001, the extension the control announces and the agent
        // number the desk is given below.
        state.agents = {{1, QStringLiteral("DURAND"), QStringLiteral("2001"), false, {}}};
        // Ten codes; the third and the seventh have blank names.
        for (int i = 1; i <= 10; ++i)
            state.transactionCodes.append({i, 100 + i, QStringLiteral("Code %1").arg(i)});
        state.transactionCodes[2].name = QStringLiteral("   ");
        state.transactionCodes[6].name = QString();
        // Blanks on both sides of the first name let the test check that the qualification table
        // stores it trimmed.
        state.transactionCodes[0].name = QStringLiteral("  Vente  ");
        // Group 12 has an empty name and group 13 has blanks around it; the group table is
        // expected to keep both exactly as sent.
        state.groups = {{11, QStringLiteral("VENTES")}, {12, QString()}, {13, QStringLiteral(" SAV ")}};
        sim.setState(state);
        ASSERT_TRUE(sim.start());
        control.setServerName(QStringLiteral("127.0.0.1"));
        control.setPortAddress(sim.agentPort());
        control.setAgentExtension(QStringLiteral("2001"));
        control.setTimeOut(2);
        control.Connect();
        // Each test starts from a live connection, so a later empty table comes from the request
        // and not from a failed connect.
        ASSERT_TRUE(control.isConnected());
        desk.session.numAgent = 1;
    }

    AcdSim::Server sim;
    RadarUZA control;
};

} // namespace

TEST_F(FilledTables, QualificationCodesWithANameInTheServersOrder)
{
    getAllQualif(desk, control);
    // Ten codes minus the blank third and seventh leave 8 entries in the server's order: entries 1
    // and 2 are ids 1 and 2, entries 3 to 5 are ids 4 to 6, and entry 6 is id 8.
    ASSERT_EQ(desk.tables.tabQualif.count(), 8);
    EXPECT_EQ(desk.tables.tabQualif.at(1).libelle, QStringLiteral("Vente")); // blanks around it removed
    EXPECT_EQ(desk.tables.tabQualif.at(2).id, 2);
    EXPECT_EQ(desk.tables.tabQualif.at(3).id, 4);                             // the blank third is skipped
    EXPECT_EQ(desk.tables.tabQualif.at(6).id, 8);                             // the server's eighth is entry 6
    EXPECT_EQ(desk.tables.tabQualif.at(6).libelle, QStringLiteral("Code 8"));
    EXPECT_EQ(desk.tables.getLibQualif(10), QStringLiteral("Code 10"));
    EXPECT_EQ(desk.tables.getLibQualif(3), QString());

    // A failed request leaves the table empty.
    AcdSim::AnswerScript refused;
    // A refused answer must empty the table, not leave the eight entries from the first fill.
    refused.status = 9;
    sim.scriptAnswer(14, refused);
    getAllQualif(desk, control);
    EXPECT_EQ(desk.tables.tabQualif.count(), 0);
    EXPECT_EQ(desk.tables.getLibQualif(10), QString());
}

// The server sends three groups, yet the table is expected to hold eight entries, with names
// neither trimmed nor dropped.
TEST_F(FilledTables, AlwaysEightGroupSlotsNamesAsSent)
{
    getAllGroupes(desk, control);
    ASSERT_EQ(desk.tables.tabGroupes.count(), 8);
    EXPECT_EQ(desk.tables.tabGroupes.at(1).id, 11);
    EXPECT_EQ(desk.tables.tabGroupes.at(2).libelle, QString()); // an empty name is still an entry
    EXPECT_EQ(desk.tables.tabGroupes.at(3).libelle, QStringLiteral(" SAV ")); // nothing trimmed
    EXPECT_EQ(desk.tables.getLibGroupe(11), QStringLiteral("VENTES"));
    EXPECT_EQ(desk.tables.getLibGroupe(-1), QString());

    // Disconnected: the request fails, the table stays empty.
    control.Disconnect();
    getAllGroupes(desk, control);
    // The count is 0, not the eight slots from before, so a failed fill clears what the last one
    // left.
    EXPECT_EQ(desk.tables.tabGroupes.count(), 0);
}
