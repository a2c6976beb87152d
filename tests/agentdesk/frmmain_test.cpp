// The main bar as a window (offscreen) on a logged-on agent's session
// against the simulated server: its opening, what it shows, its state buttons
// and their lock, a whole call on its labels, the start in the tray, test
// mode, and the way out.

#include "agentdesk/session/desk.h"
#include "deskfixture.h"

#include "agentdesk/session/frmmain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtEndian>
#include <QtTest/QTest>

namespace {

class MainBar : public DeskFixture {
protected:
    void SetUp() override
    {
        DeskFixture::SetUp();
        // The heartbeat's requests go unanswered here, so that the events a
        // test waits for are those it caused (its own tests answer them).
        sim.setAgentHandler(18, [](AcdSim::AgentRequestContext&) -> std::optional<QByteArray> { return std::nullopt; });
        desk.session.paramAgent.posLEFT = 1500;
        desk.session.paramAgent.posTOP = 3000;
        bar = std::make_unique<frmMain>(windows, nullptr, [this]() -> RadarUZA& { return control(); });
        bar->trayAvailable = [] { return true; };
        host.forwardTo(bar->state());
        desk.quitHooks.closeMainBar = [this] { bar->close(); };
    }
    void TearDown() override
    {
        host.stopForwarding();
        bar.reset();
        windows.tray.supprimeIconeBarre();
        DeskFixture::TearDown();
    }

    QLabel* label(const QString& name) const { return bar->findChild<QLabel*>(name); }
    QString text(const QString& name) const { return label(name)->text(); }
    QTimer* timer(const QString& name) const { return bar->findChild<QTimer*>(name); }
    bool lit(int i) const { return !label(QStringLiteral("imgEtat(%1)").arg(i))->pixmap().isNull(); }
    QList<qint32> statesSent() const
    {
        QList<qint32> states;
        for (const QByteArray& r : sim.receivedWithCode(6))
            states << qFromLittleEndian<qint32>(r.constData() + 20);
        return states;
    }
    // Opens the bar and waits for the state change its opening asks for.
    void open()
    {
        const int before = counting.count;
        bar->Form_Load();
        if (!desk.session.boolMakeCallClear)
            waitForStateChange(before);
    }
    // Waits for the acknowledgement and the profile a state change brings.
    void waitForStateChange(int eventsBefore)
    {
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return counting.count >= eventsBefore + 2; }, 5000));
    }

    std::unique_ptr<frmMain> bar;
};

TEST_F(MainBar, OpensShowingTheAgentAndTellsTheServerItsState)
{
    desk.session.paramAgent.boolTjsVisible = true;
    open();

    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->pos(), QPoint(100, 200)); // the record's place, in twips
    EXPECT_EQ(bar->size(), QSize(894, 144));
    EXPECT_TRUE(bar->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(bar->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(bar->mask().isEmpty()); // cut to its picture
    EXPECT_FALSE(bar->mask().contains(QPoint(1, 1))); // the rounded corner is cut away
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("Tav - DURAND (2001)"));
    EXPECT_EQ(text(QStringLiteral("lblTitre")), QStringLiteral("Tav"));
    EXPECT_EQ(text(QStringLiteral("lblNomAgent")), QStringLiteral("DURAND -"));
    EXPECT_EQ(text(QStringLiteral("lblPoste")), QStringLiteral("Poste :"));
    EXPECT_EQ(text(QStringLiteral("lblNumPoste")), QStringLiteral("2001 (1,3)"));
    EXPECT_EQ(text(QStringLiteral("lblEtat")), QStringLiteral("En service"));
    EXPECT_EQ(text(QStringLiteral("lblDureeAppel")), QString());
    EXPECT_TRUE(lit(1));
    EXPECT_FALSE(lit(0) || lit(2) || lit(3));
    // The labels of the agent line follow one another.
    EXPECT_GT(label(QStringLiteral("lblPoste"))->x(), label(QStringLiteral("lblNomAgent"))->geometry().right());
    EXPECT_GT(label(QStringLiteral("lblNumPoste"))->x(), label(QStringLiteral("lblPoste"))->geometry().right());
    // The button row starts behind the title.
    EXPECT_GT(label(QStringLiteral("imgJournal"))->x(), label(QStringLiteral("lblTitre"))->geometry().right());
    EXPECT_FALSE(bar->findChild<QLineEdit*>(QStringLiteral("txtMakeCall"))->isEnabled()); // no web services
    EXPECT_EQ(label(QStringLiteral("imgEtat(0)"))->toolTip(), QStringLiteral("Retrait"));
    EXPECT_EQ(label(QStringLiteral("lbl_acdapl_cli"))->toolTip(), QStringLiteral("Numéro de l'appelant"));
    EXPECT_EQ(statesSent(), QList<qint32>{1});
    EXPECT_TRUE(timer(QStringLiteral("tmrDureeCom"))->isActive());
    EXPECT_EQ(timer(QStringLiteral("tmrDureeCom"))->interval(), 1000);
}

TEST_F(MainBar, AStateButtonIsLockedForThreeSecondsAfterAClick)
{
    desk.session.boolMakeCallClear = true; // the opening sends nothing then
    bar->Form_Load();
    EXPECT_TRUE(statesSent().isEmpty());

    const int before = counting.count;
    QTest::mouseClick(label(QStringLiteral("imgEtat(2)")), Qt::LeftButton);
    EXPECT_EQ(text(QStringLiteral("lblEtat")), QStringLiteral("Travail complémentaire"));
    EXPECT_TRUE(lit(2));
    EXPECT_FALSE(lit(1));
    EXPECT_FALSE(bar->state().boutonsEtatActifs);
    EXPECT_TRUE(timer(QStringLiteral("tmrEnable"))->isActive());
    EXPECT_EQ(timer(QStringLiteral("tmrEnable"))->interval(), 3000);
    waitForStateChange(before);

    // A second click within the 3000 ms finds the buttons disabled.
    QTest::mouseClick(label(QStringLiteral("imgEtat(3)")), Qt::LeftButton);
    MessageLoop::PumpFor(100);
    EXPECT_EQ(statesSent(), QList<qint32>{2});

    bar->tmrEnable_Timer();
    EXPECT_TRUE(bar->state().boutonsEtatActifs);
    EXPECT_FALSE(timer(QStringLiteral("tmrEnable"))->isActive());
    const int again = counting.count;
    QTest::mouseClick(label(QStringLiteral("imgEtat(3)")), Qt::LeftButton);
    waitForStateChange(again);
    EXPECT_EQ(statesSent(), (QList<qint32>{2, 3}));
}

TEST_F(MainBar, AWholeCallOnTheBarsLabelsAndItsQualificationBox)
{
    open();
    auto* cbo = bar->findChild<QComboBox*>(QStringLiteral("cboQualif"));
    EXPECT_FALSE(cbo->isEnabled());

    deliver(ring(QStringLiteral("0612345678"), QStringLiteral("3900"), QStringLiteral("C0042;VIP"), 3, 65));
    EXPECT_EQ(text(QStringLiteral("lbl_acdapl_cli")), QStringLiteral("0612345678"));
    EXPECT_EQ(text(QStringLiteral("lbl_acdapl_ddi")), QStringLiteral("3900"));
    EXPECT_EQ(text(QStringLiteral("lblCodeClient")), QStringLiteral("C0042"));
    EXPECT_EQ(text(QStringLiteral("lbl_acdapl_groupd")), QStringLiteral("SUPPORT"));
    EXPECT_EQ(text(QStringLiteral("lbl_attent")), QStringLiteral("00:01:05"));
    deliver(profile(5));
    bar->tmrDureeCom_Timer();
    deliver(profile(6));
    EXPECT_EQ(text(QStringLiteral("lblEtat")), QStringLiteral("En communication"));
    ASSERT_TRUE(cbo->isEnabled());
    EXPECT_EQ(cbo->count(), 3);
    EXPECT_EQ(cbo->currentIndex(), -1);
    for (int i = 0; i < 3; ++i)
        bar->tmrDureeCom_Timer();
    EXPECT_EQ(text(QStringLiteral("lblDureeAppel")), QStringLiteral("00:00:03"));

    cbo->setCurrentIndex(1);
    emit cbo->activated(1); // what a choice in the list raises
    deliver(release(3, 3));

    EXPECT_EQ(sim.state().desks.value(kAgent).classifications, QList<qint32>{3});
    const QList<QVariantMap> rows = journal();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(QStringLiteral("sonnerie")).toInt(), 1);
    EXPECT_EQ(rows[0].value(QStringLiteral("conversation")).toInt(), 3);
    EXPECT_EQ(rows[0].value(QStringLiteral("qualif")).toInt(), 3);
    for (const char* name : {"lbl_acdapl_cli", "lbl_acdapl_ddi", "lblCodeClient", "lbl_attent", "lblDureeAppel"})
        EXPECT_EQ(text(QLatin1String(name)), QString()) << name;
    EXPECT_FALSE(cbo->isEnabled());
}

TEST_F(MainBar, AClearedOutgoingCallBlinksBetweenTwoPictures)
{
    open();
    deliver(profile(20));
    QLabel* button = label(QStringLiteral("imgEtat(2)"));
    const QImage lit = bar->imgEtatON(2).toImage();
    const QImage alternate = bar->imgEtatON(4).toImage();
    EXPECT_EQ(button->pixmap().toImage(), lit);
    bar->trmMakeCall_Timer();
    EXPECT_EQ(button->pixmap().toImage(), alternate);
    bar->trmMakeCall_Timer();
    EXPECT_EQ(button->pixmap().toImage(), lit);
    EXPECT_EQ(text(QStringLiteral("lblEtat")), QStringLiteral("Travail complémentaire"));
    EXPECT_EQ(timer(QStringLiteral("trmMakeCall"))->interval(), 500);
}

TEST_F(MainBar, StartingInTheTrayKeepsTheBarHiddenUntilACallRings)
{
    desk.session.boolPremierPlanLogon = true;
    open();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->state().couleurIcone, QStringLiteral("Vert")); // in service

    deliver(ring(QStringLiteral("0612345678"), QStringLiteral("3900"), QString()));
    EXPECT_TRUE(bar->isVisible());

    // Without a notification area the bar never hides.
    auto other = std::make_unique<frmMain>(windows, nullptr, [this]() -> RadarUZA& { return control(); });
    other->trayAvailable = [] { return false; };
    other->Form_Load();
    EXPECT_TRUE(other->isVisible());
}

TEST_F(MainBar, MinimiseHidesTheBarIntoTheTrayOrToTheTaskBar)
{
    open();
    int hidden = 0;
    bar->hideLiveWindows = [&] { ++hidden; };
    QTest::mouseClick(label(QStringLiteral("imgMin")), Qt::LeftButton);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(hidden, 1);

    bar->show();
    bar->trayAvailable = [] { return false; };
    bar->imgMin_Click();
    EXPECT_TRUE(bar->isMinimized());
    EXPECT_EQ(hidden, 1);
}

// Without a notification area the bar minimises to the task bar instead of
// hiding: a call that rings brings it back all the same.
TEST_F(MainBar, ARingBringsBackABarMinimisedToTheTaskBar)
{
    bar->trayAvailable = [] { return false; };
    open();
    bar->imgMin_Click();
    ASSERT_TRUE(bar->isMinimized());

    deliver(ring(QStringLiteral("0612345678"), QStringLiteral("3900"), QString()));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->isMinimized());
}

TEST_F(MainBar, TestModeOpensShownWithoutATrayIcon)
{
    desk.start.boolProjet = true;
    desk.session.boolPremierPlanLogon = true;
    open();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(windows.tray.iconeBarreVisible());
    EXPECT_EQ(windows.tray.tipIconeBarre(), QString());
}

TEST_F(MainBar, TheTrayIconCarriesTheTitleAndVersion)
{
    TestEnv::shipToProgramDir(QStringLiteral("tav.ini"));
    open();
    EXPECT_EQ(windows.tray.tipIconeBarre(), QStringLiteral("Tav 1.0.0"));
}

TEST_F(MainBar, QuitAnsweredNoLeavesTheBarOpen)
{
    open();
    MessageBoxScript boxes({Msg::vbNo});
    QTest::mouseClick(label(QStringLiteral("imgFIN")), Qt::LeftButton);
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(ended.isEmpty());
}

TEST_F(MainBar, ClosingTheBarWithdrawsTheAgentAndEndsTheProgram)
{
    desk.session.paramAgent.boolRetrait = true;
    open();
    MessageLoop::PumpFor(50);
    sim.clearReceived();
    bar->close(); // as the window system closes it
    EXPECT_TRUE(desk.start.boolQuitte);
    EXPECT_EQ(statesSent(), QList<qint32>{0});
    EXPECT_TRUE(desk.session.boolAckEtat);
    EXPECT_EQ(ended, QList<int>{0});
    EXPECT_FALSE(timer(QStringLiteral("tmrDureeCom"))->isActive());
}

// The log-on window that gives way to the bar, a customer window or the
// about box closed by the agent: the bar's session goes on. Closing them
// runs inside the program's event loop, where the window system's rule on
// the last window closed applies.
TEST_F(MainBar, ClosingAnotherWindowLeavesTheBarRunning)
{
    QWidget other; // a window of the desktop's own, ended by its close
    other.show();
    open();
    ASSERT_TRUE(bar->isVisible());

    QTimer::singleShot(0, &other, [&other] {
        other.close();
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    });
    QCoreApplication::exec();
    QCoreApplication::sendPostedEvents();

    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(desk.start.boolQuitte);
    EXPECT_TRUE(ended.isEmpty());
}

TEST_F(MainBar, TheServersLogOffClosesTheBar)
{
    open();
    MessageBoxScript boxes;
    deliver(AcdSim::Messages::logoffAccepted());
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(ended, QList<int>{0});
}

} // namespace
