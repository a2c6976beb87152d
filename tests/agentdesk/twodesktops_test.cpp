// Two complete desktops in one process, each with its own files and database
// and against its own simulated server, each logged on at its own extension
// through its hidden log-on window: what one desktop does and hears never
// reaches the other.

#include "agentdesk/program/tavdesktop.h"
#include "agentdesk/session/frmconnexion.h"

#include "acdcontrol/serverkeys.h"
#include "platform/messageloop.h"
#include "tools/acdsim/acdsimserver.h"
#include "tools/acdsim/sessionstate.h"
#include "tools/acdsim/simmessages.h"
#include "freshdatabase.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

struct Agent {
    qint32 id;
    const char* name;
    const char* extension;
    const char* folder;     // the desktop's per-user folder below APPDATA
    const char* connection; // its database connection
};

// DURAND at 2001 on the first server, MARTIN at 3007 on the second.
const std::array<Agent, 2> kAgents = {{{1, "DURAND", "2001", "Q.R.N\\TAV1\\", "cnxBase1"},
                                       {7, "MARTIN", "3007", "Q.R.N\\TAV2\\", "cnxBase2"}}};

AcdSim::State serverOf(const Agent& a)
{
    AcdSim::State s;
    s.agents = {{a.id, QLatin1String(a.name), QLatin1String(a.extension), false, {}}};
    s.desks[a.id].status = 1;
    s.desks[a.id].groups = {1, 0, 0, 0, 0, 0, 0, 0};
    s.groups = {{1, QStringLiteral("ACCUEIL")}};
    s.transactionCodes = {{3, 103, QStringLiteral("Vente")}};
    // Below the web-services version: the log-on opens no switch session.
    s.session.engineVersion = QStringLiteral("600.10");
    s.session.agentRecords.insert(a.id, AcdSim::defaultAgentRecord(AcdServerKeys::installed()));
    return s;
}

// The desktop's own "tav.ini" and "tav.mdb" in its own folder, saying to log
// the agent on directly at its extension.
void prepareFiles(Desk& desk, const Agent& a, const AcdSim::Server& sim)
{
    desk.files.sousDossier = QLatin1String(a.folder);
    ASSERT_NO_FATAL_FAILURE(seedFiles(desk));
    TestEnv::writeFile(desk.files.cheminIni,
                       TestEnv::ansi(QStringLiteral("[AGENT]\nlangue=0\nPoste=%1\n[VOICE_SERVER]\nSaisiePoste=0\n"
                                                    "VS_addr=127.0.0.1\nVS_port=%2\nVS_session_port=%3\n[DATABASE]\n"
                                                    "ODBC_nom=TAV_DBC\nPATH_database=tav.mdb\n")
                                         .arg(QLatin1String(a.extension))
                                         .arg(sim.agentPort())
                                         .arg(sim.sessionPort())));
    desk.files.chargeLangue(0);
}

QByteArray profile(const Agent& a, qint32 status)
{
    AcdSim::ProfileOfAgent p;
    p.name = QLatin1String(a.name);
    p.extension = QLatin1String(a.extension);
    p.status = status;
    p.groups = {1, 0, 0, 0, 0, 0, 0, 0};
    return AcdSim::Messages::profileChanged(a.id, p);
}

} // namespace

TEST(TwoDesktops, EachLogsOnAtItsOwnExtensionAgainstItsOwnServerAndHearsOnlyIt)
{
    TestEnv::shipToProgramDir(QStringLiteral("tav_lg00.txt"));
    MessageBoxScript boxes;
    std::array<AcdSim::Server, 2> sims;
    std::array<std::unique_ptr<TavDesktop>, 2> desktops;
    std::array<QPointer<frmConnexion>, 2> logons;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kAgents[i].name);
        sims[i].setState(serverOf(kAgents[i]));
        ASSERT_TRUE(sims[i].start());
        desktops[i] = std::make_unique<TavDesktop>(QLatin1String(kAgents[i].connection));
        ASSERT_NO_FATAL_FAILURE(prepareFiles(desktops[i]->desk, kAgents[i], sims[i]));
        logons[i] = connexionDirecte(desktops[i]->desk);
    }

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kAgents[i].name);
        const Agent& a = kAgents[i];
        TavDesktop& tav = *desktops[i];
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return tav.mainBar.isOpened(); }, 10000));
        EXPECT_TRUE(!logons[i] || !logons[i]->isVisible()); // the log-on window was never shown
        EXPECT_EQ(sims[i].state().agent(a.id)->loggedExtension, QLatin1String(a.extension));
        EXPECT_EQ(tav.desk.session.numAgent, a.id);
        EXPECT_EQ(tav.desk.session.numPoste, QLatin1String(a.extension));
        EXPECT_EQ(tav.desk.session.nomAgent, QLatin1String(a.name));
        EXPECT_TRUE(tav.desk.session.boolConnecte);
        EXPECT_TRUE(tav.mainBar.state().texts.lblNomAgent.startsWith(QLatin1String(a.name)))
            << qPrintable(tav.mainBar.state().texts.lblNomAgent);
        EXPECT_EQ(tav.desk.tables.getLibGroupe(1), QStringLiteral("ACCUEIL"));
        // Each desktop's choices went into its own settings file.
        EXPECT_EQ(tav.desk.files.litIni(QStringLiteral("Poste"), QString(), QStringLiteral("AGENT")),
                  QLatin1String(a.extension));
    }
    // Neither server heard of the other's agent.
    EXPECT_EQ(sims[0].state().agent(kAgents[1].id), nullptr);
    EXPECT_EQ(sims[1].state().agent(kAgents[0].id), nullptr);

    // A state change on the first server reaches the first desktop only.
    sims[0].sendAgentMessage(profile(kAgents[0], 3));
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return desktops[0]->desk.session.etatBouton == 3; }, 5000));
    MessageLoop::PumpFor(100);
    EXPECT_EQ(desktops[1]->desk.session.etatBouton, 1);
    // And one on the second reaches the second only.
    sims[1].sendAgentMessage(profile(kAgents[1], 2));
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return desktops[1]->desk.session.etatBouton == 2; }, 5000));
    EXPECT_EQ(desktops[0]->desk.session.etatBouton, 3);

    EXPECT_EQ(boxes.shown().size(), 0);
    for (int i = 0; i < 2; ++i) {
        delete logons[i];
        desktops[i]->desk.host.RadarUZA().Disconnect();
        desktops[i].reset();
        EXPECT_EQ(sims[i].violations(), QStringList());
    }
}
