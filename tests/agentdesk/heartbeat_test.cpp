// The main bar's heartbeat against the simulated server, on a clock of the
// test's own: the request every 12000, 8000 or 2000 ms after the windows
// shown, the late-answer picture and when it clears, the lost link that is
// closed and opened again (without a log-on) at every tick until the server
// is back, the answers kept for the live windows, and the live windows
// opened and closed after the agent's preferences.

#include "agentdesk/session/desk.h"
#include "deskfixture.h"

#include "agentdesk/session/frmmain.h"
#include "agentdesk/session/heartbeat.h"
#include "agentdesk/session/livewindows.h"
#include "agentdesk/session/mainbarpictures.h"
#include "agentdesk/session/mainbarstate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

namespace {

// A clock that moves only when the test says: each tick that falls due runs
// at its time, as the timer would run it.
class FakeClock : public HeartbeatClock {
public:
    qint64 now = 5'000'000;
    qint64 due = -1;
    int period = 0;

    qint64 tickCount() const override { return now; }
    void start(int intervalMs) override
    {
        period = intervalMs;
        due = now + intervalMs;
    }
    void stop() override { due = -1; }
    bool isActive() const override { return due >= 0; }
    int interval() const override { return period; }

    void advance(qint64 ms)
    {
        const qint64 end = now + ms;
        while (due >= 0 && due <= end) {
            now = due;
            due = now + period; // a running timer fires again one period later
            fire();
        }
        now = end;
    }
};

// What the state asks of its window, recorded.
class RecordingView : public MainBarView {
public:
    void removeTrayIcon() override {}
    void paint() override { ++painted; }
    bool barVisible() const override { return true; }
    void showBar() override {}
    void afficheGraphs() override {}
    void setTrayPicture(bool green) override { trayPictures << green; }
    void pickUpAnswered(const std::optional<QString>&) override {}

    int painted = 0;
    QList<bool> trayPictures;
};

// The live windows' hooks, recorded as "window.action".
class LiveWindowsRecorder {
public:
    explicit LiveWindowsRecorder(Desk& desk)
        : m_desk(desk)
    {
        LiveWindows& w = desk.live;
        const auto hooks = [this](LiveWindows::Window& window, const QString& name) {
            window.load = [this, name] { calls << name + QStringLiteral(".load"); };
            window.unload = [this, name] { calls << name + QStringLiteral(".unload"); };
            window.setTopmost = [this, name](bool on) { calls << name + QStringLiteral(".topmost=%1").arg(on); };
            window.show = [this, name] { calls << name + QStringLiteral(".show"); };
            window.hide = [this, name] { calls << name + QStringLiteral(".hide"); };
        };
        hooks(w.graph, QStringLiteral("graph"));
        hooks(w.queue, QStringLiteral("queue"));
        w.afficheGraphiques = [this] { calls << QStringLiteral("afficheGraphiques"); };
        w.verifEtatsGraph = [this] { calls << QStringLiteral("verifEtatsGraph"); };
        w.afficheListeQueue = [this] { calls << QStringLiteral("afficheListeQueue"); };
        w.refreshListeQueue = [this](bool force) { calls << QStringLiteral("refreshListeQueue(%1)").arg(force); };
    }
    ~LiveWindowsRecorder() { m_desk.live = LiveWindows(); }
    QStringList calls;

private:
    Desk& m_desk;
};

class HeartbeatTest : public DeskFixture {
protected:
    void SetUp() override
    {
        DeskFixture::SetUp();
        state = std::make_unique<MainBarState>(desk, [this]() -> RadarUZA& { return control(); });
        state->setView(&view);
        host.forwardTo(*state);
        auto fake = std::make_unique<FakeClock>();
        clock = fake.get();
        heartbeat().setClock(std::move(fake));
        heartbeat().connectTAV = [this](const QString& server, const QString& extension) {
            ++connects;
            return host.ConnectTAV(server, extension);
        };
        host.setConnectWait(5000);
        state->couleurIcone = QStringLiteral("Vert");
    }
    void TearDown() override
    {
        host.stopForwarding();
        state.reset();
        DeskFixture::TearDown();
    }

    Heartbeat& heartbeat() { return state->heartbeat(); }
    int requests(qint32 code) const { return static_cast<int>(sim.receivedWithCode(code).size()); }
    // Waits until the server has received count requests of that code.
    void waitForRequests(qint32 code, int count)
    {
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return requests(code) >= count; }, 5000))
            << "requests " << code << ": " << requests(code) << " of " << count;
    }
    // Waits until the outstanding request has been answered.
    void waitForAnswer()
    {
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return !heartbeat().boolAttenteEnCours; }, 5000));
    }
    // A request the server leaves unanswered.
    static AcdSim::AnswerScript silent()
    {
        AcdSim::AnswerScript script;
        script.noAnswer = true;
        return script;
    }
    // The server's answer to a groups-profile request, sent late.
    void answerLate()
    {
        deliver(AcdSim::Server::agentMessage(18, 0, AcdSim::Messages::groupsProfileBody(sim.state())));
    }

    RecordingView view;
    std::unique_ptr<MainBarState> state;
    FakeClock* clock = nullptr;
    int connects = 0;
};

using Reseau = Heartbeat::Reseau;

TEST_F(HeartbeatTest, ALateAnswerShowsTheWarningUntilTheTickAfterTheNextRequest)
{
    sim.scriptAnswer(18, silent());
    heartbeat().tmrGroupsProfile_Timer(); // t = 0: the request
    waitForRequests(18, 1);
    EXPECT_TRUE(heartbeat().boolAttenteEnCours);
    EXPECT_EQ(clock->interval(), 12000);

    clock->advance(12000); // t = 12: 12 s, in time
    EXPECT_EQ(heartbeat().imgReseau, Reseau::Aucun);
    clock->advance(12000); // t = 24: late
    EXPECT_EQ(heartbeat().imgReseau, Reseau::Retard);
    EXPECT_TRUE(desk.session.boolConnecte);

    clock->advance(1000); // t = 25: the answer comes
    answerLate();
    EXPECT_FALSE(heartbeat().boolAttenteEnCours);
    EXPECT_EQ(heartbeat().imgReseau, Reseau::Retard);

    clock->advance(11000); // t = 36: a new request; the picture stays
    waitForRequests(18, 2);
    EXPECT_EQ(heartbeat().imgReseau, Reseau::Retard);
    waitForAnswer();
    clock->advance(12000); // t = 48: the new request is answered, the picture goes
    EXPECT_EQ(heartbeat().imgReseau, Reseau::Aucun);
    EXPECT_EQ(connects, 0);
    EXPECT_TRUE(view.trayPictures.isEmpty());
}

TEST_F(HeartbeatTest, TheLateLimitsCountRoundedWholeSeconds)
{
    const struct {
        qint64 ms;
        Reseau shown;
        bool reconnects;
    } cases[] = {
        {14'500, Reseau::Aucun, false},  // 14.5: halves go to the even 14
        {15'499, Reseau::Aucun, false},
        {15'500, Reseau::Retard, false}, // 16
        {30'499, Reseau::Retard, false},
        {30'500, Reseau::Retard, false}, // 30
        {30'501, Reseau::PasDeReseau, true},
        {31'500, Reseau::PasDeReseau, true},
    };
    // Reconnecting is refused here, so the no-network picture stays.
    heartbeat().connectTAV = [this](const QString&, const QString&) {
        ++connects;
        return false;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        connects = 0;
        heartbeat().imgReseau = Reseau::Aucun;
        heartbeat().boolAttenteEnCours = true;
        heartbeat().tickDemande = clock->now - c.ms;
        heartbeat().tmrGroupsProfile_Timer();
        EXPECT_EQ(heartbeat().imgReseau, c.shown);
        EXPECT_EQ(connects, c.reconnects ? 1 : 0);
        EXPECT_TRUE(clock->isActive());
    }
}

TEST_F(HeartbeatTest, AnswersInTimeNeverShowThePicture)
{
    for (int i = 1; i <= 4; ++i) {
        heartbeat().tmrGroupsProfile_Timer();
        waitForRequests(18, i);
        waitForAnswer();
        clock->advance(11000);
        EXPECT_EQ(heartbeat().imgReseau, Reseau::Aucun);
    }
    // The answers are kept for the graphs window.
    EXPECT_EQ(control().tabToString(QByteArrayView(desk.session.profilGroupes.GroupsProfile[1].GroupName.data(), 16)),
              QStringLiteral("SUPPORT"));
    EXPECT_EQ(view.painted, 0); // nothing to repaint
}

TEST_F(HeartbeatTest, SilencePastTheLimitClosesAndReopensTheAgentLinkWithoutALogOn)
{
    sim.scriptAnswer(18, silent());
    heartbeat().tmrGroupsProfile_Timer();
    waitForRequests(18, 1);
    clock->advance(24000);
    EXPECT_EQ(heartbeat().imgReseau, Reseau::Retard);
    EXPECT_EQ(connects, 0);

    clock->advance(12000); // 36 s without an answer: lost
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(requests(2), 1); // the old link closed
    EXPECT_EQ(requests(1), 1); // the extension registered again
    EXPECT_EQ(sim.receivedWithCode(1).first().mid(16, 4), QByteArray("2001"));
    EXPECT_EQ(requests(4), 0); // and no log-on
    EXPECT_TRUE(control().isConnected());
    EXPECT_FALSE(heartbeat().boolAttenteEnCours);
    EXPECT_EQ(heartbeat().imgReseau, Reseau::Aucun);
    EXPECT_EQ(heartbeat().imgReseauToolTip, QString());
    EXPECT_TRUE(desk.session.boolConnecte);
    EXPECT_TRUE(debugLog().contains(QStringLiteral("RE CONNEXION 127.0.0.1"))) << debugLog().toStdString();
    // The tray icon turned red; the agent's state read once the link was
    // back (in service) turns it green again.
    EXPECT_EQ(view.trayPictures, (QList<bool>{false, true}));
    EXPECT_EQ(state->couleurIcone, QStringLiteral("Vert"));
    EXPECT_EQ(requests(8), 1);

    // The next tick asks again on the new link, which answers.
    clock->advance(12000);
    waitForRequests(18, 2);
    waitForAnswer();
    EXPECT_EQ(sim.received().last().connection, 2);
}

TEST_F(HeartbeatTest, WhileReconnectingFailsEveryTickTriesAgain)
{
    heartbeat().connectTAV = [this](const QString&, const QString&) {
        ++connects;
        return false;
    };
    state->couleurIcone = QStringLiteral("Rouge"); // not in service: the icon stays as it is
    heartbeat().boolAttenteEnCours = true;
    heartbeat().tickDemande = clock->now;
    clock->start(12000);

    clock->advance(36000);
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(heartbeat().imgReseau, Reseau::PasDeReseau);
    EXPECT_EQ(heartbeat().imgReseauToolTip, desk.files.getTexte(QStringLiteral("lblNoReseau"), QStringLiteral("TAV_8")));
    EXPECT_FALSE(desk.session.boolConnecte);
    EXPECT_TRUE(heartbeat().boolAttenteEnCours);
    EXPECT_TRUE(clock->isActive());

    clock->advance(24000);
    EXPECT_EQ(connects, 3);
    EXPECT_TRUE(view.trayPictures.isEmpty());
    EXPECT_FALSE(debugLog().contains(QStringLiteral("RE CONNEXION")));
    EXPECT_EQ(requests(18), 0); // nothing is asked while the link is lost

    // A tick that runs while the reconnection waits does nothing.
    heartbeat().connectTAV = [this](const QString&, const QString&) {
        ++connects;
        heartbeat().tmrGroupsProfile_Timer();
        return false;
    };
    heartbeat().tmrGroupsProfile_Timer();
    EXPECT_EQ(connects, 4);
}

TEST_F(HeartbeatTest, ThePeriodAndTheRequestFollowTheWindowsShown)
{
    LiveWindowsRecorder live{desk};
    AcdSim::State s = sim.state();
    s.queue = {{71, 3, 0, 40, QStringLiteral("0612345678"), QStringLiteral("3900"), QStringLiteral("C0042")}};
    sim.setState(s);

    const struct {
        bool graph, queue;
        int interval;
        qint32 code; // the request sent
        QStringList redrawn;
    } cases[] = {
        {false, false, 12000, 18, {}},
        {true, false, 8000, 18, {QStringLiteral("verifEtatsGraph")}},
        {false, true, 2000, 20, {QStringLiteral("refreshListeQueue(0)")}},
        {true, true, 2000, 20, {QStringLiteral("verifEtatsGraph"), QStringLiteral("refreshListeQueue(0)")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("graph %1 queue %2").arg(c.graph).arg(c.queue).toStdString());
        desk.session.boolGraphAffiche = c.graph;
        desk.session.boolQueueAffichee = c.queue;
        live.calls.clear();
        const int before = requests(c.code);
        heartbeat().tmrGroupsProfile_Timer();
        waitForRequests(c.code, before + 1);
        waitForAnswer();
        EXPECT_EQ(clock->interval(), c.interval);
        EXPECT_EQ(live.calls, c.redrawn);
    }
    // The queue profile is kept for the waiting-calls window.
    EXPECT_EQ(desk.session.profilQueue.QueueLst[0].CallId, 71);
    EXPECT_EQ(control().tabToString(QByteArrayView(desk.session.profilQueue.QueueLst[0].CLI.data(), 24)), QStringLiteral("0612345678"));

    // Opening the waiting-calls window switches the next request at once.
    desk.session.boolGraphAffiche = false;
    desk.session.boolQueueAffichee = false;
    desk.session.paramAgent.boolShowQueue = true;
    heartbeat().afficheQueue();
    heartbeat().tmrGroupsProfile_Timer();
    EXPECT_EQ(clock->interval(), 2000);
}

TEST_F(HeartbeatTest, StoppedTicksResumeWhenTheHandlerRunsAgain)
{
    heartbeat().tmrGroupsProfile_Timer();
    waitForAnswer();
    heartbeat().stop(); // the preferences window is open
    clock->advance(60000);
    EXPECT_EQ(requests(18), 1);
    heartbeat().tmrGroupsProfile_Timer(); // cancelled: one tick at once
    waitForRequests(18, 2);
    EXPECT_TRUE(clock->isActive());
    waitForAnswer();
    clock->advance(12000);
    waitForRequests(18, 3);
}

TEST_F(HeartbeatTest, TheLiveWindowsFollowThePreferences)
{
    LiveWindowsRecorder live{desk};
    const struct {
        bool on;
        bool topmost;
        QStringList graphCalls;
        bool shown;
    } steps[] = {
        {false, false, {}, false}, // off while off: nothing
        {true, true, {"graph.load", "graph.topmost=1", "afficheGraphiques"}, true},
        {true, false, {"graph.load", "graph.topmost=0", "afficheGraphiques"}, true},
        {false, false, {"graph.unload"}, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.graphCalls.join(QLatin1Char(' ')).toStdString());
        live.calls.clear();
        desk.session.paramAgent.boolShowStat = s.on;
        desk.session.paramAgent.boolTjsVisible = s.topmost;
        heartbeat().afficheGraphs();
        EXPECT_EQ(live.calls, s.graphCalls);
        EXPECT_EQ(desk.session.boolGraphAffiche, s.shown);

        live.calls.clear();
        desk.session.paramAgent.boolShowQueue = s.on;
        heartbeat().afficheQueue();
        QStringList queueCalls = s.graphCalls;
        queueCalls.replaceInStrings(QStringLiteral("graph."), QStringLiteral("queue."));
        queueCalls.replaceInStrings(QStringLiteral("afficheGraphiques"), QStringLiteral("afficheListeQueue"));
        EXPECT_EQ(live.calls, queueCalls);
        EXPECT_EQ(desk.session.boolQueueAffichee, s.shown);
    }
}

// The whole bar with its heartbeat: the server goes away and comes back on
// the same port; the agent does nothing, and the bar shows the link's state.
class BarHeartbeat : public DeskFixture {
protected:
    void SetUp() override
    {
        DeskFixture::SetUp();
        bar = std::make_unique<frmMain>(windows, nullptr, [this]() -> RadarUZA& { return control(); });
        bar->trayAvailable = [] { return true; };
        host.forwardTo(bar->state());
        auto fake = std::make_unique<FakeClock>();
        clock = fake.get();
        bar->heartbeat().setClock(std::move(fake));
        bar->heartbeat().connectTAV = [this](const QString& server, const QString& extension) {
            return host.ConnectTAV(server, extension);
        };
        host.setConnectWait(5000);
        desk.quitHooks.closeMainBar = [this] { bar->close(); };
    }
    void TearDown() override
    {
        host.stopForwarding();
        bar.reset();
        windows.tray.supprimeIconeBarre();
        DeskFixture::TearDown();
    }
    QLabel* imgReseau() const { return bar->findChild<QLabel*>(QStringLiteral("imgReseau")); }
    // What the bar shows: "", "late" or "no network: <tip>".
    QString shown() const
    {
        const QImage picture = imgReseau()->pixmap().toImage();
        if (picture.isNull())
            return QString();
        const QImage late = MainBarPictures::reseau(1, imgReseau()->size()).toImage();
        return picture == late ? QStringLiteral("late") : QStringLiteral("no network: ") + imgReseau()->toolTip();
    }

    std::unique_ptr<frmMain> bar;
    FakeClock* clock = nullptr;
};

TEST_F(BarHeartbeat, TheServerStoppedAndStartedAgainTheLinkComesBackByItself)
{
    bar->Form_Load(); // the first tick runs at the opening
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return sim.receivedWithCode(18).size() == 1; }, 5000));
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return !bar->heartbeat().boolAttenteEnCours; }, 5000));
    deliver(profile(5)); // a call rings when the server goes away
    ASSERT_EQ(desk.session.statutAgent, 5);
    const QString noNetwork = QStringLiteral("no network: ") + desk.files.getTexte(QStringLiteral("lblNoReseau"), QStringLiteral("TAV_8"));

    const quint16 agentPort = sim.agentPort();
    const quint16 sessionPort = sim.sessionPort();
    sim.stop();
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return !control().isConnected(); }, 5000));

    // Each step: the time that passes, then what the bar shows.
    const struct {
        int seconds;
        QString shown;
        bool connected;
    } whileDown[] = {
        {12, QString(), true},         // the request cannot go out: it stays outstanding
        {12, QString(), true},         // 12 s
        {12, QStringLiteral("late"), true}, // 24 s
        {12, noNetwork, false},        // 36 s: lost, the server does not answer
        {12, noNetwork, false},        // tried again
    };
    for (const auto& step : whileDown) {
        clock->advance(step.seconds * 1000);
        EXPECT_EQ(shown(), step.shown);
        EXPECT_EQ(desk.session.boolConnecte, step.connected);
    }
    EXPECT_FALSE(bar->heartbeat().imgReseauToolTip.isEmpty());

    // The server comes back on the same port; the next tick finds it.
    ASSERT_TRUE(sim.start(agentPort, QHostAddress(QHostAddress::LocalHost), sessionPort));
    clock->advance(12000);
    EXPECT_TRUE(control().isConnected());
    EXPECT_EQ(shown(), QString());
    EXPECT_EQ(imgReseau()->toolTip(), QString());
    EXPECT_TRUE(desk.session.boolConnecte);
    EXPECT_TRUE(debugLog().contains(QStringLiteral("RE CONNEXION 127.0.0.1")));
    EXPECT_TRUE(sim.receivedWithCode(4).isEmpty()); // no log-on
    // The dead call is gone: the bar shows the state the server knows.
    EXPECT_EQ(sim.receivedWithCode(8).size(), 1);
    EXPECT_EQ(desk.session.statutAgent, 1);
    EXPECT_EQ(bar->state().dureeEnCours, -1);
    EXPECT_EQ(bar->state().texts.lblEtat, desk.session.tabEtats[indexEtat(QStringLiteral("1"))]);

    clock->advance(12000);
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return sim.receivedWithCode(18).size() == 2; }, 5000));
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return !bar->heartbeat().boolAttenteEnCours; }, 5000));
    EXPECT_EQ(shown(), QString());
}

// An answered call dies with the server, whose release ticket therefore
// never comes: once the link is back and the server knows the agent in
// service, the bar shows no call and its state buttons work again.
TEST_F(BarHeartbeat, ACallThatDiedWithTheServerLeavesTheStateButtonsFree)
{
    bar->Form_Load();
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return !bar->heartbeat().boolAttenteEnCours; }, 5000));
    deliver(ring(QStringLiteral("0612345678"), QStringLiteral("3900"), QStringLiteral("C0001")));
    deliver(profile(6));
    ASSERT_TRUE(desk.session.boolEnAppelACD);

    const quint16 agentPort = sim.agentPort();
    const quint16 sessionPort = sim.sessionPort();
    sim.stop();
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return !control().isConnected(); }, 5000));
    for (int i = 0; i < 4; ++i) // a request goes out, and is lost 36 s later
        clock->advance(12000);
    ASSERT_FALSE(desk.session.boolConnecte);
    ASSERT_TRUE(sim.start(agentPort, QHostAddress(QHostAddress::LocalHost), sessionPort));
    clock->advance(12000);
    ASSERT_TRUE(control().isConnected());
    ASSERT_EQ(desk.session.statutAgent, 1);

    EXPECT_FALSE(desk.session.boolEnAppelACD);
    EXPECT_EQ(desk.session.AppelCourant.numAppelant, QString());
    EXPECT_EQ(desk.session.AppelCourant.tpsAttente, -1);
    EXPECT_EQ(bar->state().texts.lbl_acdapl_cli, QString());
    sim.clearReceived();
    EXPECT_TRUE(bar->state().imgEtat_Click(3));
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return sim.receivedWithCode(6).size() == 1; }, 5000));
}

// The link is lost and found again while the server still has the agent on
// the call: the call's counters go on, so that its journal row keeps the
// ringing and conversation times the bar counted.
TEST_F(BarHeartbeat, ACallGoingOnAcrossALostLinkKeepsItsCounters)
{
    bar->Form_Load();
    bar->findChild<QTimer*>(QStringLiteral("tmrDureeCom"))->stop(); // the seconds are the test's
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return !bar->heartbeat().boolAttenteEnCours; }, 5000));
    deliver(ring(QStringLiteral("0612345678"), QStringLiteral("3900"), QStringLiteral("C0001")));
    deliver(profile(5));
    for (int i = 0; i < 3; ++i)
        bar->state().tmrDureeCom();
    deliver(profile(6));
    for (int i = 0; i < 5; ++i)
        bar->state().tmrDureeCom();

    const quint16 agentPort = sim.agentPort();
    const quint16 sessionPort = sim.sessionPort();
    sim.stop();
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return !control().isConnected(); }, 5000));
    for (int i = 0; i < 4; ++i)
        clock->advance(12000);
    ASSERT_FALSE(desk.session.boolConnecte);
    sim.updateState([](AcdSim::State& s) { s.desks[kAgent].status = 6; });
    ASSERT_TRUE(sim.start(agentPort, QHostAddress(QHostAddress::LocalHost), sessionPort));
    clock->advance(12000);
    ASSERT_TRUE(control().isConnected());
    ASSERT_EQ(sim.receivedWithCode(8).size(), 1); // the state read afresh

    EXPECT_TRUE(desk.session.boolEnAppelACD);
    EXPECT_EQ(desk.session.AppelCourant.numAppelant, QStringLiteral("0612345678"));
    EXPECT_EQ(bar->state().dureeSonnerie, 3);
    EXPECT_EQ(bar->state().dureeEnCours, 5);
}

// The same on the real clock and the bar's own timer, with the waiting
// calls shown so that the ticks come every 2 s: the late-answer picture once
// a request has been outstanding 15 s, the lost link past 30 s, and the link
// back by itself once the server is.
TEST_F(BarHeartbeat, OnTheRealClockADeadServerIsNoticedAndTheLinkComesBack)
{
    // The server is away for half a minute: on ports that the system hands
    // out to no one else (below its range of free ports), so that no other
    // test running meanwhile takes them before the server comes back.
    sim.stop();
    quint16 base = 0;
    for (quint16 p = 20000 + 2 * (QCoreApplication::applicationPid() % 4000); !base && p < 30000; p += 2)
        if (sim.start(p, QHostAddress(QHostAddress::LocalHost), p + 1))
            base = p;
    ASSERT_NE(base, 0);
    desk.files.ecritIni(QStringLiteral("VS_port"), QString::number(base), QStringLiteral("VOICE_SERVER"));
    desk.files.ecritIni(QStringLiteral("VS_session_port"), QString::number(base + 1), QStringLiteral("VOICE_SERVER"));
    control().Disconnect();
    ASSERT_TRUE(host.ConnectTAV(QStringLiteral("127.0.0.1"), QStringLiteral("2001")));
    sim.clearReceived();

    bar->heartbeat().setClock(std::make_unique<TimerHeartbeatClock>(bar.get()));
    clock = nullptr;
    desk.session.paramAgent.boolShowQueue = true;
    bar->Form_Load();
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return sim.receivedWithCode(20).size() == 1; }, 5000));
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return !bar->heartbeat().boolAttenteEnCours; }, 5000));
    ASSERT_EQ(bar->heartbeat().clock().interval(), 2000);
    deliver(profile(5));

    const quint16 agentPort = sim.agentPort();
    const quint16 sessionPort = sim.sessionPort();
    sim.stop();
    // How long the request the server never answers has been outstanding,
    // on the real clock.
    Heartbeat& h = bar->heartbeat();
    const auto outstanding = [&h] { return h.clock().tickCount() - h.tickDemande; };
    QElapsedTimer since;
    since.start();

    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return shown() == QStringLiteral("late"); }, 30000));
    EXPECT_GE(outstanding(), 15000);
    EXPECT_GE(since.elapsed(), 12000); // not before the server went
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return shown().startsWith(QStringLiteral("no network")); }, 30000));
    EXPECT_GE(outstanding(), 30000);
    EXPECT_FALSE(desk.session.boolConnecte);

    ASSERT_TRUE(sim.start(agentPort, QHostAddress(QHostAddress::LocalHost), sessionPort));
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return desk.session.boolConnecte && shown().isEmpty(); }, 10000));
    EXPECT_TRUE(control().isConnected());
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return desk.session.statutAgent == 1; }, 5000));
    EXPECT_EQ(bar->state().dureeEnCours, -1);
    EXPECT_TRUE(sim.receivedWithCode(4).isEmpty()); // no log-on
}

TEST_F(BarHeartbeat, TheOpeningShowsTheLiveWindowsAndHidingTheBarHidesThem)
{
    LiveWindowsRecorder live{desk};
    desk.session.paramAgent.boolShowStat = true;
    desk.session.paramAgent.boolShowQueue = true;
    bar->Form_Load();
    EXPECT_EQ(live.calls.mid(0, 6), (QStringList{"graph.load", "graph.topmost=0", "afficheGraphiques", "queue.load",
                                                    "queue.topmost=0", "afficheListeQueue"}));
    // The first request is already the group-and-queue form.
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return sim.receivedWithCode(20).size() == 1; }, 5000));
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return !bar->heartbeat().boolAttenteEnCours; }, 5000));
    EXPECT_EQ(clock->interval(), 2000);

    live.calls.clear();
    bar->imgMin_Click();
    EXPECT_EQ(live.calls, (QStringList{"graph.hide", "queue.hide"}));
}

} // namespace
