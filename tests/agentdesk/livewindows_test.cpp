// The live group graphs and the waiting-calls window (offscreen) on a
// logged-on agent's desktop against the simulated server: the gauges follow
// the server's group counters from one profile to the next, the waiting
// calls are listed with their callers and customers, a double click picks a
// call up and each answer shows its text, and both windows dock against the
// main bar and hide with it.

#include "agentdesk/session/desk.h"
#include "deskfixture.h"

#include "agentdesk/session/customerlookup.h"
#include "agentdesk/session/frmgraph.h"
#include "agentdesk/session/frmmain.h"
#include "agentdesk/session/frmqueue.h"
#include "agentdesk/session/livewindowbinding.h"
#include "agentdesk/session/livewindows.h"
#include "agentdesk/common/mdldecoupeform.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtEndian>

namespace {

using AcdSim::ProfileGroup;
using AcdSim::WaitingCall;

// The heartbeat's clock: ticks only when the test runs them.
class StillClock : public HeartbeatClock {
public:
    // The tick count is fixed at 1,000,000, so no time passes between heartbeats and nothing
    // measured from this clock ever changes.
    qint64 tickCount() const override { return 1'000'000; }
    // No timer runs; the interval is only recorded, so tests can read back the period the
    // heartbeat chose (8000 ms with the graphs alone, 2000 ms once the waiting calls are shown).
    void start(int intervalMs) override { period = intervalMs; }
    void stop() override {}
    // Active once start has had a positive interval; stop leaves the period as it is, so the clock
    // still reports itself active after stop.
    bool isActive() const override { return period > 0; }
    int interval() const override { return period; }
    int period = 0;
};

// Each test starts from a logged-on desk with the main bar shown at (100, 200), its heartbeat on
// the still clock and both live windows bound to the bar, so every heartbeat happens only through
// heartbeat().
class LiveGroupWindows : public DeskFixture {
protected:
    void SetUp() override
    {
        DeskFixture::SetUp();
        // Empties the customer cache so that no customer found by an earlier test fills this
        // test's rows.
        desk.cacheClients = CacheClients();
        // Groups 1 to 3 in their slots of the group profile; the agent is in
        // groups 1 and 3.
        sim.updateState([](AcdSim::State& s) {
            // Three named groups, so that getAllGroupes can load their labels for the graph rows
            // and the "Groupe demandé" column.
            s.groups = {{1, QStringLiteral("ACCUEIL"), 10, 1, 0, 0, 0, 10},
                        {2, QStringLiteral("VENTES"), 10, 1, 0, 0, 0, 10},
                        {3, QStringLiteral("SUPPORT"), 10, 1, 0, 0, 0, 10}};
        });
        getAllGroupes(desk, control());
        ASSERT_EQ(desk.tables.getLibGroupe(3), QStringLiteral("SUPPORT"));
        // Default preferences; each test then turns on only the windows and the watched groups it
        // needs.
        desk.session.paramAgent = typParamAgent();

        // The bar reaches the server through a lambda, so it uses whatever control() returns at
        // the moment of each call.
        bar = std::make_unique<frmMain>(windows, nullptr, [this]() -> RadarUZA& { return control(); });
        // Swapped in before anything starts the heartbeat, so the bar never ticks by itself.
        bar->heartbeat().setClock(std::make_unique<StillClock>());
        host.forwardTo(bar->state());
        LiveWindowBinding binding;
        binding.mainBar = bar.get();
        binding.control = [this]() -> RadarUZA& { return control(); };
        // The pick-up clears the heartbeat's outstanding-request flag through this callback, which
        // ACallOfAnotherGroupIsPickedOnlyAfterConfirmation checks.
        binding.finAttente = [this] { bar->heartbeat().boolAttenteEnCours = false; };
        installLiveWindows(windows, binding);
        // The docking expectations are computed from this position, for example the graphs at (100
        // + 11, 200 + 144).
        bar->move(100, 200);
        bar->show();
        // Forgets the requests made during set-up, so the counts by message code (18, 20, 21)
        // cover only what the test itself causes.
        sim.clearReceived();
    }
    void TearDown() override
    {
        // The live windows go before the bar; when a test never opened one, data() is null and
        // deleting it does nothing.
        delete windows.queue.data();
        delete windows.graph.data();
        desk.live = LiveWindows();
        host.stopForwarding();
        bar.reset();
        desk.tray = TrayWindows();
        desk.cacheClients = CacheClients();
        DeskFixture::TearDown();
    }

    // One tick of the bar's heartbeat and its answer: the group profile
    // (with the waiting calls when their window is shown), which redraws the
    // graphs and refreshes the list.
    void heartbeat()
    {
        // counting.count grows as answers are handled; waiting for it to pass its old value means
        // the profile has been drawn, or the test fails after 5000 ms.
        const int before = counting.count;
        // The still clock never fires, so the test calls the timer's slot itself.
        bar->tmrGroupsProfile_Timer();
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return counting.count > before; }, 5000));
    }

    // Replaces the whole group list, so a group left out is absent from the next profile.
    void setGroups(std::initializer_list<ProfileGroup> groups)
    {
        sim.updateState([&](AcdSim::State& s) {
            s.groups.clear();
            for (const ProfileGroup& g : groups)
                s.groups.append(g);
        });
    }

    // Only ids 1 and 2 get their own name; any other id is labelled SUPPORT, matching group 3 of
    // the set-up.
    static ProfileGroup group(qint32 id, qint32 answered, qint32 waiting, qint32 capacity, qint32 s1 = 0,
                              qint32 s2 = 0, qint32 groupWaiting = 0)
    {
        ProfileGroup g;
        g.id = id;
        g.name = id == 1 ? QStringLiteral("ACCUEIL") : id == 2 ? QStringLiteral("VENTES") : QStringLiteral("SUPPORT");
        g.answeredCalls = answered;
        g.waitingCalls = waiting;
        g.queueCapacity = capacity;
        g.s1WaitingCalls = s1;
        g.s2WaitingCalls = s2;
        g.groupWaitingCalls = groupWaiting;
        return g;
    }

    // The colour shown at the centre of the dot at (x, y).
    static quint32 couleurAffichee(const QImage& shown, int x, int y)
    {
        // The dot's centre is 4 pixels in from its corner; a point outside the grabbed image
        // counts as background, so places beyond the window's edge read as ".".
        return shown.valid(x + 4, y + 4) ? fromQColor(shown.pixelColor(x + 4, y + 4)) : GraphGauges::couleurFond();
    }

    // Row r's gauge as one character per place ("." nothing, "g" free,
    // "W" waiting, "O" beyond S1, "R" beyond S2), a space, then "+" per
    // green dot, as the window shows them (the centre of each dot).
    QString gauge(int r) const
    {
        // The row's place coordinates are read at indexes 1 to 20.
        const typGraph& row = graph->gauges().tabGraph().at(r);
        // One grab per call, so a gauge is read as it is drawn at that moment.
        const QImage shown = graph->grab().toImage();
        const auto couleurPoint = [&](int x, int y) { return couleurAffichee(shown, x, y); };
        QString out;
        // Worked example: group(1, 0, 0, 5) gives 15 "." then "ggggg", and group(3, 2, 1, 3) gives
        // "ggW" then "++" for its two answered calls.
        for (int i = 1; i <= 20; ++i) {
            // A colour that matches none of the gauge colours becomes "?", so it can never match
            // an expected gauge string.
            const quint32 c = couleurPoint(row.x[i], row.y[i]);
            out += c == GraphGauges::couleurS2()        ? QLatin1Char('R')
                 : c == GraphGauges::couleurS1()        ? QLatin1Char('O')
                 : c == GraphGauges::couleurAttente()   ? QLatin1Char('W')
                 : c == GraphGauges::couleurLibre()     ? QLatin1Char('g')
                 : c == GraphGauges::couleurFond()      ? QLatin1Char('.')
                                                        : QLatin1Char('?');
        }
        out += QLatin1Char(' ');
        // Up to twenty spots 16 pixels apart to the right of place 20; only green ones add a "+",
        // so the string counts green dots without keeping their positions.
        for (int k = 1; k <= 20; ++k)
            if (couleurPoint(row.x[20] + 16 * k, row.y[20]) == GraphGauges::couleurServi())
                out += QLatin1Char('+');
        return out;
    }

    // The agent's preference on: the bar opens the window.
    void openGraphs()
    {
        // The bar reads this preference to decide whether afficheGraphs opens the window or
        // unloads it, so it has to be set first.
        desk.session.paramAgent.boolShowStat = true;
        bar->afficheGraphs();
        graph = windows.graph.data();
        ASSERT_NE(graph, nullptr);
    }

    // The waiting-calls window opened, and filled by the next heartbeat.
    void openQueue()
    {
        // The waiting calls are requested only while their window is shown, so the list stays
        // empty until the heartbeat below.
        desk.session.paramAgent.boolShowQueue = true;
        bar->afficheQueue();
        queue = windows.queue.data();
        ASSERT_NE(queue, nullptr);
        heartbeat();
        // Drops the opening heartbeat's request, so the tests count only the requests that come
        // after it.
        sim.clearReceived();
    }

    void addCustomer(const QString& code, const QString& nom, const QString& prenom, const QString& societe,
                            const QString& tel)
    {
        // The customers go into the desk's own database, the one the waiting-calls window
        // searches.
        ASSERT_TRUE(desk.base.connecteBase());
        QSqlQuery q(desk.base.cnxBase());
        q.prepare(QStringLiteral("INSERT INTO client (cl_code, cl_nom, cl_prenom, cl_nomsociete, cl_tel) "
                                 "VALUES (?, ?, ?, ?, ?)"));
        // The values are bound in the order of the column list: code, name, first name, company,
        // telephone.
        for (const QString& v : {code, nom, prenom, societe, tel})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec());
    }

    // With the defaults the waiting times are zero, shown as "00:00:00", and the caller has no
    // calls before this one.
    static WaitingCall waiting(qint32 id, qint32 group, const QString& cli, const QString& code = QString(),
                               qint32 waited = 0, qint32 before = 0, qint32 totalBefore = 0)
    {
        WaitingCall c;
        c.callId = id;
        c.askedGroup = group;
        c.cli = cli;
        c.customerCode = code;
        c.waitingTime = waited;
        c.callsBefore = before;
        c.totalWaitingTime = totalBefore;
        return c;
    }

    void setQueue(const QList<WaitingCall>& calls)
    {
        sim.updateState([&](AcdSim::State& s) { s.queue = calls; });
    }

    // Columns 0 to 6, from "Appelant / client" to "Groupe demandé"; row r must exist.
    QStringList row(int r) const
    {
        QStringList out;
        const QTreeWidgetItem* item = queue->lstQueue()->topLevelItem(r);
        for (int c = 0; c < 7; ++c)
            out << item->text(c);
        return out;
    }

    QList<qint32> pickUpsSent() const
    {
        QList<qint32> ids;
        // Each pick-up request (code 21) carries the agent at byte 16 and the call id at byte 20,
        // both little-endian; every request is checked to carry kAgent.
        for (const QByteArray& r : sim.receivedWithCode(21)) {
            EXPECT_EQ(qFromLittleEndian<qint32>(r.constData() + 16), kAgent);
            ids << qFromLittleEndian<qint32>(r.constData() + 20);
        }
        return ids;
    }

    // Picks row r up and waits for the server's answer.
    void pickUp(int r)
    {
        const int before = counting.count;
        // The slot acts on the current item, so it is chosen before the slot is called directly.
        queue->lstQueue()->setCurrentItem(queue->lstQueue()->topLevelItem(r));
        queue->lstQueue_DblClick();
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return counting.count > before; }, 5000));
    }

    // The fixture owns the bar; graph and queue point at the windows that TearDown deletes through
    // the live-window set.
    std::unique_ptr<frmMain> bar;
    frmGraph* graph = nullptr;
    frmQueue* queue = nullptr;
};

// ---------------------------------------------------------------------------
// Graphs

TEST_F(LiveGroupWindows, GaugesFollowTheServersGroupCountersOverSeveralHeartbeats)
{
    // The preference that WindowStaysOnTopHint is checked against just below.
    desk.session.paramAgent.boolTjsVisible = true;
    openGraphs();
    EXPECT_TRUE(graph->windowFlags() & Qt::WindowStaysOnTopHint);
    // Only groups 1 and 3 get a row, as the agent belongs to them; label 0 is the hidden template
    // the rows are copied from.
    ASSERT_EQ(graph->gauges().nbGraph(), 2);
    EXPECT_EQ(graph->lblNomGroupe(1)->text(), QStringLiteral("1. ACCUEIL"));
    EXPECT_EQ(graph->lblNomGroupe(2)->text(), QStringLiteral("3. SUPPORT"));
    // Rows are 15 pixels (225 twips) apart; the height is (60 + 2 × 225) / 15 = 34 pixels.
    EXPECT_EQ(graph->lblNomGroupe(1)->y(), 4);
    EXPECT_EQ(graph->lblNomGroupe(2)->y(), 19);
    EXPECT_FALSE(graph->lblNomGroupe(0)->isVisible());
    EXPECT_EQ(graph->height(), (60 + 2 * 225) / 15);
    // Before any profile the rows show only their labels.
    EXPECT_EQ(gauge(0), QStringLiteral(".................... "));
    EXPECT_TRUE(graph->isVisible());

    // One entry per heartbeat: the server's groups and the expected gauges of row 0 (group 1) and
    // row 1 (group 3); group 2 is sent but never drawn.
    const struct {
        std::initializer_list<ProfileGroup> groups;
        const char* group1;
        const char* group3;
    } beats[] = {
        {{group(1, 0, 0, 5), group(2, 9, 9, 9), group(3, 2, 1, 3)},
         "...............ggggg ", ".................ggW ++"},
        {{group(1, 1, 3, 5, 1, 0, 1), group(2, 9, 9, 9), group(3, 4, 0, 3)},
         "...............gWWWO +", ".................ggg ++++"},
        {{group(1, 0, 3, 0), group(2, 9, 9, 9), group(3, 1, 2, 3, 1, 1)},
         ".................... ", ".................gWR +"},
    };
    // In the second beat group 1 has 5 places (one free, three waiting, one beyond S1) and one
    // answered call, giving "gWWWO +"; in the third its capacity of 0 leaves the row blank.
    int n = 0;
    for (const auto& beat : beats) {
        setGroups(beat.groups);
        heartbeat();
        ++n;
        EXPECT_EQ(gauge(0), QLatin1String(beat.group1)) << "heartbeat " << n;
        EXPECT_EQ(gauge(1), QLatin1String(beat.group3)) << "heartbeat " << n;
    }
    // Three heartbeats sent three group-profile requests (code 18), one each, since the waiting
    // calls are not shown.
    EXPECT_EQ(sim.receivedWithCode(18).size(), 3);
    // The 8000 ms period used while only the graphs are shown.
    EXPECT_EQ(bar->heartbeat().clock().interval(), 8000);

    // Turned off: the window is unloaded.
    desk.session.paramAgent.boolShowStat = false;
    // With the preference off the same call unloads the window and clears the session's graph
    // flag.
    bar->afficheGraphs();
    EXPECT_EQ(windows.graph.data(), nullptr);
    EXPECT_FALSE(desk.session.boolGraphAffiche);
}

TEST_F(LiveGroupWindows, GraphsAreRebuiltForTheAgentsNewGroups)
{
    // A profile kept before the window opens is drawn at once.
    setGroups({group(1, 3, 0, 0), group(2, 0, 2, 4), group(3, 5, 0, 0)});
    // The heartbeat comes before the window exists; the bar keeps the profile and the window draws
    // it when it opens.
    heartbeat();
    openGraphs();
    // Capacity 0 draws no places, so the row shows only its three answered calls as "+++".
    EXPECT_EQ(gauge(0), QStringLiteral(".................... +++"));
    EXPECT_EQ(gauge(1), QStringLiteral(".................... +++++"));

    // The server moves the agent from groups 1 and 3 to group 2.
    deliver(profile(1, {1, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(graph->gauges().nbGraph(), 2);
    deliver(profile(1, {0, 1, 0, 0, 0, 0, 0, 0}));
    // The same window is rebuilt in place, not closed and reopened.
    EXPECT_EQ(windows.graph.data(), graph);
    ASSERT_EQ(graph->gauges().nbGraph(), 1);
    EXPECT_EQ(graph->lblNomGroupe(1)->text(), QStringLiteral("2. VENTES"));
    EXPECT_EQ(graph->lblNomGroupe(2), nullptr);
    EXPECT_EQ(graph->findChildren<QLabel*>().size(), 2); // the template and one row
    // One row: (60 + 225) / 15 = 19 pixels.
    EXPECT_EQ(graph->height(), (60 + 225) / 15);
    // Drawn at once from the kept profile, the old rows wiped.
    EXPECT_EQ(gauge(0), QStringLiteral("................ggWW "));
    // A green-dot spot past place 20 now reads as background, so the rebuild wiped what the
    // two-row window had drawn there.
    EXPECT_EQ(couleurAffichee(graph->grab().toImage(), 150 + 16 * 19 + 16 * 5, 21), GraphGauges::couleurFond());
}

TEST_F(LiveGroupWindows, GraphsStayHiddenWhileTheBarIsInTheTray)
{
    openGraphs();
    // With a tray available, minimising hides the bar into the tray instead of leaving it on
    // screen.
    bar->trayAvailable = [] { return true; };
    bar->imgMin_Click();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(graph->isVisible());

    setGroups({group(1, 2, 1, 5)});
    // The profile arrives while the window is hidden and is only kept.
    heartbeat();
    EXPECT_FALSE(graph->isVisible());
    // Nothing drawn meanwhile: the tray's double click shows and redraws.
    EXPECT_EQ(gauge(0), QStringLiteral(".................... "));

    // The tray's double click reaches the bar through installMainBar and showMainBar.
    installMainBar(*bar);
    desk.tray.showMainBar = [this] { bar->show(); };
    // Showing the bar redraws from the kept profile: 5 places with one waiting call ("ggggW") and
    // two answered ("++").
    windows.tray.procFenetre(QSystemTrayIcon::DoubleClick, QPoint());
    EXPECT_TRUE(graph->isVisible());
    EXPECT_EQ(gauge(0), QStringLiteral("...............ggggW ++"));
}

TEST_F(LiveGroupWindows, GraphsDockUnderTheBarOrOverItAtTheFootOfTheScreen)
{
    openGraphs();
    // Lets the move and show events run so the window docks.
    MessageLoop::PumpFor(30);
    // The bar's width less 280 twips, 170 twips in, just under the bar.
    EXPECT_EQ(graph->width(), 875); // (13410 - 280) / 15
    // 170 / 15 is truncated to 11; 144 pixels down is just under the bar.
    EXPECT_EQ(graph->pos(), QPoint(100 + 170 / 15, 200 + 144));

    // The first pixel row below the screen.
    const int foot = bar->screen()->geometry().bottom() + 1;
    // 144 + 34 pixels do not fit in the 150 left under the bar's top, so the 34-pixel window goes
    // over the bar, 2 pixels into it.
    bar->move(40, foot - 150);
    MessageLoop::PumpFor(30);
    EXPECT_EQ(graph->pos(), QPoint(40 + 11, foot - 150 - 34 + 2));

    // The waiting calls then sit over the graphs.
    openQueue();
    MessageLoop::PumpFor(30);
    // The waiting calls sit directly on top of the graphs: the queue's bottom edge is the graphs'
    // top edge.
    EXPECT_EQ(queue->y() + queue->height(), graph->y());
    EXPECT_EQ(queue->x(), graph->x());
}

// ---------------------------------------------------------------------------
// Waiting calls

TEST_F(LiveGroupWindows, WaitingCallsAreListedWithCallerAndCustomer)
{
    addCustomer(QStringLiteral("CLI001"), QStringLiteral("DUPONT"), QStringLiteral("Jean"), QStringLiteral("Dupont SA"),
                QStringLiteral("0611223344"));
    // The waiting call below gives the code as "c7"; the row shows the stored "C7", so the lookup
    // ignores case.
    addCustomer(QStringLiteral("C7"), QStringLiteral("MARTIN"), QStringLiteral("Sophie"),
                QStringLiteral("Martin & Fils"), QStringLiteral("0140000000"));
    // Call 501 has no code but its number is CLI001's telephone, so the customer is found by the
    // caller's number.
    setQueue({waiting(501, 1, QStringLiteral("0611223344"), QString(), 75),
              waiting(502, 3, QStringLiteral("0299999999"), QStringLiteral("c7"), 30, 2, 100),
              waiting(503, 3, QStringLiteral("0388888888")),
              waiting(504, 2, QStringLiteral("0477777777"), QString(), 5),
              waiting(505, 9, QStringLiteral("0900000000")), // no such group: skipped
              waiting(506, 4, QStringLiteral("0500000000"))}); // not watched
    // Watched groups 1 to 3, which the title lists as "(1,2,3)".
    desk.session.paramAgent.tabGrpQueue[1] = desk.session.paramAgent.tabGrpQueue[2] = desk.session.paramAgent.tabGrpQueue[3] = true;
    openQueue();

    EXPECT_TRUE(queue->isVisible());
    EXPECT_EQ(queue->lblTitre()->text(), QStringLiteral("Appels en attente (1,2,3)"));
    EXPECT_EQ(queue->lstQueue()->headerItem()->text(0), QStringLiteral("Appelant / client"));
    EXPECT_EQ(queue->lstQueue()->headerItem()->text(6), QStringLiteral("Groupe demandé"));
    ASSERT_EQ(queue->lstQueue()->topLevelItemCount(), 4);
    // 75 seconds shows as 00:01:15. Column 4 is the calls before plus one, and column 5 the total
    // before plus the call's own time (0 + 75).
    EXPECT_EQ(row(0), (QStringList{"DUPONT Jean", "CLI001", "Dupont SA", "00:01:15", "1", "00:01:15", "ACCUEIL (1)"}));
    // Worked example: 2 calls before gives "3", and 100 + 30 seconds gives 00:02:10.
    EXPECT_EQ(row(1), (QStringList{"MARTIN Sophie", "C7", "Martin & Fils", "00:00:30", "3", "00:02:10", "SUPPORT (3)"}));
    // Without a customer the caller's number fills the first column and the code and company stay
    // empty.
    EXPECT_EQ(row(2), (QStringList{"0388888888", "", "", "00:00:00", "1", "00:00:00", "SUPPORT (3)"}));
    EXPECT_EQ(row(3), (QStringList{"0477777777", "", "", "00:00:05", "1", "00:00:05", "VENTES (2)"}));
    // Only the four listed calls are kept, not the skipped ones.
    EXPECT_EQ(queue->tabQueue().size(), 4);

    // The repeat caller's count in orange bold; the call of a group the agent
    // neither belongs to nor may join all grey.
    const QTreeWidgetItem* repeat = queue->lstQueue()->topLevelItem(1);
    EXPECT_EQ(repeat->foreground(4).color(), QColor(0xFF, 0x77, 0x00));
    EXPECT_TRUE(repeat->font(4).bold());
    EXPECT_FALSE(repeat->font(3).bold());
    // Group 2: the agent is not a member and, with the default preferences, may not join, so every
    // column is grey.
    const QTreeWidgetItem* other = queue->lstQueue()->topLevelItem(3);
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(other->foreground(c).color(), toQColor(queue->couleurHorsGroupe())) << c;
    EXPECT_EQ(queue->couleurHorsGroupe(), ParseHtmlColour(QStringLiteral("#6D6D6D")));
    EXPECT_NE(queue->lstQueue()->topLevelItem(0)->foreground(0).color(), toQColor(queue->couleurHorsGroupe()));

    // With the waiting calls shown the heartbeat asks for the groups and the
    // queue together, every 2000 ms.
    heartbeat();
    // One request (code 20) brings the groups and the queue together, replacing the code-18
    // request.
    EXPECT_EQ(sim.receivedWithCode(20).size(), 1);
    EXPECT_TRUE(sim.receivedWithCode(18).isEmpty());
    EXPECT_EQ(bar->heartbeat().clock().interval(), 2000);
    EXPECT_EQ(queue->lstQueue()->topLevelItemCount(), 4);

    // Turned off: the window is unloaded.
    desk.session.paramAgent.boolShowQueue = false;
    bar->afficheQueue();
    EXPECT_EQ(windows.queue.data(), nullptr);
    EXPECT_FALSE(desk.session.boolQueueAffichee);
}

TEST_F(LiveGroupWindows, NewWaitingTimesRewriteOnlyTheTimeColumns)
{
    addCustomer(QStringLiteral("CLI001"), QStringLiteral("DUPONT"), QStringLiteral("Jean"), QString(),
                QStringLiteral("0611223344"));
    desk.session.paramAgent.tabGrpQueue[1] = desk.session.paramAgent.tabGrpQueue[2] = true;
    setQueue({waiting(501, 1, QStringLiteral("0611223344"), QString(), 10, 1, 50),
              waiting(502, 2, QStringLiteral("0622222222"), QString(), 20)});
    openQueue();
    // Kept to check that a change of times only updates the existing items.
    QTreeWidgetItem* first = queue->lstQueue()->topLevelItem(0);
    QTreeWidgetItem* second = queue->lstQueue()->topLevelItem(1);

    // The customer gone from the database: a rebuild would show the number.
    {
        QSqlQuery q(desk.base.cnxBase());
        // If the list were rebuilt now, the first row would show the caller's number instead of
        // the name.
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM client")));
    }
    setQueue({waiting(501, 1, QStringLiteral("0611223344"), QString(), 12, 1, 50),
              waiting(502, 2, QStringLiteral("0622222222"), QString(), 3661)});
    heartbeat();
    ASSERT_EQ(queue->lstQueue()->topLevelItemCount(), 2);
    EXPECT_EQ(queue->lstQueue()->topLevelItem(0), first);
    EXPECT_EQ(queue->lstQueue()->topLevelItem(1), second);
    // Only the times change: 1 + 1 = 2 calls, and 50 + 12 = 62 seconds shows as 00:01:02.
    EXPECT_EQ(row(0), (QStringList{"DUPONT Jean", "CLI001", "", "00:00:12", "2", "00:01:02", "ACCUEIL (1)"}));
    // 3661 seconds is one hour, one minute and one second; with nothing before it the total is the
    // same.
    EXPECT_EQ(row(1)[3], QStringLiteral("01:01:01"));
    EXPECT_EQ(row(1)[5], QStringLiteral("01:01:01"));
    // The updated items keep their colours: the repeat count stays orange and the other group's
    // row stays grey.
    EXPECT_EQ(first->foreground(4).color(), QColor(0xFF, 0x77, 0x00));
    EXPECT_EQ(second->foreground(0).color(), toQColor(queue->couleurHorsGroupe()));

    // Another order: rebuilt, and the cached customer still found for its call.
    setQueue({waiting(502, 2, QStringLiteral("0622222222")), waiting(501, 1, QStringLiteral("0611223344"))});
    // The client table is empty since the deletion above, so DUPONT Jean can only come from the
    // customer cache.
    heartbeat();
    EXPECT_EQ(row(0)[0], QStringLiteral("0622222222"));
    EXPECT_EQ(row(1)[0], QStringLiteral("DUPONT Jean"));
}

TEST_F(LiveGroupWindows, TheListIsAsHighAsItsRowsUpToTenAndRoomForThree)
{
    desk.session.paramAgent.tabGrpQueue[1] = true;
    openQueue();
    // No waiting call: an empty list 600 twips high, the window still shown.
    EXPECT_EQ(queue->lstQueue()->topLevelItemCount(), 0);
    // 600 twips / 15 = 40 pixels; the window is the list's height plus its top offset plus one
    // pixel.
    EXPECT_EQ(queue->lstQueue()->height(), 40);
    EXPECT_EQ(queue->height(), 40 + queue->lstQueue()->y() + 1);
    EXPECT_TRUE(queue->isVisible());

    QList<WaitingCall> calls;
    // Twelve numbers, 0600000000 to 0600000011, all in group 1.
    for (int i = 0; i < 12; ++i)
        calls << waiting(600 + i, 1, QStringLiteral("06000000%1").arg(i, 2, 10, QLatin1Char('0')));
    setQueue(calls);
    heartbeat();
    ASSERT_EQ(queue->lstQueue()->topLevelItemCount(), 12);
    const int rowHeight = queue->lstQueue()->visualItemRect(queue->lstQueue()->topLevelItem(0)).height();
    ASSERT_GT(rowHeight, 0);
    // Rows are counted up to ten, plus room for three: min(12, 10) + 3 = 13 row heights.
    EXPECT_EQ(queue->lstQueue()->height(), rowHeight * 13);
    EXPECT_EQ(queue->height(), rowHeight * 13 + queue->lstQueue()->y() + 1);
    MessageLoop::PumpFor(20);
    // Twelve rows do not fit in ten, so the list scrolls.
    EXPECT_GT(queue->lstQueue()->verticalScrollBar()->maximum(), 0);

    setQueue(calls.mid(0, 2));
    heartbeat();
    // Two calls: 2 + 3 = 5 row heights.
    EXPECT_EQ(queue->lstQueue()->height(), rowHeight * 5);
}

TEST_F(LiveGroupWindows, WaitingCallsHideWithTheBarAndComeBackFromTheTray)
{
    desk.session.paramAgent.tabGrpQueue[1] = true;
    setQueue({waiting(501, 1, QStringLiteral("0611223344"))});
    openQueue();
    bar->hide();
    setQueue({waiting(501, 1, QStringLiteral("0611223344")), waiting(502, 1, QStringLiteral("0622222222"))});
    // While the bar is hidden the heartbeat leaves the list as it was.
    heartbeat();
    EXPECT_FALSE(queue->isVisible());
    EXPECT_EQ(queue->lstQueue()->topLevelItemCount(), 1);

    installMainBar(*bar);
    desk.tray.showMainBar = [this] { bar->show(); };
    // No events are pumped after the restore, so the second call comes from what the hidden
    // heartbeat brought, not from a new request.
    restaureFenetres(desk);
    EXPECT_TRUE(queue->isVisible());
    EXPECT_EQ(queue->lstQueue()->topLevelItemCount(), 2);
}

TEST_F(LiveGroupWindows, WaitingCallsDockUnderTheGraphsOrUnderTheBar)
{
    desk.session.paramAgent.tabGrpQueue[1] = true;
    openQueue();
    MessageLoop::PumpFor(30);
    // Without graphs the list docks just under the bar, 11 pixels in.
    EXPECT_EQ(queue->pos(), QPoint(100 + 11, 200 + 144));
    EXPECT_EQ(queue->width(), 875);
    // The list is two pixels narrower than its window.
    EXPECT_EQ(queue->lstQueue()->width(), 875 - 2);

    openGraphs();
    MessageLoop::PumpFor(30);
    // The graphs take the place under the bar and push the list down by their 34 pixels.
    EXPECT_EQ(queue->pos(), QPoint(100 + 11, 200 + 144 + 34));

    // Dragging the bar: both follow.
    bar->move(300, 100);
    MessageLoop::PumpFor(30);
    EXPECT_EQ(graph->pos(), QPoint(300 + 11, 100 + 144));
    EXPECT_EQ(queue->pos(), QPoint(300 + 11, 100 + 144 + 34));
}

// ---------------------------------------------------------------------------
// Pick-up

TEST_F(LiveGroupWindows, ADoubleClickSendsThePickUpWithTheCallIdAndEachAnswerShowsItsText)
{
    desk.session.paramAgent.tabGrpQueue[1] = desk.session.paramAgent.tabGrpQueue[3] = true;
    setQueue({waiting(501, 1, QStringLiteral("0611223344")), waiting(502, 3, QStringLiteral("0622222222")),
              waiting(503, 3, QStringLiteral("0633333333"))});
    openQueue();
    QTreeWidget* list = queue->lstQueue();

    // A real double click on the second row; the answer (taken) empties the line.
    const int before = counting.count;
    QTreeWidgetItem* item = list->topLevelItem(1);
    const QPoint at = list->visualItemRect(item).center();
    // Press, release, double click, release, in the order a platform delivers a double click;
    // releases carry no button held.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &click);
    }
    // While the request is out the list is disabled and the hourglass and wait cursor are shown,
    // so a second pick-up cannot start.
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(queue->sablier());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return counting.count > before; }, 5000));
    EXPECT_EQ(pickUpsSent(), QList<qint32>{502});
    EXPECT_TRUE(list->isEnabled());
    EXPECT_FALSE(queue->sablier());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The simulator's default answer shows the line with an empty text and starts its five-second
    // hide timer.
    EXPECT_TRUE(queue->lblErreur()->isVisible());
    EXPECT_EQ(queue->lblErreur()->text(), QString());
    EXPECT_TRUE(queue->tmrCacheErreur()->isActive());
    EXPECT_EQ(queue->tmrCacheErreur()->interval(), 5000);

    // The server's refusals, each with its text; another code keeps the
    // line's previous text.
    const struct {
        qint32 status;
        QString text;
    } answers[] = {
        {3, QStringLiteral("Votre état ne permet pas de prendre cet appel.")},
        {8, QStringLiteral("Cet appel n'est plus en attente.")},
        {27, QStringLiteral("Cet appel n'est plus en attente.")},
        {0, QString()},
    };
    // Each script sets the status of the next pick-up answer; row 0 is call 501 each time.
    for (const auto& a : answers) {
        AcdSim::AnswerScript script;
        script.status = a.status;
        sim.scriptAnswer(21, script);
        // Status 0 ends with an empty line, and the line stays shown after every answer.
        pickUp(0);
        EXPECT_EQ(queue->lblErreur()->text(), a.text) << a.status;
        EXPECT_TRUE(queue->lblErreur()->isVisible()) << a.status;
        EXPECT_TRUE(list->isEnabled()) << a.status;
    }
    // The double-clicked 502 first, then the four scripted pick-ups of 501, in order.
    EXPECT_EQ(pickUpsSent(), (QList<qint32>{502, 501, 501, 501, 501}));

    // The line hides itself when its timer fires.
    queue->tmrCacheErreur_Timer();
    EXPECT_FALSE(queue->lblErreur()->isVisible());
    EXPECT_FALSE(queue->tmrCacheErreur()->isActive());
}

TEST_F(LiveGroupWindows, ACallOfAnotherGroupIsPickedOnlyAfterConfirmation)
{
    desk.session.paramAgent.tabGrpQueue[2] = true;
    // Watching group 2 without being a member, but allowed to join it, so the row keeps normal
    // colours and a pick-up asks first.
    desk.session.paramAgent.boolModifGroupe = true;
    setQueue({waiting(701, 2, QStringLiteral("0611223344"))});
    openQueue();
    // The pick-up's question forgets the heartbeat's outstanding request.
    const auto outstanding = [this] { return bar->heartbeat().boolAttenteEnCours; };
    // The agent may join the group: a normal row.
    EXPECT_NE(queue->lstQueue()->topLevelItem(0)->foreground(0).color(), toQColor(queue->couleurHorsGroupe()));

    {
        MessageBoxScript boxes({Msg::vbNo});
        // Set so the test can see that asking the question clears it.
        bar->heartbeat().boolAttenteEnCours = true;
        queue->lstQueue()->setCurrentItem(queue->lstQueue()->topLevelItem(0));
        queue->lstQueue_DblClick();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].prompt,
                  QStringLiteral("Cet appel attend dans un groupe dont vous n'êtes pas membre.\r\n"
                                 "Voulez-vous le prendre quand même ?"));
        EXPECT_EQ(boxes.shown()[0].style, Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2);
        EXPECT_FALSE(outstanding());
        // Leaves time for a request that should not be sent.
        MessageLoop::PumpFor(50);
        EXPECT_TRUE(pickUpsSent().isEmpty());
        EXPECT_TRUE(queue->lstQueue()->isEnabled());
    }
    {
        MessageBoxScript boxes({Msg::vbYes});
        bar->heartbeat().boolAttenteEnCours = true;
        // Yes sends the pick-up with call 701 and waits for its answer.
        pickUp(0);
        EXPECT_EQ(boxes.shown().size(), 1);
        EXPECT_FALSE(outstanding());
        EXPECT_EQ(pickUpsSent(), QList<qint32>{701});
    }
}

TEST_F(LiveGroupWindows, NothingIsPickedFromAGreyRowWithoutARowOrWithoutTheLink)
{
    desk.session.paramAgent.tabGrpQueue[1] = desk.session.paramAgent.tabGrpQueue[2] = true;
    // Row 0 is group 2, which the agent may not join, and row 1 is group 1.
    setQueue({waiting(801, 2, QStringLiteral("0611223344")), waiting(802, 1, QStringLiteral("0622222222"))});
    openQueue();
    MessageBoxScript boxes;
    QTreeWidget* list = queue->lstQueue();

    // No row chosen.
    list->clearSelection();
    queue->lstQueue_DblClick();
    // The grey row of a group the agent may not join.
    list->setCurrentItem(list->topLevelItem(0));
    // A grey row is ignored without asking anything.
    queue->lstQueue_DblClick();
    // Not connected.
    desk.session.boolConnecte = false;
    list->setCurrentItem(list->topLevelItem(1));
    // The session is not connected, so even a pickable row does nothing.
    queue->lstQueue_DblClick();
    EXPECT_TRUE(list->isEnabled());
    EXPECT_FALSE(queue->sablier());

    // A link that is down: the request cannot leave, the list stays usable.
    desk.session.boolConnecte = true;
    // The session is connected but the link is down, so the request cannot be sent and the list is
    // never disabled.
    control().Disconnect();
    queue->lstQueue_DblClick();
    EXPECT_TRUE(list->isEnabled());
    EXPECT_FALSE(queue->sablier());

    MessageLoop::PumpFor(50);
    EXPECT_TRUE(pickUpsSent().isEmpty());
    // None of the four attempts sent a request or showed a message box.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

} // namespace
