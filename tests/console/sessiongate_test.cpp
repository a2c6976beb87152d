// One request at a time on the session link: what the user does and what the
// refresh timer asks while a request waits is held back, in order, and runs
// when the running step ends.

#include "console/consoleactions.h"
#include "console/consolestate.h"
#include "console/sessiongate.h"
#include "console/sessionrequests.h"

#include "agentdesk/common/frmacd.h"
#include "agentdesk/common/programfiles.h"

#include "acdcontrol/acdpicture.h"
#include "acdcontrol/sessionblock.h"
#include "tools/acdsim/acdsimserver.h"

#include "platform/messageloop.h"

#include "testenv.h"

#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A console's gate and actions over scripted requests: each request logs
// when it is sent, runs what the test scripted for its wait (as the control's
// wait runs timers and the user's clicks), and logs its answer.
struct Rig {
    ConsoleState state;
    SessionGate gate;
    StandInDialogs dialogs;
    ConsoleActions actions{state, gate, dialogs};
    QStringList log;
    QStringList pointer;
    int outstanding = 0;
    int maxOutstanding = 0;
    // What happens during the wait of the first request only.
    std::function<void(Rig&)> duringFirstWait;
    bool firstDone = false;
    bool hand = true;

    Rig()
    {
        state.boolConnecte = true;
        gate.setStep([this] {
            log << QStringLiteral("step");
            send(QStringLiteral("picture"));
        });
        gate.setWaitingPointer([this](bool waiting) { pointer << (waiting ? QStringLiteral("wait") : QStringLiteral("normal")); });
        dialogs.whileOpen = [this](const QString& name) { log << QStringLiteral("dialog ") + name; };
        actions.setMembershipOrder([this](qint32 agent, qint32 groupe, bool member) {
            send(QStringLiteral("order %1 %2 %3").arg(agent).arg(groupe).arg(member ? 1 : 0));
        });
    }

    void send(const QString& name)
    {
        gate.request([&] {
            ++outstanding;
            maxOutstanding = std::max(maxOutstanding, outstanding);
            log << name + QStringLiteral(" sent");
            if (!firstDone && duringFirstWait) {
                firstDone = true;
                duringFirstWait(*this);
            }
            log << name + QStringLiteral(" answered");
            --outstanding;
        });
    }
};

using Events = std::function<void(Rig&)>;

} // namespace

TEST(SessionGate, WhatHappensDuringAWaitRunsAfterItInOrder)
{
    const QStringList picture = {QStringLiteral("step"), QStringLiteral("picture sent"), QStringLiteral("picture answered")};
    const struct {
        const char* name;
        Events during;
        QStringList after; // the log after the first step's picture
    } cases[] = {
        {"a membership box", [](Rig& r) { r.actions.membershipBox(3, 2, true); },
         {QStringLiteral("order 3 2 1 sent"), QStringLiteral("order 3 2 1 answered")}},
        {"two actions keep their order",
         [](Rig& r) {
             r.actions.openSettings();
             r.actions.membershipBox(5, 1, false);
         },
         {QStringLiteral("dialog parametres"), QStringLiteral("order 5 1 0 sent"), QStringLiteral("order 5 1 0 answered")}},
        {"one tick asks for one more step", [](Rig& r) { r.gate.tick(); }, picture},
        {"three ticks ask for one more step",
         [](Rig& r) {
             r.gate.tick();
             r.gate.tick();
             r.gate.tick();
         },
         picture},
        {"the actions run before the step asked for",
         [](Rig& r) {
             r.gate.tick();
             r.actions.openAbout();
             r.gate.tick();
             r.actions.openCallLog();
         },
         QStringList{QStringLiteral("dialog aPropos"), QStringLiteral("dialog journal")} + picture},
        {"a change dialog, then its own refresh tick",
         [](Rig& r) { r.actions.changeCell(QStringLiteral("AGT"), 4, [&r] { return r.hand; }); },
         QStringList{QStringLiteral("dialog modifAgent 4")} + picture},
        {"two change dialogs held back both run before the one step they ask for",
         [](Rig& r) {
             r.actions.changeCell(QStringLiteral("GRP"), 2, [&r] { return r.hand; });
             r.actions.changeCell(QStringLiteral("GRP"), 7, [&r] { return r.hand; });
         },
         QStringList{QStringLiteral("dialog modifGroupe 2"), QStringLiteral("dialog modifGroupe 7")} + picture},
        {"disconnected before the box's turn", [](Rig& r) {
             r.actions.membershipBox(3, 2, true);
             r.state.boolConnecte = false;
         }, {}},
        {"changes forbidden before the box's turn", [](Rig& r) {
             r.actions.membershipBox(3, 2, true);
             r.state.boolModifAgtGrp = false;
         }, {}},
        {"the hand pointer gone before the dialog's turn", [](Rig& r) {
             r.actions.changeCell(QStringLiteral("AGT"), 4, [&r] { return r.hand; });
             r.hand = false;
         }, {}},
        {"a cell of no kind", [](Rig& r) { r.actions.changeCell(QString(), 4, [] { return true; }); }, {}},
        {"a request started inside the wait is held back too",
         [](Rig& r) {
             // An action whose own request's wait sees a tick and another box.
             r.duringFirstWait = [](Rig& inner) {
                 inner.gate.tick();
                 inner.actions.membershipBox(9, 1, false);
             };
             r.firstDone = false;
             r.actions.membershipBox(8, 3, true);
         },
         QStringList{QStringLiteral("order 8 3 1 sent"), QStringLiteral("order 8 3 1 answered"),
                     QStringLiteral("order 9 1 0 sent"), QStringLiteral("order 9 1 0 answered")} + picture},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.duringFirstWait = c.during;
        rig.gate.tick();
        EXPECT_EQ(rig.log, picture + c.after) << c.name;
        EXPECT_EQ(rig.maxOutstanding, 1) << c.name;
        EXPECT_EQ(rig.gate.refusedRequests(), 0) << c.name;
        EXPECT_EQ(rig.gate.keptActions(), 0) << c.name;
        EXPECT_FALSE(rig.gate.stepAsked()) << c.name;
        EXPECT_FALSE(rig.gate.requestWaiting()) << c.name;
        EXPECT_FALSE(rig.gate.stepRunning()) << c.name;
        // The hourglass shows while anything is held back, and goes.
        for (qsizetype i = 0; i < rig.pointer.size(); ++i)
            EXPECT_EQ(rig.pointer.at(i), i % 2 == 0 ? QStringLiteral("wait") : QStringLiteral("normal")) << c.name;
        EXPECT_EQ(rig.pointer.size() % 2, 0) << c.name;
        // Only the timer's ticks held back leave the pointer alone.
        EXPECT_EQ(rig.pointer.isEmpty(), c.after == picture) << c.name;
    }
}

TEST(SessionGate, OutsideAWaitActionsAndTicksRunAtOnce)
{
    Rig rig;
    rig.actions.openSettings();
    rig.actions.membershipBox(1, 1, true);
    rig.gate.tick();
    EXPECT_EQ(rig.log, (QStringList{QStringLiteral("dialog parametres"), QStringLiteral("order 1 1 1 sent"),
                                    QStringLiteral("order 1 1 1 answered"), QStringLiteral("step"),
                                    QStringLiteral("picture sent"), QStringLiteral("picture answered")}));
    EXPECT_TRUE(rig.pointer.isEmpty());
}

TEST(SessionGate, ARequestStartedInsideAWaitIsNotSent)
{
    SessionGate gate;
    int sent = 0;
    const int result = gate.request<int>([&] {
        ++sent;
        return gate.request<int>([&] {
            ++sent;
            return 1;
        }, -1);
    }, -2);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(gate.refusedRequests(), 1);
}

// The same rule on a real session link: the picture's answer comes late, and
// while the control waits for it the supervisor ticks a membership box and the
// refresh timer fires. The server sees one request at a time, the order after
// the picture, then one more picture.
TEST(SessionGate, OnTheSessionLinkTheServerSeesOneRequestAtATime)
{
    AcdSim::Server sim;
    ASSERT_TRUE(sim.start());
    ProgramFiles files;
    frmACD host(files);
    host.RadarUZA().setSessionPort(sim.sessionPort());
    ConsoleState state;
    state.boolConnecte = true;
    SessionGate gate;
    SessionRequests requests(host, gate);
    StandInDialogs dialogs;
    ConsoleActions actions(state, gate, dialogs);
    const QString server = QStringLiteral("127.0.0.1");

    QList<bool> pictures;
    QList<ErrACD> orders;
    gate.setStep([&] {
        S_ACD picture;
        pictures << requests.demandeImage(server, picture);
    });
    actions.setMembershipOrder([&](qint32 agent, qint32 groupe, bool member) {
        orders << requests.setEtatAgent(agent, t_ordre_agent::Service, member ? QString::number(groupe) + QLatin1Char(';') : QString(), QString());
    });

    // The first picture opens the session; the second one answers late.
    gate.tick();
    ASSERT_EQ(pictures, QList<bool>{true});
    AcdSim::SessionScript late;
    late.delayMs = 400;
    sim.scriptSessionAnswer(SessionCode::GET_INFOS_ACD_T, late);
    sim.clearSessionReceived();
    bool fired = false;
    QTimer::singleShot(0, [&] {
        fired = true;
        actions.membershipBox(3, 2, true);
        gate.tick();
        gate.tick();
    });
    gate.tick();
    EXPECT_TRUE(fired);

    EXPECT_EQ(pictures, (QList<bool>{true, true, true}));
    EXPECT_EQ(orders, QList<ErrACD>{ErrACD::NO_ERROR});
    EXPECT_EQ(gate.refusedRequests(), 0);
    QList<qint32> codes;
    for (const AcdSim::SessionRequest& r : sim.sessionReceived())
        codes << qFromLittleEndian<qint32>(r.bytes.constData() + SessionBlockHead::CodeAt);
    EXPECT_EQ(codes, (QList<qint32>{SessionCode::GET_INFOS_ACD_T, SessionCode::SET_ETAT_T, SessionCode::GET_INFOS_ACD_T}));
}
