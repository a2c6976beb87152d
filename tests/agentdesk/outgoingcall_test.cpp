// The launch of an outgoing call: the confirmation from the withdrawn and
// absent states, the number turned dialable by the web-service stand-in, the
// control's outgoing call to the simulated server, test mode, and the
// pending-call flag that holds a second launch back.

#include "agentdesk/session/desk.h"
#include "deskfixture.h"

#include "agentdesk/session/mainbarstate.h"
#include "agentdesk/session/outgoingcall.h"

namespace {

class OutgoingCall : public DeskFixture {
protected:
    void SetUp() override
    {
        DeskFixture::SetUp();
        // lanceAppel uses the program's host window.
        desk.host.RadarUZA().setSessionPort(sim.sessionPort());
        desk.host.RadarUZA().setTimeOut(3);
        ws().dialable.insert(QStringLiteral("01 02 03 04 05"), QStringLiteral("00102030405"));
        ws().lastErr = 1;
    }
    WebServiceStandIn& ws() { return desk.records.standIns().webServices(); }
};

TEST_F(OutgoingCall, TheDialableNumberGoesToTheServerWithTheTypedOneAsItsLabel)
{
    MessageBoxScript boxes;
    QString number = QStringLiteral("01 02 03 04 05");
    EXPECT_TRUE(lanceAppel(desk, number));
    EXPECT_EQ(number, QStringLiteral("00102030405"));
    EXPECT_TRUE(desk.session.boolAppelSortant);
    EXPECT_TRUE(boxes.shown().isEmpty()); // in service: no question
    const QList<AcdSim::PlacedCall> placed = sim.state().session.placedCalls;
    ASSERT_EQ(placed.size(), 1);
    EXPECT_EQ(placed[0].agentId, kAgent);
    EXPECT_EQ(placed[0].number, QStringLiteral("00102030405"));
    EXPECT_EQ(placed[0].label, QStringLiteral("01 02 03 04 05"));

    // The first call's outcome has not come: a second launch does nothing.
    EXPECT_FALSE(lanceAppel(desk, QStringLiteral("01 02 03 04 05")));
    EXPECT_EQ(ws().calls, QStringList{QStringLiteral("getDialing 01 02 03 04 05")});
    EXPECT_EQ(sim.state().session.placedCalls.size(), 1);
}

TEST_F(OutgoingCall, TheServersRefusalFreesDialingAgain)
{
    sim.updateState([](AcdSim::State& s) {
        s.session.makeCallResultCode = 110;
        s.session.makeCallResultStatus = 34;
    });
    MainBarState bar(desk, [this]() -> RadarUZA& { return control(); });
    host.forwardTo(bar);
    // The refusal comes on the agent link of the calling extension.
    MessageBoxScript boxes;
    EXPECT_TRUE(lanceAppel(desk, QStringLiteral("01 02 03 04 05")));
    ASSERT_TRUE(MessageLoop::PumpUntil([this] { return !desk.session.boolAppelSortant; }, 5000));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("La numérotation a échoué (34)"));
    host.stopForwarding();
}

TEST_F(OutgoingCall, AnUnreachableServerLeavesDialingFree)
{
    desk.host.RadarUZA().setSessionPort(1); // nothing listens there
    EXPECT_FALSE(lanceAppel(desk, QStringLiteral("01 02 03 04 05")));
    // No outcome can follow a call the server never took.
    EXPECT_FALSE(desk.session.boolAppelSortant);
}

TEST_F(OutgoingCall, TestModeShowsTheCallAndASecondDialWorksAtOnce)
{
    desk.start.boolProjet = true;
    MessageBoxScript boxes;
    EXPECT_TRUE(lanceAppel(desk, QStringLiteral("01 02 03 04 05")));
    EXPECT_FALSE(desk.session.boolAppelSortant);
    EXPECT_TRUE(lanceAppel(desk, QStringLiteral("01 02 03 04 05")));
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("CSTA_MAKE_CALL -> 00102030405, Lib : 01 02 03 04 05"));
    EXPECT_EQ(boxes.shown()[0].style, int(Msg::vbInformation));
    EXPECT_TRUE(sim.state().session.placedCalls.isEmpty());
}

TEST_F(OutgoingCall, FromWithdrawnOrAbsentTheAgentIsAskedFirst)
{
    const struct {
        int etat;
        QList<int> answers;
        bool asked;
        bool placed;
    } cases[] = {
        {0, {Msg::vbNo}, true, false},
        {3, {Msg::vbNo}, true, false},
        {0, {Msg::vbYes}, true, true},
        {2, {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.etat);
        desk.session.boolAppelSortant = false;
        desk.start.boolProjet = true; // shown, not placed: each case starts free
        desk.session.etatBouton = c.etat;
        ws().calls.clear();
        MessageBoxScript boxes(c.answers);
        EXPECT_EQ(lanceAppel(desk, QStringLiteral("01 02 03 04 05")), c.placed);
        int questions = 0;
        for (const MsgBoxCall& box : boxes.shown())
            questions += box.style == (Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2) ? 1 : 0;
        EXPECT_EQ(questions, c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(boxes.shown()[0].prompt, desk.files.getTexte(QStringLiteral("msgConfirmTravailComp"), QStringLiteral("TAV_8")));
        }
        EXPECT_FALSE(desk.session.boolAppelSortant);
        EXPECT_EQ(ws().calls.isEmpty(), !c.placed); // No: not even converted
    }
}

TEST_F(OutgoingCall, AWebServiceErrorIsShownAndHoldsTheNextDialBack)
{
    ws().lastErr = 0;
    MessageBoxScript boxes;
    EXPECT_FALSE(lanceAppel(desk, QStringLiteral("01 02 03 04 05")));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, desk.files.getTexte(QStringLiteral("msgWS_Error"), QStringLiteral("TAV_8")) + QStringLiteral(" (0)"));
    EXPECT_EQ(boxes.shown()[0].style, int(Msg::vbCritical));
    EXPECT_TRUE(desk.session.boolAppelSortant);

    // A second attempt returns at once: no conversion, no box.
    ws().lastErr = 1;
    ws().calls.clear();
    EXPECT_FALSE(lanceAppel(desk, QStringLiteral("01 02 03 04 05")));
    EXPECT_TRUE(ws().calls.isEmpty());
    EXPECT_EQ(boxes.shown().size(), 1);

    // Back in service, dialing works again.
    MainBarState bar(desk, [this]() -> RadarUZA& { return control(); });
    host.forwardTo(bar);
    deliver(profile(1));
    host.stopForwarding();
    EXPECT_FALSE(desk.session.boolAppelSortant);
    EXPECT_TRUE(lanceAppel(desk, QStringLiteral("01 02 03 04 05")));
}

// The switch out of reach: the conversion fails with no number at all. The
// typed number stays and the agent is told, rather than left waiting on a
// call that never comes.
TEST_F(OutgoingCall, ASwitchOutOfReachIsShownAsAWebServiceError)
{
    ws().dialable.clear();
    ws().lastErr = 0;
    MessageBoxScript boxes;
    QString number = QStringLiteral("01 02 03 04 05");
    EXPECT_FALSE(lanceAppel(desk, number));
    EXPECT_EQ(number, QStringLiteral("01 02 03 04 05"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, desk.files.getTexte(QStringLiteral("msgWS_Error"), QStringLiteral("TAV_8")) + QStringLiteral(" (0)"));
    EXPECT_TRUE(sim.state().session.placedCalls.isEmpty());
}

TEST_F(OutgoingCall, ANumberTheSwitchCannotConvertEndsSilently)
{
    MessageBoxScript boxes;
    QString number = QStringLiteral("12");
    EXPECT_FALSE(lanceAppel(desk, number));
    EXPECT_EQ(number, QString());
    EXPECT_FALSE(desk.session.boolAppelSortant);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

} // namespace
