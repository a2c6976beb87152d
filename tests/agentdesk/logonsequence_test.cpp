// The log-on sequence without its window: the window's choices given as a
// value, what the sequence asks of the window recorded, the real simulated
// server and the desk's real files; one table of cases.

#include "agentdesk/records/standins.h"
#include "agentdesk/session/desk.h"
#include "agentdesk/session/logonsequence.h"

#include "acdcontrol/serverkeys.h"
#include "platform/messagebox.h"
#include "platform/messageloop.h"
#include "tools/acdsim/acdsimserver.h"
#include "tools/acdsim/sessionstate.h"
#include "agentrequests.h"
#include "testenv.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The window as the sequence sees it: the choices it is given, and each
// request written down.
class RecordingLogonView : public LogonView {
public:
    // The choices handed back unchanged by choices(); each case starts from a fresh durand() and
    // edits only the field it is about.
    LogonChoices c;
    // Every request from the sequence is appended in order as one string, such as "poste 2001" or
    // "info " plus the text, so a test can compare the whole conversation with one list.
    QStringList calls;
    // Empty unless a test sets it, so reselect() only records; a test sets it to change the desk's
    // session as the real window would when it reads the entry again.
    std::function<void()> onReselect;

    LogonChoices choices() const override { return c; }
    // The call is recorded before the hook runs, so "reselect" comes first in calls even when the
    // hook changes the session the sequence reads next.
    void reselect() override
    {
        calls << QStringLiteral("reselect");
        if (onReselect)
            onReselect();
    }
    void showInfo(const QString& text) override { calls << QStringLiteral("info ") + text; }
    void clearPassword() override { calls << QStringLiteral("clearPassword"); }
    void setPoste(const QString& text) override { calls << QStringLiteral("poste ") + text; }
    void focusPoste() override { calls << QStringLiteral("focusPoste"); }
    void showWhenHidden() override { calls << QStringLiteral("show"); }
    // The cases expect a disabled button to be written as "enabled=0".
    void setLogonEnabled(bool enabled) override { calls << QStringLiteral("enabled=%1").arg(enabled); }
    void closeWindow() override { calls << QStringLiteral("close"); }
};

// DURAND (1) at 2001, not logged on; MARTIN (2) logged on at 2002.
AcdSim::State serveur()
{
    // One agent logged off and one logged on, so the same state serves both a plain log-on and the
    // taking of an extension that is in use.
    AcdSim::State s;
    s.agents = {{1, QStringLiteral("DURAND"), QStringLiteral("2001"), false, {}},
                {2, QStringLiteral("MARTIN"), QStringLiteral("2002"), true, QStringLiteral("2002")}};
    s.desks[1].status = 1;
    s.desks[1].groups = {1, 0, 1, 0, 0, 0, 0, 0};
    s.groups = {{1, QStringLiteral("VENTES")}, {3, QStringLiteral("STANDARD")}};
    s.transactionCodes = {{1, 1, QStringLiteral("VENTE")}};
    s.session.engineVersion = QStringLiteral("600.10"); // no switch session
    // Only agent 1 gets a record, and DURAND is the agent every case logs on.
    s.session.agentRecords.insert(1, AcdSim::defaultAgentRecord(AcdServerKeys::installed()));
    return s;
}

class LogonSequenceRules : public ::testing::Test {
protected:
    // Start the simulator first, because the ini written below takes its ports from it.
    void SetUp() override
    {
        TestEnv::shipToProgramDir(QStringLiteral("tav_lg00.txt"));
        sim.setState(serveur());
        // An ASSERT in SetUp ends the test there if the simulator cannot start, so no case runs
        // against a server that is not listening.
        ASSERT_TRUE(sim.start());
        QDir().mkpath(desk.files.dossier());
        desk.files.cheminIni = desk.files.dossier() + QStringLiteral("tav.ini");
        // The ini points both server ports at the simulator and starts SaisiePoste at 0, which is
        // the value each case's saisiePoste is checked against afterwards.
        TestEnv::writeFile(desk.files.cheminIni,
                           TestEnv::ansi(QStringLiteral("[AGENT]\nlangue=0\n[VOICE_SERVER]\nSaisiePoste=0\n"
                                                        "VS_port=%1\nVS_session_port=%2\n")
                                             .arg(sim.agentPort())
                                             .arg(sim.sessionPort())));
        desk.files.chargeLangue(0);
        desk.host.RadarUZA().setTimeOut(2);
        // The sequence opens the main window through this hook, so counting its calls shows
        // whether a log-on went all the way through.
        desk.logonHooks.chargeFrmMain = [this] { ++mainBars; };
        // The real boxes, which the cases answer (the windows fill this hook).
        desk.boxes.show = MsgBox;
        // As the window's selection of DURAND left them.
        desk.session.adresseServeur = QStringLiteral("127.0.0.1");
        // These session values match durand(), so in cases that leave the extension alone the
        // typed extension equals the selected record's, and no reselect happens.
        desk.session.numAgent = 1;
        desk.session.nomAgent = QStringLiteral("DURAND");
        desk.session.numPoste = QStringLiteral("2001");
    }
    void TearDown() override
    {
        // Disconnect first, so the simulator has seen the whole exchange before it is asked for
        // rule violations.
        desk.host.RadarUZA().Disconnect();
        EXPECT_EQ(sim.violations(), QStringList());
    }

    // The choices of DURAND's entry, ready to log on at its own extension.
    static LogonChoices durand()
    {
        LogonChoices c;
        c.poste = QStringLiteral("2001");
        c.serveur = QStringLiteral("127.0.0.1");
        c.numAgentSelect = QStringLiteral("1");
        // poste and posteSelect are equal here; a case that changes poste makes them differ, and
        // that difference is what produces "reselect".
        c.posteSelect = QStringLiteral("2001");
        c.entreeChoisie = true;
        c.connexionVisible = true;
        c.langue = 0;
        c.agents = {{QStringLiteral("DURAND"), QStringLiteral("2001"), 1}, {QStringLiteral("MARTIN"), QStringLiteral("2002"), 2}};
        return c;
    }
    // Expected prompts and messages come from the loaded language texts, so they follow the text
    // file and not wording written into the test.
    QString texte(const char* key) const { return desk.files.getTexte(QLatin1String(key), QStringLiteral("TAV_8")); }
    QString ini(const char* key, const char* section) const
    {
        // The "<absent>" default lets a missing key show up as a mismatch instead of reading as an
        // empty value.
        return desk.files.litIni(QLatin1String(key), QStringLiteral("<absent>"), QLatin1String(section));
    }

    Desk desk;
    AcdSim::Server sim;
    int mainBars = 0;
};

} // namespace

TEST_F(LogonSequenceRules, EachChoiceEndsAsItShould)
{
    // The extension-move question with its old extension filled in; each case that expects it
    // fills in $POSTENEW with the extension it typed.
    const QString msgLog = texte("msgLog").replace(QLatin1String("$POSTEOLD"), QStringLiteral("2001"));
    const struct {
        const char* why;
        std::function<void(LogonChoices&)> choose;
        // The replies the scripted message boxes give, in the order they are shown; an empty list
        // means no box is expected.
        QList<int> answers;
        QStringList prompts;
        QStringList calls;
        QStringList requests;
        // 1 when the main window opened, which is also when the session must count as connected.
        int mainBars;
        QString saisiePoste;
    } cases[] = {
        // A typed extension other than the selected record's reads the
        // entry again first (the window's reselect).
        {"the agent at its own extension",
         [](LogonChoices&) {}, {}, {},
         {QStringLiteral("clearPassword"), QStringLiteral("poste 2001"), QStringLiteral("enabled=0"), QStringLiteral("close")},
         {QStringLiteral("a:connect 2001"), QStringLiteral("a:profile 1"), QStringLiteral("a:logon 1 2001"),
          QStringLiteral("a:groups 1"), QStringLiteral("a:codes")},
         1, QStringLiteral("0")},
        {"no entry ready",
         [](LogonChoices& c) { c.numAgentSelect.clear(); }, {}, {},
         {QStringLiteral("info ") + texte("lblConnexionErr"), QStringLiteral("show")}, {}, 0, QStringLiteral("1")},
        {"an agent without an extension",
         [](LogonChoices& c) { c.poste = QStringLiteral("  "); }, {}, {texte("msgPoste")},
         {QStringLiteral("reselect"), QStringLiteral("clearPassword"), QStringLiteral("show"), QStringLiteral("focusPoste")}, {}, 0,
         QStringLiteral("1")},
        {"the log-on picture hidden",
         [](LogonChoices& c) { c.connexionVisible = false; }, {}, {},
         {QStringLiteral("clearPassword"), QStringLiteral("poste 2001"), QStringLiteral("show")}, {}, 0,
         QStringLiteral("0")},
        {"a move to another extension, refused",
         [](LogonChoices& c) { c.poste = QStringLiteral(" 2005 "); }, {Msg::vbNo},
         {QString(msgLog).replace(QLatin1String("$POSTENEW"), QStringLiteral("2005"))},
         {QStringLiteral("reselect"), QStringLiteral("clearPassword"), QStringLiteral("poste 2005"), QStringLiteral("show")}, {}, 0,
         QStringLiteral("1")},
        {"another agent's extension, taken",
         [](LogonChoices& c) { c.poste = QStringLiteral("2002"); }, {Msg::vbYes, Msg::vbYes},
         {QString(msgLog).replace(QLatin1String("$POSTENEW"), QStringLiteral("2002")),
          texte("msgLog2").replace(QLatin1String("$POSTE"), QStringLiteral("2002")).replace(QLatin1String("$AGENT"), QStringLiteral("MARTIN"))},
         {QStringLiteral("reselect"), QStringLiteral("clearPassword"), QStringLiteral("poste 2002"), QStringLiteral("enabled=0"), QStringLiteral("close")},
         {QStringLiteral("a:connect 2002"), QStringLiteral("a:logoff 1"), QStringLiteral("a:logoff 2"),
          QStringLiteral("a:profile 1"), QStringLiteral("a:logon 1 2002"), QStringLiteral("a:groups 1"),
          QStringLiteral("a:codes")},
         1, QStringLiteral("0")},
        {"the administrator",
         [](LogonChoices& c) { c.numAgentSelect = QStringLiteral("ADMIN"); }, {}, {},
         {QStringLiteral("clearPassword"), QStringLiteral("poste 2001"), QStringLiteral("close")}, {}, 0,
         QStringLiteral("0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Close the desk's connection and wait until the simulator sees no agent connection, so
        // the next case's "a:connect" is not mixed with the previous one.
        desk.host.RadarUZA().Disconnect();
        MessageLoop::PumpUntil([&] { return sim.agentConnectionCount() == 0; }, 5000);
        sim.setState(serveur());
        sim.clearReceived();
        desk.files.ecritIni(QStringLiteral("SaisiePoste"), QStringLiteral("0"), QStringLiteral("VOICE_SERVER"));
        desk.records.standIns().resetAll();
        mainBars = 0;
        RecordingLogonView view;
        view.c = durand();
        c.choose(view.c);
        // Scripts the boxes shown during run() with this case's answers and records each prompt
        // for the comparison below.
        MessageBoxScript boxes(c.answers);

        LogonSequence(desk, view).run();

        QStringList prompts;
        for (const MsgBoxCall& b : boxes.shown())
            prompts << b.prompt;
        EXPECT_EQ(prompts, c.prompts);
        EXPECT_EQ(view.calls, c.calls);
        EXPECT_EQ(agentRequests(sim), c.requests);
        EXPECT_EQ(mainBars, c.mainBars);
        // Ties connection to the main window: connected exactly when chargeFrmMain ran once.
        EXPECT_EQ(desk.session.boolConnecte, c.mainBars == 1);
        EXPECT_EQ(ini("SaisiePoste", "VOICE_SERVER"), c.saisiePoste);
        // Cleared by hand, since the loop's resets do not touch the session flag.
        desk.session.boolConnecte = false;
    }
    // The administrator's entry opened its window as the program's only one.
    EXPECT_EQ(desk.records.standIns().admin().shown, 1);
    EXPECT_TRUE(desk.records.standIns().admin().boolNoFrmMain);
}

TEST_F(LogonSequenceRules, AnExtensionTypedAfterTheSelectionReadsTheEntryAgain)
{
    // No answers are scripted; the check at the end shows that no box was shown.
    MessageBoxScript boxes;
    RecordingLogonView view;
    view.c = durand();
    // poste 2003 against an empty posteSelect is a mismatch, so the sequence asks for reselect
    // before it connects.
    view.c.poste = QStringLiteral("2003"); // typed after DURAND's record was read for 2001
    view.c.posteSelect.clear();            // DURAND had no extension on the server
    // The window reads the record again, which moves the session to 2003.
    view.onReselect = [&] { desk.session.numPoste = view.c.poste; };

    LogonSequence(desk, view).run();

    EXPECT_EQ(view.calls.value(0), QStringLiteral("reselect"));
    // The connect uses the extension the reselect put in the session, which shows the session is
    // read after reselect and not before.
    EXPECT_EQ(agentRequests(sim).value(0), QStringLiteral("a:connect 2003"));
    EXPECT_EQ(sim.state().agent(1)->loggedExtension, QStringLiteral("2003"));
    // The ini's Poste key holds the extension the agent actually logged on at.
    EXPECT_EQ(ini("Poste", "AGENT"), QStringLiteral("2003"));
    EXPECT_EQ(mainBars, 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
}
