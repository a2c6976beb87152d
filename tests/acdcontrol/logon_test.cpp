// Log-on, log-off and the agent list round trips against the simulated
// server, which checks each request's bytes.

#include "controlfixture.h"

using AcdSim::AnswerScript;

using LogonTest = ControlTest;

TEST_F(LogonTest, LogonSendsTheExtensionAndAgentAndIsAccepted)
{
    connectControl();

    // Logon waits for its answer, so the events are already recorded when it returns.
    control.Logon(7);

    EXPECT_EQ(events.events, QStringList{QStringLiteral("LogonAccepted")});
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    EXPECT_EQ(sim.received().size(), 1);
    // 28 bytes = 16 of header + an 8-byte extension field, here "2001" padded with four zeros, +
    // the 4-byte agent id. 4 is the log-on code.
    EXPECT_EQ(sim.received().first().bytes, le32({28, 0, 4, 0}) + "2001" + zeros(4) + le32({7}));
    // The simulator's state confirms it took agent 7 as logged on at 2001.
    EXPECT_TRUE(sim.state().agent(7)->loggedOn);
    EXPECT_EQ(sim.state().agent(7)->loggedExtension, QStringLiteral("2001"));
}

TEST_F(LogonTest, LogonOutcomeFollowsTheAnswersStatus)
{
    struct Case {
        qint32 status;
        QStringList events;
        ErrACD lastError;
    };
    // Statuses 0 and 11 both count as accepted. Any other status raises LogonRejected and ErrorACD
    // with the same number, and the last error becomes that status as an ErrACD value.
    const QList<Case> cases = {
        {0, {QStringLiteral("LogonAccepted")}, ErrACD::NO_ERROR},
        {11, {QStringLiteral("LogonAccepted")}, ErrACD::NO_ERROR}, // already logged on
        {12, {QStringLiteral("LogonRejected(12)"), QStringLiteral("ErrorACD(12)")}, ErrACD::AGENT_EXT_ALREADY_USED},
        {1, {QStringLiteral("LogonRejected(1)"), QStringLiteral("ErrorACD(1)")}, ErrACD::UNKNOWN_AGENT_ID},
        // A status without a member of ErrACD passes unchanged.
        {27, {QStringLiteral("LogonRejected(27)"), QStringLiteral("ErrorACD(27)")}, toErrACD(27)},
    };
    connectControl();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        events.clear();
        AnswerScript s;
        s.status = c.status;
        // The simulator answers the next code-4 request with this status.
        sim.scriptAnswer(4, s);

        control.Logon(2);

        EXPECT_EQ(events.events, c.events);
        EXPECT_EQ(control.getLastError(), c.lastError);
        EXPECT_TRUE(control.isConnected()); // a refusal leaves the link open
    }
}

TEST_F(LogonTest, AgentBelowOneSendsNothing)
{
    connectControl();

    // Agents 0 and -1 are refused before anything is sent, with no event and no error.
    control.Logon(0);
    control.logoff(-1);

    EXPECT_EQ(events.events, QStringList());
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    // Pumping for 100 ms gives any sent bytes time to reach the simulator before checking that it
    // received none.
    MessageLoop::PumpFor(100);
    EXPECT_TRUE(sim.received().isEmpty());
}

TEST_F(LogonTest, AnswerWithAnotherCodeIsAnUnknownError)
{
    connectControl();
    AnswerScript other;
    // The answer comes back with code 5 instead of the request's 4, and that mismatch alone makes
    // the unknown error, -1.
    other.code = 5;
    sim.scriptAnswer(4, other);

    control.Logon(1);

    EXPECT_EQ(events.events, QStringList{QStringLiteral("ErrorACD(-1)")});
    EXPECT_EQ(control.getLastError(), ErrACD::UNKNOWN_ERROR);
}

TEST_F(LogonTest, ExtensionTooLongForItsFieldIsAnUnknownErrorAndNothingIsSent)
{
    connectControl();
    // Nine characters cannot fit the 8-byte extension field seen in the log-on request.
    control.setAgentExtension(QStringLiteral("123456789"));

    control.Logon(1);

    EXPECT_EQ(events.events, QStringList{QStringLiteral("ErrorACD(-1)")});
    MessageLoop::PumpFor(100);
    EXPECT_TRUE(sim.received().isEmpty());
    // The link is still usable.
    events.clear();
    // Once an extension that fits is set, the same connection logs on.
    control.setAgentExtension(QStringLiteral("2001"));
    control.Logon(1);
    EXPECT_EQ(events.events, QStringList{QStringLiteral("LogonAccepted")});
}

TEST_F(LogonTest, LogonAndLogoffFollowTheServersKnowledge)
{
    connectControl();

    control.Logon(1);  // accepted
    control.Logon(1);  // already logged on: accepted too
    control.logoff(1); // accepted
    control.logoff(1); // not logged on: refused through the log-on refusal event
    control.Logon(99); // unknown agent

    EXPECT_EQ(events.events, (QStringList{
                                 QStringLiteral("LogonAccepted"),
                                 QStringLiteral("LogonAccepted"),
                                 QStringLiteral("LogoffAccepted"),
                                 QStringLiteral("LogonRejected(10)"),
                                 QStringLiteral("ErrorACD(10)"),
                                 QStringLiteral("LogonRejected(1)"),
                                 QStringLiteral("ErrorACD(1)"),
                             }));
    const auto logoffs = sim.receivedWithCode(5);
    ASSERT_EQ(logoffs.size(), 2);
    // 20 bytes = 16 of header + the 4-byte agent id, under code 5.
    EXPECT_EQ(logoffs.first(), le32({20, 0, 5, 0, 1}));
}

TEST_F(LogonTest, LogoffOfAnotherAgentIsSentLikeAnyOther)
{
    connectControl();
    // The simulator is told that agent 2 is already logged on at 2002, so this control's log-off
    // finds it logged on.
    sim.updateState([](AcdSim::State& s) {
        s.agent(2)->loggedOn = true;
        s.agent(2)->loggedExtension = QStringLiteral("2002");
    });

    control.logoff(2);

    EXPECT_EQ(events.events, QStringList{QStringLiteral("LogoffAccepted")});
    EXPECT_FALSE(sim.state().agent(2)->loggedOn);
}

using AgentListTest = ControlTest;

TEST_F(AgentListTest, ListHasThirtyTwoEntriesReadThroughTabToString)
{
    connectControl();
    // The list starts with three entries and is replaced as a whole by the answer's 32.
    QList<SAgentName> list(3);

    control.GetAgentNameList(list);

    EXPECT_EQ(events.events, QStringList());
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    // The request is a header plus four zero bytes: 20 bytes in all, under code 3.
    EXPECT_EQ(sim.received().first().bytes, le32({20, 0, 3, 0, 0}));
    ASSERT_EQ(list.size(), 32);
    EXPECT_EQ(list[0].AgentId, 1);
    EXPECT_EQ(control.tabToString(list[0].AgentName), QStringLiteral("DURAND"));
    EXPECT_EQ(control.tabToString(list[0].AgentExt), QStringLiteral("2001"));
    // Fields filled to their end carry no terminating zero.
    EXPECT_EQ(control.tabToString(list[2].AgentName), QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(control.tabToString(list[2].AgentExt), QStringLiteral("12345678"));
    // Entries without an agent are as the server sent them: zero.
    EXPECT_EQ(list[31], SAgentName{});
    EXPECT_EQ(control.tabToString(list[31].AgentName), QString());
}

TEST_F(AgentListTest, FailureLeavesTheListAsItWas)
{
    struct Case {
        const char* name;
        AnswerScript script;
        QString error;
    };
    AnswerScript refused;
    refused.status = 1;
    AnswerScript shortAnswer;
    // 28 × 31 = 868 bytes of body, one 28-byte entry short of 32 entries (896 bytes); with the
    // 16-byte header this is the 884-byte answer named below.
    shortAnswer.body = zeros(28 * 31);
    const QList<Case> cases = {
        {"status 1", refused, QStringLiteral("ErrorACD(1)")},
        {"answer of 884 bytes", shortAnswer, QStringLiteral("ErrorACD(-1)")},
    };
    connectControl();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        sim.scriptAnswer(3, c.script);
        SAgentName kept;
        kept.AgentId = 42;
        QList<SAgentName> list{kept};

        control.GetAgentNameList(list);

        EXPECT_EQ(events.events, QStringList{c.error});
        // Both failures leave the single entry with id 42 as it was.
        EXPECT_EQ(list, QList<SAgentName>{kept});
    }
}
