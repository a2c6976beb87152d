#pragma once
// A started console on a 1024 x 768 screen (8 columns, 6 rows) whose main
// window loads against the simulated server, with a fake tray, the window
// system's calls recorded and the help recorded.

#include "consolefixture.h"

#include "console/consoletimer.h"
#include "console/frmmain.h"
#include "console/windowdialogs.h"

#include "platform/helplauncher.h"
#include "platform/trayicon.h"
#include "platform/windowsystem.h"

#include "acdcontrol/sessionblock.h"
#include "tools/acdsim/acdsimserver.h"

#include <QList>
#include <QTimer>
#include <QtEndian>

#include <memory>

class MainWindowTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        shipLanguages();
        if (sim.sessionPort() != 0)
            return;
        AcdSim::State state;
        state.session.agents[0].name = QStringLiteral("DURAND");
        state.session.agents[0].state = 1;
        state.session.agents[0].membership[1] = 1;
        sim.setState(state);
        ASSERT_TRUE(sim.start());
        helpRecording = std::make_unique<HelpLauncher::Recording>([this](const HelpLauncher::Request& r) { help.append(r); });
    }
    void TearDown() override
    {
        helpRecording.reset();
        closeConsole();
        ConsoleTest::TearDown();
    }
    // Ends the console and empties the folders, for the next case of a table.
    void again()
    {
        closeConsole();
        SetUp();
        refresh.clear();
        help.clear();
        standIns.opened.clear();
        standIns.whileOpen = {};
        ended = 0;
    }
    void closeConsole()
    {
        main.reset();
        dialogs.reset();
        console.reset();
    }

    // Starts the console on the saved [SUVELO] lines given (group 2 always
    // saved in the cell at row 2, column 2; the agents of group 2 shown),
    // connected to the simulator; the main window is made but not loaded.
    void start(const QString& settings = QString(), const QString& commandLine = QString())
    {
        writeUserConfig(QStringLiteral("[SUVELO]\ngroupes=2-2-2;\nagentsParGroupe=2;\n") + settings);
        console = std::make_unique<Suvelo>();
        console->setClock(clock);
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
        // The refresh loop as the window drives it: its timer stopped and
        // started, each step a picture from the simulator.
        console->tablesLink.stopTimer = [this] {
            refresh << QStringLiteral("stop");
            console->refresh.arreter();
        };
        console->gate.setStep([this] {
            refresh << QStringLiteral("step");
            console->refresh.step();
        });
        dialogs = std::make_unique<WindowDialogs>(console->state, standIns);
        main = std::make_unique<frmMain>(*console);
        main->setDialogs(*dialogs);
        console->setExitWindows(main.get());
        console->setMainWindow(main.get());
    }
    // Starts and shows the main window.
    void load(const QString& settings = QString(), const QString& commandLine = QString())
    {
        start(settings, commandLine);
        main->afficher();
    }

    // The request code of every session block the simulator received.
    QList<qint32> codesReceived() const
    {
        QList<qint32> codes;
        for (const AcdSim::SessionRequest& r : sim.sessionReceived())
            codes << qFromLittleEndian<qint32>(r.bytes.constData() + SessionBlockHead::CodeAt);
        return codes;
    }
    bool refreshRunning() const
    {
        const ConsoleTimer* t = clock.timer(QStringLiteral("tmrRefresh"));
        return t && t->isActive();
    }

    SteppedClock clock;
    FakeTrayIcons trays;
    WindowSystem::Recording windowSystem;
    QList<HelpLauncher::Request> help;
    std::unique_ptr<HelpLauncher::Recording> helpRecording;
    AcdSim::Server sim;
    std::unique_ptr<Suvelo> console;
    StandInDialogs standIns;
    std::unique_ptr<WindowDialogs> dialogs;
    std::unique_ptr<frmMain> main;
    int ended = 0;
    // The refresh timer's stops and starts and the refresh steps, in order.
    QStringList refresh;
};
