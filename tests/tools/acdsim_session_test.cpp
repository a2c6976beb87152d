// The simulated server's session link itself: its greeting, the handshake it
// checks with the site's values, the block faults it flags, and the
// parameter records it creates.

#include "acdcontrol/calllog.h"
#include "acdcontrol/passwordcipher.h"
#include "acdcontrol/serverkeys.h"
#include "platform/messageloop.h"
#include "tools/acdsim/acdsimserver.h"
#include "tools/acdsim/sessionstate.h"

#include "testenv.h"
#include "wirebytes.h"

#include <QDate>
#include <QTcpSocket>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The value every session block carries in its first four bytes. The greeting is checked for it,
// and a block without it makes the server close the connection.
constexpr qint32 kMagic = static_cast<qint32>(0xFECAFECAu);

// Writes v little-endian at byte offset at. The caller must size b so that at + 4 lies inside it,
// as block() and the 512-byte greeting do.
void put32(QByteArray& b, qsizetype at, qint32 v)
{
    qToLittleEndian<qint32>(v, b.data() + at);
}

// Builds a zero-filled session block with its head set: the magic at 0, the whole block's size at
// 4 and the request code at 8. For example, block(256, 303) is 256 bytes with all bytes from 12 on
// zero, which the tests send as a well-formed request on a mode-0 session.
QByteArray block(qsizetype size, qint32 code)
{
    QByteArray b(size, '\0');
    put32(b, 0, kMagic);
    put32(b, 4, static_cast<qint32>(size));
    put32(b, 8, code);
    return b;
}

// A raw client of the session port that works in whole blocks and pumps the message loop while it
// waits. It knows nothing of the protocol beyond what each test hands it.
class SessionClient {
public:
    explicit SessionClient(quint16 port)
    {
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        // The wait's result is not checked, so a failed connection only shows later as a short
        // read.
        MessageLoop::PumpUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 3000);
    }
    QByteArray read(qsizetype n, int timeoutMs = 3000)
    {
        // Waits up to timeoutMs for n bytes but reads whatever is there when the wait ends. A
        // timeout therefore gives fewer than n bytes, possibly none, and one test relies on that
        // to see that nothing arrived.
        MessageLoop::PumpUntil([&] { return socket.bytesAvailable() >= n; }, timeoutMs);
        return socket.read(n);
    }
    void send(const QByteArray& bytes, bool trailingZero = true)
    {
        // By default one zero byte follows each block. The "trailing byte not zero" case turns
        // this off and sends its own last byte instead.
        socket.write(trailingZero ? bytes + QByteArray(1, '\0') : bytes);
        socket.flush();
    }
    // Greeting, handshake; the answer's status.
    qint32 handshake(qint32 mode, const AcdServerKeys& keys = AcdServerKeys::defaults())
    {
        // The server speaks first with a 512-byte greeting, kept in greeting for the caller.
        QByteArray b = read(512);
        greeting = b;
        // answerChallenge turns the greeting in place into the answer for this mode and keys. The
        // head is then set to code 512 at offset 8 and the mode at 12.
        keys.answerChallenge(b, mode);
        put32(b, 8, 512);
        put32(b, 12, mode);
        send(b);
        // The answer is a 512-byte head whose int at 260 is the length of the body that follows.
        // The body is read and dropped so that the next read starts on a fresh block, and the int
        // at 256 is the status, where 0 means accepted.
        const QByteArray head = read(512);
        read(int32At(head, 260));
        return int32At(head, 256);
    }
    QTcpSocket socket;
    QByteArray greeting;
};

// Starts a fresh server for each test, with one agent (5, extension "100") and the default session
// keys. The clients' handshakes use those same keys unless a test passes others.
class SimSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AcdSim::State state;
        state.agents = {{5, QStringLiteral("AGENT"), QStringLiteral("100"), false, {}}};
        sim.setState(state);
        sim.setSessionKeys(AcdServerKeys::defaults());
        ASSERT_TRUE(sim.start());
    }
    AcdSim::Server sim;
};

} // namespace

// Two connections, both still unanswered, must each get a 512-byte greeting that opens with the
// magic.
TEST_F(SimSessionTest, EachConnectionIsGreetedWithAChallengeOfItsOwn)
{
    SessionClient a(sim.sessionPort());
    SessionClient b(sim.sessionPort());
    const QByteArray ga = a.read(512);
    const QByteArray gb = b.read(512);

    ASSERT_EQ(ga.size(), 512);
    EXPECT_EQ(int32At(ga, 0), kMagic);
    // Only bytes 40 to 71 differ from one connection to the next, while everything from 72 on is
    // the same for both.
    EXPECT_NE(ga.mid(40, 32), gb.mid(40, 32));
    EXPECT_EQ(ga.mid(72), gb.mid(72));
}

TEST_F(SimSessionTest, HandshakeIsAcceptedOnlyWithTheSiteValues)
{
    SessionClient good(sim.sessionPort());
    EXPECT_EQ(good.handshake(2), 0);

    // Keys read from a file that sets another client code, while the server keeps the default keys
    // from SetUp.
    const QString file = TestEnv::root() + QStringLiteral("/other.ini");
    TestEnv::writeFile(file, "[Session]\r\nClientCode=1111\r\n");
    SessionClient other(sim.sessionPort());
    // Status 2 is the server's refusal of a mode-2 answer built with the wrong client code.
    EXPECT_EQ(other.handshake(2, AcdServerKeys::fromFile(file)), 2); // another client code
    SessionClient mode0(sim.sessionPort());
    EXPECT_EQ(mode0.handshake(0, AcdServerKeys::fromFile(file)), 0); // mode 0 carries no client code

    // A refusal is the server's answer, no protocol fault.
    EXPECT_EQ(sim.violations(), QStringList());
}

// Each case runs on a fresh connection and, unless its mode is -1, after its own accepted
// handshake. It passes when one or more new violations appear, not exactly one.
TEST_F(SimSessionTest, BlocksWithWrongBytesAreFlagged)
{
    struct Case {
        const char* name;
        qint32 mode; // -1: no handshake first
        QByteArray bytes;
        bool trailingZero;
    };
    // Every byte after the head of a picture request must be zero, so setting byte 100 breaks
    // that.
    QByteArray dirtyPicture = block(256, 303);
    dirtyPicture[100] = 1;
    // Offset 12 of a code-310 block holds the order's kind, and 4 is one the server does not
    // accept.
    QByteArray badKind = block(512, 310);
    put32(badKind, 12, 4);
    // Byte 41 set to 3 on its own makes the "rank without membership" case.
    QByteArray pairWithoutFlag = block(512, 310);
    pairWithoutFlag[41] = 3;
    const QList<Case> cases = {
        {"trailing byte not zero", 0, block(256, 303) + '\x05', false},
        {"request before the handshake", -1, block(256, 303), true},
        {"picture on a mode-2 session", 2, block(256, 303), true},
        {"outgoing call on a mode-0 session", 0, block(512, 410), true},
        {"picture request bytes not zero", 0, dirtyPicture, true},
        {"order of an unknown kind", 0, badKind, true},
        {"rank without membership", 0, pairWithoutFlag, true},
        {"unknown code", 0, block(512, 999), true},
        {"picture sent as 512 bytes", 0, block(512, 303), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionClient client(sim.sessionPort());
        const qsizetype before = sim.violations().size();
        if (c.mode >= 0) {
            ASSERT_EQ(client.handshake(c.mode), 0);
        }
        // Counts the requests received so far, so that the wait below covers this case's block and
        // not the handshake's.
        const int received = sim.sessionReceived().size();
        client.send(c.bytes, c.trailingZero);
        ASSERT_TRUE(sim.waitForSessionRequests(received + 1));
        EXPECT_GE(sim.violations().size(), before + 1);
    }
}

// Only the greeting is read and no handshake is made, so the block of 0x01 bytes is the first
// thing the client sends. The server flags it once and drops the link.
TEST_F(SimSessionTest, BlockWithoutTheMagicClosesTheConnection)
{
    SessionClient client(sim.sessionPort());
    client.read(512);
    client.send(QByteArray(512, '\x01'));
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return client.socket.state() == QAbstractSocket::UnconnectedState; },
                                       3000));
    EXPECT_EQ(sim.violations().size(), 1);
}

TEST_F(SimSessionTest, NewParameterRecordsHoldAnEncipheredEmptyPassword)
{
    const AcdServerKeys keys = AcdServerKeys::defaults();
    const QByteArray agent = AcdSim::defaultAgentRecord(keys);
    const QByteArray admin = AcdSim::defaultAdminRecord(keys);
    // Fixed record lengths: 464 bytes for an agent and 288 for an admin.
    ASSERT_EQ(agent.size(), 464);
    ASSERT_EQ(admin.size(), 288);
    // The password fields are 32 bytes at offset 96 of the agent record and at offset 192 of the
    // admin record. Their text runs up to the first zero byte.
    for (const QByteArray& field : {agent.mid(96, 32), admin.mid(192, 32)}) {
        const QByteArray text = field.left(field.indexOf('\0'));
        EXPECT_EQ(text.size(), 7); // not zeros
        // Deciphering the seven-character text with the same keys must give an empty clear
        // password.
        const auto clear = PasswordCipher::decipher(text, keys);
        EXPECT_EQ(clear.outcome, PasswordCipher::DecipherOutcome::Clear);
        EXPECT_EQ(clear.clear, QByteArray());
    }

    // Read through the session link, the record the server creates is that one.
    SessionClient client(sim.sessionPort());
    ASSERT_EQ(client.handshake(2), 0);
    // Code 400 with the value 4 at offset 16 asks for a record. The answer's head echoes the
    // request's head, and its body must equal the default agent record byte for byte.
    QByteArray read = block(512, 400);
    put32(read, 16, 4);
    client.send(read);
    const QByteArray head = client.read(512);
    EXPECT_EQ(int32At(head, 256), 0);
    EXPECT_EQ(int32At(head, 16), 4); // the request's head comes back
    EXPECT_EQ(client.read(int32At(head, 260)), agent);
    EXPECT_EQ(sim.violations(), QStringList());
}

TEST(SimSessionState, DemonstrationCallLogHoldsWellFormedLines)
{
    const AcdSim::State demo = AcdSim::State::demo();
    // The demonstration state keys its call logs by date text such as "2024_04_01", and it holds
    // one for the current day.
    const QByteArray log = demo.session.callLogs.value(QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")));
    // Splitting three '\n'-ended lines gives four parts, the last one empty. chopped(1) drops each
    // line's last character before its length is checked and it is parsed.
    const QList<QByteArray> lines = log.split('\n');
    ASSERT_EQ(lines.size(), 4); // three lines and the end
    for (qsizetype i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString line = QString::fromLatin1(lines[i]).chopped(1);
        EXPECT_EQ(line.size(), TicketCall::LineLength);
        EXPECT_TRUE(TicketCall::fromLine(line));
    }
}

TEST_F(SimSessionTest, HeldAnswerWaitsForTheRelease)
{
    SessionClient client(sim.sessionPort());
    ASSERT_EQ(client.handshake(0), 0);
    AcdSim::SessionScript held;
    held.hold = true;
    // The next answer to code 303 is held: the server takes the request but sends nothing until
    // releaseSessionAnswers is called.
    sim.scriptSessionAnswer(303, held);

    client.send(block(256, 303));
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return sim.heldSessionAnswers() == 1; }, 3000));
    // A 300 ms read that comes back empty shows that nothing was sent while the answer was held.
    EXPECT_EQ(client.read(1, 300), QByteArray()); // nothing comes while held

    sim.releaseSessionAnswers();
    const QByteArray head = client.read(512);
    ASSERT_EQ(head.size(), 512);
    EXPECT_EQ(int32At(head, 8), 303);
    EXPECT_EQ(sim.heldSessionAnswers(), 0);

    // The next request is answered at once again.
    client.read(int32At(head, 4) - 512);
    client.send(block(256, 303));
    EXPECT_EQ(int32At(client.read(512), 8), 303);
    EXPECT_EQ(sim.violations(), QStringList());
}
