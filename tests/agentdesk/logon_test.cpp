// The log-on window and the log-on sequence against the simulated ACD
// server: the server check and the agent list, the selection and the
// password, the extension questions and their log-offs, the profile, the
// log-on, the write-back of the record, the engine version, the web services,
// the administrator's path, and what happens when something fails.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "agentdesk/records/standins.h"
#include "agentdesk/common/frmacd.h"
#include "agentdesk/session/frmconnexion.h"
#include "agentdesk/session/logonsequence.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/referencetables.h"
#include "agentdesk/session/sessionvalues.h"
#include "agentdesk/program/startup.h"

#include "acdcontrol/serverkeys.h"
#include "platform/messageloop.h"
#include "platform/windowsystem.h"
#include "tools/acdsim/acdsimserver.h"
#include "tools/acdsim/simmessages.h"
#include "tools/acdsim/simwire.h"
#include "agentrequests.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using AcdSim::Wire::int32At;
using AcdSim::Wire::putInt32;
using AcdSim::Wire::textAt;

// Offsets in an agent record's data part (behind the block's 512-byte head).
constexpr qsizetype kLangueAt = 736 - 512;
// Offsets are written as record positions minus the 512-byte head, so 752 − 512 = 240 bytes into
// the data part. recordAgent writes at these offsets with putInt32, and
// ChosenLanguageIsSavedLoadedAndWrittenBack reads the language back with int32At.
constexpr qsizetype kPremierPlanAt = 752 - 512;
constexpr qsizetype kAutoOnAt = 756 - 512;

const AcdServerKeys& keys()
{
    // Built once on first use and shared by every test and by every record enciphered here.
    static const AcdServerKeys k = AcdServerKeys::installed();
    return k;
}

// The record is taken by value and returned changed. The whole password field is zeroed before the
// enciphered bytes go in, so a cipher shorter than PasswordSize leaves zero padding rather than
// the old field's tail.
QByteArray motDePasse(QByteArray record, qsizetype at, const QString& clear)
{
    const QByteArray chiffre = AcdSim::encipherPassword(clear, keys());
    record.replace(at, AcdSim::ParamData::PasswordSize, QByteArray(AcdSim::ParamData::PasswordSize, '\0'));
    record.replace(at, chiffre.size(), chiffre);
    return record;
}

// Every record built here has the flag at kPremierPlanAt set to 1, which
// TypedLogonSendsItsRequestsInOrder sees as boolPremierPlanLogon. The password defaults to empty,
// the language to 0 and the auto-on flag to off.
QByteArray recordAgent(const QString& password = {}, qint32 langue = 0, bool autoOn = false)
{
    QByteArray d = motDePasse(AcdSim::defaultAgentRecord(keys()), AcdSim::ParamData::AgentPasswordAt, password);
    putInt32(d, kLangueAt, langue);
    putInt32(d, kAutoOnAt, autoOn ? 1 : 0);
    putInt32(d, kPremierPlanAt, 1);
    return d;
}

// DURAND at 2001 (logged on there), MARTIN at 2002 (logged on), PETIT with
// no extension; three groups and two codes.
AcdSim::State serveur()
{
    AcdSim::State s;
    s.agents = {{1, QStringLiteral("DURAND"), QStringLiteral("2001"), true, QStringLiteral("2001")},
                {2, QStringLiteral("MARTIN"), QStringLiteral("2002"), true, QStringLiteral("2002")},
                {3, QStringLiteral("PETIT"), QString(), false, {}}};
    // Agent 1's desk status 2 gives etatBouton 2 at log-on (see
    // ProfileStatusLightsTheStateButton).
    s.desks[1].status = 2;
    s.desks[1].groups = {1, 0, 1, 0, 0, 0, 0, 1};
    s.groups = {{1, QStringLiteral("VENTES")}, {2, QStringLiteral("SAV")}, {3, QStringLiteral("STANDARD")}};
    s.transactionCodes = {{1, 1, QStringLiteral("VENTE")}, {2, 2, QStringLiteral("RAPPEL")}};
    // 800.49 has major version 800, so the default engine counts as both a 700 and an 800 engine.
    s.session.engineVersion = QStringLiteral("800.49");
    // Only agent 1 has a record. Tests that need a password or a language replace it.
    s.session.agentRecords.insert(1, recordAgent());
    return s;
}

// A main bar that only counts the log-offs it is told of.
class MainBarLogoffs {
public:
    // Only LogoffAccepted has a body. The other members give the host somewhere to forward each of
    // its events, and logoffs shows which log-offs got past the log-on sequence.
    void LogoffAccepted() { ++logoffs; }
    void CSTAMakeCall(const QString&, qint32) {}
    void AgentProfileChanged(qint32, const SAgentProfile&) {}
    void EGetGroupsProfile(const SGroupsProfile&) {}
    void EGetQueueProfile(const SQueueProfile&) {}
    void EGetGroupsProfileQueue(const SGroupsProfile&, const SQueueProfile&) {}
    void EPickUpQueue(ErrACD) {}
    void ESelectAgentStatut(ErrACD) {}
    void CustomTicket(QString) {}
    void ACDRingTicket(const SRingTicket&) {}
    void ACDReleaseTicket(const SReleaseTicket&) {}
    int logoffs = 0;
};

void relache(QWidget* w)
{
    // Only a release is sent, because the release on the log-on and close images is what acts, as
    // the tests that call this show.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

void touche(QWidget* w, int key, const QString& text = {})
{
    // Sends only a key press. The text argument carries the character for printable keys, and the
    // password box's filter judges that character.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
}

class LogonTest : public ::testing::Test {
protected:
    Desk desk;
    DeskWindows windows{desk};

protected:
    void SetUp() override
    {
        // Language files 00 and 01 are copied next to the program, and the language combo is
        // filled from such files.
        TestEnv::shipToProgramDir(QStringLiteral("tav_lg00.txt"));
        TestEnv::shipToProgramDir(QStringLiteral("tav_lg01.txt"));
        // The server is started with the fixture state before the ini is written, because the ini
        // takes its ports from the server.
        sim.setState(serveur());
        ASSERT_TRUE(sim.start());
        QDir().mkpath(desk.files.dossier());
        desk.files.cheminIni = desk.files.dossier() + QStringLiteral("tav.ini");
        ecrisIni(QStringLiteral("2001"));
        desk.files.chargeLangue(0);
        desk.host.RadarUZA().setTimeOut(2);
        // Events from the ACD link go to mainBar, whose logoffs count the tests read.
        desk.host.forwardTo(mainBar);
        // The main bar is never built: the hook only counts how often the log-on would open it.
        desk.logonHooks.chargeFrmMain = [this] { mainBarsOpened++; };
        desk.records.standIns().webServices().initResult = true;
        // An empty answer script, so prompts() can check that no box was shown.
        reponses({});
    }
    // The simulated server collects any protocol breach it saw, and every test must end with none.
    void TearDown() override { EXPECT_EQ(sim.violations(), QStringList()); }

    // SaisiePoste "1" shows the log-on window at start and "0" logs on directly, as the
    // direct-logon tests use it. The ports are the simulator's, so the desk always reaches this
    // test's server.
    void ecrisIni(const QString& poste, const QString& saisie = QStringLiteral("1"),
                  const QString& serveurAcd = QStringLiteral("127.0.0.1"))
    {
        TestEnv::writeFile(desk.files.cheminIni, TestEnv::ansi(QStringLiteral("[AGENT]\nlangue=0\nPoste=%1\n[VOICE_SERVER]\n"
                                                                   "SaisiePoste=%2\nVS_addr=%3\nVS_port=%4\n"
                                                                   "VS_session_port=%5\n")
                                                        .arg(poste, saisie, serveurAcd)
                                                        .arg(sim.agentPort())
                                                        .arg(sim.sessionPort())));
    }
    QString ini(const QString& key, const QString& section)
    {
        // The default "<absent>" makes a missing key differ from an empty value.
        return desk.files.litIni(key, QStringLiteral("<absent>"), section);
    }
    void reponses(const QList<int>& answers)
    {
        // The old script is destroyed before the new one is made, so two never exist at once.
        boxes.reset();
        boxes = std::make_unique<MessageBoxScript>(answers);
    }
    QStringList prompts() const
    {
        // Collects only the prompt texts of the boxes shown, in order.
        QStringList out;
        for (const MsgBoxCall& c : boxes->shown())
            out << c.prompt;
        return out;
    }

    QStringList agentRequests() const { return ::agentRequests(sim); }
    // The session blocks: parameter reads and writes (handshakes left out).
    QStringList sessionRequests() const
    {
        QStringList out;
        for (const auto& r : sim.sessionReceived()) {
            const QByteArray& b = r.bytes;
            // Blocks shorter than the 512-byte head carry no code and are skipped.
            if (b.size() < 512)
                continue;
            // The code at byte 8 and the index at byte 16 decide the text. Code 400 gives "read
            // <index>", followed by the 32-byte name at byte 40 when the index is 0 or more, as in
            // "read 0 2001"; index -1 gives just "read -1". Code 401 gives "write <index>", code
            // 512 is dropped, and any other code is listed by number.
            const qint32 code = int32At(b, 8);
            const qint32 index = int32At(b, 16);
            if (code == 400)
                out << QStringLiteral("read %1").arg(index) + (index >= 0 ? QLatin1Char(' ') + textAt(b, 40, 32) : QString());
            else if (code == 401)
                out << QStringLiteral("write %1").arg(index);
            else if (code != 512)
                out << QStringLiteral("code %1").arg(code);
        }
        return out;
    }
    // Lets the server record what the control sent without waiting for an
    // answer (the check's disconnection).
    void attends(int agent, int session = 0)
    {
        // Waits at most 5 seconds and does not fail by itself: a short count shows up in the
        // expectations that follow.
        MessageLoop::PumpUntil([&] { return agentRequests().size() >= agent && sessionRequests().size() >= session; },
                               5000);
    }
    // Back to a fresh desktop against a fresh server, between cases of a table.
    void reinit(const AcdSim::State& state, const QString& poste = QStringLiteral("2001"))
    {
        // The desk's link is dropped and the server is left with no agent connection before it
        // gets its new state, so nothing of the previous case reaches the next.
        desk.host.RadarUZA().Disconnect();
        MessageLoop::PumpUntil([&] { return sim.agentConnectionCount() == 0; }, 5000);
        sim.setState(state);
        sim.clearReceived();
        sim.clearSessionReceived();
        // A fresh SessionValues, then agent number 0 and no web-service address.
        desk.session = SessionValues();
        desk.session.numAgent = 0;
        desk.start.adresseWS.clear();
        mainBarsOpened = 0;
        mainBar.logoffs = 0;
        ecrisIni(poste);
        reponses({});
    }
    static void supprimeFenetres()
    {
        // Runs the pending deferred deletes, so windows scheduled for deletion are destroyed and
        // their QPointers read null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    AcdSim::Server sim;
    MainBarLogoffs mainBar;
    int mainBarsOpened = 0;
    // Replaced by reponses(). SetUp gives every test a script, so boxes is not null when prompts()
    // reads it.
    std::unique_ptr<MessageBoxScript> boxes;
};

} // namespace

// --- The whole road, as the server sees it --------------------------------

TEST_F(LogonTest, TypedLogonSendsItsRequestsInOrder)
{
    QPointer<frmConnexion> f = afficheConnexion(desk);
    // Three agent requests and two session reads finish the check. Waiting for them keeps the
    // later expectations from racing the server.
    attends(3, 2);
    // The server check: the placeholder extension, the list, the link closed;
    // then the administrator's record and the saved extension's agent's.
    EXPECT_EQ(agentRequests(), (QStringList{QStringLiteral("a:connect 0000"), QStringLiteral("a:list"),
                                            QStringLiteral("a:disconnect")}));
    EXPECT_EQ(sessionRequests(), (QStringList{QStringLiteral("read -1"), QStringLiteral("read 0 2001")}));
    ASSERT_TRUE(f && f->isVisible());
    // The selected agent's number, held as plain text. It is "1" for DURAND, whose record has no
    // password, so the log-on image is ready.
    EXPECT_EQ(f->lblNumAgentSelect, QStringLiteral("1"));
    EXPECT_TRUE(f->imgConnexion->isVisible());
    // The session link used for the reads is closed after the check.
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return sim.sessionConnectionCount() == 0; }, 5000));

    relache(f->imgConnexion);
    // Eight agent requests and four session blocks mark the end of the log-on. The b: requests
    // come after the a: check link was closed and connect on the typed extension.
    attends(8, 4);
    EXPECT_EQ(agentRequests(),
              (QStringList{QStringLiteral("a:connect 0000"), QStringLiteral("a:list"), QStringLiteral("a:disconnect"),
                           QStringLiteral("b:connect 2001"), QStringLiteral("b:profile 1"), QStringLiteral("b:logon 1 2001"),
                           QStringLiteral("b:groups 1"), QStringLiteral("b:codes")}));
    // The record is read again with the extension and, after the log-on, written back at index 0.
    EXPECT_EQ(sessionRequests(), (QStringList{QStringLiteral("read -1"), QStringLiteral("read 0 2001"),
                                              QStringLiteral("read 0 2001"), QStringLiteral("write 0")}));
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(mainBarsOpened, 1);
    EXPECT_TRUE(desk.session.boolConnecte);
    EXPECT_FALSE(f->isVisible()); // closed, then deleted
    supprimeFenetres();
    EXPECT_TRUE(f.isNull());

    // What the session now holds.
    EXPECT_EQ(desk.session.numAgent, 1);
    EXPECT_EQ(desk.session.nomAgent, QStringLiteral("DURAND"));
    EXPECT_EQ(desk.session.numPoste, QStringLiteral("2001"));
    EXPECT_EQ(desk.session.adresseServeur, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(desk.session.etatBouton, 2);
    // Comes from the desk's group flags {1,0,1,0,0,0,0,1}, set at positions 1, 3 and 8.
    EXPECT_EQ(desk.session.groupesAgent, QStringLiteral("1,3,8"));
    EXPECT_TRUE(desk.session.boolPremierPlanLogon);
    // tabGroupes has eight entries although the server names only three groups, and
    // getLibGroupe(3) finds the third name.
    EXPECT_EQ(desk.tables.tabGroupes.count(), 8);
    EXPECT_EQ(desk.tables.getLibGroupe(3), QStringLiteral("STANDARD"));
    EXPECT_EQ(desk.tables.getLibQualif(2), QStringLiteral("RAPPEL"));
    EXPECT_EQ(desk.tables.getLibAgent(3), QStringLiteral("PETIT"));
    EXPECT_TRUE(desk.host.RadarUZA().isConnected());
    EXPECT_EQ(desk.host.RadarUZA().SessionPort(), sim.sessionPort()); // from "tav.ini"
    EXPECT_EQ(ini(QStringLiteral("VS_addr"), QStringLiteral("VOICE_SERVER")), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ini(QStringLiteral("Poste"), QStringLiteral("AGENT")), QStringLiteral("2001"));
    EXPECT_EQ(ini(QStringLiteral("SaisiePoste"), QStringLiteral("VOICE_SERVER")), QStringLiteral("1"));
    EXPECT_EQ(ini(QStringLiteral("langue"), QStringLiteral("AGENT")), QStringLiteral("0"));
    // Language 0 selects Tav_Hp00.chm, while the English case gives Tav_Hp01.chm.
    EXPECT_TRUE(desk.session.fichierAide.endsWith(QStringLiteral("/Tav_Hp00.chm")));
    EXPECT_EQ(sim.state().agent(1)->loggedExtension, QStringLiteral("2001"));
}

TEST_F(LogonTest, DirectLogonAtStartUpSendsTheSameRequestsWithoutShowingTheWindow)
{
    // SaisiePoste "0" makes Startup go the direct way instead of showing the window.
    ecrisIni(QStringLiteral("2001"), QStringLiteral("0"));
    QPointer<frmConnexion> f;
    bool shown = false;
    StartupHooks hooks;
    hooks.showSplash = [](int) {};
    hooks.showLogonWindow = [&] { shown = true; };
    // The main-bar hook is swapped for one that also notes whether the log-on window was visible
    // at that moment. A window shown only briefly therefore still sets shown.
    hooks.logOnDirectly = [&] {
        desk.logonHooks.chargeFrmMain = [&] {
            ++mainBarsOpened;
            shown = shown || (f && f->isVisible());
        };
        f = connexionDirecte(desk);
    };
    auto startup = std::make_unique<Startup>(desk, hooks);
    // Main is given no command line.
    EXPECT_EQ(startup->Main(QString()), StartupOutcome::DirectLogon);
    attends(8, 4);
    EXPECT_EQ(agentRequests(),
              (QStringList{QStringLiteral("a:connect 0000"), QStringLiteral("a:list"), QStringLiteral("a:disconnect"),
                           QStringLiteral("b:connect 2001"), QStringLiteral("b:profile 1"), QStringLiteral("b:logon 1 2001"),
                           QStringLiteral("b:groups 1"), QStringLiteral("b:codes")}));
    EXPECT_EQ(sessionRequests(), (QStringList{QStringLiteral("read -1"), QStringLiteral("read 0 2001"),
                                              QStringLiteral("read 0 2001"), QStringLiteral("write 0")}));
    EXPECT_FALSE(shown);
    EXPECT_EQ(mainBarsOpened, 1);
    EXPECT_TRUE(prompts().isEmpty());
    // The agent's choice stays: the next start logs on directly again.
    EXPECT_EQ(ini(QStringLiteral("SaisiePoste"), QStringLiteral("VOICE_SERVER")), QStringLiteral("0"));
    // The first run's Startup and window are dropped, and the desk's link and the server's logs
    // cleared, before a second run on the same ini.
    startup.reset();
    delete f;
    desk.host.RadarUZA().Disconnect();
    MessageLoop::PumpUntil([&] { return sim.agentConnectionCount() == 0; }, 5000);
    sim.clearReceived();
    sim.clearSessionReceived();
    desk.session = SessionValues(); // a new process
    desk.session.numAgent = 0;
    reponses({});
    startup = std::make_unique<Startup>(desk, hooks);
    EXPECT_EQ(startup->Main(QString()), StartupOutcome::DirectLogon);
    attends(8, 4);
    // The second start must again log on without the window.
    EXPECT_FALSE(shown);
    EXPECT_EQ(mainBarsOpened, 2);
    EXPECT_TRUE(agentRequests().contains(QStringLiteral("b:logon 1 2001")));
    EXPECT_EQ(ini(QStringLiteral("SaisiePoste"), QStringLiteral("VOICE_SERVER")), QStringLiteral("0"));
}

// --- The log-on window -----------------------------------------------------

TEST_F(LogonTest, ServerCheckListsTheAgentsWithTheAdministratorFirst)
{
    QPointer<frmConnexion> f = afficheConnexion(desk);
    ASSERT_TRUE(f);
    QTreeWidget* l = f->lstAgents;
    // The administrator row comes first, then the three agents in server order.
    ASSERT_EQ(l->topLevelItemCount(), 4);
    const QStringList attendu[] = {{QStringLiteral("KEY_ADMIN"), QStringLiteral("ADMIN"), QString()},
                                   {QStringLiteral("KEY_1"), QStringLiteral("DURAND"), QStringLiteral("2001")},
                                   {QStringLiteral("KEY_2"), QStringLiteral("MARTIN"), QStringLiteral("2002")},
                                   {QStringLiteral("KEY_3"), QStringLiteral("PETIT"), QString()}};
    for (int i = 0; i < 4; ++i) {
        const QTreeWidgetItem* e = l->topLevelItem(i);
        // UserRole of column 0 holds the key, column 0 the name and column 1 the extension, which
        // the administrator lacks.
        EXPECT_EQ((QStringList{e->data(0, Qt::UserRole).toString(), e->text(0), e->text(1)}), attendu[i]);
    }
    // identifiant gives the administrator's row the identifier ADMIN, which lblNumAgentSelect also
    // holds when that row is selected.
    EXPECT_EQ(frmConnexion::identifiant(l->topLevelItem(0)), QStringLiteral("ADMIN"));
    // DURAND is selected because his extension matches the saved Poste 2001.
    EXPECT_EQ(l->currentItem(), l->topLevelItem(1));
    EXPECT_TRUE(f->picAgents->isVisible());
    EXPECT_EQ(f->lblNbAgents->text(), QStringLiteral("Agents : 4"));
    EXPECT_EQ(f->lblAgentSelect->text(), QStringLiteral("DURAND"));
    EXPECT_EQ(f->lblPosteSelect, QStringLiteral("2001"));
    EXPECT_EQ(f->lblTitre->text(), QStringLiteral("Poste agent"));
    // tabAgents holds the three agents, without the administrator row.
    EXPECT_EQ(desk.tables.tabAgents.count(), 3);
    // The administrator window's list gets the same agents.
    const auto& users = desk.records.standIns().admin().users;
    ASSERT_EQ(users.size(), 4);
    // In the administrator window's list, the text is the agent number ("0" for the
    // administrator), the icon differs for the administrator, and the columns carry name and
    // extension.
    EXPECT_EQ((QStringList{users[0].key, users[0].text, users[0].smallIcon, users[0].columns.join(u'|')}),
              (QStringList{QStringLiteral("KEY_ADMIN"), QStringLiteral("0"), QStringLiteral("agentAdmin"),
                           QStringLiteral("ADMIN")}));
    EXPECT_EQ((QStringList{users[2].key, users[2].text, users[2].smallIcon, users[2].columns.join(u'|')}),
              (QStringList{QStringLiteral("KEY_2"), QStringLiteral("2"), QStringLiteral("agent"),
                           QStringLiteral("MARTIN|2002")}));
    // The site's pop-up mode came from the administrator's record.
    EXPECT_EQ(desk.session.appliRemontee, QString(64, QLatin1Char(' ')));

    // A changed server text hides the list until the next check; Enter
    // checks again even for the address checked last.
    attends(3, 2); // the check's requests, its disconnection included
    // The check's requests are cleared so that only the check Enter starts is counted below.
    sim.clearReceived();
    f->txtServeur->setText(QStringLiteral("127.0.0.2"));
    // Changing the text away and back hides both the panel and the log-on image, even though the
    // address ends where it was checked.
    f->txtServeur->setText(QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(f->picAgents->isVisible());
    EXPECT_FALSE(f->imgConnexion->isVisible());
    // Enter in the server box checks again, and the same three requests come back.
    touche(f->txtServeur, Qt::Key_Return);
    attends(3);
    EXPECT_EQ(agentRequests(), (QStringList{QStringLiteral("a:connect 0000"), QStringLiteral("a:list"),
                                            QStringLiteral("a:disconnect")}));
    EXPECT_TRUE(f->picAgents->isVisible());
    f->close();
}

TEST_F(LogonTest, ListingEdgeCases)
{
    // Two agents at the saved extension: the last one is selected.
    AcdSim::State s = serveur();
    // PETIT, listed after DURAND, is given DURAND's extension too.
    s.agents[2].extension = QStringLiteral("2001");
    // A name of 16 bytes and an extension of 8, without closing zero bytes.
    s.agents.append({4, QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("12345678"), false, {}});
    sim.setState(s);
    QPointer<frmConnexion> f = afficheConnexion(desk);
    ASSERT_EQ(f->lstAgents->topLevelItemCount(), 5);
    EXPECT_EQ(f->lstAgents->currentItem()->text(0), QStringLiteral("PETIT"));
    EXPECT_EQ(f->lstAgents->topLevelItem(4)->text(0), QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(f->lstAgents->topLevelItem(4)->text(1), QStringLiteral("12345678"));
    f->close();

    // A saved extension that no agent has: the administrator stays selected,
    // ready when it has no password.
    reinit(serveur(), QStringLiteral("7777"));
    // 7777 matches no agent, so the administrator row stays current. Its record has no password,
    // so the image shows at once.
    f = afficheConnexion(desk);
    EXPECT_EQ(f->lstAgents->currentItem(), f->lstAgents->topLevelItem(0));
    EXPECT_EQ(f->lblNumAgentSelect, QStringLiteral("ADMIN"));
    EXPECT_TRUE(f->imgConnexion->isVisible());
    EXPECT_FALSE(f->chkAutoConnect->isChecked());
    f->close();

    // A server without agents: the administrator alone, no count.
    AcdSim::State vide = serveur();
    vide.agents.clear();
    reinit(vide);
    f = afficheConnexion(desk);
    EXPECT_EQ(f->lstAgents->topLevelItemCount(), 1);
    // With only the administrator row, the count label stays empty.
    EXPECT_TRUE(f->lblNbAgents->text().isEmpty());
    EXPECT_EQ(desk.tables.tabAgents.count(), 0);
    f->close();

    // An empty server box: no check, no error, no panel.
    reinit(serveur());
    // An empty VS_addr leaves the server box empty.
    ecrisIni(QStringLiteral("2001"), QStringLiteral("1"), QString());
    f = afficheConnexion(desk);
    // Nothing at all reached the server, so the check was not attempted.
    EXPECT_TRUE(sim.received().isEmpty());
    EXPECT_TRUE(f->lblInfos->text().isEmpty());
    EXPECT_FALSE(f->picAgents->isVisible());
    f->close();
}

TEST_F(LogonTest, LanguagesComeFromTheLanguageFiles)
{
    // A file without the language's name and a file whose number is no number
    // are not offered.
    TestEnv::writeFile(TestEnv::programDir() + QStringLiteral("/tav_lg05.txt"),
                       TestEnv::ansi(QStringLiteral("[LANGID]\n1=1031\n[LANG]\n2=Deutsch\n")));
    TestEnv::writeFile(TestEnv::programDir() + QStringLiteral("/tav_lgxy.txt"),
                       TestEnv::ansi(QStringLiteral("[LANGID]\n1=1031\n[LANG]\n1=Deutsch\n")));
    // The desk runs in language 1 before the window opens, yet the combo ends on language 0.
    desk.files.chargeLangue(1);
    QPointer<frmConnexion> f = afficheConnexion(desk);
    // The two-digit numbers of the offered files, in the combo's order.
    EXPECT_EQ(f->lstNumLangues, (QStringList{QStringLiteral("00"), QStringLiteral("01")}));
    ASSERT_EQ(f->cboLangues->count(), 2);
    EXPECT_EQ(f->cboLangues->itemText(0), QStringLiteral("Français"));
    EXPECT_EQ(f->cboLangues->itemText(1), QStringLiteral("English"));
    // The selected agent's record names language 0.
    EXPECT_EQ(f->cboLangues->currentIndex(), 0);
    f->close();
}

TEST_F(LogonTest, PasswordOpensTheWayAndLeavesTheBoxOnceUsed)
{
    desk.host.RadarUZA().setFileDebug(desk.files.getFichierDebug());
    // Agent 1's record now carries the enciphered password 8642.
    sim.updateState([](AcdSim::State& s) { s.session.agentRecords.insert(1, recordAgent(QStringLiteral("8642"))); });
    QPointer<frmConnexion> f = afficheConnexion(desk);
    ASSERT_TRUE(f);
    // With a password, the log-on image and the auto-connect box stay hidden, and no agent is
    // ready until the password is right.
    EXPECT_TRUE(f->txtPass->isVisible());
    EXPECT_FALSE(f->imgConnexion->isVisible());
    EXPECT_FALSE(f->chkAutoConnect->isVisible());
    EXPECT_TRUE(f->lblNumAgentSelect.isEmpty());
    // An agent password holds at most four characters, while the administrator's box takes eight.
    EXPECT_EQ(f->txtPass->maxLength(), 4);

    // An agent's password takes digits only; editing keys still work.
    touche(f->txtPass, Qt::Key_A, QStringLiteral("a"));
    touche(f->txtPass, Qt::Key_7, QStringLiteral("7"));
    touche(f->txtPass, Qt::Key_8, QStringLiteral("8"));
    touche(f->txtPass, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(f->txtPass->text(), QStringLiteral("7"));

    // A wrong password: Enter leaves the agent on the window with the error.
    f->txtPass->setText(QStringLiteral("1111"));
    touche(f->txtPass, Qt::Key_Return);
    attends(3, 2);
    EXPECT_EQ(f->lblInfos->text(), desk.files.getTexte(QStringLiteral("lblConnexionErr"), QStringLiteral("TAV_8")));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(mainBarsOpened, 0);
    EXPECT_EQ(agentRequests().size(), 3); // no agent link was opened
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return sim.agentConnectionCount() == 0; }, 5000));
    // A refused password leaves the next start set to show the window.
    EXPECT_EQ(ini(QStringLiteral("SaisiePoste"), QStringLiteral("VOICE_SERVER")), QStringLiteral("1"));

    // The right one.
    f->txtPass->setText(QStringLiteral("8642"));
    // Typing the right password, without Enter, already shows the image and selects agent 1.
    EXPECT_TRUE(f->imgConnexion->isVisible());
    EXPECT_EQ(f->lblNumAgentSelect, QStringLiteral("1"));
    EXPECT_EQ(desk.session.paramAgent.password, QStringLiteral("8642"));
    QString boxAtMainBar = QStringLiteral("<not opened>");
    // The hook reads the box at the moment the main bar would open.
    desk.logonHooks.chargeFrmMain = [&] { boxAtMainBar = f->txtPass->text(); };
    touche(f->txtPass, Qt::Key_Return);
    EXPECT_EQ(boxAtMainBar, QString()); // the box was cleared once used
    EXPECT_EQ(desk.session.paramAgent.password, QStringLiteral("8642")); // the record keeps it
    // ... and it went back to the server unchanged.
    const QByteArray stored = sim.state().session.agentRecords.value(1);
    // The password bytes in the record the server now holds must equal 8642 enciphered into a
    // zeroed record: the cipher followed by zero padding.
    EXPECT_EQ(stored.mid(AcdSim::ParamData::AgentPasswordAt, AcdSim::ParamData::PasswordSize),
              motDePasse(QByteArray(AcdSim::ParamData::AgentSize, '\0'), AcdSim::ParamData::AgentPasswordAt,
                         QStringLiteral("8642"))
                  .mid(AcdSim::ParamData::AgentPasswordAt, AcdSim::ParamData::PasswordSize));
    // No log holds it.
    EXPECT_FALSE(TestEnv::containsNumber(TestEnv::readFile(desk.files.getFichierDebug()), "8642"));
    // containsNumber looks for the digits in the debug log and in tav.ini, and neither file may
    // hold them.
    EXPECT_FALSE(TestEnv::containsNumber(TestEnv::readFile(desk.files.cheminIni), "8642"));
}

// --- The sequence's questions and log-offs ----------------------------------

TEST_F(LogonTest, ExtensionQuestionsAndTheirLogoffs)
{
    // Each case picks a row, types an extension and answers the boxes. In "moved to a held
    // extension", DURAND leaves 2001 for MARTIN's 2002: Yes to msgLog logs DURAND off, Yes to
    // msgLog2 logs MARTIN off, then DURAND logs on at 2002. A No to either question stops
    // everything before any request on the agent's link.
    const struct Case {
        const char* name;
        int entry;          // the row selected (1 DURAND, 3 PETIT)
        const char* poste;  // the extension typed before the log-on
        QList<int> answers; // to the boxes, in order
        QStringList asked;  // keys of the boxes shown
        QStringList sent;   // on the agent's own link
        bool loggedOn;
    } cases[] = {
        {"kept extension", 1, "2001", {}, {},
         {"connect 2001", "profile 1", "logon 1 2001", "groups 1", "codes"}, true},
        {"moved to a free extension", 1, "2005", {Msg::vbYes}, {"msgLog"},
         {"connect 2005", "logoff 1", "profile 1", "logon 1 2005", "groups 1", "codes"}, true},
        {"moved to a held extension", 1, "2002", {Msg::vbYes, Msg::vbYes}, {"msgLog", "msgLog2"},
         {"connect 2002", "logoff 1", "logoff 2", "profile 1", "logon 1 2002", "groups 1", "codes"}, true},
        {"move refused", 1, "2005", {Msg::vbNo}, {"msgLog"}, {}, false},
        {"other agent kept", 1, "2002", {Msg::vbYes, Msg::vbNo}, {"msgLog", "msgLog2"}, {}, false},
        {"no listed extension, held one", 3, "2002", {Msg::vbYes}, {"msgLog2"},
         {"connect 2002", "logoff 2", "profile 3", "logon 3 2002", "groups 3", "codes"}, true},
    };
    // The first question's text with the old extension filled in. Only its first 20 characters are
    // compared when the boxes are sorted into msgLog and msgLog2.
    const QString texteLog = desk.files.getTexte(QStringLiteral("msgLog"), QStringLiteral("TAV_8"))
                                 .replace(QLatin1String("$POSTEOLD"), QLatin1String("2001"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reinit(serveur());
        QPointer<frmConnexion> f = afficheConnexion(desk);
        ASSERT_TRUE(f);
        // Row 1 is already DURAND's, so only PETIT's row needs a click.
        if (c.entry != 1)
            f->lstAgents_ItemClick(f->lstAgents->topLevelItem(c.entry));
        f->txtPoste->setText(QLatin1String(c.poste));
        attends(3, 2); // the check's requests, its disconnection included
        // Cleared so that asked and sent below hold only this case's traffic.
        sim.clearReceived();
        sim.clearSessionReceived();
        reponses(c.answers);
        f->imgConnexion_Click();

        QStringList asked;
        for (const MsgBoxCall& shown : boxes->shown())
            asked << (shown.prompt.startsWith(texteLog.left(20)) ? QStringLiteral("msgLog") : QStringLiteral("msgLog2"));
        EXPECT_EQ(asked, c.asked);
        QStringList sent;
        for (const QString& r : agentRequests())
            sent << r.mid(2);
        EXPECT_EQ(sent, c.sent);
        // The sequence's own log-offs never reach the main bar.
        EXPECT_EQ(mainBar.logoffs, 0);
        EXPECT_EQ(mainBarsOpened, c.loggedOn ? 1 : 0);
        if (c.loggedOn) {
            // The record was read again with the typed extension first.
            EXPECT_EQ(sessionRequests().value(0), QStringLiteral("read %1 ").arg(c.entry - 1) + QLatin1String(c.poste));
            EXPECT_EQ(sessionRequests().last(), QStringLiteral("write %1").arg(c.entry - 1));
            EXPECT_EQ(desk.session.numPoste, QLatin1String(c.poste));
        } else {
            // Nothing reached the server; the window stays for the next start.
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(ini(QStringLiteral("SaisiePoste"), QStringLiteral("VOICE_SERVER")), QStringLiteral("1"));
            f->close();
        }
    }
    // The question names both extensions; the other one names the agent.
    reinit(serveur());
    QPointer<frmConnexion> f = afficheConnexion(desk);
    f->txtPoste->setText(QStringLiteral("2002"));
    reponses({Msg::vbYes, Msg::vbNo});
    f->imgConnexion_Click();
    ASSERT_EQ(boxes->shown().size(), 2);
    // The first question names both the old extension 2001 and the typed 2002. The second names
    // MARTIN and defaults to its second button.
    EXPECT_TRUE(boxes->shown()[0].prompt.contains(QStringLiteral("2001")));
    EXPECT_TRUE(boxes->shown()[0].prompt.contains(QStringLiteral("2002")));
    EXPECT_TRUE(boxes->shown()[1].prompt.contains(QStringLiteral("MARTIN")));
    EXPECT_EQ(boxes->shown()[1].style, Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2);
    EXPECT_EQ(boxes->shown()[1].title, desk.session.titreApp);
    f->close();
}

TEST_F(LogonTest, LogoffAcceptedAfterTheLogonStillReachesTheMainBar)
{
    QPointer<frmConnexion> f = afficheConnexion(desk);
    f->txtPoste->setText(QStringLiteral("2005"));
    reponses({Msg::vbYes});
    f->imgConnexion_Click();
    ASSERT_EQ(mainBarsOpened, 1);
    EXPECT_EQ(mainBar.logoffs, 0);
    // Once the sequence is over it no longer expects log-offs, so the server's next one goes to
    // the main bar.
    EXPECT_FALSE(desk.host.boolLogoffsAttendus);
    sim.sendAgentMessage(AcdSim::Messages::logoffAccepted());
    // The log-off arrives through the event loop, hence the pump.
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return mainBar.logoffs == 1; }, 5000));
}

TEST_F(LogonTest, ProfileStatusLightsTheStateButton)
{
    // Statuses 0, 2 and 3 keep their own button number, 4, 9, 11 and 20 give button 1, and 10
    // gives button 1 with the fault flag. Only 20 without auto-on sets makeCallClear. With
    // auto-on, statuses 2, 10 and 20 all give button 1, and 10 still sets the fault.
    const struct {
        qint32 status;
        bool autoOn;
        int bouton;
        bool faute;
        bool makeCallClear;
    } cases[] = {
        {0, false, 0, false, false}, {2, false, 2, false, false}, {3, false, 3, false, false},
        {4, false, 1, false, false}, {9, false, 1, false, false}, {10, false, 1, true, false},
        {11, false, 1, false, false}, {20, false, 1, false, true}, {2, true, 1, false, false},
        {20, true, 1, false, false}, {10, true, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << (c.autoOn ? " autoON" : ""));
        AcdSim::State s = serveur();
        s.desks[1].status = c.status;
        s.session.agentRecords.insert(1, recordAgent(QString(), 0, c.autoOn));
        reinit(s);
        afficheConnexion(desk)->imgConnexion_Click();
        ASSERT_EQ(mainBarsOpened, 1);
        EXPECT_EQ(desk.session.etatBouton, c.bouton);
        EXPECT_EQ(desk.session.boolEtatFaute, c.faute);
        EXPECT_EQ(desk.session.boolMakeCallClear, c.makeCallClear);
    }
}

TEST_F(LogonTest, EngineVersionDecidesTheWebServicesAndTheWaitingCalls)
{
    // 700.5 is a 700 engine only, 800.0 is both, and 650 is neither and makes no web-service call.
    // A "/WS:" address replaces the server address in the call. lastErr 1 is success; 5 shows
    // msgWS_PasswordErr as it is, and 4 shows msgWS_Error with " (4)" added.
    const struct {
        const char* version;
        const char* adresseWs; // the "/WS:" switch
        int wsLastErr;         // 1: the session opens
        bool v700, v800;
        const char* initWs;    // the call made, "" for none
        const char* box;       // key of the box shown, "" for none
    } cases[] = {
        {"700.5", "", 1, true, false, "initWS 127.0.0.1|2001|", ""},
        {"800.0", "", 1, true, true, "initWS 127.0.0.1|2001|", ""},
        {"650", "", 1, false, false, "", ""},
        {"800.0", "sw.local", 1, true, true, "initWS sw.local|2001|", ""},
        {"700.5", "", 5, true, false, "initWS 127.0.0.1|2001|", "msgWS_PasswordErr"},
        {"700.5", "", 4, true, false, "initWS 127.0.0.1|2001|", "msgWS_Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.adresseWs << " " << c.wsLastErr);
        AcdSim::State s = serveur();
        s.session.engineVersion = QLatin1String(c.version);
        reinit(s);
        desk.start.adresseWS = QLatin1String(c.adresseWs);
        desk.records.standIns().resetAll();
        desk.records.standIns().webServices().initResult = c.wsLastErr == 1;
        desk.records.standIns().webServices().lastErr = c.wsLastErr;
        afficheConnexion(desk)->imgConnexion_Click();
        EXPECT_EQ(desk.host.RadarUZA().getVersionMoteur(), QLatin1String(c.version));
        EXPECT_EQ(desk.session.boolVersion700, c.v700);
        EXPECT_EQ(desk.session.boolVersion800, c.v800);
        EXPECT_EQ(desk.records.standIns().webServices().calls.join(u';'), QLatin1String(c.initWs));
        // The web services count as active only when their initialisation worked on an engine that
        // sets boolVersion700.
        EXPECT_EQ(desk.session.boolWSActif, c.wsLastErr == 1 && c.v700);
        const QString box = QLatin1String(c.box);
        if (box.isEmpty()) {
            EXPECT_TRUE(prompts().isEmpty());
        } else {
            QString texte = desk.files.getTexte(box, QStringLiteral("TAV_8"));
            if (c.wsLastErr != 5)
                texte += QStringLiteral(" (%1)").arg(c.wsLastErr);
            EXPECT_EQ(prompts(), QStringList{texte});
            EXPECT_EQ(boxes->shown()[0].style, Msg::vbCritical);
        }
        // Web-service trouble does not stop the log-on.
        EXPECT_EQ(mainBarsOpened, 1);
    }
}

TEST(EngineVersion, MajorVersionOfTheVersionText)
{
    // The major version is the number before the first dot, with spaces around it ignored: " 701
    // .2" gives 701, "800.0.1" gives 800 and "-3.1" gives -3. An empty part, or one that is no
    // whole number, gives 0, as for ".5", "7x0.1" and "V800.1".
    const struct {
        const char* text;
        int major;
    } cases[] = {
        {"800.49", 800}, {"700.5", 700}, {"650", 650}, {"800.0.1", 800}, {" 701 .2", 701},
        {"", 0}, {".5", 0}, {"abc.1", 0}, {"7x0.1", 0}, {"V800.1", 0}, {"-3.1", -3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(versionMajeure(QLatin1String(c.text)), c.major) << c.text;
}

TEST_F(LogonTest, ChosenLanguageIsSavedLoadedAndWrittenBack)
{
    QPointer<frmConnexion> f = afficheConnexion(desk);
    // Index 1 is English in the combo filled from the two shipped files.
    f->cboLangues->setCurrentIndex(1); // English
    f->imgConnexion_Click();
    ASSERT_EQ(mainBarsOpened, 1);
    // The choice reaches tav.ini, the loaded texts, the help file and the agent record on the
    // server.
    EXPECT_EQ(ini(QStringLiteral("langue"), QStringLiteral("AGENT")), QStringLiteral("1"));
    EXPECT_EQ(desk.files.langue.langueCourante, 1);
    EXPECT_EQ(desk.session.titreApp, QStringLiteral("Agent desktop"));
    EXPECT_TRUE(desk.session.fichierAide.endsWith(QStringLiteral("/Tav_Hp01.chm")));
    EXPECT_EQ(int32At(sim.state().session.agentRecords.value(1), kLangueAt), 1);

    // The record's language preselects its line at the next listing.
    reinit(serveur());
    desk.files.chargeLangue(0);
    // The server's record now names language 1 while the desk runs in language 0.
    sim.updateState([](AcdSim::State& s) { s.session.agentRecords.insert(1, recordAgent(QString(), 1)); });
    f = afficheConnexion(desk);
    EXPECT_EQ(f->cboLangues->currentIndex(), 1);
    f->close();
}

TEST_F(LogonTest, AutomaticConnectionBoxDecidesTheNextStart)
{
    QPointer<frmConnexion> f = afficheConnexion(desk);
    ASSERT_TRUE(f->chkAutoConnect->isVisible());
    EXPECT_FALSE(f->chkAutoConnect->isChecked());
    // Ticking the box before the log-on makes the next start direct.
    f->chkAutoConnect->setChecked(true);
    f->imgConnexion_Click();
    EXPECT_EQ(ini(QStringLiteral("SaisiePoste"), QStringLiteral("VOICE_SERVER")), QStringLiteral("0"));
}

TEST_F(LogonTest, EmptyExtensionAsksForOne)
{
    QPointer<frmConnexion> f = afficheConnexion(desk);
    // Two spaces count as no extension.
    f->txtPoste->setText(QStringLiteral("  "));
    attends(3, 2); // the check's requests, its disconnection included
    sim.clearReceived();
    f->imgConnexion_Click();
    EXPECT_EQ(prompts(), QStringList{desk.files.getTexte(QStringLiteral("msgPoste"), QStringLiteral("TAV_8"))});
    // An information box rather than an error, and the server sees nothing.
    EXPECT_EQ(boxes->shown()[0].style, Msg::vbInformation);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(sim.received().isEmpty());
    EXPECT_EQ(mainBarsOpened, 0);
    f->close();
}

// --- Failures: the agent stays on the window, nothing half-open -----------

TEST_F(LogonTest, RefusedLogonStaysOnTheWindowWithTheLinkClosed)
{
    AcdSim::AnswerScript refuse;
    // The scripted status is shown in the box as " (12)" after the msgLogonRefuse text.
    refuse.status = 12; // extension already used
    sim.scriptAnswer(4, refuse);
    QPointer<frmConnexion> f = afficheConnexion(desk);
    f->imgConnexion_Click();
    EXPECT_EQ(prompts(), QStringList{desk.files.getTexte(QStringLiteral("msgLogonRefuse"), QStringLiteral("TAV_8"))
                                     + QStringLiteral(" (12)")});
    EXPECT_EQ(boxes->shown()[0].style, Msg::vbCritical);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->imgConnexion->isEnabled());
    EXPECT_TRUE(f->lblConnect->isEnabled());
    EXPECT_EQ(mainBarsOpened, 0);
    EXPECT_FALSE(desk.session.boolConnecte);
    // Both links are closed: the desk's own link, and every agent and session connection on the
    // server side.
    EXPECT_FALSE(desk.host.RadarUZA().isConnected());
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return sim.agentConnectionCount() == 0; }, 5000));
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return sim.sessionConnectionCount() == 0; }, 5000));
    EXPECT_FALSE(sessionRequests().contains(QStringLiteral("write 0"))); // nothing written back
    // Neither the next-start setting nor the server address changes when the log-on fails.
    EXPECT_EQ(ini(QStringLiteral("SaisiePoste"), QStringLiteral("VOICE_SERVER")), QStringLiteral("1"));
    EXPECT_EQ(ini(QStringLiteral("VS_addr"), QStringLiteral("VOICE_SERVER")), QStringLiteral("127.0.0.1"));

    // A second try goes through.
    reponses({});
    // The refusal leaves nothing behind that stops a second click from logging on.
    f->imgConnexion_Click();
    EXPECT_EQ(mainBarsOpened, 1);
    EXPECT_EQ(desk.session.groupesAgent, QStringLiteral("1,3,8"));
}

TEST_F(LogonTest, DeadServerAtTheCheckLeavesNothingToLogOn)
{
    // The server refuses every connection from the start, so the check itself fails.
    sim.setRefusingConnections(true);
    QPointer<frmConnexion> f = afficheConnexion(desk);
    const QString erreur = desk.files.getTexte(QStringLiteral("lblConnexionErr"), QStringLiteral("TAV_8"));
    EXPECT_EQ(f->lblInfos->text(), erreur);
    EXPECT_FALSE(f->picAgents->isVisible());
    // No server address is kept after a failed check.
    EXPECT_TRUE(desk.session.adresseServeur.isEmpty());
    f->lblInfos->clear();
    touche(f->txtPass, Qt::Key_Return); // Enter in the hidden box: the sequence
    // The sequence stops with the check's error label and opens no box.
    EXPECT_EQ(f->lblInfos->text(), erreur);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(mainBarsOpened, 0);
    EXPECT_FALSE(desk.host.RadarUZA().isConnected());
    f->close();
}

TEST_F(LogonTest, AgentListRefusedStopsTheListingWithTheLinkClosed)
{
    AcdSim::AnswerScript refuse;
    // Status 1 answers the list request, and the check must still disconnect.
    refuse.status = 1;
    sim.scriptAnswer(3, refuse);
    QPointer<frmConnexion> f = afficheConnexion(desk);
    attends(3);
    EXPECT_EQ(agentRequests(), (QStringList{QStringLiteral("a:connect 0000"), QStringLiteral("a:list"),
                                            QStringLiteral("a:disconnect")}));
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return sim.agentConnectionCount() == 0; }, 5000));
    // The administrator entry alone, and nothing selected, so nothing to log on.
    EXPECT_TRUE(f->picAgents->isVisible());
    // Only the administrator's row is listed, none is selected, and no record is read.
    EXPECT_EQ(f->lstAgents->topLevelItemCount(), 1);
    EXPECT_TRUE(sessionRequests().isEmpty());
    EXPECT_TRUE(f->lblNumAgentSelect.isEmpty());
    // The failure is written to the debug log under frmConnexion.listeAgents.
    EXPECT_TRUE(TestEnv::readFile(desk.files.getFichierDebug()).contains("frmConnexion.listeAgents (Erreur n"));
    // Clicking the image with nothing selected gives the connection error label.
    f->imgConnexion_Click();
    EXPECT_EQ(f->lblInfos->text(), desk.files.getTexte(QStringLiteral("lblConnexionErr"), QStringLiteral("TAV_8")));
    EXPECT_EQ(mainBarsOpened, 0);
    f->close();
}

TEST_F(LogonTest, ServerLostBeforeTheLogonLeavesTheWindowShown)
{
    // The fixed message, the window as it was.
    QPointer<frmConnexion> f = afficheConnexion(desk);
    // The check has already succeeded when the server starts refusing connections.
    sim.setRefusingConnections(true);
    f->imgConnexion_Click();
    // A fixed text, not one taken from the language file.
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("DECONNEXION D'UN AUTRE AGENT NON AUTORISEE")});
    EXPECT_EQ(boxes->shown()[0].style, Msg::vbCritical);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->imgConnexion->isEnabled());
    EXPECT_EQ(mainBarsOpened, 0);
    EXPECT_FALSE(desk.host.RadarUZA().isConnected());
    f->close();
}

TEST_F(LogonTest, DirectLogonRefusedAtTheAgentsConnectionShowsTheWindow)
{
    // The agent's extension is refused after the check; the hidden window is
    // shown rather than leaving the program without one.
    sim.setAgentHandler(1, [](AcdSim::AgentRequestContext& c) -> std::optional<QByteArray> {
        // The placeholder 0000 that the check uses is accepted and stored as the link's extension.
        // Any other extension is answered with status 12.
        const QString extension = textAt(c.request, 16, 8);
        if (extension != QLatin1String("0000"))
            return AcdSim::Server::agentMessage(1, 12);
        c.extension = extension;
        return AcdSim::Server::agentMessage(1, 0);
    });
    // connexionDirecte shows no window on success (see DirectLogonAtStartUp…); here the refused
    // link makes it show the window.
    QPointer<frmConnexion> f = connexionDirecte(desk);
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("DECONNEXION D'UN AUTRE AGENT NON AUTORISEE")});
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(mainBarsOpened, 0);
    EXPECT_FALSE(desk.host.RadarUZA().isConnected());
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return sim.agentConnectionCount() == 0; }, 5000));
    f->close();
}

TEST_F(LogonTest, DirectLogonWithAPasswordShowsTheWindow)
{
    // Agent 1 has a password and the next start is direct, and the direct way has no box to type
    // it in.
    sim.updateState([](AcdSim::State& s) { s.session.agentRecords.insert(1, recordAgent(QStringLiteral("8642"))); });
    ecrisIni(QStringLiteral("2001"), QStringLiteral("0"));
    QPointer<frmConnexion> f = connexionDirecte(desk);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->lblInfos->text(), desk.files.getTexte(QStringLiteral("lblConnexionErr"), QStringLiteral("TAV_8")));
    // SaisiePoste goes back to 1, so the next start shows the window again.
    EXPECT_EQ(ini(QStringLiteral("SaisiePoste"), QStringLiteral("VOICE_SERVER")), QStringLiteral("1"));
    EXPECT_EQ(mainBarsOpened, 0);
    f->close();
}

// --- The administrator ------------------------------------------------------

TEST_F(LogonTest, AdministratorEntryOpensTheAdministratorWindow)
{
    const AdminStandIn& admin = desk.records.standIns().admin();
    // The administrator's record has a password: any key goes in its box.
    sim.updateState([](AcdSim::State& s) {
        // The administrator record gets the password SECRET at its own offset.
        s.session.adminRecord = motDePasse(AcdSim::defaultAdminRecord(keys()), AcdSim::ParamData::AdminPasswordAt,
                                           QStringLiteral("SECRET"));
    });
    QPointer<frmConnexion> f = afficheConnexion(desk);
    attends(3, 2); // the check's requests, its disconnection included
    sim.clearReceived();
    sim.clearSessionReceived();
    f->lstAgents_ItemClick(f->lstAgents->topLevelItem(0));
    // The administrator's box takes up to eight characters, letters included.
    EXPECT_EQ(f->txtPass->maxLength(), 8);
    touche(f->txtPass, Qt::Key_S, QStringLiteral("s"));
    EXPECT_EQ(f->txtPass->text(), QStringLiteral("s"));
    // Typed in lower case, yet it opens a record whose password is SECRET.
    f->txtPass->setText(QStringLiteral("secret"));
    ASSERT_EQ(f->lblNumAgentSelect, QStringLiteral("ADMIN"));
    f->txtPoste->setText(QString()); // the administrator needs no extension
    touche(f->txtPass, Qt::Key_Return);

    // The administrator window was shown once, told not to open the main bar, translated once and
    // given the four listed users.
    EXPECT_EQ(admin.shown, 1);
    EXPECT_TRUE(admin.boolNoFrmMain);
    EXPECT_EQ(admin.translated, 1);
    EXPECT_EQ(admin.users.size(), 4);
    EXPECT_FALSE(f && f->isVisible());
    EXPECT_EQ(mainBarsOpened, 0);
    EXPECT_FALSE(desk.session.boolConnecte);
    // No agent link; the administrator's record written back with its password.
    EXPECT_TRUE(agentRequests().isEmpty());
    // The administrator record (index -1) is read at the check, read again at the log-on and
    // written back, and no agent link is opened.
    EXPECT_EQ(sessionRequests(), (QStringList{QStringLiteral("read -1"), QStringLiteral("read -1"),
                                              QStringLiteral("write -1")}));
    // The password stored back is the cipher of SECRET with zero padding, unchanged by the
    // lower-case typing.
    EXPECT_EQ(sim.state().session.adminRecord->mid(AcdSim::ParamData::AdminPasswordAt, AcdSim::ParamData::PasswordSize),
              motDePasse(QByteArray(AcdSim::ParamData::AdminSize, '\0'), AcdSim::ParamData::AdminPasswordAt,
                         QStringLiteral("SECRET"))
                  .mid(AcdSim::ParamData::AdminPasswordAt, AcdSim::ParamData::PasswordSize));
    // The empty extension box does not clear the saved extension.
    EXPECT_EQ(ini(QStringLiteral("Poste"), QStringLiteral("AGENT")), QStringLiteral("2001"));
}

TEST_F(LogonTest, DirectLogonOfAnUnlistedExtensionLogsTheAdministratorOn)
{
    // An extension that no agent has, combined with a direct start.
    ecrisIni(QStringLiteral("7777"), QStringLiteral("0"));
    QPointer<frmConnexion> f = connexionDirecte(desk);
    EXPECT_EQ(desk.records.standIns().admin().shown, 1);
    EXPECT_TRUE(desk.records.standIns().admin().boolNoFrmMain);
    EXPECT_EQ(desk.records.standIns().admin().translated, 1);
    EXPECT_FALSE(f && f->isVisible());
    EXPECT_EQ(mainBarsOpened, 0);
    // Nothing else is written to "tav.ini".
    EXPECT_EQ(ini(QStringLiteral("SaisiePoste"), QStringLiteral("VOICE_SERVER")), QStringLiteral("0"));
    EXPECT_EQ(ini(QStringLiteral("Poste"), QStringLiteral("AGENT")), QStringLiteral("7777"));
}

// The background and the title drag the window; a press on one of its
// buttons does not, or the window system would still be moving the window
// when the button's release opens a question, and would take the agent's
// next click on it.
TEST_F(LogonTest, OnlyTheBackgroundAndTheTitleDragTheWindow)
{
    QPointer<frmConnexion> f = afficheConnexion(desk);
    // A press with the left button down, as the start of a drag would be.
    const auto appuie = [](QWidget* w) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    };
    const WindowSystem::Call move{QStringLiteral("frmConnexion"), WindowSystem::Action::Move, {}};
    // Records the window-system calls made while it exists.
    WindowSystem::Recording moves;
    appuie(f->imgConnexion);
    appuie(f->lblConnect);
    appuie(f->imgUnload);
    // Presses on the log-on image, its label and the close image move nothing.
    EXPECT_TRUE(moves.calls().isEmpty());
    appuie(f);
    appuie(f->lblTitre);
    // The window's background and its title each start one move.
    EXPECT_EQ(moves.calls(), (QList<WindowSystem::Call>{move, move}));
}

TEST_F(LogonTest, CloseButtonEndsTheProgram)
{
    QList<int> ended;
    // endProcess is replaced so the test sees the exit code instead of the program ending.
    desk.quitHooks.endProcess = [&](int code) { ended << code; };
    QPointer<frmConnexion> f = afficheConnexion(desk);
    relache(f->imgUnload);
    // The close image ends the program once, with code 0, and the window no longer shows.
    EXPECT_EQ(ended, QList<int>{0});
    EXPECT_FALSE(f && f->isVisible());
}
