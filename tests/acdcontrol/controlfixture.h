/*
 * Sets up each control test: a simulated ACD server with three agents, and a RadarUZA control
 * pointed at it on 127.0.0.1. An EventRecorder turns each listed signal of the control into a
 * short text, appends it to events and then runs the optional handler, so a test can inspect state
 * at the very moment of an event. TearDown fails the test if the simulator noted any violations.
 * connectControl gives a test a clean start: it requires a synchronous Connect, then drops the
 * Connected event and everything the server had received.
 */
#pragma once
// A control wired to a simulated ACD server on loopback, and a recorder of
// the control's events in the order they are raised.

#include "acdcontrol/radaruza.h"
#include "platform/messageloop.h"
#include "tools/acdsim/acdsimserver.h"

#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

#include "testenv.h"
#include "wirebytes.h"

#include <ostream>

// Readable lists of events in test failures.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

// Each event as a short text: "Connected", "ErrorACD(-3)", "LogonRejected(12)"…
class EventRecorder {
public:
    // The connections are made here, so signals raised before the recorder exists are not
    // recorded. Lambdas with a cause or error put that number in parentheses, and those carrying a
    // profile or ticket keep only its name.
    explicit EventRecorder(RadarUZA& c)
    {
        QObject::connect(&c, &RadarUZA::LogoffAccepted, [this] { add(QStringLiteral("LogoffAccepted")); });
        QObject::connect(&c, &RadarUZA::LogonAccepted, [this] { add(QStringLiteral("LogonAccepted")); });
        QObject::connect(&c, &RadarUZA::LogonRejected,
                         [this](qint32 cause) { add(QStringLiteral("LogonRejected(%1)").arg(cause)); });
        QObject::connect(&c, &RadarUZA::CSTAMakeCall, [this](const QString& s, qint32 cause) {
            add(QStringLiteral("CSTAMakeCall(%1,%2)").arg(s).arg(cause));
        });
        QObject::connect(&c, &RadarUZA::AgentProfileChanged,
                         [this](qint32 id, const SAgentProfile&) { add(QStringLiteral("AgentProfileChanged(%1)").arg(id)); });
        QObject::connect(&c, &RadarUZA::EGetGroupsProfile, [this](const SGroupsProfile&) { add(QStringLiteral("EGetGroupsProfile")); });
        QObject::connect(&c, &RadarUZA::EGetQueueProfile, [this](const SQueueProfile&) { add(QStringLiteral("EGetQueueProfile")); });
        QObject::connect(&c, &RadarUZA::EGetGroupsProfileQueue, [this](const SGroupsProfile&, const SQueueProfile&) {
            add(QStringLiteral("EGetGroupsProfileQueue"));
        });
        QObject::connect(&c, &RadarUZA::EPickUpQueue, [this](ErrACD e) { add(QStringLiteral("EPickUpQueue(%1)").arg(toInt(e))); });
        QObject::connect(&c, &RadarUZA::ESelectAgentStatut,
                         [this](ErrACD e) { add(QStringLiteral("ESelectAgentStatut(%1)").arg(toInt(e))); });
        QObject::connect(&c, &RadarUZA::CustomTicket, [this](const QString& t) { add(QStringLiteral("CustomTicket(%1)").arg(t)); });
        QObject::connect(&c, &RadarUZA::ACDRingTicket, [this](const SRingTicket&) { add(QStringLiteral("ACDRingTicket")); });
        QObject::connect(&c, &RadarUZA::ACDReleaseTicket, [this](const SReleaseTicket&) { add(QStringLiteral("ACDReleaseTicket")); });
        QObject::connect(&c, &RadarUZA::ErrorACD, [this](ErrACD e) { add(QStringLiteral("ErrorACD(%1)").arg(toInt(e))); });
        QObject::connect(&c, &RadarUZA::Connected, [this] { add(QStringLiteral("Connected")); });
        QObject::connect(&c, &RadarUZA::Disconnected, [this] { add(QStringLiteral("Disconnected")); });
    }

    // Holds every event since the last clear, in the order raised.
    QStringList events;
    // Runs inside the control's event, as a host's handler does.
    std::function<void(const QString&)> handler;

    void clear() { events.clear(); }
    // Pumps until count events have been raised in all.
    bool waitFor(int count, int timeoutMs = 5000)
    {
        // count is the total in events since the last clear, not the number of new events. The
        // result is the one PumpUntil returns after pumping up to timeoutMs.
        return MessageLoop::PumpUntil([&] { return events.size() >= count; }, timeoutMs);
    }

private:
    // The event is appended before the handler runs, so the handler already sees it in events.
    void add(const QString& e)
    {
        events << e;
        if (handler)
            handler(e);
    }
};

inline QByteArray zeros(qsizetype n)
{
    return QByteArray(n, '\0');
}

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AcdSim::State state;
        state.agents = {
            {1, QStringLiteral("DURAND"), QStringLiteral("2001"), false, {}},
            {2, QStringLiteral("MARTIN"), QStringLiteral("2002"), false, {}},
            {7, QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("12345678"), false, {}},
        };
        // The state is set before start, so the agents exist from the first connection.
        sim.setState(state);
        ASSERT_TRUE(sim.start());
        control.setServerName(QStringLiteral("127.0.0.1"));
        control.setPortAddress(sim.agentPort());
        control.setAgentExtension(QStringLiteral("2001"));
        control.setTimeOut(2);
    }

    void TearDown() override
    {
        // Runs after every test, so a violation the simulator records fails even a test that
        // passed its own checks.
        EXPECT_EQ(sim.violations(), QStringList());
    }

    // Connects and forgets what that took.
    void connectControl()
    {
        control.Connect();
        ASSERT_TRUE(control.isConnected());
        // Connect must finish before it returns: the control is connected and exactly one
        // Connected event is recorded.
        ASSERT_EQ(events.events, QStringList{QStringLiteral("Connected")});
        events.clear();
        sim.clearReceived();
    }

    // After the control closed a link: the server has seen the close, so the
    // extension is free again for the next connection.
    void waitForServerSideClose()
    {
        // Polls for up to 5000 ms until the simulator counts no agent connection.
        EXPECT_TRUE(MessageLoop::PumpUntil([&] { return sim.agentConnectionCount() == 0; }, 5000));
    }

    AcdSim::Server sim;
    RadarUZA control;
    // Declared after control, so the recorder connects to a control that is already built.
    EventRecorder events{control};
};
