#pragma once
// A console in the test's folders, its languages shipped and English loaded,
// its timers on a stepped clock, and the simulated server on loopback with
// its session port given to the control.

#include "consolefixture.h"

#include "tools/acdsim/acdsimserver.h"

#include "platform/messageloop.h"

class SimConsoleTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        shipLanguages();
        QDir().mkpath(userFolder());
        console.files.cheminIni = userConfig();
        console.chargerLangue(1);
        console.setClock(clock);
        ASSERT_TRUE(sim.start());
        port = sim.sessionPort();
        console.host.RadarUZA().setSessionPort(port);
        console.host.RadarUZA().setTimeOut(1);
    }

    void setPicture(const AcdSim::SessionState& s)
    {
        sim.updateState([&](AcdSim::State& state) { state.session = s; });
    }
    // The server saw every session closed.
    bool sessionClosedBySim() const
    {
        return MessageLoop::PumpUntil([this] { return sim.sessionConnectionCount() == 0; }, 3000);
    }
    StandInMainWindow& main() { return console.standInMainWindow(); }

    static inline const QString kTitre = QStringLiteral("Supervisor");

    SteppedClock clock;
    AcdSim::Server sim;
    quint16 port = 0;
    Suvelo console;
};
