// Agent and group orders on the open mode-0 session, and the outgoing call on
// a mode-2 session of its own, against the simulated server.

#include "sessionfixture.h"

#include "acdcontrol/sessionblock.h"

#include <QTcpSocket>

using AcdSim::SessionScript;

namespace {

// The agent order block: code 310, kind 0, index, order, membership pairs.
QByteArray agentOrder(qint32 index, qint32 order, const QByteArray& pairs)
{
    // blockWith puts each value at its byte offset in a 512-byte block: code 310 at 8, kind 0 at
    // 12, index at 16 and order at 32. onWire gives the bytes in the form the simulator records.
    QByteArray b = blockWith(512, {{8, 310}, {12, 0}, {16, index}, {32, order}});
    // A replace of equal length overwrites in place, so the block keeps its 512 bytes; empty pairs
    // leave that area zero.
    b.replace(40, pairs.size(), pairs);
    return onWire(b);
}

// Builds raw bytes from small numbers; the cast to char turns 255 into the byte 0xFF.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (const int v : values)
        b.append(static_cast<char>(v));
    return b;
}

} // namespace

using Orders = SessionTest;

TEST_F(Orders, AgentOrderCarriesIndexOrderAndMembershipPairs)
{
    struct Case {
        const char* name;
        qint32 agent;
        t_ordre_agent order;
        QString groups;
        QString ranks;
        QByteArray pairs; // groups 1 to 8: flag, rank
    };
    // Pairs cover groups 1 to 8 in order, two bytes each, and groups after the last one listed
    // stay zero. In the skipping case, "x" and its rank 0 are dropped, giving group 1 rank 7 and
    // group 3 rank 4. In the duplicate case " 8" reads as 8 with rank 5, while 9 and 0 lie outside
    // 1 to 8, so only bytes 14 and 15 are set.
    const QList<Case> cases = {
        {"groups 1 and 3 with ranks", 5, t_ordre_agent::Service, "1;3;", "2;1;", bytes({1, 2, 0, 0, 1, 1})},
        {"no ranks: 99 everywhere", 5, t_ordre_agent::Service, "1;3;", "", bytes({1, 99, 0, 0, 1, 99})},
        {"withdrawal without groups", 1, t_ordre_agent::retrait, "", "", QByteArray()},
        {"entries that are no number are skipped", 32, t_ordre_agent::AbsenceMomentanee, "3;x;1", "4;0;7",
         bytes({1, 7, 0, 0, 1, 4})},
        {"a group listed twice counts once, with its first rank", 2, t_ordre_agent::TravailComplementaire,
         " 8;9;8;0", "5;6;7;8", bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5})},
        {"rank 255 and rank 0", 3, t_ordre_agent::Service, "2;4", "255;0", bytes({0, 0, 1, 255, 0, 0, 1, 0})},
    };
    openMainSession();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing per case leaves only this case's order to compare.
        sim.clearSessionReceived();

        EXPECT_EQ(control.setEtatAgent(c.agent, c.order, c.groups, c.ranks), ErrACD::NO_ERROR);

        // The index is the agent number minus one, so agent 5 is sent as 4. value(0) yields an
        // empty array if nothing came, which fails the comparison instead of indexing out of
        // range.
        EXPECT_EQ(sim.sessionReceived().value(0).bytes, agentOrder(c.agent - 1, static_cast<qint32>(c.order), c.pairs));
    }
    // The server applied the last order.
    const AcdSim::PictureAgent a = sim.state().session.agents[2];
    EXPECT_EQ(a.state, 1);
    EXPECT_EQ(a.membership[1], 1);
    EXPECT_EQ(a.ranks[1], 255);
    EXPECT_EQ(a.membership[3], 1);
    EXPECT_EQ(events.events, QStringList());
}

TEST_F(Orders, RankThatCannotBeSentFailsTheAgentOrderBeforeAnythingIsSent)
{
    struct Case {
        const char* name;
        QString groups;
        QString ranks;
    };
    // Each case lists a group from 1 to 8 whose rank is missing, empty, not a number, or outside 0
    // to 255.
    const QList<Case> cases = {
        {"a rank that is no number", "1;2", "3;x"},
        {"a missing rank", "1;2;3", "3;4"},
        {"an empty rank", "1;2", "3;;"},
        {"a rank beyond 255", "1", "256"},
        {"a negative rank", "1", "-1"},
    };
    openMainSession();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each failure shows only in the return value; the last error checked below stays
        // NO_ERROR.
        EXPECT_EQ(control.setEtatAgent(1, t_ordre_agent::Service, c.groups, c.ranks), ErrACD::UNKNOWN_ERROR);
    }
    MessageLoop::PumpFor(100);
    EXPECT_TRUE(sim.sessionReceived().isEmpty());
    EXPECT_EQ(events.events, QStringList());
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    // A group outside 1 to 8 needs no rank.
    EXPECT_EQ(control.setEtatAgent(1, t_ordre_agent::Service, "9;1", "x;4"), ErrACD::NO_ERROR);
}

TEST_F(Orders, GroupOrderCarriesKindIndexAndOrderAtTheirOwnPlaces)
{
    openMainSession();

    EXPECT_EQ(control.setEtatGroupe(2, t_ordre_groupe::Tranche_horaire), ErrACD::NO_ERROR);

    // The group order puts kind 1 at byte 12 and its values at 32 and 36, and leaves byte 16,
    // where the agent order puts its index, at zero.
    EXPECT_EQ(sim.sessionReceivedWithCode(310),
              QList<QByteArray>{onWire(blockWith(512, {{8, 310}, {12, 1}, {32, 1}, {36, 2}}))});
    // The server shows the order as the group's state: on its schedule 1,
    // closed 2 (open 3).
    EXPECT_EQ(sim.state().session.groups[1].words[0], 1);
    // groups is indexed from zero, so group 8 is groups[7].
    EXPECT_EQ(control.setEtatGroupe(8, t_ordre_groupe::Ferme), ErrACD::NO_ERROR);
    EXPECT_EQ(sim.state().session.groups[7].words[0], 2);
}

TEST_F(Orders, OrdersWithoutAnOpenSessionSendNothing)
{
    // Without openMainSession both orders return NO_CONNECTED.
    EXPECT_EQ(control.setEtatGroupe(1, t_ordre_groupe::Ouvert), ErrACD::NO_CONNECTED);
    EXPECT_EQ(control.setEtatAgent(1, t_ordre_agent::Service, "1", "1"), ErrACD::NO_CONNECTED);

    MessageLoop::PumpFor(100);
    EXPECT_TRUE(sim.sessionReceived().isEmpty());
    EXPECT_EQ(events.events, QStringList());
}

TEST_F(Orders, OrderWhoseAnswerFailsIsAnUnknownErrorAndLeavesTheLastErrorAlone)
{
    struct Case {
        const char* name;
        SessionScript script;
    };
    SessionScript refused;
    refused.status = 2;
    refused.errorCode = 4;
    SessionScript never;
    never.noAnswer = true;
    SessionScript cut;
    // The scripted answer is cut to 300 bytes.
    cut.truncateTo = 300;
    const QList<Case> cases = {{"status 2", refused}, {"no answer", never}, {"answer cut short", cut}};
    // A short timeout keeps the unanswered case brief.
    control.setTimeOut(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control.Disconnect(); // a fresh session: nothing of the last answer is left
        openMainSession();
        sim.scriptSessionAnswer(310, c.script);

        // All three failures give the same return value; none of them touches the last error or
        // raises ErrorACD.
        EXPECT_EQ(control.setEtatGroupe(1, t_ordre_groupe::Ouvert), ErrACD::UNKNOWN_ERROR);
        EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
        EXPECT_EQ(events.events, QStringList());
    }
}

using OutgoingCall = SessionTest;

TEST_F(OutgoingCall, CallIsAskedOnItsOwnSessionWhichIsClosedAfterwards)
{
    // Number and label are exactly 32 characters, filling their fields at bytes 40 and 72 with no
    // zero byte after them.
    const QString number = QStringLiteral("01234567890123456789012345678901");
    const QString label = QStringLiteral("abcdefghijklmnopqrstuvwxyz012345");

    // makeCall is given the server itself and needs no session opened beforehand.
    EXPECT_TRUE(control.makeCall(kServer, 7, number, label));

    QByteArray expected = blockWith(512, {{8, 410}, {16, 7}});
    expected.replace(40, 32, number.toLatin1());
    expected.replace(72, 32, label.toLatin1());
    EXPECT_EQ(sim.sessionReceivedWithCode(410), QList<QByteArray>{onWire(expected)});
    // The call order travels on a mode-2 session, not on the mode-0 session the other orders use.
    EXPECT_EQ(sim.sessionReceived().last().mode, 2);
    // The session is closed after the call: the simulator's count of session connections drops to
    // zero.
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return sim.sessionConnectionCount() == 0; }, 3000));
    EXPECT_FALSE(control.isConnected()); // the main socket was not used
    ASSERT_EQ(sim.state().session.placedCalls.size(), 1);
    EXPECT_EQ(sim.state().session.placedCalls.first().number, number);
}

TEST_F(OutgoingCall, CallIsFollowedByItsOutcomeAsAnEventOfTheAgentLink)
{
    struct Case {
        qint32 code;
        qint32 status;
        QString event;
    };
    // Codes 109 and 110 come back as CSTAMakeCall, OK and NO respectively, each with its status.
    const QList<Case> cases = {
        {109, 0, QStringLiteral("CSTAMakeCall(OK,0)")},
        {110, 17, QStringLiteral("CSTAMakeCall(NO,17)")},
    };
    connectControl(); // the desktop's agent link, extension 2001 (agent 1)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        events.clear();
        sim.updateState([&](AcdSim::State& s) {
            s.session.makeCallResultCode = c.code;
            s.session.makeCallResultStatus = c.status;
            // With a 300 ms delay, makeCall returns before the outcome arrives.
            s.session.makeCallResultDelayMs = 300;
        });

        // Agent 1 is the agent at 2001 on this control's link, so the outcome reaches this
        // control.
        ASSERT_TRUE(control.makeCall(kServer, 1, QStringLiteral("0102030405"), QStringLiteral("01 02 03 04 05")));

        EXPECT_EQ(events.events, QStringList()); // the outcome comes later
        ASSERT_TRUE(events.waitFor(1));
        EXPECT_EQ(events.events, QStringList{c.event});
    }
}

TEST_F(OutgoingCall, ServerSendsTheCallsOutcomeLaterOnTheAgentLink)
{
    // The agent's desktop registered its extension on the agent link.
    QTcpSocket agentLink;
    agentLink.connectToHost(QHostAddress::LocalHost, sim.agentPort());
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return agentLink.state() == QAbstractSocket::ConnectedState; }, 3000));
    // 24 bytes = 16 of header + "2002" padded to 8 bytes; code 1 registers the extension.
    agentLink.write(le32({24, 0, 1, 0}) + "2002" + zeros(4));
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return agentLink.bytesAvailable() >= 16; }, 3000));
    // The 16-byte answer is read and dropped, so the next read sees only the outcome.
    agentLink.readAll();
    sim.updateState([](AcdSim::State& s) {
        s.session.makeCallResultCode = 110;
        s.session.makeCallResultStatus = 17;
        s.session.makeCallResultDelayMs = 500;
    });

    ASSERT_TRUE(control.makeCall(kServer, 2, QStringLiteral("0102030405"), QStringLiteral("01 02 03 04 05")));

    // Not yet: the outcome comes after the order was answered.
    EXPECT_EQ(agentLink.bytesAvailable(), 0);
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return agentLink.bytesAvailable() >= 16; }, 3000));
    // The outcome is a header alone: length 16, code 110, status 17.
    EXPECT_EQ(agentLink.readAll(), le32({16, 0, 110, 17}));
}

TEST_F(OutgoingCall, AnswerFollowedAtOnceByTheServersCloseIsStillRead)
{
    SessionScript answerAndClose;
    // The server closes the session right after its answer, yet the call still counts as placed.
    answerAndClose.close = true;
    sim.scriptSessionAnswer(410, answerAndClose);

    EXPECT_TRUE(control.makeCall(kServer, 1, QStringLiteral("0102"), QString()));
}

TEST_F(OutgoingCall, NumberOrLabelOfMoreThanThirtyTwoCharactersOpensNothing)
{
    // 33 characters is one more than the 32-byte field holds.
    const QString tooLong(33, QLatin1Char('1'));

    EXPECT_FALSE(control.makeCall(kServer, 1, tooLong, QString()));
    EXPECT_FALSE(control.makeCall(kServer, 1, QStringLiteral("1"), tooLong));

    MessageLoop::PumpFor(100);
    // A number or label that is too long opens no session at all.
    EXPECT_EQ(sim.sessionConnectionCount(), 0);
    EXPECT_TRUE(sim.sessionReceived().isEmpty());
}

TEST_F(OutgoingCall, RefusedOrUnansweredCallIsFalseAndReportsNothingElse)
{
    struct Case {
        const char* name;
        SessionScript script;
    };
    SessionScript refused;
    refused.status = 2;
    refused.errorCode = 9;
    SessionScript never;
    never.noAnswer = true;
    const QList<Case> cases = {{"status 2", refused}, {"no answer", never}};
    // A short timeout keeps the unanswered case brief.
    control.setTimeOut(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.scriptSessionAnswer(410, c.script);

        // Both a refusal and silence give only false, with no last error and no event.
        EXPECT_FALSE(control.makeCall(kServer, 1, QStringLiteral("0102"), QString()));

        EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
        EXPECT_EQ(events.events, QStringList());
    }
}
