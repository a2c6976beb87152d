// The simulated server's calls that arrive by themselves: each one rings at a
// logged-on agent in service and is told on that agent's link as a whole
// call, in the order a server tells it.

#include "platform/messageloop.h"
#include "tools/acdsim/acdsimserver.h"

#include "testenv.h"
#include "wirebytes.h"

#include <QTcpSocket>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// An agent link registered under an extension that reads the server's
// messages as (code, status of a profile change or 0).
class Desk {
public:
    Desk(quint16 port, const QByteArray& extension)
    {
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        MessageLoop::PumpUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 3000);
        QByteArray reg(24, '\0');
        qToLittleEndian<qint32>(24, reg.data());
        qToLittleEndian<qint32>(1, reg.data() + 8);
        reg.replace(16, extension.size(), extension);
        socket.write(reg);
        next(); // the registration's answer
    }
    // The next message: its code, and for a profile change the agent's status.
    std::pair<qint32, qint32> next(int timeoutMs = 5000)
    {
        MessageLoop::PumpUntil([&] { return socket.bytesAvailable() >= 16; }, timeoutMs);
        const QByteArray head = socket.peek(16);
        if (head.size() < 16)
            return {0, 0};
        const qint32 length = int32At(head, 0);
        MessageLoop::PumpUntil([&] { return socket.bytesAvailable() >= length; }, timeoutMs);
        const QByteArray m = socket.read(length);
        const qint32 code = int32At(m, 8);
        return {code, code == 105 ? int32At(m, 16 + 4 + 24) : 0};
    }
    QTcpSocket socket;
};

class SimCallScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        AcdSim::State state;
        state.agents = {{1, QStringLiteral("DURAND"), QStringLiteral("2001"), true, QStringLiteral("2001")},
                        {2, QStringLiteral("MARTIN"), QStringLiteral("2002"), true, QStringLiteral("2002")}};
        state.desks[1].status = 2; // clerical work: no call for this one
        state.desks[2].status = 1;
        sim.setState(state);
        AcdSim::CallScenario scenario = AcdSim::CallScenario::demo(0);
        scenario.ringingMs = 50;
        scenario.talkMs = 50;
        sim.setCallScenario(scenario);
        ASSERT_TRUE(sim.start());
    }
    AcdSim::Server sim;
};

} // namespace

TEST_F(SimCallScenario, ACallRingsAtTheAgentInServiceAndEndsAsAWholeCall)
{
    Desk durand(sim.agentPort(), "2001");
    Desk martin(sim.agentPort(), "2002");
    ASSERT_TRUE(sim.startScenarioCall());
    // A second call finds nobody free: MARTIN is in the call.
    EXPECT_FALSE(sim.startScenarioCall());

    QList<std::pair<qint32, qint32>> messages;
    for (int i = 0; i < 5; ++i)
        messages << martin.next();
    EXPECT_EQ(messages, (QList<std::pair<qint32, qint32>>{{107, 0}, {105, 5}, {105, 6}, {108, 0}, {105, 1}}));
    EXPECT_EQ(durand.socket.bytesAvailable(), 0);
    EXPECT_EQ(sim.state().desks.value(2).status, 1);
    EXPECT_EQ(sim.scenarioCallsStarted(), 1);

    // Free again: the next call rings there.
    EXPECT_TRUE(sim.startScenarioCall());
    EXPECT_EQ(martin.next().first, 107);
    EXPECT_EQ(sim.violations(), QStringList());
}

TEST_F(SimCallScenario, CallsArriveByThemselvesAtTheirPace)
{
    Desk martin(sim.agentPort(), "2002");
    AcdSim::CallScenario scenario = AcdSim::CallScenario::demo(100);
    scenario.ringingMs = 10;
    scenario.talkMs = 10;
    sim.setCallScenario(scenario);
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return sim.scenarioCallsStarted() >= 2; }, 5000));
    sim.setCallScenario({});
    EXPECT_EQ(martin.next().first, 107);
}
