// The agent's preferences window against the simulated ACD server: opened
// from the main bar's button it stops the heartbeat (counted on a clock of
// the test's own) and reads the agent's record (block 400); Save writes it
// (block 401) and the agent's groups, Cancel only closes; either runs one
// heartbeat tick. The edge cases of the save as a table with the requests
// the server recorded, the written record field by field, the auto-connect
// tick, a refused write, the password boxes, and the docking under the bar.

#include "agentdesk/session/desk.h"
#include "../deskfixture.h"
#include "recordinput.h"

#include "agentdesk/records/frmparametres.h"
#include "agentdesk/session/heartbeat.h"
#include "agentdesk/session/mainbarstate.h"
#include "agentdesk/session/recordbuttons.h"

#include "acdcontrol/paramagent.h"
#include "acdcontrol/serverkeys.h"
#include "acdcontrol/sessionblock.h"
#include "tools/acdsim/simwire.h"
#include "tools/acdsim/sessionstate.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

#include <memory>

namespace {

using AcdSim::Wire::putInt32;

// Offsets of the agent record's fields in a session block.
constexpr qsizetype kModifQueueAt = 664;
constexpr qsizetype kShowQueueAt = 668;
constexpr qsizetype kModifGroupeAt = 672;
constexpr qsizetype kModifPasseAt = 684;
constexpr qsizetype kShowStatAt = 720;
constexpr qsizetype kRemonteAutoAt = 728;
constexpr qsizetype kLogOffAt = 740;
constexpr qsizetype kRetraitAt = 744;
constexpr qsizetype kTjsVisibleAt = 748;
constexpr qsizetype kPremierPlanAt = 752;
constexpr qsizetype kAutoOnAt = 756;
constexpr qsizetype kGrpQueueAt = 760;
// Size of a session block's head; record(), stored() and storedPassword() work on the record
// without it, so each field sits at its offset less 512, e.g. kModifGroupeAt 672 lands at byte 160
// of the stored record.
constexpr qsizetype kHead = 512;

// Request codes that requests() counts; blocks() counts session blocks by their own codes instead,
// 400 for a read of the record and 401 for a write.
constexpr qint32 kProfilGroupes = 18;  // the heartbeat's request
constexpr qint32 kListeGroupes = 7;    // SelectAgentGroupeList

const AcdServerKeys& keys()
{
    // Static, so the installed keys are read once and shared by record(), enciphered() and the
    // password checks, which must all encipher with the same keys.
    static const AcdServerKeys k = AcdServerKeys::installed();
    return k;
}

// The agent's rights in the record the server keeps.
struct Droits {
    // All rights default to on, so record() with {} is a full-rights agent and a case names only
    // the rights it takes away.
    bool modifGroupe = true;
    bool modifPasse = true;
    bool modifQueue = true;
};

// A record as the server keeps it: password "1234", the rights, graphs and
// the customer record on, group 2's waiting calls watched.
QByteArray record(const Droits& d = {}, bool retrait = true)
{
    // Starts from the simulator's default record and overwrites only the fields these tests read.
    QByteArray r = AcdSim::defaultAgentRecord(keys());
    const QByteArray chiffre = AcdSim::encipherPassword(QStringLiteral("1234"), keys());
    // The whole password field is zeroed before the cipher is copied in, so a cipher shorter than
    // the field leaves zeros, not default bytes, behind it.
    r.replace(AcdSim::ParamData::AgentPasswordAt, AcdSim::ParamData::PasswordSize,
              QByteArray(AcdSim::ParamData::PasswordSize, '\0'));
    r.replace(AcdSim::ParamData::AgentPasswordAt, chiffre.size(), chiffre);
    // Writes 1 or 0 as a 32-bit integer at the field's block offset less kHead, the record being
    // kept without its head.
    const auto put = [&r](qsizetype at, bool on) { putInt32(r, at - kHead, on ? 1 : 0); };
    put(kModifGroupeAt, d.modifGroupe);
    put(kModifPasseAt, d.modifPasse);
    put(kModifQueueAt, d.modifQueue);
    put(kShowStatAt, true);
    put(kRemonteAutoAt, true);
    put(kRetraitAt, retrait);
    // Four bytes past the table's start is group 2's entry; the waiting-calls list shows it as
    // item 1, and the written record's tabGrpQueue[2].
    put(kGrpQueueAt + 4, true);
    return r;
}

// A heartbeat clock that counts the ticks and moves only when told.
class TickClock : public HeartbeatClock {
public:
    // The count starts well above zero and the period is 0 until start(), so elapse() before any
    // start moves nothing.
    qint64 now = 1'000'000;
    bool active = false;
    int period = 0;
    qint64 tickCount() const override { return now; }
    // Each heartbeat tick re-arms the timer, so tests compare starts before and after an action to
    // count the ticks it ran.
    void start(int intervalMs) override
    {
        active = true;
        period = intervalMs;
        ++starts;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    int interval() const override { return period; }
    // One period passes: the timer runs when it is active.
    void elapse()
    {
        // Time moves even while stopped; fire() is only reached with the timer active, so two
        // elapse() calls with the window open prove that no tick ran.
        now += period;
        if (active)
            fire();
    }
    int starts = 0; // every tick re-arms the timer once
};

// A bar view that ignores every call and always reports the bar visible, so MainBarState runs
// without a painted bar.
class NullView : public MainBarView {
public:
    void removeTrayIcon() override {}
    void paint() override {}
    bool barVisible() const override { return true; }
    void showBar() override {}
    void afficheGraphs() override {}
    void setTrayPicture(bool) override {}
    void pickUpAnswered(const std::optional<QString>&) override {}
};

class PreferencesTest : public DeskFixture {
protected:
    void SetUp() override
    {
        DeskFixture::SetUp();
        TestEnv::shipToProgramDir(QStringLiteral("tav_lg01.txt"));
        // The control is handed over as a lambda, so the state reaches the fixture's control at
        // each use.
        state = std::make_unique<MainBarState>(desk, [this]() -> RadarUZA& { return control(); });
        state->setView(&view);
        host.forwardTo(*state);
        auto owned = std::make_unique<TickClock>();
        clock = owned.get();
        // The heartbeat takes ownership of the clock; the raw pointer stays valid until state is
        // reset in TearDown.
        heartbeat().setClock(std::move(owned));
        desk.session.boolVersion800 = true;
        // Puts the full-rights record on the server and reads it into the desk, as a log-on would.
        setRecord(record());

        // The bar's place and size here, 894 by 45 at (100, 200), are the numbers the docking test
        // derives its positions from.
        bar = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        bar->setGeometry(100, 200, 894, 45);
        bar->show();

        // The heartbeat runs, as after the bar's opening.
        heartbeat().tmrGroupsProfile_Timer();
        // The opening tick's answer must arrive and be cleared, or its request would count in
        // every test's totals.
        waitForAnswer();
        sim.clearReceived();
        sim.clearSessionReceived();
    }

    void TearDown() override
    {
        // The records provider returns *window, so it is reset before the window; the window holds
        // bar.get(), so it goes before the bar.
        desk.records.reset();
        window.reset();
        bar.reset();
        // Forwarding stops before the state it forwards to is destroyed.
        host.stopForwarding();
        state.reset();
        DeskFixture::TearDown();
    }

    Heartbeat& heartbeat() { return state->heartbeat(); }

    // The server's record of agent 1, and the desktop's copy as the log-on
    // reads it.
    void setRecord(const QByteArray& r)
    {
        // Only the server's copy changes here; the next line reads it into
        // desk.session.paramAgent.
        sim.updateState([&r](AcdSim::State& s) { s.session.agentRecords.insert(kAgent, r); });
        control().GetAgentParam(desk.session.adresseServeur, kAgent, desk.session.numPoste, desk.session.paramAgent);
        // An ASSERT in a helper ends only the helper, and the test goes on with a record that was
        // not read.
        ASSERT_EQ(control().getLastError(), ErrACD::NO_ERROR);
    }

    void waitForAnswer()
    {
        // The heartbeat's wait flag drops when the server's answer is in; up to 5000 ms is
        // allowed.
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return !heartbeat().boolAttenteEnCours; }, 5000));
    }

    // The window as the program builds it, at its first use.
    frmParametres& win()
    {
        // Built once and then reused, until a test resets window, as the save's edge cases do for
        // each case.
        if (!window) {
            PreferencesDesk hooks;
            hooks.control = [this]() -> RadarUZA& { return control(); };
            hooks.stopHeartbeat = [this] { heartbeat().stop(); };
            hooks.heartbeatTick = [this] { heartbeat().tmrGroupsProfile_Timer(); };
            // The window asks this hook whether the connection is lost; the edge-case table sets
            // PasDeReseau to see the save disabled.
            hooks.connectionLost = [this] { return heartbeat().imgReseau == Heartbeat::Reseau::PasDeReseau; };
            // These three hooks only record their calls, so a test can check which ran and in what
            // order.
            hooks.afficheGraphs = [this] { desk_calls << QStringLiteral("afficheGraphs"); };
            hooks.afficheQueue = [this] { desk_calls << QStringLiteral("afficheQueue"); };
            hooks.setBarTopmost = [this](bool on) { desk_calls << QStringLiteral("barTopmost=%1").arg(on); };
            window = std::make_unique<frmParametres>(desk, bar.get(), hooks);
            // Records the widget the window asks to move; the docking test counts these instead of
            // moving anything.
            window->startBarMove = [this](QWidget* moved) { barMoves << moved; };
            RecordsWindows::Provider p;
            p.frmParametres = [this]() -> PreferencesWindow& { return *window; };
            // Installed so that desk.records hands this window to imgParam_Click.
            desk.records.install(p);
        }
        return *window;
    }

    // The main bar's preferences button.
    void clickParam()
    {
        win();
        // The bar's handler with a tick hook; a second click while the window is open closes it,
        // one of the closings the first test covers.
        imgParam_Click(desk, [this] { heartbeat().tmrGroupsProfile_Timer(); });
    }

    template <typename T>
    T* child(const char* name)
    {
        // Found by object name; a missing name gives nullptr.
        return win().findChild<T*>(QLatin1String(name));
    }
    QCheckBox* chk(const char* name) { return child<QCheckBox>(name); }
    QLineEdit* txt(const char* name) { return child<QLineEdit>(name); }
    QListWidget* lst(const char* name) { return child<QListWidget>(name); }

    int requests(qint32 code) const { return static_cast<int>(sim.receivedWithCode(code).size()); }
    int blocks(qint32 code) const { return static_cast<int>(sim.sessionReceivedWithCode(code).size()); }
    // The server's record of agent 1 as the desktop would read it.
    typParamAgent stored() const
    {
        typParamAgent p;
        // Zero bytes stand in for the head so readAgentRecord sees a full block; a written 401
        // block already has its head and is read as it comes.
        p.readAgentRecord(QByteArray(kHead, '\0') + sim.state().session.agentRecords.value(kAgent));
        return p;
    }
    QByteArray storedPassword() const
    {
        return typParamAgent::passwordField(
            QByteArray(kHead, '\0') + sim.state().session.agentRecords.value(kAgent), false);
    }
    static QByteArray enciphered(const QString& clear) { return AcdSim::encipherPassword(clear, keys()); }
    // The group-list request's eight flags.
    QList<qint32> groupFlags() const
    {
        QList<qint32> flags;
        // The first group-list request; its eight 32-bit flags start at byte 20, one per group,
        // e.g. groups 1 and 3 give {1,0,1,0,0,0,0,0}.
        const QByteArray r = sim.receivedWithCode(kListeGroupes).value(0);
        for (int k = 0; k < 8; ++k)
            flags << AcdSim::Wire::int32At(r, 20 + 4 * k);
        return flags;
    }

    NullView view;
    std::unique_ptr<MainBarState> state;
    TickClock* clock = nullptr;
    std::unique_ptr<QWidget> bar;
    std::unique_ptr<frmParametres> window;
    QStringList desk_calls;
    QList<QWidget*> barMoves;
};

// ---------------------------------------------------------------------------
// Opening, the heartbeat, Cancel

TEST_F(PreferencesTest, TheHeartbeatStopsFromTheReadUntilSaveOrCancelAndTicksOnceAfter)
{
    // Every way the window can close, each run through the same open, wait and close.
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"Cancel", [this] { relache(win().findChild<QLabel*>(QStringLiteral("lblAnnuler"))); }},
        {"Escape",
         [this] {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&win(), &esc);
         }},
        {"Save", [this] { relache(win().findChild<QLabel*>(QStringLiteral("imgValider"))); }},
        {"the bar's button again", [this] { clickParam(); }},
    };
    // The cases run back to back on one fixture, so each relies on the previous closing having
    // restarted the clock, which the ASSERT checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.clearReceived();
        sim.clearSessionReceived();
        ASSERT_TRUE(clock->isActive());

        clickParam();
        EXPECT_TRUE(win().isVisible());
        EXPECT_EQ(blocks(400), 1);
        EXPECT_FALSE(clock->isActive());
        // Snapshot of the re-arm count, which counts ticks.
        const int ticks = clock->starts;
        clock->elapse();
        clock->elapse();
        EXPECT_EQ(clock->starts, ticks); // no tick while open
        EXPECT_EQ(requests(kProfilGroupes), 0);

        c.close();
        EXPECT_FALSE(win().isVisible());
        // Exactly one more start: the closing ran a single tick and re-armed the timer.
        EXPECT_EQ(clock->starts, ticks + 1); // one tick
        EXPECT_TRUE(clock->isActive());
        // The tick's request reaches the simulated server through the message loop, so it is
        // awaited rather than read at once.
        EXPECT_TRUE(MessageLoop::PumpUntil([&] { return requests(kProfilGroupes) == 1; }, 5000));
        waitForAnswer();
    }
}

TEST_F(PreferencesTest, TheBoxesShowTheRecordReadAtEachOpeningAndNoRetraitIsItsNegation)
{
    struct Case {
        bool retrait;
        bool noRetraitTicked;
    };
    // A record with retrait on must show the box unticked, and off must show it ticked.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.retrait);
        // Only the server's copy changes, so ticks that match it show that the window read the
        // record at this opening, not the desk's copy.
        sim.updateState([&](AcdSim::State& s) { s.session.agentRecords.insert(kAgent, record({}, c.retrait)); });
        clickParam();
        EXPECT_EQ(chk("chkNoRetrait")->isChecked(), c.noRetraitTicked);
        EXPECT_TRUE(chk("chkGraph")->isChecked());
        EXPECT_TRUE(chk("chkRemontee")->isChecked());
        EXPECT_FALSE(chk("chkLogoff")->isChecked());
        EXPECT_FALSE(chk("chkPassword")->isChecked());
        EXPECT_FALSE(txt("txtOldPass")->isEnabled());
        // Both lists: one item per group slot, the agent's groups (1 and 3)
        // and the watched group (2) in bold and ticked.
        QListWidget* groupes = lst("lstGroupes");
        ASSERT_EQ(groupes->count(), 8);
        EXPECT_EQ(groupes->item(0)->text(), QStringLiteral("1.ACCUEIL"));
        EXPECT_EQ(groupes->item(0)->data(Qt::UserRole).toString(), QStringLiteral("KEY_1"));
        EXPECT_EQ(groupes->item(0)->toolTip(), QStringLiteral("1.ACCUEIL"));
        for (int k = 0; k < 8; ++k) {
            SCOPED_TRACE(k);
            // Slot k is group k+1, so slots 0 and 2 are the agent's groups 1 and 3.
            const bool member = k == 0 || k == 2;
            EXPECT_EQ(groupes->item(k)->font().bold(), member);
            EXPECT_EQ(groupes->item(k)->checkState() == Qt::Checked, member);
            EXPECT_EQ(lst("lstGroupesQueue")->item(k)->checkState() == Qt::Checked, k == 1);
        }
        // Turned over and saved, the box writes the negation back.
        chk("chkNoRetrait")->click();
        // lblValider saves as imgValider does.
        relache(child<QLabel>("lblValider"));
        EXPECT_EQ(stored().boolRetrait, !c.retrait);
        // Saving runs a tick; its answer is awaited before the next case opens the window.
        waitForAnswer();
    }
}

// ---------------------------------------------------------------------------
// The save's edge cases

TEST_F(PreferencesTest, TheSavesEdgeCases)
{
    struct Expected {
        // The defaults describe a plain successful save: one read at opening plus the write's own
        // read, one write, one group list, no message, closed, groups "1,3", password 1234.
        int reads = 1;       // blocks 400 (the opening's read, the write's own read)
        int writes = 1;      // blocks 401
        int groupLists = 1;  // SelectAgentGroupeList
        const char* message = nullptr; // language key shown
        bool stillOpen = false;
        QString groupesAgent = QStringLiteral("1,3");
        QString password = QStringLiteral("1234"); // on the server afterwards
        const char* focus = nullptr;
    };
    struct Case {
        const char* name;
        std::function<void()> before; // before the opening
        std::function<void()> act;    // with the window open
        Expected e;
    };
    // Builds an act that ticks the password box and fills the old, new and confirmation boxes.
    const auto passe = [this](const QString& old, const QString& n, const QString& n2) {
        return [=, this] {
            chk("chkPassword")->click();
            txt("txtOldPass")->setText(old);
            txt("txtNewPass")->setText(n);
            txt("txtNewPass2")->setText(n2);
        };
    };
    const Case cases[] = {
        {"the lost-connection picture: no request, no save",
         [this] { heartbeat().imgReseau = Heartbeat::Reseau::PasDeReseau; }, {},
         {.reads = 0, .writes = 0, .groupLists = 0, .stillOpen = true}},
        {"an agent without the right to change groups",
         [this] { setRecord(record({.modifGroupe = false})); },
         [this] {
             // Without the right the items lose their tick box, yet the agent's group 3 still
             // shows in bold.
             EXPECT_EQ(lst("lstGroupes")->item(0)->flags() & Qt::ItemIsUserCheckable, Qt::ItemFlags());
             EXPECT_TRUE(lst("lstGroupes")->item(2)->font().bold());
         },
         {.reads = 2, .groupLists = 0}},
        {"an engine below 800",
         [this] {
             // Both the desk's flag and the server's engine version are set below 800.
             desk.session.boolVersion800 = false;
             sim.updateState([](AcdSim::State& s) { s.session.engineVersion = QStringLiteral("750.1"); });
         },
         [this] {
             EXPECT_TRUE(lst("lstGroupesQueue")->isHidden());
             EXPECT_TRUE(chk("chkInterception")->isHidden());
             // Changes made despite the hidden controls must not reach the server; the check below
             // compares with the record before the opening.
             chk("chkInterception")->setChecked(true);
             lst("lstGroupesQueue")->item(5)->setCheckState(Qt::Checked);
         },
         {.reads = 2}},
        {"a wrong old password", {}, passe("9999", "5678", "5678"),
         {.writes = 0, .groupLists = 0, .message = "lblPassErreur", .stillOpen = true, .focus = "txtOldPass"}},
        {"a new password that is not a number", {}, passe("1234", "1,2", "1,2"),
         {.writes = 0, .groupLists = 0, .message = "lblPassChiffres", .stillOpen = true, .focus = "txtNewPass"}},
        {"a confirmation that differs", {}, passe("1234", "5678", "5679"),
         {.writes = 0, .groupLists = 0, .message = "lblPassNotConfirm", .stillOpen = true, .focus = "txtNewPass2"}},
        {"the right old password and both new boxes empty", {}, passe("1234", "", ""),
         {.reads = 2, .password = QString()}},
        {"a new password", {}, passe("1234", "5678", "5678"), {.reads = 2, .password = QStringLiteral("5678")}},
        {"the password boxes ignored while unticked", {},
         [this] {
             chk("chkPassword")->click();
             txt("txtOldPass")->setText(QStringLiteral("9999"));
             chk("chkPassword")->click(); // empties and disables them
             EXPECT_EQ(txt("txtOldPass")->text(), QString());
             // Text set after the box is disabled must be ignored by the save, as the record still
             // holds 1234.
             txt("txtOldPass")->setText(QStringLiteral("9999"));
             txt("txtNewPass")->setText(QStringLiteral("1"));
         },
         {.reads = 2}},
        {"no group ticked", {},
         [this] {
             for (int k = 0; k < 8; ++k)
                 lst("lstGroupes")->item(k)->setCheckState(Qt::Unchecked);
         },
         {.reads = 2, .groupesAgent = QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh desk for each case.
        desk.records.reset();
        window.reset();
        // Reset because the first case sets the picture to PasDeReseau.
        heartbeat().imgReseau = Heartbeat::Reseau::Aucun;
        desk.session.boolVersion800 = true;
        // Earlier cases' saves changed the groups and the record, so both go back to the start.
        desk.session.groupesAgent = QStringLiteral("1,3");
        setRecord(record());
        if (c.before)
            c.before();
        sim.clearReceived();
        sim.clearSessionReceived();
        // Taken after before() so the below-800 case compares with the record it opened on.
        const typParamAgent avant = stored();
        // Captures the message boxes shown during this case only.
        MessageBoxScript boxes;

        clickParam();
        if (c.act)
            c.act();
        relache(child<QLabel>("lblValider"));

        const Expected& e = c.e;
        EXPECT_EQ(blocks(400), e.reads);
        EXPECT_EQ(blocks(401), e.writes);
        EXPECT_EQ(requests(kListeGroupes), e.groupLists);
        EXPECT_EQ(win().isVisible(), e.stillOpen);
        if (e.message) {
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_EQ(boxes.shown().first().prompt, desk.files.getTexte(QString::fromLatin1(e.message), QStringLiteral("TAV_8")));
            EXPECT_EQ(boxes.shown().first().title, desk.session.titreApp);
        } else {
            EXPECT_EQ(boxes.shown().size(), 0);
        }
        if (e.focus) {
            EXPECT_EQ(win().focusWidget(), txt(e.focus));
        }
        EXPECT_EQ(desk.session.groupesAgent, e.groupesAgent);
        // Both sides go through the same encipherment, so the check covers the cleared password as
        // well.
        EXPECT_EQ(storedPassword(), enciphered(e.password));
        if (e.groupLists) {
            // No ticked group sends eight zero flags; groups 1 and 3 send 1 at slots 0 and 2.
            EXPECT_EQ(groupFlags(), (e.groupesAgent.isEmpty() ? QList<qint32>(8, 0)
                                                              : QList<qint32>{1, 0, 1, 0, 0, 0, 0, 0}));
        }
        if (!desk.session.boolVersion800) {
            // The waiting-calls settings went back as they were.
            EXPECT_EQ(stored().boolShowQueue, avant.boolShowQueue);
            EXPECT_EQ(stored().tabGrpQueue, avant.tabGrpQueue);
        }
        // Still open with no message happens only with the connection lost; a password error shows
        // a message instead.
        if (e.stillOpen && !e.message) {
            // Connection lost: the save is disabled and does nothing; Cancel
            // still closes and restarts the heartbeat.
            EXPECT_FALSE(child<QLabel>("lblValider")->isEnabled());
            relache(child<QLabel>("lblAnnuler"));
            EXPECT_FALSE(win().isVisible());
            EXPECT_TRUE(clock->isActive());
        } else if (e.stillOpen) {
            // A refused password leaves the window open, so it is cancelled to start the next case
            // closed.
            relache(child<QLabel>("lblAnnuler"));
        }
        EXPECT_TRUE(clock->isActive());
        waitForAnswer();
    }
}

TEST_F(PreferencesTest, TheWrittenRecordFieldByField)
{
    const QString fileDebug = TestEnv::root() + QStringLiteral("/radar.log");
    // Debug on so the log files are written and can be searched for the passwords below.
    desk.start.boolDebug = true;
    control().setFileDebug(fileDebug);
    const typParamAgent avant = stored();
    MessageBoxScript boxes;

    clickParam();
    // Each click inverts the record's value: logoff, always visible, topmost and auto-on go on;
    // graphs and auto-raise go off; interception turns on boolShowQueue; no-retrait ticks and
    // clears boolRetrait.
    for (const char* name : {"chkLogoff", "chkOnTop", "chkMinAuto", "chkAutoService", "chkNoRetrait", "chkGraph",
                             "chkRemontee", "chkInterception"})
        chk(name)->click(); // each one turned over
    // Item 1 is group 2 and item 7 is group 8, hence tabGrpQueue[2] off and tabGrpQueue[8] on.
    lst("lstGroupesQueue")->item(1)->setCheckState(Qt::Unchecked);
    lst("lstGroupesQueue")->item(7)->setCheckState(Qt::Checked);
    // Group 2 joins the agent's 1 and 3, giving "1,2,3" and flags 1,1,1.
    lst("lstGroupes")->item(1)->setCheckState(Qt::Checked);
    chk("chkPassword")->click();
    // tape types key by key, through the same filtering a user's keys meet.
    tape(txt("txtOldPass"), QStringLiteral("1234"));
    tape(txt("txtNewPass"), QStringLiteral("4321"));
    tape(txt("txtNewPass2"), QStringLiteral("4321"));
    relache(child<QLabel>("lblValider"));

    ASSERT_EQ(blocks(401), 1);
    const QByteArray written = sim.sessionReceivedWithCode(401).first();
    typParamAgent p;
    // The written block already carries its head, so it is read without padding.
    p.readAgentRecord(written);
    // Every field the clicks did not touch must come back as it was.
    typParamAgent expected = avant;
    expected.boolLogOff = true;
    expected.boolTjsVisible = true;
    expected.boolPremierPlan = true;
    expected.boolAutoON = true;
    expected.boolRetrait = false; // chkNoRetrait ticked
    expected.boolShowStat = false;
    expected.boolRemonteAuto = false;
    expected.boolShowQueue = true;
    expected.tabGrpQueue[2] = false;
    expected.tabGrpQueue[8] = true;
    EXPECT_EQ(p, expected);
    EXPECT_EQ(typParamAgent::passwordField(written, false), enciphered(QStringLiteral("4321")));
    // The desk's own copy keeps the new password in clear.
    EXPECT_EQ(desk.session.paramAgent.password, QStringLiteral("4321"));
    // The groups, the topmost states, the live windows, in that order.
    EXPECT_EQ(desk.session.groupesAgent, QStringLiteral("1,2,3"));
    EXPECT_EQ(groupFlags(), (QList<qint32>{1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(desk_calls, (QStringList{QStringLiteral("barTopmost=1"), QStringLiteral("afficheGraphs"),
                                       QStringLiteral("afficheQueue")}));
    // The on-top choice reaches the bar through the hook and the window through its own flags.
    EXPECT_TRUE(win().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(boxes.shown().size(), 0);

    // The passwords reached no log and no file.
    for (const QString& file : {desk.files.getFichierDebug(), fileDebug, desk.files.cheminIni}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray text = TestEnv::readFile(file);
        EXPECT_FALSE(TestEnv::containsNumber(text, "4321"));
        EXPECT_FALSE(TestEnv::containsNumber(text, "1234"));
    }
    // Debug is turned off so later tests write no logs.
    desk.start.boolDebug = false;
    control().setFileDebug(QString());
}

TEST_F(PreferencesTest, ARefusedWriteOrGroupListIsToldAndTheWindowStillCloses)
{
    struct Case {
        const char* name;
        std::function<void()> script;
        bool told;
        int writes;
    };
    const Case cases[] = {
        {"the write's own read of the record refused",
         [this] {
             AcdSim::SessionScript refus;
             refus.status = SessionBlockHead::StatusError;
             sim.scriptSessionAnswer(400, refus);
         },
         true, 0},
        {"the group list refused",
         [this] {
             // The write has already gone when the group list is refused, so one write is counted.
             AcdSim::AnswerScript refus;
             refus.status = 1;
             sim.scriptAnswer(kListeGroupes, refus);
         },
         true, 1},
        // The control's rule: once read, a write whose answer never comes is done.
        {"the write never answered",
         [this] {
             // A short time-out so the unanswered write ends quickly; it is set back to 3 after
             // each case.
             control().setTimeOut(1);
             AcdSim::SessionScript silence;
             silence.noAnswer = true;
             sim.scriptSessionAnswer(401, silence);
         },
         false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.clearSessionReceived();
        MessageBoxScript boxes;
        clickParam();
        // setChecked rather than click, so these changes do not depend on the box's starting
        // state.
        chk("chkLogoff")->setChecked(true);
        lst("lstGroupes")->item(1)->setCheckState(Qt::Checked);
        c.script();
        relache(child<QLabel>("lblValider"));

        EXPECT_EQ(blocks(401), c.writes);
        if (c.told) {
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_EQ(boxes.shown().first().prompt,
                      desk.files.getTexte(QStringLiteral("msgParamNonEnregistre"), QStringLiteral("TAV_8")));
            EXPECT_EQ(boxes.shown().first().title, desk.session.titreApp);
        } else {
            EXPECT_EQ(boxes.shown().size(), 0);
        }
        // Everything else as after a save: closed, the new values kept, the
        // heartbeat going again.
        EXPECT_FALSE(win().isVisible());
        // The desk keeps the new values even when the server refused them.
        EXPECT_TRUE(desk.session.paramAgent.boolLogOff);
        EXPECT_EQ(desk.session.groupesAgent, QStringLiteral("1,2,3"));
        EXPECT_TRUE(clock->isActive());
        waitForAnswer();
        control().setTimeOut(3);
        // Restores the agent's groups for the next case's check of "1,2,3".
        desk.session.groupesAgent = QStringLiteral("1,3");
    }
}

TEST_F(PreferencesTest, TheAutoConnectTickIsWrittenAtOnceAndCancelKeepsIt)
{
    const auto saisie = [this] { return desk.files.litIni(QStringLiteral("SaisiePoste"), QStringLiteral("<none>"), QStringLiteral("VOICE_SERVER")); };
    clickParam();
    EXPECT_FALSE(chk("chkAutoconnect")->isChecked()); // no key: "1"
    EXPECT_EQ(chk("chkAutoconnect")->text(),
              desk.files.getTexte(QStringLiteral("chkAutoConnect"), QStringLiteral("TAV_8")) + QStringLiteral(" (127.0.0.1)"));
    // Ticking writes "0" at once, before any save.
    chk("chkAutoconnect")->click();
    EXPECT_EQ(saisie(), QStringLiteral("0"));
    relache(child<QLabel>("lblAnnuler"));
    // Cancel does not undo the write.
    EXPECT_EQ(saisie(), QStringLiteral("0"));
    waitForAnswer();

    clickParam();
    // Reopened, the box reads "0" and shows ticked.
    EXPECT_TRUE(chk("chkAutoconnect")->isChecked());
    chk("chkAutoconnect")->click();
    // Unticking writes "1", again at once.
    EXPECT_EQ(saisie(), QStringLiteral("1"));
}

TEST_F(PreferencesTest, ThePasswordBoxesTakeFourDigitsMasked)
{
    clickParam();
    chk("chkPassword")->click();
    QLineEdit* box = txt("txtNewPass");
    EXPECT_TRUE(box->isEnabled());
    // Ticking the password box moves the focus to the old-password box.
    EXPECT_EQ(win().focusWidget(), txt("txtOldPass"));
    // Letters, spaces, signs and the comma are dropped and four digits are kept: 1, 2, 3 and 4 get
    // in, 5 is refused.
    tape(box, QStringLiteral("1a2 -3,45"));
    EXPECT_EQ(box->text(), QStringLiteral("1234"));
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    // The label's colour is taken while the boxes are enabled, to compare with the grey shown once
    // they are disabled.
    const QColor noir = child<QLabel>("lblNewPass")->palette().color(QPalette::WindowText);
    chk("chkPassword")->click();
    EXPECT_EQ(box->text(), QString());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(child<QLabel>("lblNewPass")->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    EXPECT_EQ(noir, QColor(Qt::black));
}

TEST_F(PreferencesTest, TheRightsAndTheEngineSetTheBoxesAtTheLoadOnly)
{
    // Groups may change, but neither the password nor the waiting calls.
    setRecord(record({.modifGroupe = true, .modifPasse = false, .modifQueue = false}));
    clickParam();
    EXPECT_FALSE(chk("chkPassword")->isEnabled());
    EXPECT_FALSE(chk("chkInterception")->isEnabled());
    // With the engine at 800 the box stays visible but disabled, unlike below 800 where it is
    // hidden.
    EXPECT_FALSE(chk("chkInterception")->isHidden());
    // The waiting-calls list shows the watched group in bold, without ticks.
    EXPECT_TRUE(lst("lstGroupesQueue")->item(1)->font().bold());
    EXPECT_EQ(lst("lstGroupesQueue")->item(1)->flags() & Qt::ItemIsUserCheckable, Qt::ItemFlags());
    relache(child<QLabel>("lblAnnuler"));
    waitForAnswer();

    // New rights on the server show in the lists, not in the load's states.
    sim.updateState([](AcdSim::State& s) { s.session.agentRecords.insert(kAgent, record()); });
    clickParam();
    // The password box keeps the state the first load gave it, while the list takes the new
    // rights.
    EXPECT_FALSE(chk("chkPassword")->isEnabled());
    EXPECT_NE(lst("lstGroupesQueue")->item(1)->flags() & Qt::ItemIsUserCheckable, Qt::ItemFlags());
}

// ---------------------------------------------------------------------------
// Docking, dragging, hover

TEST_F(PreferencesTest, TheWindowFollowsTheBarWithNoTimer)
{
    clickParam();
    // The move events need the loop before the window's place settles.
    MessageLoop::PumpFor(20);
    // The bar's width less 280 twips, 170 twips in, just under the bar.
    EXPECT_EQ(win().width(), 875); // (13410 - 280) / 15
    EXPECT_EQ(win().height(), 414); // 6210 / 15
    // 170 twips are 11 pixels in; the top is the bar's bottom, 200 + 45.
    EXPECT_EQ(win().pos(), QPoint(100 + 11, 200 + 45));

    bar->move(300, 120);
    MessageLoop::PumpFor(20);
    EXPECT_EQ(win().pos(), QPoint(300 + 11, 120 + 45));
    bar->resize(1044, 45);
    MessageLoop::PumpFor(20);
    // 1044 pixels are 15660 twips; (15660 - 280) / 15 rounds down to 1025.
    EXPECT_EQ(win().width(), 1025); // (15660 - 280) / 15

    // At the foot of the screen the window sits just above the bar.
    const int foot = bar->screen()->geometry().bottom() + 1;
    bar->move(40, foot - 60);
    MessageLoop::PumpFor(20);
    // The bar ends 15 pixels above the foot, too low for 414 pixels below it, so the window's
    // bottom meets the bar's top: foot - 60 - 414.
    EXPECT_EQ(win().pos(), QPoint(40 + 11, foot - 60 - 414));

    // No timer runs: the window follows the bar's move and resize events.
    for (const QTimer* t : win().findChildren<QTimer*>())
        EXPECT_FALSE(t->isActive());

    // A press on the window, its picture or a password label moves the bar.
    appuie(&win());
    appuie(child<QLabel>("imgParam"));
    appuie(child<QLabel>("lblOldPass"));
    EXPECT_EQ(barMoves, (QList<QWidget*>{bar.get(), bar.get(), bar.get()}));
    // A press on a check box or on a button does not: the window system
    // would still be moving the bar when the button's release runs, and
    // would take the agent's next click for the end of that move.
    appuie(chk("chkGraph"));
    for (const char* bouton : {"imgValider", "lblValider", "imgAnnuler", "lblAnnuler"}) {
        SCOPED_TRACE(bouton);
        // A hidden label would never get the press, and the check would prove nothing.
        ASSERT_TRUE(child<QLabel>(bouton)->isVisible());
        appuie(child<QLabel>(bouton));
    }
    // Still the three presses above, none from the check box or the buttons.
    EXPECT_EQ(barMoves.size(), 3);
}

TEST_F(PreferencesTest, TheSaveAndCancelPicturesFollowThePointer)
{
    clickParam();
    QLabel* valider = child<QLabel>("imgValider");
    // The cache key tells one pixmap from another without comparing pixels.
    const qint64 repos = valider->pixmap().cacheKey();
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(valider, &enter);
    const qint64 dessus = valider->pixmap().cacheKey();
    EXPECT_NE(dessus, repos);
    QCoreApplication::sendEvent(valider, &leave);
    EXPECT_EQ(valider->pixmap().cacheKey(), repos);

    // Without the save, its picture stays at rest.
    win().setSaveEnabled(false);
    QCoreApplication::sendEvent(valider, &enter);
    EXPECT_EQ(valider->pixmap().cacheKey(), repos);
}

} // namespace
