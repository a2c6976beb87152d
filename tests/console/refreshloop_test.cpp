// The refresh loop against the simulated server, as timelines the test steps
// on the console's clock: the connection test, the refresh every second, the
// connection tests after a failure, the failure counter and what the main
// window is told; the agent and group orders on the wire; one request at a
// time on the session link.

#include "simconsolefixture.h"

#include "console/refreshloop.h"

#include "acdcontrol/sessionblock.h"

#include <QTimer>
#include <QtEndian>

namespace {

qint32 codeOf(const QByteArray& block)
{
    return qFromLittleEndian<qint32>(block.constData() + SessionBlockHead::CodeAt);
}

AcdSim::SessionState picture(const QString& engineVersion = QStringLiteral("801.0"))
{
    AcdSim::SessionState s;
    s.engineVersion = engineVersion;
    s.agents[0].name = QStringLiteral("DURAND");
    s.agents[0].extension = QStringLiteral("2001");
    s.agents[0].state = 1;
    s.agents[0].membership[1] = 1;
    s.agents[0].ranks[1] = 3;
    s.agents[31].name = QStringLiteral("ZOLA");
    s.agents[31].state = 20;
    s.groups[1].words[0] = 3;
    s.groups[1].words[1] = 17;
    s.groups[1].label = QStringLiteral("Ventes");
    s.groups[7].words[0] = 1;
    s.groups[7].label = QStringLiteral("Nuit");
    return s;
}

class RefreshLoopTest : public SimConsoleTest {
protected:
    void SetUp() override
    {
        SimConsoleTest::SetUp();
        setPicture(picture());
        console.state.serveurACD = QStringLiteral("127.0.0.1");
        console.tables.initTables();
    }

    QList<qint32> codesReceived() const
    {
        QList<qint32> codes;
        for (const AcdSim::SessionRequest& r : sim.sessionReceived())
            codes << codeOf(r.bytes);
        return codes;
    }
    ConsoleTimer& tmrRefresh() { return console.refresh.timer(); }

    static inline const QString kDeco = QStringLiteral("Disconnected - Supervisor");
};

} // namespace

// The server goes away after a good start: the refresh that fails shows the
// disconnection at once over the grid it no longer redraws, the next step
// tests the connection, and failed tests repeat every five seconds; once the
// server is back the console connects by itself and shows the title again.
TEST_F(RefreshLoopTest, ServerUnpluggedThenBackReconnectsByItself)
{
    console.refresh.demarrer();
    EXPECT_TRUE(console.state.boolConnecte);
    EXPECT_EQ(main().calls, (QStringList{QStringLiteral("caption ") + kTitre, QStringLiteral("icone 0")}));
    EXPECT_EQ(tmrRefresh().interval(), 1000);
    EXPECT_TRUE(tmrRefresh().isActive());

    clock.advance(1000);
    EXPECT_EQ(console.tables.agent(1).libAgent, QStringLiteral("DURAND"));
    EXPECT_EQ(main().calls.constLast(), QStringLiteral("majGrille"));

    sim.stop();
    main().calls.clear();
    clock.advance(1000);
    EXPECT_FALSE(console.state.boolConnecte);
    EXPECT_EQ(console.refresh.nbEchecs, 1);
    EXPECT_EQ(tmrRefresh().interval(), 1000);
    EXPECT_EQ(main().calls, (QStringList{QStringLiteral("caption ") + kDeco, QStringLiteral("icone 1")}));
    main().calls.clear();
    clock.advance(1000 + 5000 + 5000);
    EXPECT_EQ(tmrRefresh().interval(), 5000);
    EXPECT_EQ(console.refresh.nbEchecs, 1);
    EXPECT_TRUE(main().calls.isEmpty()) << main().calls.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(main().currentCaption, kDeco);
    EXPECT_EQ(main().currentIcone, 1);

    ASSERT_TRUE(sim.start(0, QHostAddress(QHostAddress::LocalHost), port));
    clock.advance(5000);
    EXPECT_TRUE(console.state.boolConnecte);
    clock.advance(1000);
    EXPECT_EQ(console.refresh.nbEchecs, 0);
    EXPECT_EQ(main().calls, (QStringList{QStringLiteral("caption ") + kTitre, QStringLiteral("icone 0"),
                                         QStringLiteral("majGrille")}));
    EXPECT_EQ(clock.fired(), (QStringList{QStringLiteral("1000 tmrRefresh"), QStringLiteral("2000 tmrRefresh"),
                                          QStringLiteral("3000 tmrRefresh"), QStringLiteral("8000 tmrRefresh"),
                                          QStringLiteral("13000 tmrRefresh"), QStringLiteral("18000 tmrRefresh"),
                                          QStringLiteral("19000 tmrRefresh")}));
    EXPECT_EQ(console.gate.refusedRequests(), 0);
}

// A server that answers the connection tests but leaves three picture
// requests unanswered: each timed-out refresh leaves its session open
// without a version, so the test that follows closes it and fails; the next
// test opens a new session. Each failed refresh shows the disconnection
// until the next good test restores the title.
TEST_F(RefreshLoopTest, EveryFailedRefreshShowsTheDisconnectionUntilAGoodTest)
{
    enum Kind { GoodTest, GoodRefresh, LostRefresh, TestWithoutVersion };
    const struct {
        Kind kind;
        int nbEchecs;
        QString caption;
        int icone;
        int next; // the timer's interval after the step
    } steps[] = {
        {GoodTest, 0, kTitre, 0, 1000},
        {GoodRefresh, 0, kTitre, 0, 1000},
        {LostRefresh, 1, kDeco, 1, 1000},
        {TestWithoutVersion, 1, kDeco, 1, 5000},
        {GoodTest, 1, kTitre, 0, 1000},
        {LostRefresh, 2, kDeco, 1, 1000},
        {TestWithoutVersion, 2, kDeco, 1, 5000},
        {GoodTest, 2, kTitre, 0, 1000},
        {LostRefresh, 3, kDeco, 1, 1000},
        {TestWithoutVersion, 3, kDeco, 1, 5000},
        {GoodTest, 3, kTitre, 0, 1000},
        {GoodRefresh, 0, kTitre, 0, 1000},
    };
    int i = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(i++);
        if (s.kind == LostRefresh) {
            AcdSim::SessionScript lost;
            lost.noAnswer = true;
            sim.scriptSessionAnswer(SessionCode::GET_INFOS_ACD_T, lost);
        }
        const int grilles = int(main().calls.count(QStringLiteral("majGrille")));
        if (i == 1)
            console.refresh.demarrer();
        else
            ASSERT_TRUE(clock.advanceToNext());
        EXPECT_EQ(console.state.boolConnecte, s.kind == GoodTest || s.kind == GoodRefresh);
        EXPECT_EQ(console.refresh.nbEchecs, s.nbEchecs);
        EXPECT_EQ(main().currentCaption, s.caption);
        EXPECT_EQ(main().currentIcone, s.icone);
        EXPECT_EQ(tmrRefresh().interval(), s.next);
        EXPECT_EQ(main().calls.count(QStringLiteral("majGrille")), grilles + (s.kind == GoodRefresh ? 1 : 0));
        if (s.kind == TestWithoutVersion) {
            EXPECT_TRUE(sessionClosedBySim());
        }
    }
    // Shown once for each lost refresh, only when they changed.
    EXPECT_EQ(main().calls.count(QStringLiteral("caption ") + kDeco), 3);
    EXPECT_EQ(main().calls.count(QStringLiteral("icone 1")), 3);
}

// The engine version of the connection test: the parts of the version, and
// the call log from major 700 on; a test without a version fails and closes
// the session; a failed test leaves what the last good one found.
TEST_F(RefreshLoopTest, EngineVersionDecidesTheTestAndTheCallLog)
{
    const QStringList before{QStringLiteral("before")};
    const struct {
        QString versG;
        bool ok;
        QStringList tabVersion;
        bool journal;
    } cases[] = {
        {QStringLiteral("800.49"), true, {QStringLiteral("800"), QStringLiteral("49")}, true},
        {QStringLiteral("800.50"), true, {QStringLiteral("800"), QStringLiteral("50")}, true},
        {QStringLiteral("801.0"), true, {QStringLiteral("801"), QStringLiteral("0")}, true},
        {QStringLiteral("750.2"), true, {QStringLiteral("750"), QStringLiteral("2")}, true},
        {QStringLiteral("699.1"), true, {QStringLiteral("699"), QStringLiteral("1")}, false},
        {QStringLiteral("800"), true, {QStringLiteral("800")}, true},
        {QStringLiteral("abc.1"), true, {QStringLiteral("abc"), QStringLiteral("1")}, false},
        {QStringLiteral(" 720.3 "), true, {QStringLiteral("720"), QStringLiteral("3")}, true},
        {QString(), false, before, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.versG.toStdString());
        setPicture(picture(c.versG));
        console.host.RadarUZA().Disconnect();
        ASSERT_TRUE(sessionClosedBySim());
        console.state.tabVersion = before;
        console.state.boolJournal = true;

        EXPECT_EQ(console.refresh.connexionACD(QStringLiteral("127.0.0.1")), c.ok);
        EXPECT_EQ(console.state.boolConnexionOK, c.ok);
        EXPECT_EQ(console.state.tabVersion, c.tabVersion);
        EXPECT_EQ(console.state.boolJournal, c.journal);
        EXPECT_EQ(console.state.serveurACD, QStringLiteral("127.0.0.1"));
        if (!c.ok) {
            EXPECT_TRUE(sessionClosedBySim());
        }
    }

    // A server out of reach leaves the last version and call log.
    setPicture(picture(QStringLiteral("699.1")));
    ASSERT_TRUE(console.refresh.connexionACD(QStringLiteral("127.0.0.1")));
    console.host.RadarUZA().Disconnect();
    sim.stop();
    EXPECT_FALSE(console.refresh.connexionACD(QStringLiteral("127.0.0.1")));
    EXPECT_EQ(console.state.tabVersion, (QStringList{QStringLiteral("699"), QStringLiteral("1")}));
    EXPECT_FALSE(console.state.boolJournal);
}

// A connection test and one refresh decode the server's picture into both
// tables.
TEST_F(RefreshLoopTest, PictureReachesBothTables)
{
    console.refresh.demarrer();
    clock.advance(1000);
    ASSERT_TRUE(console.state.boolConnecte);
    EXPECT_EQ(console.tables.agent(1).libAgent, QStringLiteral("DURAND"));
    EXPECT_EQ(console.tables.agent(1).poste, QStringLiteral("2001"));
    EXPECT_EQ(console.tables.agent(1).lstGroupes, QStringLiteral("2;"));
    EXPECT_EQ(console.tables.agent(1).lstRangs, QStringLiteral("3;"));
    EXPECT_EQ(console.tables.agent(32).libAgent, QStringLiteral("ZOLA"));
    EXPECT_EQ(console.tables.agent(32).strImage, QStringLiteral("3"));
    EXPECT_EQ(console.tables.groupe(2).libelle, QStringLiteral("Ventes"));
    EXPECT_EQ(console.tables.groupe(2).AppelServi, 17);
    EXPECT_EQ(console.tables.groupe(2).strImage, QStringLiteral("2"));
    EXPECT_EQ(console.tables.groupe(8).libelle, QStringLiteral("Nuit"));
}

// A picture whose Length stops short of what it holds is never drawn: the
// tables keep the last whole picture, the grid is not redrawn and the
// disconnection shows; the session it came on is closed, so the next step's
// connection test opens a fresh one and the refresh after it draws again.
TEST_F(RefreshLoopTest, PictureShortOfItsLengthIsNeverDrawn)
{
    console.refresh.demarrer();
    clock.advance(1000);
    ASSERT_EQ(main().calls.count(QStringLiteral("majGrille")), 1);
    AcdSim::SessionScript court;
    court.length = 2000; // the last five agents and the labels beyond it
    sim.scriptSessionAnswer(SessionCode::GET_INFOS_ACD_T, court);
    main().calls.clear();

    clock.advance(1000);
    EXPECT_FALSE(console.state.boolConnecte);
    EXPECT_FALSE(main().calls.contains(QStringLiteral("majGrille")));
    EXPECT_EQ(main().currentCaption, kDeco);
    EXPECT_EQ(console.tables.agent(32).libAgent, QStringLiteral("ZOLA"));
    EXPECT_EQ(console.tables.groupe(2).libelle, QStringLiteral("Ventes"));
    EXPECT_EQ(console.tables.groupe(8).libelle, QStringLiteral("Nuit"));
    EXPECT_TRUE(sessionClosedBySim());

    clock.advance(1000);
    EXPECT_TRUE(console.state.boolConnecte);
    EXPECT_EQ(main().currentCaption, kTitre);
    clock.advance(1000);
    EXPECT_EQ(main().calls.count(QStringLiteral("majGrille")), 1);
    EXPECT_EQ(console.tables.agent(32).libAgent, QStringLiteral("ZOLA"));
    EXPECT_EQ(console.refresh.nbEchecs, 0);
}

// The orders reach the server as 310 blocks with the bytes of the wire: the
// agent's index, order and group pairs; the group's index and order, an
// order outside 0 to 2 sent as 0.
TEST_F(RefreshLoopTest, OrdersReachTheServerAsTheirBlocks)
{
    ASSERT_TRUE(console.refresh.connexionACD(QStringLiteral("127.0.0.1")));
    sim.clearSessionReceived();
    console.refresh.changerEtatAgent(4, 1, QStringLiteral("2;5;"), QStringLiteral("3;12;"));
    console.refresh.changerEtatGroupe(3, 7);
    console.refresh.changerEtatGroupe(8, 2);
    ASSERT_TRUE(sim.waitForSessionRequests(3));

    const auto block = [](std::initializer_list<std::pair<int, qint32>> ints, std::initializer_list<std::pair<int, char>> bytes) {
        QByteArray b(512, '\0');
        for (const auto& [at, v] : ints)
            qToLittleEndian<qint32>(v, b.data() + at);
        for (const auto& [at, v] : bytes)
            b[at] = v;
        return b;
    };
    const QList<QByteArray> expected = {
        block({{8, 310}, {12, 0}, {16, 3}, {32, 1}}, {{42, 1}, {43, 3}, {48, 1}, {49, 12}}),
        block({{8, 310}, {12, 1}, {32, 2}, {36, 0}}, {}),
        block({{8, 310}, {12, 1}, {32, 7}, {36, 2}}, {}),
    };
    const QList<AcdSim::SessionRequest> got = sim.sessionReceived();
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        ASSERT_GE(got[i].bytes.size(), 512) << i;
        EXPECT_EQ(got[i].bytes.mid(8, 504).toHex(), expected[i].mid(8, 504).toHex()) << i;
    }
}

// The picture's answer is held back by the server; meanwhile the refresh timer
// ticks twice and the supervisor sends an agent order. The server sees the
// picture request, then the order, then exactly one more picture request,
// never two at once.
TEST_F(RefreshLoopTest, OneRequestAtATimeOnTheWire)
{
    console.refresh.demarrer();
    ASSERT_TRUE(console.state.boolConnecte);
    sim.clearSessionReceived();
    AcdSim::SessionScript held;
    held.hold = true;
    sim.scriptSessionAnswer(SessionCode::GET_INFOS_ACD_T, held);

    bool during = false;
    QList<qint32> seenWhileHeld;
    QTimer::singleShot(0, [&] {
        during = true;
        EXPECT_TRUE(MessageLoop::PumpUntil([&] { return sim.heldSessionAnswers() == 1; }, 3000));
        console.tmrRefresh_Timer();
        console.tmrRefresh_Timer();
        console.gate.act([&] { console.refresh.changerEtatAgent(4, 1, QStringLiteral("2;5;"), QStringLiteral("3;12;")); });
        MessageLoop::PumpFor(50);
        seenWhileHeld = codesReceived();
        sim.releaseSessionAnswers();
    });
    clock.advance(1000);

    EXPECT_TRUE(during);
    EXPECT_EQ(seenWhileHeld, QList<qint32>{SessionCode::GET_INFOS_ACD_T});
    EXPECT_EQ(codesReceived(), (QList<qint32>{SessionCode::GET_INFOS_ACD_T, SessionCode::SET_ETAT_T,
                                              SessionCode::GET_INFOS_ACD_T}));
    EXPECT_EQ(console.gate.refusedRequests(), 0);
    EXPECT_FALSE(console.gate.stepAsked());
    EXPECT_EQ(console.gate.keptActions(), 0);
    // Both pictures decoded by their own requests: the refreshes succeeded.
    EXPECT_TRUE(console.state.boolConnecte);
    EXPECT_EQ(console.refresh.nbEchecs, 0);
    EXPECT_EQ(main().calls.count(QStringLiteral("majGrille")), 2);
    EXPECT_EQ(console.tables.agent(1).libAgent, QStringLiteral("DURAND"));
    // The loop runs on from the last step.
    EXPECT_TRUE(tmrRefresh().isActive());
}
