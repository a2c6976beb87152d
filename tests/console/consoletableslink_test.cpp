// The console's tables and placement wired into its application object: the
// picture from the simulated server through the gate of session requests,
// the settings from its "config.ini", the refresh loop's timer and step.

#include "console/suvelo.h"

#include "tools/acdsim/acdsimserver.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

// The simulator's arrays start at 0 and the console's rows at 1. So agents[0] and agents[4] become
// console agents 1 and 5, and groups[1] becomes group 2.
AcdSim::SessionState twoAgentsTwoGroups()
{
    AcdSim::SessionState s;
    s.agents[0].name = QStringLiteral("DURAND");
    s.agents[0].extension = QStringLiteral("2001");
    s.agents[0].state = 1;
    s.agents[0].membership[1] = 1;
    s.agents[0].ranks[1] = 3;
    s.agents[0].rate = 42;
    s.agents[0].tav = 1;
    s.agents[4].name = QStringLiteral("MARTIN");
    s.agents[4].state = 20;
    s.agents[4].membership[1] = 1;
    s.groups[1].words[0] = 3;  // open
    s.groups[1].words[1] = 17; // calls served
    s.groups[1].label = QStringLiteral("Ventes");
    return s;
}

class WiredTables : public ::testing::Test {
protected:
    // The console's session client is pointed at the simulator's port, and version 801.2 lets
    // group labels come from the server. With boolTrace set, the traces are expected in
    // console.trace.
    void SetUp() override
    {
        AcdSim::State state;
        state.session = twoAgentsTwoGroups();
        sim.setState(state);
        ASSERT_TRUE(sim.start());
        console.host.RadarUZA().setSessionPort(sim.sessionPort());
        console.host.RadarUZA().setTimeOut(2);
        console.state.serveurACD = QStringLiteral("127.0.0.1");
        console.state.tabVersion = QStringList{QStringLiteral("801"), QStringLiteral("2")};
        console.state.boolConnexionOK = true;
        console.state.boolTrace = true;
        console.tables.initTables();
    }

    AcdSim::Server sim;
    Suvelo console;
};

TEST_F(WiredTables, RefreshReadsThePictureOfTheSimulatedServer)
{
    ASSERT_TRUE(console.tables.majGrpAgts());
    // After a refresh, the gate must hold no waiting request and must have turned none away.
    EXPECT_FALSE(console.gate.requestWaiting());
    EXPECT_EQ(console.gate.refusedRequests(), 0);

    const AgentConsole& durand = console.tables.agent(1);
    EXPECT_EQ(durand.libAgent, QStringLiteral("DURAND"));
    EXPECT_EQ(durand.poste, QStringLiteral("2001"));
    // DURAND's state 1 shows image "4" and MARTIN's state 20 shows "3", the same mapping as in the
    // table tests. Membership and rank at simulator index 1 read "2;" and "3;".
    EXPECT_EQ(durand.strImage, QStringLiteral("4"));
    EXPECT_EQ(durand.taux, QStringLiteral("42 %"));
    EXPECT_TRUE(durand.boolTAV);
    EXPECT_EQ(durand.lstGroupes, QStringLiteral("2;"));
    EXPECT_EQ(durand.lstRangs, QStringLiteral("3;"));
    EXPECT_EQ(console.tables.agent(5).strImage, QStringLiteral("3"));

    const GroupeConsole& ventes = console.tables.groupe(2);
    EXPECT_EQ(ventes.libelle, QStringLiteral("Ventes"));
    // The open state 3 gives code "6" and image "2", as in the table tests.
    EXPECT_EQ(ventes.codeEtat, QStringLiteral("6"));
    EXPECT_EQ(ventes.strImage, QStringLiteral("2"));
    EXPECT_EQ(ventes.AppelServi, 17);

    ASSERT_GE(console.trace.lines().size(), 2);
    // The newest trace comes first, so the success line comes before the request line.
    EXPECT_TRUE(console.trace.lines().at(0).endsWith(QStringLiteral(" > frmACD.ConnectACD - OK")));
    EXPECT_TRUE(console.trace.lines().at(1).endsWith(QStringLiteral(" > frmACD.ConnectACD - 127.0.0.1")));
}

TEST_F(WiredTables, ServerOutOfReachLeavesTheTables)
{
    ASSERT_TRUE(console.tables.majGrpAgts());
    const auto agents = console.tables.tabAgt;
    const auto groupes = console.tables.tabGrp;

    // Listening on port 0 takes a free port from the system, and closing it at once leaves a port
    // where nothing listens.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closed = probe.serverPort();
    probe.close();
    // Disconnecting first makes the next request connect again, this time to the dead port.
    console.host.RadarUZA().Disconnect();
    console.host.RadarUZA().setSessionPort(closed);

    EXPECT_FALSE(console.tables.majGrpAgts());
    EXPECT_EQ(console.tables.tabAgt, agents);
    EXPECT_EQ(console.tables.tabGrp, groupes);
    EXPECT_FALSE(console.state.boolMajEnCours);
    EXPECT_TRUE(console.trace.lines().at(0).contains(QStringLiteral(" > Erreur majGrpAgts (0) InfosACD.statutDescErr : ")));
}

TEST_F(WiredTables, PlacementReadsTheSettingsAndEndsWithOneRefreshStep)
{
    console.files.cheminIni = QDir(TestEnv::root()).filePath(QStringLiteral("config.ini"));
    QFile ini(console.files.cheminIni);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[SUVELO]\r\ngroupes=2-1-2;\r\noptAgents=1\r\nagentsParGroupe=2;\r\n");
    ini.close();
    // The tables are refreshed first, so the placement sees the simulator's agents and groups.
    ASSERT_TRUE(console.tables.majGrpAgts());

    console.tabGrille = Grille(1, 3);
    QStringList calls;
    console.tablesLink.stopTimer = [&] { calls << QStringLiteral("stop"); };
    // Both hooks only record their call, so the test sees the order of calls without a real timer
    // or request.
    console.gate.setStep([&] { calls << QStringLiteral("step"); });
    console.placement.organiseGrille(0);

    EXPECT_EQ(calls, QStringList({QStringLiteral("stop"), QStringLiteral("step")}));
    // The 1 by 3 grid holds agent 1, then group 2, then agent 5; agents 1 and 5 are the two
    // members of group 2 in the simulator.
    EXPECT_EQ(console.tabGrille(1, 1), (CelluleGrille{0, QStringLiteral("AGT"), 1}));
    EXPECT_EQ(console.tabGrille(1, 2), (CelluleGrille{0, QStringLiteral("GRP"), 2}));
    EXPECT_EQ(console.tabGrille(1, 3), (CelluleGrille{0, QStringLiteral("AGT"), 5}));
}

} // namespace
