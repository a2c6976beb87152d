// The simulated ACD server itself: it flags requests whose bytes are wrong,
// keeps its scripts, and loads its state.

#include "simfixture.h"

using SimTest = OneAgentSimTest;

// An agent-link request is a head of four little-endian ints (length, reserved, code, status) and
// a body. Code 1 carries an 8-byte zero-filled extension, and code 4 carries the extension and
// then an agent id, 28 bytes in all. Each answer is a bare 16-byte head with the same code and
// status 0.
TEST_F(SimTest, WellFormedRequestsLeaveNoViolation)
{
    AgentLinkClient client(sim.agentPort());
    client.send(le32({24, 0, 1, 0}) + QByteArray("100\0\0\0\0\0", 8));
    EXPECT_EQ(client.read(16), le32({16, 0, 1, 0}));
    client.send(le32({28, 0, 4, 0}) + QByteArray("100\0\0\0\0\0", 8) + le32({5}));
    EXPECT_EQ(client.read(16), le32({16, 0, 4, 0}));
    EXPECT_TRUE(sim.state().agent(5)->loggedOn);
    EXPECT_EQ(sim.violations(), QStringList());
}

TEST_F(SimTest, RequestsWithWrongBytesAreFlagged)
{
    // Each request breaks one rule. For example, the first one sends code 4 with a length of 20,
    // where the logon above takes 28.
    expectEachFlaggedOnce({
        {"Length differs from the code's", le32({20, 0, 4, 0, 0})},
        {"Reserved not 0", le32({20, 1, 5, 0, 1})},
        {"Status not 0", le32({16, 0, 2, 3})},
        {"extension not zero-filled", le32({24, 0, 1, 0}) + QByteArray("10\0" "0\0\0\0\0", 8)},
        {"unknown code", le32({16, 0, 99, 0})},
        {"agent list body not zero", le32({20, 0, 3, 0, 1})},
    });
}

// A length of 8 is shorter than the 16-byte head itself, so no request can be framed: the server
// flags it once and closes the link.
TEST_F(SimTest, HeaderWithAnImpossibleLengthClosesTheConnection)
{
    AgentLinkClient client(sim.agentPort());
    client.send(le32({8, 0, 4, 0}));
    EXPECT_TRUE(client.closedByServer());
    ASSERT_EQ(sim.violations().size(), 1);
}

// Scripts queue per code and each is used once. The first answer to code 1 carries status 12, the
// second has its code changed to 7, and the third, with the queue empty, is the plain answer.
TEST_F(SimTest, ScriptsAreUsedOnceInTheOrderQueued)
{
    AcdSim::AnswerScript first;
    first.status = 12;
    AcdSim::AnswerScript second;
    second.code = 7;
    sim.scriptAnswer(1, first);
    sim.scriptAnswer(1, second);
    AgentLinkClient client(sim.agentPort());
    const QByteArray request = le32({24, 0, 1, 0}) + QByteArray(8, '\0');

    client.send(request);
    EXPECT_EQ(client.read(16), le32({16, 0, 1, 12}));
    client.send(request);
    EXPECT_EQ(client.read(16), le32({16, 0, 7, 0}));
    client.send(request);
    EXPECT_EQ(client.read(16), le32({16, 0, 1, 0}));
}

// A message pushed by the server goes only to the newest of the two connections.
TEST_F(SimTest, AnyMessageCanBeSentToTheNewestConnection)
{
    AgentLinkClient older(sim.agentPort());
    AgentLinkClient newer(sim.agentPort());
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return sim.agentConnectionCount() == 2; }, 3000));

    // The message is a head of 180 = 16 + 164 bytes with code 107, followed by the 164-byte body.
    ASSERT_TRUE(sim.sendAgentMessage(AcdSim::Server::agentMessage(107, 0, QByteArray(164, 'x'))));

    const QByteArray got = newer.read(180);
    EXPECT_EQ(got.left(16), le32({180, 0, 107, 0}));
    EXPECT_EQ(older.socket.bytesAvailable(), 0);
}

TEST(SimState, LoadsAgentsFromJson)
{
    const auto state = AcdSim::State::fromJson(
        R"({"agents": [{"id": 3, "name": "DUPONT", "extension": "2003"}, {"id": 4, "name": "X", "extension": "9"}]})");
    ASSERT_TRUE(state);
    ASSERT_EQ(state->agents.size(), 2);
    EXPECT_EQ(state->agent(3)->name, QStringLiteral("DUPONT"));
    EXPECT_EQ(state->agent(4)->extension, QStringLiteral("9"));

    QString error;
    // Malformed JSON gives no state and fills in the error text.
    EXPECT_FALSE(AcdSim::State::fromJson("{not json", &error));
    EXPECT_FALSE(error.isEmpty());
}
