#pragma once
// A started console on a 1024 x 768 screen (8 columns, 6 rows) whose main
// window loads against the simulated server, with a fake tray, the window
// system's calls recorded and the help recorded.

#include "consolefixture.h"

#include "console/frmmain.h"

#include "platform/helplauncher.h"
#include "platform/trayicon.h"
#include "platform/windowsystem.h"

#include "tools/acdsim/acdsimserver.h"

#include <QList>

#include <memory>

class MainWindowTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        shipLanguages();
        AcdSim::State state;
        state.session.agents[0].name = QStringLiteral("DURAND");
        state.session.agents[0].state = 1;
        state.session.agents[0].membership[1] = 1;
        sim.setState(state);
        ASSERT_TRUE(sim.start());
        HelpLauncher::setRecorder([this](const HelpLauncher::Request& r) { help.append(r); });
    }
    void TearDown() override
    {
        HelpLauncher::setRecorder({});
        main.reset();
        console.reset();
        ConsoleTest::TearDown();
    }

    // Starts the console on the saved settings given, connected to the
    // simulator; the main window is made but not loaded.
    void start(const QString& settings = QString(), const QString& commandLine = QString())
    {
        if (!settings.isEmpty())
            writeUserConfig(settings);
        console = std::make_unique<Suvelo>();
        ASSERT_EQ(console->Main(commandLine, kScreen), ConsoleOutcome::Started);
        console->endProcess = [this] { ++ended; };
        console->host.RadarUZA().setSessionPort(sim.sessionPort());
        console->host.RadarUZA().setTimeOut(2);
        console->state.serveurACD = QStringLiteral("127.0.0.1");
        console->state.tabVersion = QStringList{QStringLiteral("801"), QStringLiteral("2")};
        console->state.boolConnecte = true;
        console->state.boolConnexionOK = true;
        console->state.boolJournal = true;
        console->tables.initTables();
        main = std::make_unique<frmMain>(*console);
        console->setExitWindows(main.get());
    }
    // Starts and shows the main window.
    void load(const QString& settings = QString(), const QString& commandLine = QString())
    {
        start(settings, commandLine);
        main->afficher();
    }

    FakeTrayIcons trays;
    WindowSystem::Recording windowSystem;
    QList<HelpLauncher::Request> help;
    AcdSim::Server sim;
    std::unique_ptr<Suvelo> console;
    std::unique_ptr<frmMain> main;
    int ended = 0;
};
