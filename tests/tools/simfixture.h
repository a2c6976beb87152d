#pragma once
// The simulated server with one agent (5, extension "100"), started for each
// test, and a raw client of its agent link.

#include "platform/messageloop.h"
#include "tools/acdsim/acdsimserver.h"

#include "testenv.h"
#include "wirebytes.h"

#include <QTcpSocket>

#include <gtest/gtest.h>

class AgentLinkClient {
public:
    explicit AgentLinkClient(quint16 port)
    {
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        MessageLoop::PumpUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 3000);
    }
    void send(const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    QByteArray read(qsizetype n, int timeoutMs = 5000)
    {
        MessageLoop::PumpUntil([&] { return socket.bytesAvailable() >= n; }, timeoutMs);
        return socket.read(n);
    }
    bool closedByServer(int timeoutMs = 3000)
    {
        return MessageLoop::PumpUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
    }
    QTcpSocket socket;
};

// A request with a fault the server should flag.
struct FaultyRequest {
    const char* name;
    QByteArray request;
};

class OneAgentSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AcdSim::State state;
        state.agents = {{5, QStringLiteral("AGENT"), QStringLiteral("100"), false, {}}};
        sim.setState(state);
        ASSERT_TRUE(sim.start());
    }

    // Sends each request on a connection of its own: each adds one violation.
    void expectEachFlaggedOnce(const QList<FaultyRequest>& cases)
    {
        for (const FaultyRequest& c : cases) {
            SCOPED_TRACE(c.name);
            AgentLinkClient client(sim.agentPort());
            const qsizetype before = sim.violations().size();
            client.send(c.request);
            ASSERT_TRUE(sim.waitForRequests(1));
            EXPECT_EQ(sim.violations().size(), before + 1);
            sim.clearReceived();
        }
    }

    AcdSim::Server sim;
};
