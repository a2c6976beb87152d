// The control's host window against the simulated ACD server: ConnectTAV
// and its wait, the connection state, and the events passed to the main bar.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "agentdesk/common/frmacd.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/program/startup.h"

#include "platform/messageloop.h"
#include "tools/acdsim/acdsimserver.h"
#include "tools/acdsim/simmessages.h"
#include "testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A main bar that writes down every call it gets.
class RecordingMainBar {
public:
    // Each handler appends its name with its numeric or text arguments, so tests compare the whole
    // sequence as one list.
    void LogoffAccepted() { calls << QStringLiteral("LogoffAccepted"); }
    void CSTAMakeCall(const QString& Statut, qint32 Cause)
    {
        calls << QStringLiteral("CSTAMakeCall(%1,%2)").arg(Statut).arg(Cause);
    }
    void AgentProfileChanged(qint32 AgentId, const SAgentProfile& AgentProfile)
    {
        calls << QStringLiteral("AgentProfileChanged(%1)").arg(AgentId);
        // The payload is kept so a test can compare it field by field with what was sent.
        profile = AgentProfile;
    }
    void EGetGroupsProfile(const SGroupsProfile& GroupsProfile)
    {
        calls << QStringLiteral("EGetGroupsProfile");
        groups = GroupsProfile;
    }
    void EGetQueueProfile(const SQueueProfile& QueueProfile)
    {
        calls << QStringLiteral("EGetQueueProfile");
        queue = QueueProfile;
    }
    void EGetGroupsProfileQueue(const SGroupsProfile& GroupsProfile, const SQueueProfile& QueueProfile)
    {
        calls << QStringLiteral("EGetGroupsProfileQueue");
        groups = GroupsProfile;
        queue = QueueProfile;
    }
    // The error is written as its integer: UNKNOWN_TCID shows as 8 in the tests below.
    void EPickUpQueue(ErrACD NumError) { calls << QStringLiteral("EPickUpQueue(%1)").arg(toInt(NumError)); }
    void ESelectAgentStatut(ErrACD NumError)
    {
        calls << QStringLiteral("ESelectAgentStatut(%1)").arg(toInt(NumError));
    }
    void CustomTicket(QString CustomTicket) { calls << QStringLiteral("CustomTicket(%1)").arg(CustomTicket); }
    void ACDRingTicket(const SRingTicket& RingTicket)
    {
        calls << QStringLiteral("ACDRingTicket");
        ring = RingTicket;
    }
    void ACDReleaseTicket(const SReleaseTicket& ReleaseTicket)
    {
        calls << QStringLiteral("ACDReleaseTicket");
        release = ReleaseTicket;
    }

    QStringList calls;
    SAgentProfile profile;
    SGroupsProfile groups;
    SQueueProfile queue;
    SRingTicket ring;
    SReleaseTicket release;
};

// Each test gets its own simulator with one logged-off agent, DURAND on 2001, and a host whose
// events go to the recording main bar.
class FrmAcdTest : public ::testing::Test {
protected:
    Desk desk;
    DeskWindows windows{desk};

protected:
    void SetUp()
    {
        AcdSim::State state;
        state.agents = {{1, QStringLiteral("DURAND"), QStringLiteral("2001"), false, {}}};
        sim.setState(state);
        // The simulator picks its agent port, so "tav.ini" can be written only once it runs.
        ASSERT_TRUE(sim.start());
        QDir().mkpath(desk.files.dossier());
        desk.files.cheminIni = desk.files.dossier() + QStringLiteral("tav.ini");
        // Only VS_port is written; the session port keeps its default unless a test sets it on the
        // control.
        TestEnv::writeFile(desk.files.cheminIni, TestEnv::ansi(QStringLiteral("[VOICE_SERVER]\nVS_port=%1\n").arg(sim.agentPort())));
        // A two-second timeout keeps failed waits short.
        host.RadarUZA().setTimeOut(2);
        // mainBar is built with the fixture before SetUp runs, so the reference given here lasts
        // for the whole test.
        host.forwardTo(*mainBar);
    }
    // Any protocol rule the simulator saw broken fails the test.
    void TearDown() { EXPECT_EQ(sim.violations(), QStringList()); }

    AcdSim::Server sim;
    frmACD host{desk.files};
    std::unique_ptr<RecordingMainBar> mainBar = std::make_unique<RecordingMainBar>();
};

} // namespace

TEST_F(FrmAcdTest, AnAcceptingServerConnectsWithoutWaiting)
{
    // No time to wait at all: the outcome arrives inside Connect.
    host.setConnectWait(0);
    EXPECT_TRUE(host.ConnectTAV(QStringLiteral("127.0.0.1"), QStringLiteral("2001")));
    // 1 is the connected state. The failure tests below expect 2, and a wait that ends without an
    // outcome leaves 0.
    EXPECT_EQ(host.etatConnectACD, 1);
    EXPECT_TRUE(host.RadarUZA().isConnected());
    EXPECT_EQ(host.RadarUZA().ServerName(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(host.RadarUZA().PortAddress(), sim.agentPort()); // the port "tav.ini" names
    EXPECT_EQ(host.RadarUZA().AgentExtension(), QStringLiteral("2001"));
    // Exactly one message of code 1 reached the simulator, so ConnectTAV sent its log-on once.
    EXPECT_EQ(sim.receivedWithCode(1).size(), 1);
    EXPECT_EQ(mainBar->calls, QStringList()); // Connected never reaches the main bar
}

TEST_F(FrmAcdTest, ARefusedConnectionFailsAtOnce)
{
    // The simulator closes each agent connection, so the control reports an error instead of
    // running into its wait.
    sim.setRefusingConnections(true);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(host.ConnectTAV(QStringLiteral("127.0.0.1"), QStringLiteral("2001")));
    EXPECT_LT(clock.elapsed(), 10000); // well inside the 15000 ms wait
    EXPECT_EQ(host.etatConnectACD, 2);
    // The control keeps the reason, here NO_CONNECTED rather than a time-out.
    EXPECT_EQ(host.RadarUZA().getLastError(), ErrACD::NO_CONNECTED);
    EXPECT_EQ(mainBar->calls, QStringList());
}

TEST_F(FrmAcdTest, ARefusedExtensionFails)
{
    AcdSim::AnswerScript refused;
    refused.status = 12; // extension already used
    // The scripted answer replaces the simulator's reply to message code 1, the log-on that
    // ConnectTAV sends.
    sim.scriptAnswer(1, refused);
    EXPECT_FALSE(host.ConnectTAV(QStringLiteral("127.0.0.1"), QStringLiteral("2001")));
    EXPECT_EQ(host.etatConnectACD, 2);
    EXPECT_FALSE(host.RadarUZA().isConnected());
}

TEST_F(FrmAcdTest, ConnectingAnAlreadyConnectedControlWaitsInVain)
{
    ASSERT_TRUE(host.ConnectTAV(QStringLiteral("127.0.0.1"), QStringLiteral("2001")));
    sim.clearReceived();
    host.setConnectWait(300);
    // A connected control sends nothing and raises no outcome, so ConnectTAV runs out its 300 ms
    // and returns false.
    EXPECT_FALSE(host.ConnectTAV(QStringLiteral("127.0.0.1"), QStringLiteral("2001")));
    // The state was 1 before this call; reading 0 shows ConnectTAV cleared it on entry and nothing
    // set it again.
    EXPECT_EQ(host.etatConnectACD, 0);
    EXPECT_TRUE(host.RadarUZA().isConnected());
    EXPECT_TRUE(sim.received().isEmpty());
}

TEST_F(FrmAcdTest, TheWaitEndsOnlyOnAnOutcome)
{
    // Connect raises nothing on a connected control, so the events below
    // decide the wait.
    ASSERT_TRUE(host.ConnectTAV(QStringLiteral("127.0.0.1"), QStringLiteral("2001")));
    RadarUZA& control = host.RadarUZA();
    host.setConnectWait(10000);

    // An ErrorACD of 0 does not end the wait; Connected does.
    QTimer::singleShot(50, &control, [&] { emit control.ErrorACD(ErrACD::NO_ERROR); });
    QTimer::singleShot(150, &control, [&] {
        // Checked just before Connected, this shows that the NO_ERROR event raised at 50 ms left
        // the state unset.
        EXPECT_EQ(host.etatConnectACD, 0);
        emit control.Connected();
    });
    EXPECT_TRUE(host.ConnectTAV(QStringLiteral("127.0.0.1"), QStringLiteral("2001")));

    // Any other ErrorACD raised before an outcome ends it in failure.
    QTimer::singleShot(50, &control, [&] { emit control.ErrorACD(ErrACD::TIME_OUT); });
    EXPECT_FALSE(host.ConnectTAV(QStringLiteral("127.0.0.1"), QStringLiteral("2001")));
    EXPECT_EQ(host.etatConnectACD, 2);
}

TEST_F(FrmAcdTest, ConnectionStateFollowsTheEvents)
{
    RadarUZA& control = host.RadarUZA();
    // Each case sets the state, raises one event and checks the new state. For example, {1,
    // "ErrorACD -2", 1} leaves a connected host connected, while -3 or 27 from state 0 give 2.
    const struct {
        int before;
        const char* event;
        int after;
    } cases[] = {
        {0, "Connected", 1},     {2, "Connected", 1},    {0, "Disconnected", 2}, {1, "Disconnected", 2},
        {0, "ErrorACD 0", 0},    {0, "ErrorACD -3", 2},  {0, "ErrorACD 27", 2},
        {1, "ErrorACD -2", 1},   {2, "ErrorACD -1", 2},
    };
    for (const auto& c : cases) {
        host.etatConnectACD = c.before;
        const QString event = QLatin1String(c.event);
        if (event == QLatin1String("Connected"))
            emit control.Connected();
        else if (event == QLatin1String("Disconnected"))
            emit control.Disconnected();
        else
            emit control.ErrorACD(toErrACD(event.section(QLatin1Char(' '), 1).toInt()));
        EXPECT_EQ(host.etatConnectACD, c.after) << c.before << " " << c.event;
    }
    EXPECT_EQ(mainBar->calls, QStringList()); // none of these reaches the main bar

    // The server closing the link.
    ASSERT_TRUE(host.ConnectTAV(QStringLiteral("127.0.0.1"), QStringLiteral("2001")));
    // A close from the server side reaches the host as an event, so the loop is pumped until the
    // state reads 2.
    sim.closeAgentConnections();
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return host.etatConnectACD == 2; }, 5000));
}

TEST_F(FrmAcdTest, TheServersLogOffReachesTheMainBarCreatedForIt)
{
    ASSERT_TRUE(host.ConnectTAV(QStringLiteral("127.0.0.1"), QStringLiteral("2001")));
    sim.sendAgentMessage(AcdSim::Server::agentMessage(102)); // log-on accepted: not handled
    sim.sendAgentMessage(AcdSim::Server::agentMessage(104)); // log-off accepted
    // The wait reads the main bar through the pointer, so it checks for null first.
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return mainBar && !mainBar->calls.isEmpty(); }, 5000));
    // Pumping a little longer lets any later event arrive, so the equality shows the log-on
    // message added nothing.
    MessageLoop::PumpFor(50);
    EXPECT_EQ(mainBar->calls, QStringList{QStringLiteral("LogoffAccepted")});
    // The log-off acceptance is forwarded but leaves the connection state at 1.
    EXPECT_EQ(host.etatConnectACD, 1);
}

TEST_F(FrmAcdTest, TheServersCallAndProfileEventsReachTheMainBar)
{
    // The groups and the queue entry are what the server answers to the profile requests made
    // further down.
    sim.updateState([](AcdSim::State& s) {
        s.groups = {{11, QStringLiteral("VENTES")}, {12, QStringLiteral("SAV")}};
        s.queue = {{501, 11, 0, 30, QStringLiteral("0102030405"), QStringLiteral("3000"), QStringLiteral("C9")}};
    });
    ASSERT_TRUE(host.ConnectTAV(QStringLiteral("127.0.0.1"), QStringLiteral("2001")));
    RadarUZA& control = host.RadarUZA();

    AcdSim::RingTicket ring;
    ring.agentId = 1;
    ring.askedGroupId = 11;
    ring.cli = QStringLiteral("0102030405");
    ring.ddi = QStringLiteral("3000");
    AcdSim::ReleaseTicket release;
    release.agentId = 1;
    release.groupId = -1;
    release.comTime = 42;
    AcdSim::ProfileOfAgent profile;
    profile.name = QStringLiteral("DURAND");
    profile.status = 1;
    sim.sendAgentMessage(AcdSim::Messages::ringTicket(ring));
    sim.sendAgentMessage(AcdSim::Messages::releaseTicket(release));
    sim.sendAgentMessage(AcdSim::Messages::profileChanged(1, profile));
    sim.sendAgentMessage(AcdSim::Messages::customTicket(QStringLiteral("hello")));
    sim.sendAgentMessage(AcdSim::Messages::makeCallRefused(4));
    sim.sendAgentMessage(AcdSim::Messages::logoffAccepted());
    // Each of the six messages yields one call, so the wait ends once all six have arrived.
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return mainBar && mainBar->calls.size() >= 6; }, 5000));
    EXPECT_EQ(mainBar->calls.mid(0, 4), (QStringList{QStringLiteral("ACDRingTicket"), QStringLiteral("ACDReleaseTicket"),
                                                   QStringLiteral("AgentProfileChanged(1)"),
                                                   QStringLiteral("CustomTicket(hello)")}));
    // Only the call's name is checked; this test does not fix its arguments.
    EXPECT_TRUE(mainBar->calls[4].startsWith(QStringLiteral("CSTAMakeCall("))) << qPrintable(mainBar->calls[4]);
    EXPECT_EQ(mainBar->calls[5], QStringLiteral("LogoffAccepted"));
    EXPECT_EQ(mainBar->ring.AgentId, 1);
    EXPECT_EQ(mainBar->ring.AskedGroupId, 11);
    // CLINumber is a fixed 24-byte field, turned back into text through the control's tabToString.
    EXPECT_EQ(control.tabToString(QByteArrayView(mainBar->ring.CLINumber.data(), 24)), QStringLiteral("0102030405"));
    EXPECT_EQ(mainBar->release.GroupId, -1);
    EXPECT_EQ(mainBar->release.ComTime, 42);

    // Answers that come as events: the profiles, a state change, a pick-up.
    mainBar->calls.clear();
    SGroupsProfile unused;
    // The result argument is not read here; the test waits for the answer as the EGetGroupsProfile
    // event.
    control.GetGroupsProfile(1, unused, true);
    control.GetQueueProfile();
    control.GetGroupsQueueProfile(1);
    control.SelectAgentStatus(1, t_ag_status::CLERICAL_WORK_T);
    control.pickUpQueue(1, 501);
    // The answers may come back in any order, so the calls are sorted before comparing.
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return mainBar->calls.size() >= 6; }, 5000)) << qPrintable(mainBar->calls.join(QLatin1Char(' ')));
    MessageLoop::PumpFor(50);
    QStringList sorted = mainBar->calls;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("AgentProfileChanged(1)"), QStringLiteral("EGetGroupsProfile"),
                                   QStringLiteral("EGetGroupsProfileQueue"), QStringLiteral("EGetQueueProfile"),
                                   QStringLiteral("EPickUpQueue(0)"), QStringLiteral("ESelectAgentStatut(0)")}));
    // Index 1 is the second group, SAV, as set in the simulator state above; GroupName is a
    // 16-byte field.
    EXPECT_EQ(control.tabToString(QByteArrayView(mainBar->groups.GroupsProfile[1].GroupName.data(), 16)), QStringLiteral("SAV"));
    EXPECT_EQ(host.etatConnectACD, 1); // none of them moves the state
}

TEST_F(FrmAcdTest, CallAndProfileEventsReachTheMainBarUnchanged)
{
    RadarUZA& control = host.RadarUZA();
    SRingTicket ring;
    ring.AgentId = 3;
    ring.AskedGroupId = 5;
    ring.CLINumber[0] = '0';
    ring.CLINumber[1] = '1';
    SReleaseTicket release;
    release.GroupId = -1;
    release.ComTime = 42;
    SAgentProfile profile;
    profile.AgentGroupe[2] = 1;
    // Every byte is set, so comparing the encoded forms shows each field reached the main bar
    // unchanged.
    SGroupsProfile groups = SGroupsProfile::decode(QByteArray(SGroupsProfile::Size, '\x01'));
    SQueueProfile queue = SQueueProfile::decode(QByteArray(SQueueProfile::Size, '\x02'));

    // Neither log-on event appears in the expected list, so neither is forwarded.
    emit control.LogonAccepted();  // not handled
    emit control.LogonRejected(12); // not handled
    emit control.CSTAMakeCall(QStringLiteral("OK"), 7);
    emit control.AgentProfileChanged(3, profile);
    emit control.EGetGroupsProfile(groups);
    emit control.EGetQueueProfile(queue);
    emit control.EGetGroupsProfileQueue(groups, queue);
    // UNKNOWN_TCID reaches the main bar as 8, and toErrACD(27) as 27.
    emit control.EPickUpQueue(ErrACD::UNKNOWN_TCID);
    emit control.ESelectAgentStatut(toErrACD(27));
    emit control.CustomTicket(QStringLiteral("ticket text"));
    emit control.ACDRingTicket(ring);
    emit control.ACDReleaseTicket(release);
    emit control.LogoffAccepted();

    // No pumping is needed: the calls are already recorded, in the order they were emitted.
    EXPECT_EQ(mainBar->calls, (QStringList{
                                  QStringLiteral("CSTAMakeCall(OK,7)"),
                                  QStringLiteral("AgentProfileChanged(3)"),
                                  QStringLiteral("EGetGroupsProfile"),
                                  QStringLiteral("EGetQueueProfile"),
                                  QStringLiteral("EGetGroupsProfileQueue"),
                                  QStringLiteral("EPickUpQueue(8)"),
                                  QStringLiteral("ESelectAgentStatut(27)"),
                                  QStringLiteral("CustomTicket(ticket text)"),
                                  QStringLiteral("ACDRingTicket"),
                                  QStringLiteral("ACDReleaseTicket"),
                                  QStringLiteral("LogoffAccepted"),
                              }));
    EXPECT_EQ(mainBar->ring, ring);
    EXPECT_EQ(mainBar->release, release);
    EXPECT_EQ(mainBar->profile.encode(), profile.encode());
    EXPECT_EQ(mainBar->groups.encode(), groups.encode());
    EXPECT_EQ(mainBar->queue.encode(), queue.encode());
    // The host was never connected here, so state 0 shows that none of these events set it.
    EXPECT_EQ(host.etatConnectACD, 0); // none of them moves the state
}

TEST_F(FrmAcdTest, WithoutAMainBarEventsGoNowhere)
{
    // From here on, the host drops events instead of calling the main bar.
    host.stopForwarding();
    emit host.RadarUZA().ACDRingTicket(SRingTicket{});
    emit host.RadarUZA().LogoffAccepted();
    EXPECT_EQ(mainBar->calls, QStringList());
}

TEST(FrmAcdPort, ThePortsComeFromTavIniAndAValueThatIsNoPortIsLogged)
{
    // The host reads the settings file of the program files it is given.
    ProgramFiles files = Desk::tavFiles();
    files.cheminIni = TestEnv::root() + QStringLiteral("/port/tav.ini");
    QDir().mkpath(files.dossier());
    const frmACD host(files);
    // Each case writes a whole "tav.ini", reads both ports and checks the debug log. Empty, zero,
    // negative, non-numeric or out-of-range values such as 70000 fall back to 20772 or 32000, and
    // each bad key writes one line. " 4322 " is trimmed and accepted.
    const struct {
        const char* ini;
        qint32 port;
        qint32 sessionPort;
        QStringList logged;
    } cases[] = {
        {"", 20772, 32000, {}},
        {"[VOICE_SERVER]\nVS_port=4321\nVS_session_port=4400\n", 4321, 4400, {}},
        {"[VOICE_SERVER]\nVS_port= 4322 \n", 4322, 32000, {}},
        {"[VOICE_SERVER]\nVS_port=\n", 20772, 32000, {"[VOICE_SERVER] VS_port = \"\" is no port: 20772 used"}},
        {"[VOICE_SERVER]\nVS_port=abc\n", 20772, 32000, {"[VOICE_SERVER] VS_port = \"abc\" is no port: 20772 used"}},
        {"[VOICE_SERVER]\nVS_port=0\n", 20772, 32000, {"[VOICE_SERVER] VS_port = \"0\" is no port: 20772 used"}},
        {"[VOICE_SERVER]\nVS_port=-1\nVS_session_port=70000\n", 20772, 32000,
         {"[VOICE_SERVER] VS_port = \"-1\" is no port: 20772 used",
          "[VOICE_SERVER] VS_session_port = \"70000\" is no port: 32000 used"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        TestEnv::writeFile(files.cheminIni, TestEnv::ansi(QLatin1String(c.ini)));
        // The debug file is removed for each case, so each case reads only its own lines.
        QFile::remove(files.getFichierDebug());
        EXPECT_EQ(host.agentPort(), c.port);
        EXPECT_EQ(host.sessionPort(), c.sessionPort);
        QStringList logged;
        // Lines end with CRLF; section(" - ", 2) keeps what follows the second " - " and drops the
        // fields before the message.
        for (const QString& line : QString::fromLatin1(TestEnv::readFile(files.getFichierDebug())).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            logged << line.section(QStringLiteral(" - "), 2);
        EXPECT_EQ(logged, c.logged);
    }
}

TEST(FrmAcdInstance, OneHostCreatedAtFirstUseWithItsStoredProperties)
{
    Desk desk;
    DeskWindows windows{desk};
    frmACD& host = desk.host;
    // Two references taken through desk.host give one object.
    EXPECT_EQ(&host, &desk.host);
    EXPECT_EQ(host.objectName(), QStringLiteral("frmACD"));
    // Before any settings are read, the control holds port 20772 and no server name.
    EXPECT_EQ(host.RadarUZA().PortAddress(), 20772);
    EXPECT_EQ(host.RadarUZA().ServerName(), QString());
    EXPECT_EQ(host.etatConnectACD, 0);
}

TEST(FrmAcdInstance, TheDebugSwitchSendsTheControlsLogIntoTheDesktops)
{
    Desk desk;
    DeskWindows windows{desk};
    TestEnv::shipToProgramDir(QStringLiteral("tav_lg00.txt"));
    TestEnv::shipToProgramDir(QStringLiteral("tav.ini"));
    StartupHooks hooks;
    // The splash is replaced by a no-op, so Main runs without showing it.
    hooks.showSplash = [](int) {};
    Startup startup(desk, hooks);
    // With /DEBUG:1, Main stops at the log-on window and leaves the control logging to the
    // desktop's debug file.
    ASSERT_EQ(startup.Main(QStringLiteral("/DEBUG:1")), StartupOutcome::LogonWindow);
    EXPECT_EQ(desk.host.RadarUZA().FileDebug(), desk.files.getFichierDebug());

    // A failed connection: the control's own line lands in "debug.log".
    AcdSim::Server sim;
    ASSERT_TRUE(sim.start());
    sim.setRefusingConnections(true);
    // The shipped "tav.ini" gets the refusing simulator's port, so ConnectTAV reaches that
    // simulator.
    desk.files.ecritIni(QStringLiteral("VS_port"), QString::number(sim.agentPort()), QStringLiteral("VOICE_SERVER"));
    EXPECT_FALSE(desk.host.ConnectTAV(QStringLiteral("127.0.0.1"), QStringLiteral("2001")));
    // -3 is the error the refused connection raises, and the line is written by the control
    // itself.
    EXPECT_TRUE(TestEnv::readFile(desk.files.getFichierDebug()).contains("Event - ErrorACD (-3)"));
}

TEST_F(FrmAcdTest, ConnectAcdReadsTheServerPicture)
{
    sim.updateState([](AcdSim::State& s) {
        // Set on the simulator's first session agent and read back below as tabAgents[1].
        s.session.agents[0].name = QStringLiteral("DURAND");
        s.session.agents[0].extension = QStringLiteral("2001");
    });
    RadarUZA& control = host.RadarUZA();
    control.setSessionPort(sim.sessionPort());
    // A one-second timeout keeps the unanswered case short.
    control.setTimeOut(1);

    S_ACD picture;
    EXPECT_TRUE(host.ConnectACD(QStringLiteral("127.0.0.1"), picture));
    EXPECT_EQ(picture.Statut, ErrACD::NO_ERROR);
    EXPECT_EQ(picture.tabAgents[1].LibAgent, QStringLiteral("DURAND"));
    EXPECT_EQ(picture.versG, QStringLiteral("800.49"));

    // A server that does not answer: false, the record says why.
    AcdSim::SessionScript silent;
    silent.noAnswer = true;
    // The simulator stays silent on the message of that code, so ConnectACD runs out its timeout.
    sim.scriptSessionAnswer(303, silent);
    S_ACD late;
    EXPECT_FALSE(host.ConnectACD(QStringLiteral("127.0.0.1"), late));
    EXPECT_EQ(late.Statut, ErrACD::TIME_OUT);

    // No server on the session port: false, NO_CONNECTED.
    control.Disconnect();
    sim.stop();
    S_ACD none;
    EXPECT_FALSE(host.ConnectACD(QStringLiteral("127.0.0.1"), none));
    EXPECT_EQ(none.Statut, ErrACD::NO_CONNECTED);
    // This failure also sets the host's connection state to 2.
    EXPECT_EQ(host.etatConnectACD, 2);
}
