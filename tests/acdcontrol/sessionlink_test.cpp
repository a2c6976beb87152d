// The session link: opening with the greeting and the handshake (modes 0 and
// 2, the site's values), the engine version, the senders' trailing zero byte,
// the receivers' results, and how the session ends.

#include "sessionfixture.h"

#include "acdcontrol/sessionlink.h"
#include "platform/privateprofile.h"
#include "tools/acdsim/sessionstate.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

using AcdSim::SessionScript;

namespace {

// A connected pair of sockets on loopback: the test writes on peer what the
// receivers read on client.
struct SocketPair {
    // Listens on a free loopback port, connects the client, and takes the accepted socket as peer.
    // Each step pumps for up to 3 s, and the results are not checked.
    SocketPair()
    {
        server.listen(QHostAddress::LocalHost, 0);
        client.connectToHost(QHostAddress::LocalHost, server.serverPort());
        MessageLoop::PumpUntil([&] { return server.hasPendingConnections(); }, 3000);
        peer.reset(server.nextPendingConnection());
        MessageLoop::PumpUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }, 3000);
    }
    void write(const QByteArray& bytes)
    {
        // Flushed so the bytes leave at once and the receivers under test see them without a
        // further event loop turn.
        peer->write(bytes);
        peer->flush();
    }
    QTcpServer server;
    QTcpSocket client;
    std::unique_ptr<QTcpSocket> peer;
};

// An answer head with these fields (Status, DataLength, ErrorCode …).
QByteArray answerHead(std::initializer_list<std::pair<qsizetype, qint32>> fields)
{
    // A 512-byte head with Magic stamped and only the given fields set. Length stays zero unless a
    // field sets offset 4. Callers use offsets 256 (Status), 260 (DataLength) and 272 (ErrorCode),
    // as the head layout test shows.
    QByteArray h = blockWith(512, fields);
    qToLittleEndian<qint32>(SessionBlockHead::MagicValue, h.data());
    return h;
}

// Byte i is seed + i % 50, so pattern(3, 'a') is "abc". The content is easy to recognise, so a
// misplaced or missing copy shows in a compare.
QByteArray pattern(qsizetype n, char seed)
{
    QByteArray b(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        b[i] = static_cast<char>(seed + i % 50);
    return b;
}

// Writes the site's client code and hex challenge map under Session, and the two password markers
// under Password, into the installed keys file that AcdServerKeys::installed() reads.
void writeKeysFile(const QString& clientCode, const QString& start, const QString& end, const QByteArray& map)
{
    const QString file = AcdServerKeys::installedFile();
    WritePrivateProfileString(QStringLiteral("Session"), QStringLiteral("ClientCode"), clientCode, file);
    WritePrivateProfileString(QStringLiteral("Session"), QStringLiteral("ChallengeMap"), QString::fromLatin1(map.toHex()),
                              file);
    WritePrivateProfileString(QStringLiteral("Password"), QStringLiteral("StartMarker"), start, file);
    WritePrivateProfileString(QStringLiteral("Password"), QStringLiteral("EndMarker"), end, file);
}

} // namespace

using SessionOpening = SessionTest;

// The mode-0 handshake (code 512) goes out as 513 bytes: the 512-byte block plus the trailing
// zero. Magic is at 0, Length 512 at 4 and mode 0 at 12. The later mode-2 opening sends its own
// handshake with mode 2 and the client bytes at 56..71. It also picks up the new engine version
// 800.50.
TEST_F(SessionOpening, HandshakeInModeZeroAndModeTwoReadsTheEngineVersion)
{
    S_ACD picture;
    control.GetInfosACD(kServer, picture);

    EXPECT_EQ(picture.Statut, ErrACD::NO_ERROR);
    EXPECT_EQ(picture.versG, QStringLiteral("800.49"));
    EXPECT_EQ(picture.versT, QStringLiteral("1.0"));
    EXPECT_EQ(control.getVersionMoteur(), QStringLiteral("800.49"));
    EXPECT_EQ(control.ServerName(), kServer);
    EXPECT_TRUE(control.isConnected()); // the mode-0 session is on the main socket
    const QByteArray mode0 = sim.sessionReceivedWithCode(512).value(0);
    ASSERT_EQ(mode0.size(), 513);
    EXPECT_EQ(int32At(mode0, 0), SessionBlockHead::MagicValue);
    EXPECT_EQ(int32At(mode0, 4), 512);
    EXPECT_EQ(int32At(mode0, 12), 0);
    EXPECT_EQ(mode0.back(), '\0');

    // Every mode-2 opening has a handshake of its own, with the client code,
    // and refreshes the engine version.
    sim.updateState([](AcdSim::State& s) { s.session.engineVersion = QStringLiteral("800.50"); });
    ASSERT_TRUE(control.makeCall(kServer, 1, QStringLiteral("0102"), QStringLiteral("0102")));
    EXPECT_EQ(control.getVersionMoteur(), QStringLiteral("800.50"));
    const QByteArray mode2 = sim.sessionReceivedWithCode(512).value(1);
    ASSERT_EQ(mode2.size(), 513);
    EXPECT_EQ(int32At(mode2, 12), 2);
    EXPECT_EQ(mode2.mid(56, 16), AcdServerKeys::defaults().clientBytes());
    EXPECT_EQ(sim.sessionReceived().value(3).mode, 2); // the call went on the mode-2 session
}

// A version of only spaces is given to the caller as received, but the stored engine version keeps
// 800.49 from the earlier session.
TEST_F(SessionOpening, BlankEngineVersionKeepsThePreviousOne)
{
    openMainSession();
    control.Disconnect();
    sim.updateState([](AcdSim::State& s) { s.session.engineVersion = QStringLiteral("  "); });
    S_ACD picture;
    picture.versG = QStringLiteral("old");

    control.GetInfosACD(kServer, picture);

    EXPECT_EQ(picture.Statut, ErrACD::NO_ERROR);
    EXPECT_EQ(picture.versG, QStringLiteral("  ")); // as the server sent it
    EXPECT_EQ(control.getVersionMoteur(), QStringLiteral("800.49"));
}

// A silent server holds the opening for the full time-out (1 s gives at least 950 ms). A close
// ends it at once, even with a 10-second time-out. Even a 511-byte greeting fails. Every case
// reports NO_CONNECTED with "0 - " and raises Disconnected when the socket closes. A mode-2
// makeCall fails with the same timing but reports only through its return value.
TEST_F(SessionOpening, ServerWithoutAWholeGreetingFails)
{
    const struct {
        const char* name;
        std::optional<qsizetype> cutTo; // bytes sent before the close; none: the server stays silent
        int timeOut;
        bool waitsForTheDeadline;
        QStringList events;
    } cases[] = {
        {"no greeting", std::nullopt, 1, true, {QStringLiteral("ErrorACD(-3)")}},
        // A closed socket ends the wait at once, whatever the time-out.
        {"closed before the greeting", 0, 10, false, {QStringLiteral("Disconnected"), QStringLiteral("ErrorACD(-3)")}},
        {"closed within the greeting", 300, 10, false,
         {QStringLiteral("Disconnected"), QStringLiteral("ErrorACD(-3)")}},
        {"closed one byte short", 511, 10, false, {QStringLiteral("Disconnected"), QStringLiteral("ErrorACD(-3)")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.updateState([&](AcdSim::State& s) {
            s.session.sendGreeting = false;
            s.session.greetingCutTo = c.cutTo;
        });
        control.setTimeOut(c.timeOut);
        events.clear();
        S_ACD picture;
        QElapsedTimer clock;
        clock.start();

        control.GetInfosACD(kServer, picture);

        if (c.waitsForTheDeadline) {
            EXPECT_GE(clock.elapsed(), 950);
            EXPECT_LT(clock.elapsed(), 3000);
        } else {
            EXPECT_LT(clock.elapsed(), 1000);
        }
        EXPECT_EQ(picture.Statut, ErrACD::NO_CONNECTED);
        EXPECT_EQ(picture.statutDescErr, QStringLiteral("0 - "));
        EXPECT_EQ(control.getLastError(), ErrACD::NO_CONNECTED);
        EXPECT_EQ(events.events, c.events);
        EXPECT_TRUE(sim.sessionReceived().isEmpty());

        // Mode 2 the same: the outgoing call fails, and reports nothing else.
        events.clear();
        clock.restart();
        EXPECT_FALSE(control.makeCall(kServer, 1, QStringLiteral("0102"), QString()));
        if (c.waitsForTheDeadline)
            EXPECT_GE(clock.elapsed(), 950);
        else
            EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
        EXPECT_EQ(events.events, QStringList());
    }
}

// Connecting to a closed port fails inside the greeting wait, so Disconnected is raised before the
// ErrorACD(-3) of the failed opening.
TEST_F(SessionOpening, UnreachableServerRaisesDisconnectedOnTheMainSocket)
{
    control.setSessionPort(closedPort());
    control.setTimeOut(1);
    S_ACD picture;

    control.GetInfosACD(kServer, picture);

    // The main socket's error handler runs inside the greeting wait.
    EXPECT_EQ(events.events, (QStringList{QStringLiteral("Disconnected"), QStringLiteral("ErrorACD(-3)")}));
    EXPECT_EQ(picture.Statut, ErrACD::NO_CONNECTED);
}

// A handshake answered with status 2 fails even when its error code is 0, and the opening sends
// nothing after it (no block 303).
TEST_F(SessionOpening, RefusedHandshakeIsAFailureWhateverItsErrorCode)
{
    SessionScript refused;
    refused.status = 2;
    refused.errorCode = 0;
    sim.scriptSessionAnswer(512, refused);
    S_ACD picture;

    control.GetInfosACD(kServer, picture);

    EXPECT_EQ(picture.Statut, ErrACD::NO_CONNECTED);
    EXPECT_TRUE(sim.sessionReceivedWithCode(303).isEmpty());
}

TEST_F(SessionOpening, HandshakeUsesTheSiteValuesInstalledBesideTheProgram)
{
    // Each map byte is 255 minus its index, which makes the site's values differ from the
    // defaults, as the next assertion confirms.
    QByteArray map(256, '\0');
    for (int b = 0; b < 256; ++b)
        map[b] = static_cast<char>(255 - b);
    writeKeysFile(QStringLiteral("9321"), QStringLiteral("ab12"), QStringLiteral("7XY"), map);
    const AcdServerKeys site = AcdServerKeys::installed();
    ASSERT_NE(site, AcdServerKeys::defaults());

    // A server that still has the suite's defaults refuses the site's mapping.
    sim.setSessionKeys(AcdServerKeys::defaults());
    S_ACD picture;
    control.GetInfosACD(kServer, picture);
    EXPECT_EQ(picture.Statut, ErrACD::NO_CONNECTED);
    // The refused session is not left open on the main socket.
    EXPECT_FALSE(control.isConnected());

    // One that has the site's values accepts both modes.
    sim.setSessionKeys(site);
    picture = S_ACD();
    control.GetInfosACD(kServer, picture);
    EXPECT_EQ(picture.Statut, ErrACD::NO_ERROR);
    EXPECT_TRUE(control.makeCall(kServer, 1, QStringLiteral("0102"), QString()));
    // The site's client bytes appear at offset 56 of the last handshake, the mode-2 one.
    EXPECT_EQ(sim.sessionReceivedWithCode(512).last().mid(56, 16), site.clientBytes());
}

// A makeCall whose answer never comes times out and leaves its session connected. The next mode-2
// opening (GetAgentParam) closes that session first. Its own session is closed after its exchange,
// so the count falls to 0.
TEST_F(SessionOpening, ModeTwoOpeningClosesTheEarlierSessionFirst)
{
    SessionScript never;
    never.noAnswer = true;
    sim.scriptSessionAnswer(410, never);
    control.setTimeOut(1);
    // The call's answer never comes: its session stays connected.
    ASSERT_FALSE(control.makeCall(kServer, 1, QStringLiteral("0102"), QString()));
    ASSERT_EQ(sim.sessionConnectionCount(), 1);

    typParamAgent param;
    control.GetAgentParam(kServer, 1, QStringLiteral("2001"), param);

    EXPECT_EQ(param.Statut, ErrACD::NO_ERROR);
    // The earlier connection was closed; the new one was closed after its
    // exchange.
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return sim.sessionConnectionCount() == 0; }, 3000));
}

using SessionEnd = SessionTest;

// Disconnect raises Disconnected and sends a 16-byte code-2 message on the mode-0 session before
// closing it. The next picture opens a fresh session and reads the engine version again.
TEST_F(SessionEnd, DisconnectSendsTheAgentLinkLogoffOnAModeZeroSessionAndClosesIt)
{
    openMainSession();

    control.Disconnect();

    EXPECT_EQ(events.events, QStringList{QStringLiteral("Disconnected")});
    EXPECT_FALSE(control.isConnected());
    ASSERT_TRUE(sim.waitForSessionRequests(1));
    EXPECT_EQ(sim.sessionReceived().first().bytes, le32({16, 0, 2, 0}));
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return sim.sessionConnectionCount() == 0; }, 3000));

    // The next picture opens a new session.
    S_ACD picture;
    control.GetInfosACD(kServer, picture);
    EXPECT_EQ(picture.Statut, ErrACD::NO_ERROR);
    EXPECT_EQ(picture.versG, QStringLiteral("800.49"));
}

// Code 102 arrives on the agent link during the 1-second session wait. It is not delivered during
// the wait, since no events are seen right after makeCall returns. It is delivered as
// LogonAccepted once the wait has timed out.
TEST_F(SessionEnd, AgentLinkEventsAreReadAgainAfterASessionWaitTimedOut)
{
    connectControl();
    SessionScript never;
    never.noAnswer = true;
    sim.scriptSessionAnswer(410, never);
    sim.updateState([](AcdSim::State& s) { s.session.makeCallSendsResult = false; });
    control.setTimeOut(1);
    // Arrives on the agent link while the outgoing call waits for its answer.
    QTimer::singleShot(300, [&] { sim.sendAgentMessage(AcdSim::Server::agentMessage(102)); });

    EXPECT_FALSE(control.makeCall(kServer, 1, QStringLiteral("0102"), QString()));

    EXPECT_EQ(events.events, QStringList());
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.events, QStringList{QStringLiteral("LogonAccepted")});
}

// --- The senders and receivers on their own ---

TEST(SessionBlocks, SenderStampsTheBlockAndAddsOneZeroByte)
{
    // Sending 256 bytes of a 512-byte block puts 257 bytes on the wire. Magic and Length 256 are
    // stamped into the caller's block as well, and bytes 8 to 255 are sent as given. An
    // unconnected socket gives NotConnected.
    SocketPair pair;
    QByteArray block = pattern(512, 'a');

    EXPECT_EQ(SessionLink::sendBlock(pair.client, block, 256), SessionLink::SendResult::Sent);

    MessageLoop::PumpUntil([&] { return pair.peer->bytesAvailable() >= 257; }, 3000);
    const QByteArray wire = pair.peer->readAll();
    ASSERT_EQ(wire.size(), 257);
    EXPECT_EQ(wire.left(8), le32({SessionBlockHead::MagicValue, 256}));
    EXPECT_EQ(wire.mid(8, 248), pattern(512, 'a').mid(8, 248));
    EXPECT_EQ(wire.back(), '\0');
    EXPECT_EQ(int32At(block, 4), 256); // stamped into the caller's block too

    QTcpSocket unconnected;
    EXPECT_EQ(SessionLink::sendBlock(unconnected, block, 512), SessionLink::SendResult::NotConnected);
}

TEST(SessionBlocks, ReceiveBlockResults)
{
    struct Case {
        const char* name;
        QByteArray answer;
        bool closeAfter;
        qint32 result;
        bool headCopied;
        bool dataCopied;
    };
    // Each block starts as 'z' bytes, so what a receive wrote can be told from what it left alone.
    const QByteArray data = pattern(100, 'D');
    // Result 0 on success. Status 2 gives its error code (7), and status 3 is not an error. A
    // negative length means no data part. A 9000-byte data part is larger than the 8192 bytes
    // behind the head in the buffer, so it is read and dropped. A cut part, a cut head or an
    // impossible length gives 2 well before the 2-second deadline.
    const QList<Case> cases = {
        {"accepted with data", answerHead({{260, 100}}) + data, false, 0, true, true},
        {"status 2, error code 7", answerHead({{256, 2}, {260, 100}, {272, 7}}) + data, false, 7, true, true},
        {"status 3 is no error", answerHead({{256, 3}, {272, 7}}), false, 0, true, false},
        {"negative data length: no data part", answerHead({{260, -5}}), false, 0, true, false},
        {"data part of 9000 bytes is taken and dropped", answerHead({{260, 9000}}) + pattern(9000, 'x'), false, 0,
         true, false},
        {"data part cut by a close", answerHead({{260, 100}}) + data.left(40), true, 2, true, false},
        {"head cut by a close", answerHead({}).left(300), true, 2, false, false},
        {"length no answer can have", answerHead({{260, 0x7FFFFFFF}}), false, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocketPair pair;
        pair.write(c.answer + QByteArray("NEXT"));
        if (c.closeAfter)
            pair.peer->disconnectFromHost();
        QByteArray block(SessionBlockHead::BufferSize, 'z');
        QElapsedTimer clock;
        clock.start();

        const auto r = SessionLink::receiveBlock(pair.client, block, 2);

        EXPECT_EQ(r.result(), c.result);
        EXPECT_LT(clock.elapsed(), 1500); // none of these waits for the deadline
        EXPECT_EQ(block.left(512), c.headCopied ? c.answer.left(512) : QByteArray(512, 'z'));
        EXPECT_EQ(block.mid(512, 100), c.dataCopied ? data : QByteArray(100, 'z'));
        // When the receive succeeded on an open socket, the trailing "NEXT" must still be
        // readable. This shows the receiver consumed exactly one answer, including the dropped
        // 9000 bytes.
        if (!c.closeAfter && c.result != 2) {
            // Exactly the answer was taken: what follows stays queued.
            MessageLoop::PumpUntil([&] { return pair.client.bytesAvailable() >= 4; }, 2000);
            EXPECT_EQ(pair.client.read(4), QByteArray("NEXT"));
        }
    }
}

// The deadline counts from the start of the receive: the pieces arriving at 200 and 600 ms do not
// extend it past 1 s. The complete head is copied, but the 10 data bytes of an unfinished data
// part are not. Both receivers give 1 on an unconnected socket.
TEST(SessionBlocks, ReceiversWaitTimeOutSecondsAfterTheirStart)
{
    SocketPair pair;
    QByteArray block(SessionBlockHead::BufferSize, '\0');
    // The head arrives in pieces, the data part never completes.
    QTimer::singleShot(200, [&] { pair.write(answerHead({{260, 50}}).left(100)); });
    QTimer::singleShot(600, [&] { pair.write(answerHead({{260, 50}}).mid(100) + pattern(10, 'd')); });
    QElapsedTimer clock;
    clock.start();

    const auto r = SessionLink::receiveBlock(pair.client, block, 1);

    EXPECT_EQ(r.result(), 2);
    EXPECT_GE(clock.elapsed(), 950);
    EXPECT_LT(clock.elapsed(), 1500); // not pushed back by the arrivals
    EXPECT_EQ(int32At(block, 260), 50); // the head is in the block
    EXPECT_EQ(block.mid(512, 10), zeros(10));

    QTcpSocket unconnected;
    EXPECT_EQ(SessionLink::receiveBlock(unconnected, block, 1).result(), 1);
    EXPECT_EQ(SessionLink::receiveReply(unconnected, block, 512, 1).result(), 1);
}

// The answer's Length of 600 makes receiveReply read all 600 bytes but copy only 512, leaving
// bytes 512 to 699 as 'z'. The result is error code 9 from status 2. The 88 extra bytes are
// consumed, so "NEXT" is next on the socket.
TEST(SessionBlocks, ReceiveReplyNeverWritesBeyondTheCallersCapacity)
{
    SocketPair pair;
    // A 600-byte answer into a capacity of 512.
    QByteArray answer = blockWith(600, {{4, 600}, {256, 2}, {272, 9}});
    answer.replace(300, 300, pattern(300, 'r'));
    pair.write(answer + QByteArray("NEXT"));
    QByteArray block(700, 'z');

    const auto r = SessionLink::receiveReply(pair.client, block, 512, 2);

    EXPECT_EQ(r.result(), 9);
    EXPECT_EQ(block.left(512), answer.left(512));
    EXPECT_EQ(block.mid(512), QByteArray(188, 'z'));
    MessageLoop::PumpUntil([&] { return pair.client.bytesAvailable() >= 4; }, 2000);
    EXPECT_EQ(pair.client.read(4), QByteArray("NEXT"));
}

// The head is 512 bytes and the buffer 8704 (the head plus 8192 for data). A default head encodes
// as zeros. Decoding and re-encoding keeps every byte, named field or not. Magic is at 0, Length
// at 4, Code at 8, Status at 256, DataLength at 260 and ErrorCode at 272. The last line pins the
// little-endian bytes of the magic on the wire.
TEST(SessionBlocks, HeadCarriesEveryByteWithItsFieldsAtTheirOffsets)
{
    EXPECT_EQ(SessionBlockHead::Size, 512);
    EXPECT_EQ(SessionBlockHead::BufferSize, 8704);
    EXPECT_EQ(SessionBlockHead{}.encode(), zeros(512));
    const QByteArray bytes = pattern(512, '\x01');
    EXPECT_EQ(SessionBlockHead::decode(bytes).encode(), bytes);
    const SessionBlockHead h =
        SessionBlockHead::decode(blockWith(512, {{0, SessionBlockHead::MagicValue}, {4, 8704}, {8, 401},
                                                 {256, 2}, {260, 464}, {272, 7}}));
    EXPECT_EQ(h.Magic, SessionBlockHead::MagicValue);
    EXPECT_EQ(h.Length, 8704);
    EXPECT_EQ(h.Code, 401);
    EXPECT_EQ(h.Status, 2);
    EXPECT_EQ(h.DataLength, 464);
    EXPECT_EQ(h.ErrorCode, 7);
    EXPECT_EQ(blockWith(4, {{0, SessionBlockHead::MagicValue}}), QByteArray::fromHex("cafecafe"));
}
