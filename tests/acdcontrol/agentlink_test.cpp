// The agent link against the simulated server: connection and registration,
// the close of the link, the framing of answers, and who takes a message.

#include "controlfixture.h"

#include "acdcontrol/agentmsgheader.h"
#include "deafnameserver.h"

#include <QElapsedTimer>
#include <QHostInfo>
#include <QTimer>

#include <vector>

using AcdSim::AnswerScript;

namespace {

const QStringList kConnectFailedAfterOpen = {QStringLiteral("Disconnected"), QStringLiteral("ErrorACD(-3)")};

// The exact frame the control writes when it closes the link; the close tests compare frames the
// simulator received against it. Beside the registration frame below, the first value is 16 rather
// than 24, because no eight-byte extension follows, and the third is 2 rather than 1.
QByteArray disconnectBytes()
{
    return le32({16, 0, 2, 0});
}

} // namespace

using AgentLinkConnect = ControlTest;

TEST_F(AgentLinkConnect, RegistersTheExtensionAndRaisesConnected)
{
    control.Connect();

    EXPECT_EQ(events.events, QStringList{QStringLiteral("Connected")});
    EXPECT_TRUE(control.isConnected());
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    // The registration frame has the same four-value shape as the log-off, but with 1 where the
    // log-off has 2, which is the code receivedWithCode selects. It is followed by the extension
    // "2001", zero-padded to its eight-byte field. The first value grows from 16 to 24 by those
    // eight bytes.
    EXPECT_EQ(sim.receivedWithCode(1), QList<QByteArray>{le32({24, 0, 1, 0}) + "2001" + zeros(4)});

    // Registered: the server's own messages are read from now on.
    sim.sendAgentMessage(AcdSim::Server::agentMessage(102));
    // Two events in all: Connected from Connect itself, then the one raised when the event reader
    // takes message 102.
    ASSERT_TRUE(events.waitFor(2));
    EXPECT_EQ(events.events.last(), QStringLiteral("LogonAccepted"));
}

TEST_F(AgentLinkConnect, ReturnsAtOnceWhenAlreadyConnected)
{
    connectControl();

    // A second Connect on an open link neither registers again nor opens a socket. It raises no
    // event, the simulator receives nothing and still counts one connection.
    control.Connect();

    EXPECT_EQ(events.events, QStringList());
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    // This gives any frame the second call might write time to reach the simulator. Without the
    // pump, the emptiness check below could run before such a frame arrived.
    MessageLoop::PumpFor(100);
    EXPECT_TRUE(sim.received().isEmpty());
    EXPECT_EQ(sim.agentConnectionCount(), 1);
}

TEST_F(AgentLinkConnect, ConnectFromAHandlerDuringConnectLeavesItToTheFirst)
{
    AnswerScript slow;
    slow.delayMs = 300;
    // The registration answer is held for 300 ms so that the zero-delay timer fires while the
    // first Connect is still waiting.
    sim.scriptAnswer(1, slow);
    int nested = 0;
    // Runs in the first round of the connection wait, before the socket is
    // connected.
    QTimer::singleShot(0, [&] {
        ++nested;
        control.Connect();
    });

    control.Connect();

    // The nested call ran exactly once and added no registration frame and no socket. The first
    // call alone raises Connected.
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(events.events, QStringList{QStringLiteral("Connected")});
    EXPECT_EQ(sim.receivedWithCode(1).size(), 1);
    EXPECT_EQ(sim.agentConnectionCount(), 1);
}

TEST_F(AgentLinkConnect, RefusedConnectionRaisesDisconnectedTwiceThenNoConnected)
{
    // The simulator refuses the TCP connection itself, so Connect fails before any frame can be
    // written.
    sim.setRefusingConnections(true);

    control.Connect();

    // Once from the socket's error notification inside the wait, once from
    // the failure path.
    EXPECT_EQ(events.events, (QStringList{QStringLiteral("Disconnected"), QStringLiteral("Disconnected"),
                                          QStringLiteral("ErrorACD(-3)")}));
    EXPECT_EQ(control.getLastError(), ErrACD::NO_CONNECTED);
    EXPECT_FALSE(control.isConnected());
}

TEST_F(AgentLinkConnect, ServerNameThatDoesNotResolveRaisesDisconnectedTwice)
{
    // An empty server name cannot be looked up. The failure follows the same path as a refused
    // socket, so Disconnected is raised twice.
    control.setServerName(QString());

    control.Connect();

    EXPECT_EQ(events.events, (QStringList{QStringLiteral("Disconnected"), QStringLiteral("Disconnected"),
                                          QStringLiteral("ErrorACD(-3)")}));
    EXPECT_EQ(control.getLastError(), ErrACD::NO_CONNECTED);
}

TEST_F(AgentLinkConnect, PortThatIsNoTcpPortFailsLikeARefusal)
{
    // 70000 lies above 65535, the highest TCP port number. The expected events are the
    // single-Disconnected sequence of kConnectFailedAfterOpen, not the doubled one of a refused
    // socket.
    control.setPortAddress(70000);

    control.Connect();

    EXPECT_EQ(events.events, kConnectFailedAfterOpen);
    EXPECT_EQ(control.getLastError(), ErrACD::NO_CONNECTED);
}

TEST_F(AgentLinkConnect, ExtensionFillsItsEightBytesAndANinthCharacterFails)
{
    struct Case {
        QString extension;
        QByteArray field; // empty: registration fails
    };
    // Each case pairs an extension with the eight bytes expected after the registration header.
    // The text is copied as is and zero-padded, so "7" gives '7' and seven zeros, and the empty
    // string gives eight zeros. Nine characters do not fit, so no registration frame is sent.
    const QList<Case> cases = {
        {QStringLiteral("12345678"), QByteArray("12345678")},
        {QStringLiteral(""), zeros(8)},
        {QStringLiteral("7"), QByteArray("7") + zeros(7)},
        {QStringLiteral("123456789"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension.toStdString());
        events.clear();
        sim.clearReceived();
        control.setAgentExtension(c.extension);

        control.Connect();

        if (!c.field.isEmpty()) {
            EXPECT_EQ(events.events, QStringList{QStringLiteral("Connected")});
            EXPECT_EQ(sim.receivedWithCode(1), QList<QByteArray>{le32({24, 0, 1, 0}) + c.field});
            control.Disconnect();
            // Two frames must arrive, the registration and the log-off, before the next case runs.
            ASSERT_TRUE(sim.waitForRequests(2));
        } else {
            // The socket was opened; the log-off of the link goes out and the
            // link is closed without any registration.
            EXPECT_EQ(events.events, kConnectFailedAfterOpen);
            EXPECT_EQ(control.getLastError(), ErrACD::NO_CONNECTED);
            ASSERT_TRUE(sim.waitForRequests(1));
            EXPECT_EQ(sim.received().size(), 1);
            EXPECT_EQ(sim.received().first().bytes, disconnectBytes());
        }
        // Waits until the simulator has seen this socket close, so the next iteration's Connect
        // never meets the old connection.
        waitForServerSideClose();
    }
}

TEST_F(AgentLinkConnect, RefusedRegistrationEndsLikeATimeOut)
{
    struct Case {
        const char* name;
        AnswerScript script;
    };
    // There are three ways the registration can fail: an answer with status 12, an answer carrying
    // code 4 where 1 is expected, and no answer at all.
    AnswerScript status12;
    status12.status = 12;
    AnswerScript otherCode;
    otherCode.code = 4;
    AnswerScript noAnswer;
    noAnswer.noAnswer = true;
    const QList<Case> cases = {{"status 12", status12}, {"code 4", otherCode}, {"no answer", noAnswer}};
    // With a one-second time-out, the no-answer case ends after about a second.
    control.setTimeOut(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        sim.clearReceived();
        sim.scriptAnswer(1, c.script);

        control.Connect();

        // The server's status is not reported: every failure is NO_CONNECTED.
        EXPECT_EQ(events.events, kConnectFailedAfterOpen);
        EXPECT_EQ(control.getLastError(), ErrACD::NO_CONNECTED);
        EXPECT_FALSE(control.isConnected());
        // In every case the simulator sees the registration first and the log-off second, which is
        // the frame at index 1.
        ASSERT_TRUE(sim.waitForRequests(2));
        EXPECT_EQ(sim.received().at(1).bytes, disconnectBytes());
        waitForServerSideClose();
    }
}

TEST_F(AgentLinkConnect, ServerClosingDuringRegistrationRaisesDisconnectedTwice)
{
    // The simulator reads the registration, waits 100 ms, then closes without answering. The close
    // is noticed inside the wait, which adds the first Disconnected from the socket's
    // notification.
    AnswerScript close;
    close.noAnswer = true;
    close.close = true;
    close.delayMs = 100;
    sim.scriptAnswer(1, close);

    control.Connect();

    EXPECT_EQ(events.events, (QStringList{QStringLiteral("Disconnected"), QStringLiteral("Disconnected"),
                                          QStringLiteral("ErrorACD(-3)")}));
    EXPECT_EQ(control.getLastError(), ErrACD::NO_CONNECTED);
}

TEST_F(AgentLinkConnect, ConnectsAgainAfterAFailure)
{
    // A failed Connect leaves nothing that blocks the next attempt: once refusals are off, the
    // second call registers normally.
    sim.setRefusingConnections(true);
    control.Connect();
    sim.setRefusingConnections(false);
    events.clear();

    control.Connect();

    EXPECT_EQ(events.events, QStringList{QStringLiteral("Connected")});
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
}

using AgentLinkClose = ControlTest;

TEST_F(AgentLinkClose, DisconnectSendsTheLogOffOfTheLinkAndCloses)
{
    connectControl();

    control.Disconnect();

    EXPECT_EQ(events.events, QStringList{QStringLiteral("Disconnected")});
    EXPECT_FALSE(control.isConnected());
    ASSERT_TRUE(sim.waitForRequests(1));
    EXPECT_EQ(sim.received().first().bytes, disconnectBytes());
    // The simulator's connection count reaches zero within three seconds of Disconnect, so the
    // socket really closed.
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return sim.agentConnectionCount() == 0; }, 3000));
}

TEST_F(AgentLinkClose, DisconnectWhileClosedSendsNothingAndStillRaisesDisconnected)
{
    // Disconnect on a link that was never opened still raises Disconnected, once per call, and
    // leaves the last error at NO_ERROR.
    control.Disconnect();
    control.Disconnect();

    EXPECT_EQ(events.events, (QStringList{QStringLiteral("Disconnected"), QStringLiteral("Disconnected")}));
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    MessageLoop::PumpFor(100);
    EXPECT_TRUE(sim.received().isEmpty());
}

TEST_F(AgentLinkClose, PeerCloseRaisesDisconnectedOnce)
{
    connectControl();

    sim.closeAgentConnections();

    ASSERT_TRUE(events.waitFor(1));
    // Pumping on after the first event shows that no second Disconnected follows the peer's close.
    MessageLoop::PumpFor(200);
    EXPECT_EQ(events.events, QStringList{QStringLiteral("Disconnected")});
    EXPECT_FALSE(control.isConnected());
}

TEST_F(AgentLinkClose, PeerCloseDuringARequestEndsItWithTimeOut)
{
    connectControl();
    // The Logon request, code 4, is read by the simulator. 100 ms later the simulator closes the
    // connection without answering.
    AnswerScript close;
    close.noAnswer = true;
    close.close = true;
    close.delayMs = 100;
    sim.scriptAnswer(4, close);
    // Five seconds is far above the 100 ms close, so ending at the close can be told apart from
    // ending at the deadline.
    control.setTimeOut(5);

    QElapsedTimer clock;
    clock.start();
    control.Logon(1);

    // The close raises Disconnected first. Only then does the request report TIME_OUT, shown as
    // ErrorACD(-2).
    EXPECT_EQ(events.events, (QStringList{QStringLiteral("Disconnected"), QStringLiteral("ErrorACD(-2)")}));
    EXPECT_EQ(control.getLastError(), ErrACD::TIME_OUT);
    // The wait ends with the link, not at its deadline.
    EXPECT_LT(clock.elapsed(), 4000);
}

TEST_F(AgentLinkClose, RequestWhileClosedSendsNothing)
{
    // On a closed link each of the three requests raises its own ErrorACD(-3) and writes nothing
    // to the server.
    control.Logon(1);
    control.logoff(1);
    QList<SAgentName> list;
    control.GetAgentNameList(list);

    EXPECT_EQ(events.events, QStringList(3, QStringLiteral("ErrorACD(-3)")));
    EXPECT_EQ(control.getLastError(), ErrACD::NO_CONNECTED);
    MessageLoop::PumpFor(100);
    EXPECT_TRUE(sim.received().isEmpty());
}

// The frame: answers in pieces, several messages in one read, lost framing.
using AgentLinkFraming = ControlTest;

TEST_F(AgentLinkFraming, AnswerInPiecesIsReceivedWholeWhileEachPieceComesInTime)
{
    connectControl();
    control.setTimeOut(1);
    // The answer to code 3, the agent name list, is sent as 10 + 6 = 16 header bytes, then two
    // 300-byte body pieces. The gaps of 500 ms are each under the one-second limit, so the request
    // succeeds although the whole answer takes longer than that limit.
    AnswerScript pieces;
    pieces.pieces = {10, 6, 300, 300}; // the header itself in two pieces
    pieces.pieceGapMs = 500;           // 1.5 s in all, more than the time-out
    sim.scriptAnswer(3, pieces);

    QList<SAgentName> list;
    control.GetAgentNameList(list);

    EXPECT_EQ(events.events, QStringList());
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    // The simulator serves 32 names. Entries 1 and 2 are spot-checked to show the body was
    // reassembled in order.
    ASSERT_EQ(list.size(), 32);
    EXPECT_EQ(control.tabToString(list[1].AgentName), QStringLiteral("MARTIN"));
    EXPECT_EQ(list[2].AgentId, 7);
}

TEST_F(AgentLinkFraming, TimeOutInTheMiddleOfAMessageReportsTimeOutAndDropsTheLink)
{
    connectControl();
    control.setTimeOut(1);
    struct Case {
        const char* name;
        qsizetype sent;
    };
    // Two cuts: 9 bytes stop inside the 16-byte header, and 100 bytes stop inside the body.
    for (const Case& c : {Case{"header part", 9}, Case{"header and part of the body", 100}}) {
        SCOPED_TRACE(c.name);
        AnswerScript partial;
        partial.truncateTo = c.sent;
        sim.scriptAnswer(3, partial);
        // The list starts with one entry, so the size check below shows that a failed request
        // leaves it untouched.
        QList<SAgentName> list{SAgentName{}};

        control.GetAgentNameList(list);

        // A partial answer leaves the stream out of step, so the link is dropped. The time-out
        // error is raised first, then Disconnected.
        EXPECT_EQ(events.events, (QStringList{QStringLiteral("ErrorACD(-2)"), QStringLiteral("Disconnected")}));
        EXPECT_EQ(control.getLastError(), ErrACD::TIME_OUT);
        EXPECT_FALSE(control.isConnected());
        EXPECT_EQ(list.size(), 1);
        ASSERT_TRUE(sim.waitForRequests(2));
        // The last frame is the log-off, written as the link is dropped.
        EXPECT_EQ(sim.received().last().bytes, disconnectBytes());

        // The next connection starts clean.
        waitForServerSideClose();
        events.clear();
        // A fresh connection followed by a Logon and logoff shows that the cut answer left nothing
        // behind to confuse the next link.
        connectControl();
        control.Logon(1);
        EXPECT_EQ(events.events, QStringList{QStringLiteral("LogonAccepted")});
        control.logoff(1);
        events.clear();
        sim.clearReceived();
    }
}

TEST_F(AgentLinkFraming, NothingReceivedIsATimeOutThatKeepsTheLink)
{
    connectControl();
    control.setTimeOut(1);
    AnswerScript late;
    // The answer comes 1.5 s after the request, half a second past the one-second time-out.
    late.delayMs = 1500;
    sim.scriptAnswer(4, late);

    control.Logon(1);

    EXPECT_EQ(events.events, QStringList{QStringLiteral("ErrorACD(-2)")});
    // No byte of the answer was read, so the stream is still in step and the link stays open. This
    // is unlike a cut inside a message.
    EXPECT_TRUE(control.isConnected());
    // The late answer is read whole by the event reader and ignored.
    MessageLoop::PumpFor(1000);
    EXPECT_EQ(events.events, QStringList{QStringLiteral("ErrorACD(-2)")});
    events.clear();
    control.logoff(1);
    EXPECT_EQ(events.events, QStringList{QStringLiteral("LogoffAccepted")});
}

TEST_F(AgentLinkFraming, HeaderLengthNoMessageCanHaveEndsTheWaitAtOnceAndDropsTheLink)
{
    control.setTimeOut(20);
    // These are header lengths no message can have: below the 16-byte header (0, 8, 15), negative,
    // or above 65536 (65537 and the largest qint32).
    for (const qint32 length : {0, 8, 15, -5, 65537, 0x7fffffff}) {
        SCOPED_TRACE(length);
        connectControl();
        AnswerScript bad;
        bad.length = length;
        sim.scriptAnswer(4, bad);

        QElapsedTimer clock;
        clock.start();
        control.Logon(1);

        EXPECT_EQ(events.events, (QStringList{QStringLiteral("ErrorACD(-2)"), QStringLiteral("Disconnected")}));
        EXPECT_EQ(control.getLastError(), ErrACD::TIME_OUT);
        EXPECT_FALSE(control.isConnected());
        // This is far under the 20-second time-out set above: the length is rejected as soon as
        // the header arrives, rather than waiting for a body.
        EXPECT_LT(clock.elapsed(), 10000);
        waitForServerSideClose();
        events.clear();
        // Each round's Logon meets the same simulator state because agent 1 is marked logged off
        // again.
        sim.updateState([](AcdSim::State& s) { s.agent(1)->loggedOn = false; });
    }
}

TEST_F(AgentLinkFraming, LargestLengthAcceptedIsReceived)
{
    connectControl();
    AnswerScript big;
    // A body of 64 * 1024 - 16 bytes after the 16-byte header makes a 65536-byte message, the
    // largest that is accepted. 65537 fails in the test above.
    big.body = zeros(64 * 1024 - 16);
    sim.scriptAnswer(4, big);

    control.Logon(1);

    EXPECT_EQ(events.events, QStringList{QStringLiteral("LogonAccepted")});
    EXPECT_TRUE(control.isConnected());
}

TEST_F(AgentLinkFraming, TwoMessagesInOneReadAreTakenOneByOneInOrder)
{
    connectControl();
    AnswerScript twoInOne;
    // Behind the Logon answer, the simulator writes messages 104 and 103, with reason 11, in one
    // write, so both may arrive in the same read as the answer.
    twoInOne.after = AcdSim::Server::agentMessage(104) + AcdSim::Server::agentMessage(103, 11);
    sim.scriptAnswer(4, twoInOne);

    control.Logon(1);

    // The wait takes the answer alone; the rest stays queued and the event
    // reader takes it without waiting for more bytes to arrive.
    EXPECT_EQ(events.events, QStringList{QStringLiteral("LogonAccepted")});
    ASSERT_TRUE(events.waitFor(3));
    EXPECT_EQ(events.events, (QStringList{QStringLiteral("LogonAccepted"), QStringLiteral("LogoffAccepted"),
                                          QStringLiteral("LogonRejected(11)")}));
}

TEST_F(AgentLinkFraming, MessageBehindTheAnswerIsRaisedOnceTheRequestHasEnded)
{
    connectControl();
    AnswerScript late;
    late.delayMs = 300;
    // The list answer is held for 300 ms, so the timer at 50 ms fires while GetAgentNameList is
    // still waiting.
    sim.scriptAnswer(3, late);
    QList<SAgentName> list;
    // Written while the request waits, behind its answer.
    QTimer::singleShot(50, [&] { sim.sendAgentMessage(AcdSim::Server::agentMessage(102)); });

    control.GetAgentNameList(list);

    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    EXPECT_EQ(list.size(), 32);
    // LogonAccepted is raised only after the request returns, not from inside its wait.
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.events, QStringList{QStringLiteral("LogonAccepted")});
}

TEST_F(AgentLinkFraming, UnsolicitedMessageBeforeTheAnswerIsTakenAsTheAnswer)
{
    connectControl();
    AnswerScript before;
    // Message 102 is written before the Logon answer, and the wait takes whichever message comes
    // first as the answer.
    before.before = AcdSim::Server::agentMessage(102);
    before.delayMs = 100;
    sim.scriptAnswer(4, before);

    control.Logon(1);

    // Message 102 is not a valid Logon answer, so the request ends with UNKNOWN_ERROR, shown as
    // ErrorACD(-1).
    EXPECT_EQ(events.events, QStringList{QStringLiteral("ErrorACD(-1)")});
    EXPECT_EQ(control.getLastError(), ErrACD::UNKNOWN_ERROR);
    // Neither the message taken as the answer nor the real answer (code 4,
    // which the event reader does not handle) raises LogonAccepted.
    MessageLoop::PumpFor(500);
    EXPECT_EQ(events.events, QStringList{QStringLiteral("ErrorACD(-1)")});
    // The link is still in step.
    events.clear();
    QList<SAgentName> list;
    control.GetAgentNameList(list);
    EXPECT_EQ(events.events, QStringList());
    EXPECT_EQ(list.size(), 32);
}

using AgentLinkEvents = ControlTest;

TEST_F(AgentLinkEvents, HandlerMayCallASynchronousRequestInsideAnEvent)
{
    connectControl();
    QList<SAgentName> list;
    // The handler issues a synchronous request from inside the LogonAccepted event. That request
    // must complete there, with its 32 names and no error.
    events.handler = [&](const QString& e) {
        if (e == QStringLiteral("LogonAccepted"))
            control.GetAgentNameList(list);
    };

    sim.sendAgentMessage(AcdSim::Server::agentMessage(102));

    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.events, QStringList{QStringLiteral("LogonAccepted")});
    EXPECT_EQ(list.size(), 32);
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
}

TEST_F(AgentLinkEvents, ServerLogOnMessagesRaiseTheirEvents)
{
    connectControl();

    sim.sendAgentMessage(AcdSim::Server::agentMessage(103, 11));
    sim.sendAgentMessage(AcdSim::Server::agentMessage(104));
    sim.sendAgentMessage(AcdSim::Server::agentMessage(14)); // not handled: consumed, nothing raised
    sim.sendAgentMessage(AcdSim::Server::agentMessage(102));

    ASSERT_TRUE(events.waitFor(3));
    // Pumping a little longer lets a late or extra event show before the list is compared.
    MessageLoop::PumpFor(100);
    // An unsolicited rejection is never turned into an acceptance.
    EXPECT_EQ(events.events, (QStringList{QStringLiteral("LogonRejected(11)"), QStringLiteral("LogoffAccepted"),
                                          QStringLiteral("LogonAccepted")}));
}

TEST_F(AgentLinkEvents, BadLengthBetweenRequestsDropsTheLinkWithoutAnError)
{
    connectControl();

    // The header's length of 4 is below the 16-byte minimum. Between requests, the event reader
    // drops the link and raises only Disconnected, with no error code.
    sim.sendAgentMessage(le32({4, 0, 102, 0}));

    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.events, QStringList{QStringLiteral("Disconnected")});
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    EXPECT_FALSE(control.isConnected());
}

TEST_F(AgentLinkEvents, MessageBeforeTheRegistrationAnswerFailsTheConnection)
{
    // A message that precedes the registration answer is taken by the
    // registration wait, which then fails.
    AnswerScript before;
    before.before = AcdSim::Server::agentMessage(102);
    sim.scriptAnswer(1, before);

    control.Connect();

    // The failure has the same single-Disconnected form as a registration the server refused.
    EXPECT_EQ(events.events, kConnectFailedAfterOpen);
}

using AgentLinkState = ControlTest;

// The link state a host reads, as each event is raised and once the action
// has ended.
TEST_F(AgentLinkState, FollowsTheOpeningAndEveryClose)
{
    // Each LinkState is mapped to text so that sequences can be compared as string lists. The
    // empty string after the switch is returned only for a value outside the three listed.
    const auto name = [](RadarUZA::LinkState s) {
        switch (s) {
        case RadarUZA::LinkState::Closed:
            return QStringLiteral("Closed");
        case RadarUZA::LinkState::Connecting:
            return QStringLiteral("Connecting");
        case RadarUZA::LinkState::Connected:
            return QStringLiteral("Connected");
        }
        return QString();
    };
    struct Case {
        const char* what;
        bool connectFirst;
        std::function<void(AcdSim::Server&, RadarUZA&)> action;
        QStringList seen; // event=state, then the state after the action
    };
    // Each expected list holds one event=state entry per event, then the state once the action has
    // returned. In every case the state is already Closed when Disconnected is raised.
    const QList<Case> cases = {
        {"registration", false, [](AcdSim::Server&, RadarUZA& c) { c.Connect(); },
         {"Connected=Connected", "Connected"}},
        {"refused connection", false,
         [](AcdSim::Server& s, RadarUZA& c) {
             s.setRefusingConnections(true);
             c.Connect();
             s.setRefusingConnections(false);
         },
         {"Disconnected=Closed", "Disconnected=Closed", "ErrorACD(-3)=Closed", "Closed"}},
        {"Disconnect", true, [](AcdSim::Server&, RadarUZA& c) { c.Disconnect(); }, {"Disconnected=Closed", "Closed"}},
        {"peer close", true,
         [this](AcdSim::Server& s, RadarUZA&) {
             s.closeAgentConnections();
             events.waitFor(1);
         },
         {"Disconnected=Closed", "Closed"}},
        {"framing lost", true,
         [this](AcdSim::Server& s, RadarUZA&) {
             s.sendAgentMessage(le32({4, 0, 102, 0}));
             events.waitFor(1);
         },
         {"Disconnected=Closed", "Closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        if (c.connectFirst)
            connectControl();
        QStringList seen;
        // The handler records linkState at the moment each event is raised, which shows that the
        // state changes before the event goes out.
        events.handler = [&](const QString& e) { seen << e + QLatin1Char('=') + name(control.linkState()); };
        c.action(sim, control);
        events.handler = nullptr;
        seen << name(control.linkState());
        EXPECT_EQ(seen, c.seen);
        // Whatever the case left open is closed here, so the next case starts from Closed. On a
        // closed link this only raises a Disconnected, which the next iteration clears.
        control.Disconnect();
        waitForServerSideClose();
    }
}

TEST_F(AgentLinkState, IsConnectingWhileConnectWaits)
{
    EXPECT_EQ(control.linkState(), RadarUZA::LinkState::Closed);
    AnswerScript slow;
    slow.delayMs = 300;
    sim.scriptAnswer(1, slow);
    std::optional<RadarUZA::LinkState> during;
    // The state is read 100 ms into Connect, while the 300 ms registration answer is still
    // pending.
    QTimer::singleShot(100, &control, [&] { during = control.linkState(); });

    control.Connect();

    EXPECT_EQ(during, RadarUZA::LinkState::Connecting);
    EXPECT_EQ(control.linkState(), RadarUZA::LinkState::Connected);
}

// A server named by a host name that no name server answers for: the agent
// link's connect and the session link's opening end at the control's
// time-out, not when the system's resolver gives up, with the windows served
// meanwhile.
TEST(AcdLinksByName, AnUnansweredNameLookUpEndsAtTheTimeOutWithTheLoopRunning)
{
    RUN_WITH_DEAF_NAME_SERVER();
    RadarUZA control;
    control.setServerName(DeafNameServer::unknownHost());
    control.setPortAddress(20772);
    control.setTimeOut(2);
    // These are the two ways the control opens a connection: the agent link through Connect, and a
    // session through GetInfosACD, each given the name that is never answered.
    const std::vector<std::pair<const char*, std::function<void()>>> requests = {
        {"agent link", [&] { control.Connect(); }},
        {"session link", [&] {
             S_ACD picture;
             control.GetInfosACD(DeafNameServer::unknownHost(), picture);
         }},
    };
    for (const auto& [link, request] : requests) {
        SCOPED_TRACE(link);
        // The watch counts ticks of a 100 ms timer during the request. The longest still gap must
        // stay under 1.5 s, so the lookup never holds the event loop for long.
        DeafNameServer::LoopWatch watch;
        QElapsedTimer took;
        took.start();
        request();
        const qint64 ms = took.elapsed();
        EXPECT_EQ(control.getLastError(), ErrACD::NO_CONNECTED);
        // Two seconds, and room for a busy machine: the resolver alone
        // would hold the request for fifteen.
        EXPECT_LT(ms, 5000) << "the request took " << ms << " ms";
        EXPECT_LT(watch.longestStillMs(), 1500) << "a 100 ms timer fired " << watch.ticks() << " times in "
                                                << ms << " ms";
    }
    EXPECT_GT(DeafNameServer::questions(), 0) << "no look-up reached the name server";
}

// A server name with two addresses whose first refuses: each link connects on
// the next one, as a name's addresses are tried in turn.
TEST(AcdLinksByName, ANameWhoseFirstAddressRefusesConnectsOnTheNext)
{
    RUN_WITH_DEAF_NAME_SERVER();
    const QString name = DeafNameServer::twoAddressHost();
    const QHostInfo addresses = QHostInfo::fromName(name);
    ASSERT_EQ(addresses.addresses().value(0), QHostAddress(QHostAddress::LocalHostIPv6))
        << "the hosts file's first address is not tried first";
    AcdSim::State state;
    // One agent whose extension, 2001, matches the one set on the control below, so registration
    // succeeds.
    state.agents = {{1, QStringLiteral("DURAND"), QStringLiteral("2001"), false, {}}};
    AcdSim::Server sim;
    sim.setState(state);
    ASSERT_TRUE(sim.start()); // on 127.0.0.1 alone
    RadarUZA control;
    EventRecorder events(control);
    control.setServerName(name);
    control.setPortAddress(sim.agentPort());
    control.setSessionPort(sim.sessionPort());
    control.setAgentExtension(QStringLiteral("2001"));
    control.setTimeOut(2);

    control.Connect();
    EXPECT_TRUE(control.isConnected());
    EXPECT_EQ(events.events, QStringList{QStringLiteral("Connected")});
    control.Disconnect();

    // This is a separate control that never connected an agent link, so the session's own lookup
    // and fallback are exercised.
    RadarUZA session;
    session.setSessionPort(sim.sessionPort());
    session.setTimeOut(2);
    S_ACD picture;
    session.GetInfosACD(name, picture);
    EXPECT_EQ(picture.Statut, ErrACD::NO_ERROR) << picture.statutDescErr.toStdString();
}
