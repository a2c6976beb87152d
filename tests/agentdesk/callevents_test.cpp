// The main bar's state driven by the simulated ACD server: whole calls from
// the ring ticket to the release ticket and the journal row each one leaves
// in the real database, the calls that leave none, outgoing calls, profile
// changes, the outgoing call's outcome, the server's log-off and the pick-up
// answers. No window: a small recording view stands for the bar.

#include "agentdesk/session/desk.h"
#include "deskfixture.h"

#include "agentdesk/session/mainbarstate.h"

#include <QDate>
#include <QSqlQuery>
#include <QtEndian>

#include <functional>

namespace {

// Stands in for the bar's window. It counts paints, shows and graph redraws, and it records tray
// colours and pick-up texts, so tests can check what the bar asked of its view.
class RecordingView : public MainBarView {
public:
    void removeTrayIcon() override {}
    void paint() override { ++painted; }
    bool barVisible() const override { return visible; }
    void showBar() override { visible = true; ++shown; }
    void afficheGraphs() override { ++graphs; }
    void setTrayPicture(bool green) override { tray << (green ? QStringLiteral("green") : QStringLiteral("red")); }
    void pickUpAnswered(const std::optional<QString>& text) override { pickUps << text; }

    int painted = 0;
    // Starts visible, so a ring shows the bar only when a test hides it first. showBar sets it
    // again, so a later ring does not count a second show.
    bool visible = true;
    int shown = 0;
    int graphs = 0;
    QStringList tray;
    QList<std::optional<QString>> pickUps;
};

using Picture = MainBarState::Picture;

class CallEvents : public DeskFixture {
protected:
    // The state texts are loaded before the bar exists, because the tests compare lblEtat with
    // tabEtats entries. The bar is opened after its view is set, since a closed bar only updates
    // values. Events are forwarded last, once the bar is ready.
    void SetUp() override
    {
        DeskFixture::SetUp();
        MainBarState::chargeTabEtats(desk);
        bar = std::make_unique<MainBarState>(desk, [this]() -> RadarUZA& { return control(); });
        bar->setView(&view);
        bar->setOuverte(true);
        host.forwardTo(*bar);
    }
    void TearDown() override
    {
        // Forwarding stops before the fixture's own teardown, so no late event reaches the bar.
        host.stopForwarding();
        DeskFixture::TearDown();
    }

    // Seconds pass on the bar's duration counter.
    void seconds(int n)
    {
        // Each tmrDureeCom call counts as one second on the bar's counters, so the tests never
        // wait in real time.
        for (int i = 0; i < n; ++i)
            bar->tmrDureeCom();
    }

    // One answered call: ring, ringing for ring seconds, answered for talk seconds.
    void answeredCall(const QString& cli, int ringSeconds, int talkSeconds)
    {
        // The two seconds before status 5 do not count as ringing. Ringing runs from status 5 to
        // the answer (6), and talk runs from the answer onward, so answeredCall(cli, 4, 37) later
        // yields sonnerie 4 and conversation 37.
        deliver(DeskFixture::ring(cli, QStringLiteral("3900"), QStringLiteral("C0042;VIP")));
        seconds(2);
        deliver(profile(5));
        seconds(ringSeconds);
        deliver(profile(6));
        seconds(talkSeconds);
    }

    RecordingView view;
    std::unique_ptr<MainBarState> bar;
};

TEST_F(CallEvents, OneCallFromRingToReleaseWritesOneRowWithTheBarsOwnCounters)
{
    answeredCall(QStringLiteral("0612345678"), 4, 37);
    EXPECT_TRUE(desk.session.boolEnAppelACD);
    EXPECT_EQ(bar->texts.lbl_acdapl_cli, QStringLiteral("0612345678"));
    EXPECT_EQ(bar->texts.lblDureeAppel, QStringLiteral("00:00:37"));

    // For an incoming call, the release ticket supplies the groups: 3 goes to grpd and 1 to grpa.
    deliver(release(3, 1, 9, 99));

    const QList<QVariantMap> rows = journal();
    ASSERT_EQ(rows.size(), 1);
    const QVariantMap& r = rows.first();
    EXPECT_EQ(r.value(QStringLiteral("appelant")).toString(), QStringLiteral("0612345678"));
    EXPECT_EQ(r.value(QStringLiteral("appele")).toString(), QStringLiteral("3900"));
    EXPECT_EQ(r.value(QStringLiteral("info1")).toString(), QStringLiteral("C0042"));
    EXPECT_EQ(r.value(QStringLiteral("agt")).toInt(), kAgent);
    // From the last RINGING_T to the answer, and from the answer to the
    // release: the bar's counters, not the ticket's 9 and 99.
    EXPECT_EQ(r.value(QStringLiteral("sonnerie")).toInt(), 4);
    EXPECT_EQ(r.value(QStringLiteral("conversation")).toInt(), 37);
    EXPECT_EQ(r.value(QStringLiteral("grpd")).toInt(), 3);
    EXPECT_EQ(r.value(QStringLiteral("grpa")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("qualif")).toInt(), 0);
    EXPECT_EQ(fromDatabaseDate(r.value(QStringLiteral("bdate"))), QDate::currentDate());
    // heure_tri must equal heure passed through normaliseHeure, and heure must not be empty.
    EXPECT_EQ(r.value(QStringLiteral("heure_tri")).toString(), normaliseHeure(r.value(QStringLiteral("heure")).toString()));
    EXPECT_FALSE(r.value(QStringLiteral("heure")).toString().isEmpty());
    // These columns are left NULL, not empty strings, for an incoming call.
    for (const char* empty : {"voie", "pstagt", "attente", "info2", "commentaires"})
        EXPECT_TRUE(r.value(QLatin1String(empty)).isNull()) << empty;

    // The bar is emptied and its counters stopped.
    EXPECT_EQ(desk.session.AppelCourant.numAppelant, QString());
    // -1 marks "no call" for the waiting time and "stopped" for both counters.
    EXPECT_EQ(desk.session.AppelCourant.tpsAttente, -1);
    EXPECT_FALSE(desk.session.boolEnAppelACD);
    EXPECT_EQ(bar->dureeEnCours, -1);
    EXPECT_EQ(bar->dureeSonnerie, -1);
    EXPECT_FALSE(bar->cboQualifEnabled);
    EXPECT_EQ(bar->texts.lbl_acdapl_cli, QString());
    EXPECT_EQ(bar->texts.lbl_attent, QString());
    EXPECT_EQ(bar->texts.lblDureeAppel, QString());
}

TEST_F(CallEvents, EachCallOfTheSimulatorsScenarioLeavesOneRow)
{
    AcdSim::CallScenario scenario = AcdSim::CallScenario::demo(0);
    // Ringing and talk of 30 ms let three calls finish well inside the 5-second wait of each pump.
    scenario.ringingMs = 30;
    scenario.talkMs = 30;
    sim.setCallScenario(scenario);
    for (int call = 0; call < 3; ++call) {
        // Waiting for all five events of one call before starting the next keeps the calls from
        // overlapping.
        const int until = counting.count + 5; // ring, RINGING_T, ACD_BUSY_T, release, ON_T
        ASSERT_TRUE(sim.startScenarioCall());
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return counting.count >= until; }, 5000));
    }
    const QList<QVariantMap> rows = journal();
    ASSERT_EQ(rows.size(), 3);
    QStringList callers;
    for (const QVariantMap& r : rows)
        callers << r.value(QStringLiteral("appelant")).toString();
    EXPECT_EQ(callers, (QStringList{QStringLiteral("0612345678"), QStringLiteral("0144556677"),
                                    QStringLiteral("0387654321")}));
    EXPECT_EQ(rows[0].value(QStringLiteral("info1")).toString(), QStringLiteral("C0001"));
    EXPECT_EQ(rows[1].value(QStringLiteral("grpd")).toInt(), 2);
    // After the last call the agent is back in service on button 1, and no call remains on the
    // bar.
    EXPECT_EQ(desk.session.etatBouton, 1);
    EXPECT_EQ(desk.session.AppelCourant.numAppelant, QString());
}

TEST_F(CallEvents, TheQualificationChosenIsSentAtTheClickAndWrittenInTheRow)
{
    answeredCall(QStringLiteral("0612345678"), 1, 5);
    ASSERT_TRUE(bar->cboQualifEnabled);
    // The blank first entry has id "0", and the index stays -1 until the agent picks an entry.
    EXPECT_EQ(bar->cboQualif, (QStringList{QString(), QStringLiteral("Vente"), QStringLiteral("Réclamation")}));
    EXPECT_EQ(bar->lstQualifID, (QStringList{QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("7")}));
    EXPECT_EQ(bar->cboQualifIndex, -1);

    // Index 2 maps to id 7, which is sent to the server at once and later written in the row.
    bar->cboQualif_Click(2);
    // Another profile in the same call keeps the agent's choice.
    deliver(profile(6));
    EXPECT_EQ(bar->cboQualifIndex, 2);
    deliver(release(3, 3));

    EXPECT_EQ(sim.state().desks.value(kAgent).classifications, QList<qint32>{7});
    ASSERT_EQ(journal().size(), 1);
    EXPECT_EQ(journal().first().value(QStringLiteral("qualif")).toInt(), 7);
}

TEST_F(CallEvents, TheBlankQualificationSendsNothingAndWritesZero)
{
    answeredCall(QStringLiteral("0612345678"), 1, 5);
    bar->cboQualif_Click(2);
    bar->cboQualif_Click(0); // -1 to the control, which sends no such code
    deliver(release(3, 3));

    EXPECT_EQ(sim.state().desks.value(kAgent).classifications, QList<qint32>{7});
    // Code 15 appears once, for the click on index 2; the click on the blank entry sends nothing.
    EXPECT_EQ(sim.receivedWithCode(15).size(), 1);
    ASSERT_EQ(journal().size(), 1);
    EXPECT_EQ(journal().first().value(QStringLiteral("qualif")).toInt(), 0);
}

TEST_F(CallEvents, CallsThatLeaveNoRowOrTheirOwnCounters)
{
    // Each step waits 3 s before it. With {5, 6}, ringing is 3 s and talk is 3 s. With {5, 6, 7,
    // 6}, the second answer has no status 5 just before it, so ringing is 0 and talk restarts at
    // 3. With {5, 6, 15}, the unlisted status leaves the talk counter running to 6.
    struct Case {
        const char* name;
        QList<qint32> statuses; // profiles between the ring ticket and the release, 3 s apart
        int rows;
        int sonnerie;
        int conversation;
    } cases[] = {
        {"answered", {5, 6}, 1, 3, 3},
        {"in service again before the release ticket", {5, 6, 1}, 0, 0, 0},
        {"never answered at this bar", {5}, 0, 0, 0},
        {"no profile at all (the bar opened during the call)", {}, 0, 0, 0},
        {"withdrawn before the release", {5, 6, 0}, 0, 0, 0},
        {"put on hold", {5, 6, 7}, 0, 0, 0},
        {"on hold, then answered again", {5, 6, 7, 6}, 1, 0, 3},
        {"clerical work between answer and release", {5, 6, 2}, 1, 3, 3},
        {"an unlisted status keeps the counter", {5, 6, 15}, 1, 3, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The journal is cleared and both counters stopped, so each case counts only its own row
        // and seconds.
        QSqlQuery(desk.base.cnxBase()).exec(QStringLiteral("DELETE FROM trc_acd_appel"));
        bar->dureeEnCours = -1;
        bar->dureeSonnerie = -1;
        deliver(DeskFixture::ring(QStringLiteral("0144556677"), QStringLiteral("3900"), QString()));
        for (qint32 status : c.statuses) {
            seconds(3);
            deliver(profile(status));
        }
        seconds(3);
        deliver(release(3, 3));
        const QList<QVariantMap> rows = journal();
        ASSERT_EQ(rows.size(), c.rows);
        if (c.rows == 1) {
            EXPECT_EQ(rows.first().value(QStringLiteral("sonnerie")).toInt(), c.sonnerie);
            EXPECT_EQ(rows.first().value(QStringLiteral("conversation")).toInt(), c.conversation);
        }
        EXPECT_EQ(desk.session.AppelCourant.numAppelant, QString()); // emptied in every case
        EXPECT_FALSE(desk.session.boolEnAppelACD);
        // Putting the agent back in service makes each case start from the same state.
        deliver(profile(1));
    }
}

TEST_F(CallEvents, AnOutgoingCallGetsItsRowWithTheTicketsDurationsAndLeavesTheDisplay)
{
    answeredCall(QStringLiteral("0612345678"), 1, 2); // a call on the bar meanwhile
    // With the outgoing flag set, the release becomes an outgoing call. Its row takes the agent's
    // post 2001 as caller, the ticket's number as the called party and the ticket's 6 and 81 as
    // durations.
    desk.session.boolAppelSortant = true;
    deliver(release(0, -1, 6, 81, QStringLiteral("0387654321")));

    const QList<QVariantMap> rows = journal();
    ASSERT_EQ(rows.size(), 1);
    const QVariantMap& r = rows.first();
    EXPECT_EQ(r.value(QStringLiteral("appele")).toString(), QStringLiteral("0387654321"));
    EXPECT_EQ(r.value(QStringLiteral("appelant")).toString(), QStringLiteral("2001"));
    EXPECT_EQ(r.value(QStringLiteral("info1")).toString(), QString());
    // info1 is an empty string here, not NULL, unlike grpd, grpa and qualif.
    EXPECT_FALSE(r.value(QStringLiteral("info1")).isNull());
    EXPECT_EQ(r.value(QStringLiteral("sonnerie")).toInt(), 6);
    EXPECT_EQ(r.value(QStringLiteral("conversation")).toInt(), 81);
    EXPECT_EQ(r.value(QStringLiteral("agt")).toInt(), kAgent);
    for (const char* empty : {"grpd", "grpa", "qualif"})
        EXPECT_TRUE(r.value(QLatin1String(empty)).isNull()) << empty;
    EXPECT_FALSE(desk.session.boolAppelSortant);
    // The ACD call on the bar is untouched.
    EXPECT_EQ(desk.session.AppelCourant.numAppelant, QStringLiteral("0612345678"));
    EXPECT_TRUE(desk.session.boolEnAppelACD);
    // The bar's talk counter still holds the 2 seconds of the ACD call started above.
    EXPECT_EQ(bar->dureeEnCours, 2);
}

TEST_F(CallEvents, ARowThatCannotBeWrittenIsLoggedAndTheBarIsEmptiedAllTheSame)
{
    // 24 characters: longer than the journal's 20 for the caller.
    answeredCall(QStringLiteral("061234567890123456789012"), 1, 5);
    deliver(release(3, 3));

    EXPECT_TRUE(journal().isEmpty());
    // A failed insert leaves its SQL text in the debug log, with the rejected caller value quoted.
    EXPECT_TRUE(debugLog().contains(QStringLiteral("Insertion journal - RQ : INSERT INTO trc_acd_appel")))
        << debugLog().toStdString();
    EXPECT_TRUE(debugLog().contains(QStringLiteral("'061234567890123456789012'")));
    EXPECT_EQ(desk.session.AppelCourant.numAppelant, QString());
    EXPECT_EQ(bar->dureeEnCours, -1);
}

TEST_F(CallEvents, WithoutTheLocalDatabaseNoRowIsWrittenAndTheRestRuns)
{
    answeredCall(QStringLiteral("0612345678"), 1, 5);
    desk.base.close();
    QFile::remove(desk.start.cheminBase);
    deliver(release(3, 3));
    // Once the database file is gone, the connection cannot be reopened, yet the call is still
    // cleared.
    EXPECT_FALSE(desk.base.connecteBase());
    EXPECT_EQ(desk.session.AppelCourant.numAppelant, QString());
    EXPECT_FALSE(desk.session.boolEnAppelACD);
}

// The calls go on without their rows, each one in the debug log; the agent
// is told once, with the database's name, the first time a call is lost.
TEST_F(CallEvents, CallsThatCannotBeJournaledAreToldOnceARun)
{
    // Each case spoils the database in one way. The first overwrites the file with a header
    // followed by 2000 filler bytes. The second adds a trigger that aborts every insert into the
    // journal.
    const struct {
        const char* why;
        std::function<void()> spoil;
    } cases[] = {
        {"damaged database",
         [this] {
             desk.base.close();
             TestEnv::writeFile(desk.start.cheminBase, QByteArray("SQLite format 3") + QByteArray(2000, '\x5a'));
         }},
        {"database refusing writes",
         [this] {
             ASSERT_TRUE(desk.base.connecteBase());
             QSqlQuery q(desk.base.cnxBase());
             ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON trc_acd_appel "
                                               "BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END")));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh bar counts as a new run, so each case can show its warning again.
        bar = std::make_unique<MainBarState>(desk, [this]() -> RadarUZA& { return control(); }); // a new run
        bar->setView(&view);
        bar->setOuverte(true);
        host.forwardTo(*bar);
        // An intact copy of the built database replaces the file before each spoiling. The
        // connection is closed first, so the old file can be removed and the copy renamed into
        // place.
        ASSERT_TRUE(QFile::copy(TestEnv::builtProgramDir() + QStringLiteral("/tav.mdb"), desk.start.cheminBase + QStringLiteral(".new")));
        desk.base.close();
        QFile::remove(desk.start.cheminBase);
        QFile::rename(desk.start.cheminBase + QStringLiteral(".new"), desk.start.cheminBase);
        c.spoil();
        // Removing the debug log makes the final non-empty check depend on this case's entries
        // only.
        QFile::remove(desk.files.getFichierDebug());

        MessageBoxScript boxes;
        for (int call = 0; call < 2; ++call) {
            answeredCall(QStringLiteral("0612345678"), 1, 5);
            deliver(release(3, 3));
            EXPECT_EQ(desk.session.AppelCourant.numAppelant, QString());
            EXPECT_EQ(bar->dureeEnCours, -1);
        }
        // A third lost row, after the two calls, still brings no second box.
        deliver(release(-1, -1, 6, 81, QStringLiteral("0145")));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().prompt,
                  desk.files.getTexte(QStringLiteral("msgJournalPerdu"), QStringLiteral("TAV_8")) + QLatin1Char(' ') + desk.start.cheminBase);
        EXPECT_FALSE(debugLog().isEmpty());
    }
    desk.base.close();
}

TEST_F(CallEvents, TheRingTicketFillsTheCurrentCall)
{
    struct Case {
        QString data;
        QString code;
    } cases[] = {
        {QStringLiteral("C0042;Dupré;prioritaire"), QStringLiteral("C0042")},
        {QStringLiteral("C0042"), QStringLiteral("C0042")},
        {QStringLiteral(";after"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        // The ring carries group 3 and a wait of 3725 s. The group is shown as "SUPPORT", and 3725
        // s is 1 h 2 min 5 s, so the label reads "01:02:05".
        deliver(DeskFixture::ring(QStringLiteral("0612345678"), QStringLiteral("3900"), c.data, 3, 3725));
        // The customer code is the data's text up to its first ';', so data that is empty or that
        // starts with ';' gives an empty code.
        EXPECT_EQ(desk.session.AppelCourant.codeClient, c.code) << c.data.toStdString();
        EXPECT_EQ(bar->texts.lblCodeClient, c.code);
    }
    EXPECT_EQ(desk.session.AppelCourant.numAppele, QStringLiteral("3900"));
    EXPECT_EQ(desk.session.AppelCourant.libGroupeDemande, QStringLiteral("SUPPORT"));
    EXPECT_EQ(desk.session.AppelCourant.tpsAttente, 3725);
    EXPECT_EQ(bar->texts.lbl_attent, QStringLiteral("01:02:05"));
    EXPECT_EQ(bar->dureeEnCours, 0);
}

TEST_F(CallEvents, ARingShowsAHiddenBarAndPopsTheRecordUpWhenTheAgentWantsIt)
{
    view.visible = false;
    deliver(DeskFixture::ring(QStringLiteral("0612345678"), QStringLiteral("3900"), QStringLiteral("C0042;x")));
    EXPECT_EQ(view.shown, 1);
    EXPECT_TRUE(desk.records.standIns().customers().empty());

    // The record pops up only when automatic pop-up is on and modeRemontee is 0. The record is
    // keyed by the customer code and the caller.
    desk.session.paramAgent.boolRemonteAuto = true;
    desk.session.modeRemontee = 0;
    deliver(DeskFixture::ring(QStringLiteral("0612345678"), QStringLiteral("3900"), QStringLiteral("C0042;x")));
    ASSERT_EQ(desk.records.standIns().customers().size(), 1u);
    EXPECT_EQ(desk.records.standIns().customers().front()->fiches,
              (QList<QPair<QString, QString>>{{QStringLiteral("C0042"), QStringLiteral("0612345678")}}));
    EXPECT_EQ(view.shown, 1); // already visible
}

TEST_F(CallEvents, BeforeTheBarOpensEventsOnlyUpdateTheValues)
{
    bar->setOuverte(false);
    view.visible = false;
    desk.session.paramAgent.boolRemonteAuto = true;
    MessageBoxScript boxes;
    deliver(DeskFixture::ring(QStringLiteral("0612345678"), QStringLiteral("3900"), QStringLiteral("C0042")));
    // Even the server's log-off shows no box and ends nothing while the bar is closed.
    deliver(AcdSim::Messages::logoffAccepted());
    EXPECT_EQ(desk.session.AppelCourant.numAppelant, QStringLiteral("0612345678"));
    EXPECT_EQ(view.shown, 0);
    EXPECT_TRUE(desk.records.standIns().customers().empty());
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(ended.isEmpty());
}

TEST_F(CallEvents, EachStatusSetsTheButtonTheCounterAndTheLabel)
{
    struct Case {
        qint32 status;
        int etatBouton;
        qint32 statutAgent;
        // The counter starts at 5 in each case. After the status, -1 means stopped, 0 means
        // restarted and 5 means left running.
        qint64 duree; // from 5
        int label;
        bool faute;
        bool makeCallClear;
    } cases[] = {
        {0, 0, 0, -1, 1, false, false},  {1, 1, 1, -1, 4, false, false},  {2, 2, 2, 0, 3, false, false},
        {3, 3, 3, 0, 2, false, false},   {4, 0, 4, -1, 13, false, false}, {5, 1, 5, 0, 7, false, false},
        {6, 1, 6, 0, 8, false, false},   {7, 1, 7, -1, 9, false, false},  {8, 1, 8, -1, 10, false, false},
        {9, 1, 9, -1, 6, false, false},  {10, 0, 10, -1, 11, true, false}, {11, 1, 11, -1, 12, false, false},
        {20, 2, 2, 0, 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The call flag and the counter are reset, so each status is judged from the same starting
        // point.
        desk.session.boolEnAppelACD = false;
        bar->dureeEnCours = 5;
        deliver(profile(c.status));
        EXPECT_EQ(desk.session.etatBouton, c.etatBouton);
        EXPECT_EQ(desk.session.statutAgent, c.statutAgent);
        EXPECT_EQ(bar->dureeEnCours, c.duree);
        EXPECT_EQ(bar->texts.lblEtat, desk.session.tabEtats[c.label]);
        EXPECT_EQ(desk.session.boolEtatFaute, c.faute);
        EXPECT_EQ(desk.session.boolMakeCallClear, c.makeCallClear);
        // Exactly the state's button is lit.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bar->imgEtat[i] != Picture::None, i == c.etatBouton) << "button " << i;
    }

    // A status without a meaning here changes nothing but is still shown.
    deliver(profile(3));
    bar->dureeEnCours = 12;
    const int painted = view.painted;
    // After status 3, the unknown 42 keeps button 3, status 3, the counter at 12 and the label,
    // but the bar still repaints.
    deliver(profile(42));
    EXPECT_EQ(desk.session.etatBouton, 3);
    EXPECT_EQ(desk.session.statutAgent, 3);
    EXPECT_EQ(bar->dureeEnCours, 12);
    EXPECT_EQ(bar->texts.lblEtat, desk.session.tabEtats[2]);
    EXPECT_GT(view.painted, painted);
}

TEST_F(CallEvents, TheAnswerKeepsTheRingingTimeAndLocksTheStateButtons)
{
    deliver(profile(5));
    seconds(6);
    deliver(profile(6));
    // Six seconds between status 5 and the answer give ringing 6, and the talk counter restarts at
    // 0.
    EXPECT_EQ(bar->dureeSonnerie, 6);
    EXPECT_EQ(bar->dureeEnCours, 0);
    // The agent's click during the call sends nothing and changes nothing.
    sim.clearReceived();
    EXPECT_FALSE(bar->imgEtat_Click(2));
    // Pumping gives a stray request time to reach the server before checking that none came.
    MessageLoop::PumpFor(100);
    EXPECT_TRUE(sim.receivedWithCode(6).isEmpty());
    EXPECT_EQ(bar->texts.lblEtat, desk.session.tabEtats[8]);
    EXPECT_TRUE(bar->boutonsEtatActifs);

    // An answer without a RINGING_T before it: ringing time 0.
    deliver(profile(1));
    deliver(profile(6));
    EXPECT_EQ(bar->dureeSonnerie, 0);
}

TEST_F(CallEvents, TheGroupsOfTheProfileAndTheGraphsThatFollowThem)
{
    deliver(profile(1, {1, 0, 0, 0, 0, 0, 0, 1}));
    // The profile's group flags are reported by position: the first and the eighth flag give
    // "1,8", shown after the post as "2001 (1,8)".
    EXPECT_EQ(desk.session.groupesAgent, QStringLiteral("1,8"));
    EXPECT_EQ(bar->texts.lblNumPoste, QStringLiteral("2001 (1,8)"));
    EXPECT_EQ(view.graphs, 0); // the graphs are not shown

    desk.session.boolGraphAffiche = true;
    deliver(profile(1, {1, 0, 0, 0, 0, 0, 0, 1}));
    // The graphs redraw only when they are shown and the groups differ from the previous
    // profile's.
    EXPECT_EQ(view.graphs, 0); // same groups
    deliver(profile(1, {0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(view.graphs, 1);
    EXPECT_EQ(desk.session.groupesAgentPrec, QStringLiteral("2"));

    deliver(profile(1, {}));
    EXPECT_EQ(desk.session.groupesAgent, QString());
    EXPECT_EQ(bar->texts.lblNumPoste, QStringLiteral("2001 ()"));
    EXPECT_EQ(view.graphs, 2);
}

TEST_F(CallEvents, AStateClickTellsTheServerAndHoldsTheDisplayUntilItsProfileComes)
{
    // Two events are awaited: the server's acknowledgement and the profile it sends after the
    // change.
    const int until = counting.count + 2; // the acknowledgement and the server's profile
    ASSERT_TRUE(bar->imgEtat_Click(3));
    EXPECT_TRUE(bar->boolChangementEtat);
    EXPECT_FALSE(bar->boutonsEtatActifs);
    // The clicked button lights at once, while the label keeps the old state until the server's
    // profile arrives.
    EXPECT_EQ(bar->imgEtat[3], Picture::Lit);
    EXPECT_EQ(bar->texts.lblEtat, desk.session.tabEtats[2]);
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return counting.count >= until; }, 5000));
    EXPECT_EQ(sim.state().desks.value(kAgent).status, 3);
    EXPECT_FALSE(bar->boolChangementEtat);
    EXPECT_EQ(desk.session.etatBouton, 3);
    EXPECT_TRUE(desk.session.boolAckEtat);
    // The buttons come back only when tmrEnable runs, not when the profile arrives.
    bar->tmrEnable();
    EXPECT_TRUE(bar->boutonsEtatActifs);

    // Faulty: the buttons do nothing.
    deliver(profile(10));
    sim.clearReceived();
    EXPECT_FALSE(bar->imgEtat_Click(1));
    // In the fault state, button 0 stays lit and a click sends nothing.
    EXPECT_EQ(bar->imgEtat[0], Picture::Lit);
    EXPECT_EQ(bar->texts.lblEtat, desk.session.tabEtats[11]);
}

TEST_F(CallEvents, AClearedOutgoingCallBlinksButtonTwoUntilAClick)
{
    desk.session.boolAppelSortant = true;
    deliver(profile(20));
    EXPECT_FALSE(desk.session.boolAppelSortant);
    EXPECT_EQ(bar->texts.lblEtat, desk.session.tabEtats[3]);
    EXPECT_EQ(bar->imgEtat[2], Picture::Lit);
    // Each tick of trmMakeCall toggles button 2 between lit and blinking while the cleared
    // outgoing call waits.
    bar->trmMakeCall();
    EXPECT_EQ(bar->imgEtat[2], Picture::Blink);
    bar->trmMakeCall();
    EXPECT_EQ(bar->imgEtat[2], Picture::Lit);
    bar->trmMakeCall();

    // A click on another button clears the flag, and further ticks leave button 2 as it was.
    ASSERT_TRUE(bar->imgEtat_Click(1));
    EXPECT_FALSE(desk.session.boolMakeCallClear);
    const Picture stopped = bar->imgEtat[2];
    bar->trmMakeCall();
    EXPECT_EQ(bar->imgEtat[2], stopped);
}

TEST_F(CallEvents, TheTrayTurnsGreenAndRedOnlyOnAChangeOfService)
{
    const qint32 statuses[] = {0, 1, 5, 6, 1, 2, 3, 20, 1, 10};
    for (qint32 s : statuses)
        deliver(profile(s));
    // green at the first in-service status, red at clerical work, green
    // again, red at the fault; RINGING and ACD_BUSY light button 1 too.
    EXPECT_EQ(view.tray, (QStringList{QStringLiteral("green"), QStringLiteral("red"), QStringLiteral("green"),
                                      QStringLiteral("red")}));
    // couleurIcone keeps the colour's name even in test mode, where the tray is left alone.
    EXPECT_EQ(bar->couleurIcone, QStringLiteral("Rouge"));

    // In test mode the colour is followed without touching the icon.
    desk.start.boolProjet = true;
    deliver(profile(1));
    EXPECT_EQ(bar->couleurIcone, QStringLiteral("Vert"));
    EXPECT_EQ(view.tray.size(), 4);
}

TEST_F(CallEvents, AFailedOutgoingCallIsReportedAndDialingIsFreeAgain)
{
    MessageBoxScript boxes;
    desk.session.boolAppelSortant = true;
    // Only a result other than "OK" ends the outgoing call: code 17 clears the flag and is shown
    // in the box.
    bar->CSTAMakeCall(QStringLiteral("OK"), 0);
    EXPECT_TRUE(desk.session.boolAppelSortant);
    EXPECT_TRUE(boxes.shown().isEmpty());

    bar->CSTAMakeCall(QStringLiteral("NO"), 17);
    EXPECT_FALSE(desk.session.boolAppelSortant);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("La numérotation a échoué (17)"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Appel"));
    // Masking with 0x70 keeps only the icon part of the style, so other style flags do not affect
    // the check.
    EXPECT_EQ(boxes.shown()[0].style & 0x70, int(Msg::vbCritical));
}

TEST_F(CallEvents, TheServersLogOffEndsTheProgramWithoutASecondLogOff)
{
    MessageBoxScript boxes;
    desk.session.paramAgent.boolLogOff = true;
    bool closed = false;
    // The hook stands in for closing the main bar: it runs the unload with no wait.
    desk.quitHooks.closeMainBar = [&] {
        closed = true;
        bar->dechargement(0);
    };
    deliver(AcdSim::Messages::logoffAccepted());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, desk.files.getTexte(QStringLiteral("1284"), QStringLiteral("TAV")));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Tav"));
    EXPECT_EQ(boxes.shown()[0].style & 0x70, int(Msg::vbExclamation));
    EXPECT_TRUE(desk.start.boolQuitte);
    EXPECT_TRUE(closed);
    EXPECT_EQ(ended, QList<int>{0});
    // The server already logged the agent off, so the flag is cleared and the unload sends no
    // second log-off (code 5).
    EXPECT_FALSE(desk.session.paramAgent.boolLogOff);
    MessageLoop::PumpFor(100);
    EXPECT_TRUE(sim.receivedWithCode(5).isEmpty());

    // While quitting, a log-off does nothing.
    deliver(AcdSim::Messages::logoffAccepted());
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(ended.size(), 1);
}

TEST_F(CallEvents, TheUnloadWithdrawsThenLogsOff)
{
    desk.start.boolQuitte = true; // the unload runs inside the way out
    desk.session.paramAgent.boolRetrait = true;
    desk.session.paramAgent.boolLogOff = true;
    // The unload sends a state change (code 6) to withdraw, waits for its acknowledgement, then
    // logs off (code 5), in that order.
    bar->dechargement();
    EXPECT_TRUE(desk.session.boolAckEtat);
    ASSERT_TRUE(sim.waitForRequests(2));
    QList<qint32> codes;
    for (const AcdSim::ReceivedRequest& r : sim.received())
        codes << qFromLittleEndian<qint32>(r.bytes.constData() + 8);
    EXPECT_EQ(codes, (QList<qint32>{6, 5}));
    EXPECT_EQ(sim.state().desks.value(kAgent).status, 0);
    EXPECT_FALSE(sim.state().agent(kAgent)->loggedOn);
}

TEST_F(CallEvents, TheUnloadEndsWithTheLinkDown)
{
    desk.session.paramAgent.boolRetrait = true;
    // With the link down, the long wait below would otherwise stall the test.
    control().Disconnect();
    bar->dechargement(60000); // no acknowledgement can come: the unload does not wait for one
    EXPECT_FALSE(desk.session.boolAckEtat);
}

TEST_F(CallEvents, QuitAskedAndAnsweredNoLeavesEverythingRunning)
{
    MessageBoxScript boxes({Msg::vbNo});
    bar->imgFIN_Click([] { return QPoint(1500, 3000); });
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Voulez-vous quitter Tav ?"));
    EXPECT_EQ(boxes.shown()[0].style, Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2);
    EXPECT_FALSE(desk.start.boolQuitte);
    EXPECT_TRUE(ended.isEmpty());
    // Answering no sends no request to the session server at all.
    EXPECT_TRUE(sim.sessionReceived().isEmpty());
}

TEST_F(CallEvents, QuitSavesTheBarsPlaceInTheAgentsRecord)
{
    MessageBoxScript boxes({Msg::vbYes});
    bar->imgFIN_Click([] { return QPoint(1500, 3000); });
    EXPECT_TRUE(desk.start.boolQuitte);
    EXPECT_EQ(ended, QList<int>{0});
    // Read afresh, then written back (a write reads the record first).
    EXPECT_EQ(sim.sessionReceivedWithCode(400).size(), 2);
    EXPECT_EQ(sim.sessionReceivedWithCode(401).size(), 1);
    typParamAgent stored;
    control().GetAgentParam(desk.session.adresseServeur, kAgent, desk.session.numPoste, stored);
    ASSERT_EQ(stored.Statut, ErrACD::NO_ERROR);
    EXPECT_EQ(stored.posLEFT, 1500);
    EXPECT_EQ(stored.posTOP, 3000);
}

TEST_F(CallEvents, QuitWhileDisconnectedEndsWithoutWritingTheRecord)
{
    MessageBoxScript boxes({Msg::vbYes});
    desk.session.boolConnecte = false;
    bar->imgFIN_Click([] { return QPoint(1500, 3000); });
    EXPECT_EQ(ended, QList<int>{0});
    EXPECT_TRUE(sim.sessionReceived().isEmpty());
    // While disconnected, the position is still kept in memory, though nothing is written to the
    // server.
    EXPECT_EQ(desk.session.paramAgent.posLEFT, 1500);
}

TEST_F(CallEvents, PickUpAnswersGiveTheWaitingCallsWindowItsText)
{
    const struct {
        ErrACD code;
        std::optional<QString> text;
    } cases[] = {
        {ErrACD::NO_ERROR, QString()},
        {ErrACD::INVALID_AGENT_STATUS, QStringLiteral("Votre état ne permet pas de prendre cet appel.")},
        {ErrACD::UNKNOWN_TCID, QStringLiteral("Cet appel n'est plus en attente.")},
        {ErrACD::IMPOSSIBLE_SERVICE, std::nullopt},
    };
    // Each answer code reaches the view once, in order. NO_ERROR gives an empty text, the two
    // refusals give their sentences and IMPOSSIBLE_SERVICE gives no text.
    for (const auto& c : cases)
        bar->EPickUpQueue(c.code);
    ASSERT_EQ(view.pickUps.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(view.pickUps[i], cases[i].text) << i;
}

} // namespace
