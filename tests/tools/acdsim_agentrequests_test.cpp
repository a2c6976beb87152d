// The simulated server's agent requests and its own messages, seen by a raw
// client: the faults it flags, the bursts of tickets, the state it loads.

#include "simfixture.h"

#include "acdcontrol/paramagent.h"

namespace {

// A registration request has a 16-byte header of four int32 values, then an 8-byte body. The first
// header value is the total length, 24, and the third is the code, 1. The body holds "100" padded
// with zero bytes.
const QByteArray kRegister = le32({24, 0, 1, 0}) + QByteArray("100\0\0\0\0\0", 8);

} // namespace

using SimAgentRequests = OneAgentSimTest;

TEST_F(SimAgentRequests, RequestsWithWrongBytesAreFlagged)
{
    // Each request's length field, its first int32, matches its byte count. For example, 1048 = 16
    // header + 8 + 1024. So only the fault named in the label sets a request apart.
    expectEachFlaggedOnce({
        {"state change of agent 0", le32({24, 0, 6, 0, 0, 1})},
        {"pick-up for agent -1", le32({24, 0, 21, 0, -1, 5})},
        {"qualification code 11", le32({24, 0, 15, 0, 5, 11})},
        {"transaction code list body not zero", le32({20, 0, 14, 0, 3})},
        {"custom ticket extension not zero-filled",
         le32({1048, 0, 16, 0}) + QByteArray("1\0" "2\0\0\0\0\0", 8) + QByteArray(1024, '\0')},
        {"custom ticket text not zero-filled", le32({1048, 0, 16, 0}) + QByteArray(8, '\0') + QByteArray("a\0b", 3)
                                                    + QByteArray(1021, '\0')},
        {"queue profile with a body", le32({20, 0, 19, 0, 0})},
    });
}

TEST_F(SimAgentRequests, BurstSendsRingAndReleaseTicketsInTurnAfterTheRegistrationAnswer)
{
    sim.setTicketBurstOnRegistration(1000);
    AgentLinkClient client(sim.agentPort());

    client.send(kRegister);

    // The burst starts only after the 16-byte registration answer, which carries code 1 at offset
    // 8.
    EXPECT_EQ(client.read(16), le32({16, 0, 1, 0}));
    for (qint32 i = 0; i < 1000; ++i) {
        const bool ring = i % 2 == 0;
        const QByteArray m = client.read(ring ? 180 : 140);
        ASSERT_EQ(m.size(), ring ? 180 : 140) << i;
        EXPECT_EQ(int32At(m, 0), ring ? 180 : 140);
        ASSERT_EQ(int32At(m, 8), ring ? 107 : 108) << i;
        EXPECT_EQ(int32At(m, 20), i / 2 + 1); // the line of the call
    }
    // After 100 ms of pumping nothing more is pending, so the burst stops at exactly 1000 tickets.
    MessageLoop::PumpFor(100);
    EXPECT_EQ(client.socket.bytesAvailable(), 0);
}

TEST_F(SimAgentRequests, BurstWaitsForAReaderThatLagsBehindAndLetsAnswersThrough)
{
    AgentLinkClient client(sim.agentPort());
    // A 4096-byte read buffer keeps the socket from draining the server. The burst then meets a
    // full connection and has to wait.
    client.socket.setReadBufferSize(4096);
    client.send(kRegister);
    ASSERT_EQ(client.read(16), le32({16, 0, 1, 0}));

    // 20,000 tickets (3.2 MB) to a reader that takes nothing for a while,
    // then a request: its answer goes out between two tickets.
    ASSERT_TRUE(sim.sendTicketBurst(20000));
    MessageLoop::PumpFor(300);
    client.send(le32({20, 0, 3, 0, 0}));

    // 10000 pairs of 180 + 140 bytes make 3,200,000 bytes, plus 912 bytes for the single answer to
    // the code-3 request.
    const qint64 expected = 10000LL * (180 + 140) + 912;
    QByteArray all;
    MessageLoop::PumpUntil(
        [&] {
            all += client.socket.readAll();
            return all.size() >= expected;
        },
        10000);
    ASSERT_EQ(all.size(), expected);
    QList<qint32> codes;
    // Steps through the stream by each message's length field and collects the code found 8 bytes
    // into each message.
    for (qsizetype at = 0; at < all.size(); at += int32At(all, at))
        codes << int32At(all, at + 8);
    ASSERT_EQ(codes.size(), 20001);
    EXPECT_EQ(codes.count(107), 10000);
    EXPECT_EQ(codes.count(108), 10000);
    EXPECT_EQ(codes.count(3), 1);
    // The answer is not the last message, so it went out before the burst ended.
    EXPECT_NE(codes.last(), 3);
}

TEST(SimAgentState, LoadsCodesGroupsAndQueueFromJson)
{
    const auto state = AcdSim::State::fromJson(R"({
        "agents": [{"id": 3, "name": "DUPONT", "extension": "2003"}],
        "transactionCodes": [{"id": 1, "no": 101, "name": "Vente"}],
        "groups": [{"id": 11, "name": "ACCUEIL"}],
        "queue": [{"callId": 501, "group": 11, "cli": "0611", "ddi": "3900", "customer": "C7"}]})");
    ASSERT_TRUE(state);
    ASSERT_EQ(state->transactionCodes.size(), 1);
    EXPECT_EQ(state->transactionCodes[0].no, 101);
    EXPECT_EQ(state->transactionCodes[0].name, QStringLiteral("Vente"));
    ASSERT_EQ(state->groups.size(), 1);
    EXPECT_EQ(state->groups[0].name, QStringLiteral("ACCUEIL"));
    ASSERT_EQ(state->queue.size(), 1);
    EXPECT_EQ(state->queue[0].callId, 501);
    // The JSON "customer" key lands in customerCode.
    EXPECT_EQ(state->queue[0].customerCode, QStringLiteral("C7"));
}

TEST(SimAgentState, LoadsLiveCountersRepeatCallersAndPreferencesFromJson)
{
    const auto state = AcdSim::State::fromJson(R"({
        "engineVersion": "650.10",
        "agents": [{"id": 1, "name": "DURAND", "extension": "2001", "status": 1, "groups": [1, 3, 12],
                    "preferences": {"showGraphs": true, "showQueue": true, "watchedGroups": [2, 3],
                                    "mayChangeGroups": true, "left": 1500, "top": 900}},
                   {"id": 2, "name": "MARTIN", "extension": "2002"}],
        "groups": [{"id": 1, "name": "ACCUEIL", "answered": 12, "waiting": 3, "s1": 2, "s2": 1,
                    "groupWaiting": 4, "capacity": 10, "waitingAgents": 5}],
        "queue": [{"callId": 501, "group": 1, "cli": "0611", "waitingTime": 75, "callsBefore": 2,
                   "totalWaitingTime": 300}]})");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->session.engineVersion, QStringLiteral("650.10"));

    // The agent's desk: in service, groups 1 and 3 (12 is no group).
    ASSERT_TRUE(state->desks.contains(1));
    EXPECT_EQ(state->desks[1].status, 1);
    // Group id n sets slot n-1 of the eight slots: 1 sets slot 0 and 3 sets slot 2. Group 12 falls
    // outside the array and is dropped.
    EXPECT_EQ(state->desks[1].groups, (std::array<qint32, 8>{1, 0, 1, 0, 0, 0, 0, 0}));
    // Agent 2, listed with no status, groups or preferences, gets no desk.
    EXPECT_FALSE(state->desks.contains(2));

    // The counters at their places in the group profile, the repeat caller in
    // the queue profile.
    const QByteArray groups = AcdSim::Messages::groupsProfileBody(*state);
    const struct {
        qsizetype at;
        qint32 value;
    } counters[] = {{108, 12}, {116, 3}, {120, 2}, {124, 1}, {136, 5}, {140, 4}, {184, 10}};
    for (const auto& c : counters)
        EXPECT_EQ(int32At(groups, 8 + c.at), c.value) << c.at;
    const QByteArray queue = AcdSim::Messages::queueProfileBody(*state);
    // waitingTime, callsBefore and totalWaitingTime sit at offsets 12, 16 and 20.
    EXPECT_EQ(int32At(queue, 12), 75);
    EXPECT_EQ(int32At(queue, 16), 2);
    EXPECT_EQ(int32At(queue, 20), 300);

    // The preferences go into the agent's record when the server creates it.
    ASSERT_TRUE(state->session.agentPreferences.contains(1));
    QByteArray record(AcdSim::ParamData::AgentSize, '\0');
    AcdSim::applyPreferences(record, state->session.agentPreferences.value(1));
    typParamAgent read;
    // readAgentRecord is given 512 zero bytes ahead of the record, which puts the record at offset
    // 512 of its input.
    read.readAgentRecord(QByteArray(512, '\0') + record);
    EXPECT_TRUE(read.boolShowStat);
    EXPECT_TRUE(read.boolShowQueue);
    EXPECT_TRUE(read.boolModifGroupe);
    // No preference in the JSON sets boolTjsVisible, so it stays false from the zero-filled
    // record.
    EXPECT_FALSE(read.boolTjsVisible);
    // watchedGroups indexes tabGrpQueue by group id directly: [2, 3] sets entries 2 and 3 and
    // leaves entry 1 false.
    EXPECT_FALSE(read.tabGrpQueue[1]);
    EXPECT_TRUE(read.tabGrpQueue[2]);
    EXPECT_TRUE(read.tabGrpQueue[3]);
    EXPECT_EQ(read.posLEFT, 1500);
    EXPECT_EQ(read.posTOP, 900);
    EXPECT_FALSE(state->session.agentPreferences.contains(2));
}
