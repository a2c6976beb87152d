// The administrator window against the simulated ACD server and the real
// local journal: the rows as the log-on fills them, the read of each row
// (block 400), the save's edge cases as a table with what the server and the
// journal hold afterwards (block 401, the purge), the administrator's record
// written field by field, the reset hour's check, the unreadable stored
// password, the Activate step, closing, dragging, and the log-on's way in.

#include "agentdesk/session/desk.h"
#include "../deskfixture.h"
#include "recordinput.h"

#include "agentdesk/records/frmadmin.h"
#include "agentdesk/session/frmconnexion.h"
#include "agentdesk/session/logonsequence.h"

#include "acdcontrol/paramagent.h"
#include "acdcontrol/serverkeys.h"
#include "acdcontrol/sessionblock.h"
#include "platform/pinnedfont.h"
#include "platform/windowsystem.h"
#include "tools/acdsim/sessionstate.h"
#include "tools/acdsim/simwire.h"
#include "textfit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTreeWidget>

#include <memory>

namespace {

using AcdSim::Wire::putInt32;

// The server holds each record without the block's head, while the offsets below count from the
// block's start. For example, the group right at 672 is written at byte 672 − 512 = 160 of the
// record. storedAgent adds 512 zero bytes back in front before reading.
constexpr qsizetype kHead = 512;
// Agent record fields, counted from the block's start.
constexpr qsizetype kModifQueueAt = 664;
constexpr qsizetype kShowQueueAt = 668;
constexpr qsizetype kModifGroupeAt = 672;
constexpr qsizetype kModifPasseAt = 684;
// Administrator record fields.
constexpr qsizetype kAppAt = 640;
// The mode is a 32-bit value written with putInt32. The minute (768) and hour (769) are single
// bytes next to each other.
constexpr qsizetype kModeAt = 752;
constexpr qsizetype kMinuteAt = 768;
constexpr qsizetype kHourAt = 769;

// The row index in win() is also 3, so choose(kPetit) selects this agent's row.
constexpr qint32 kPetit = 3; // the agent whose password field was never written

const AcdServerKeys& keys()
{
    // A function-local static is built on the first call only; later calls reuse the same
    // installed keys.
    static const AcdServerKeys k = AcdServerKeys::installed();
    return k;
}

QByteArray enciphered(const QString& clear)
{
    return AcdSim::encipherPassword(clear, keys());
}

// The whole password field is zeroed first, so a shorter enciphered value leaves zeros behind it
// rather than bytes of the default record. With an empty field, the whole field stays zero, which
// is how kPetit's password is left "never written".
void setPassword(QByteArray& data, qsizetype at, const QByteArray& field)
{
    data.replace(at, AcdSim::ParamData::PasswordSize, QByteArray(AcdSim::ParamData::PasswordSize, '\0'));
    data.replace(at, field.size(), field);
}

struct Rights {
    bool modifGroupe = false;
    bool modifPasse = false;
    bool modifQueue = false;
    bool showQueue = false;
};

// Starts from the simulator's default agent record and overwrites the password and the four rights
// as 32-bit values, with true written as 1.
QByteArray agentRecord(const QString& password, const Rights& r)
{
    QByteArray d = AcdSim::defaultAgentRecord(keys());
    setPassword(d, AcdSim::ParamData::AgentPasswordAt, enciphered(password));
    putInt32(d, kModifGroupeAt - kHead, r.modifGroupe);
    putInt32(d, kModifPasseAt - kHead, r.modifPasse);
    putInt32(d, kModifQueueAt - kHead, r.modifQueue);
    putInt32(d, kShowQueueAt - kHead, r.showQueue);
    return d;
}

// The site's record: password "SITE42", mode 2 with "crm.sh", reset at 06:30.
QByteArray adminRecord()
{
    // The application field is 64 bytes, so "crm.sh" is padded with blanks to 64. Minute 30 and
    // hour 6 are read back in the window as "06:30".
    QByteArray d = AcdSim::defaultAdminRecord(keys());
    setPassword(d, AcdSim::ParamData::AdminPasswordAt, enciphered(QStringLiteral("SITE42")));
    d.replace(kAppAt - kHead, 64, QByteArray("crm.sh").leftJustified(64, ' '));
    putInt32(d, kModeAt - kHead, 2);
    d[kMinuteAt - kHead] = char(30);
    d[kHourAt - kHead] = char(6);
    return d;
}

// The focus event is sent straight to the widget, so its focus handlers run without a real change
// of focus. The reset-hour check relies on this.
void focus(QWidget* w, bool in)
{
    QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut);
    QCoreApplication::sendEvent(w, &e);
}

class AdminTest : public DeskFixture {
protected:
    void SetUp() override
    {
        // On top of the base fixture, the server receives agent PETIT, records for agents 1 and 2,
        // PETIT's record with an empty password field, and the site's administrator record.
        DeskFixture::SetUp();
        TestEnv::shipToProgramDir(QStringLiteral("tav_lg01.txt"));
        desk.session.boolVersion800 = true;
        sim.updateState([](AcdSim::State& s) {
            s.agents.append({kPetit, QStringLiteral("PETIT"), QStringLiteral("2003"), false, {}});
            // The rights are given in the order modifGroupe, modifPasse, modifQueue, showQueue.
            // Agent 1 may change its group and the waiting calls; agent 2 may change only its
            // password.
            s.session.agentRecords.insert(1, agentRecord(QStringLiteral("1234"), {true, false, true, true}));
            s.session.agentRecords.insert(2, agentRecord(QStringLiteral("5678"), {false, true, false, false}));
            QByteArray jamais = AcdSim::defaultAgentRecord(keys());
            setPassword(jamais, AcdSim::ParamData::AgentPasswordAt, QByteArray());
            s.session.agentRecords.insert(kPetit, jamais);
            s.session.adminRecord = adminRecord();
        });
        // The journal of this workstation: two calls of agent 1, one of agent 2.
        ASSERT_TRUE(desk.base.connecteBase());
        // Three journal rows for agents 1, 1 and 2 let the purge cases show whose rows a save
        // removes.
        for (const int agt : {1, 1, 2}) {
            QSqlQuery q(desk.base.cnxBase());
            ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO trc_acd_appel (bdate, heure, heure_tri, agt) "
                                                 "VALUES ('2026-12-14', '10:00:00', '10:00:00', ?)")));
            q.addBindValue(agt);
            ASSERT_TRUE(q.exec());
        }
    }

    void TearDown() override
    {
        // The window is destroyed first, before the records windows are reset and before the base
        // teardown.
        window.reset();
        desk.records.reset();
        DeskFixture::TearDown();
    }

    // The window with the rows the log-on adds.
    frmAdmin& win()
    {
        // The window is created lazily, so a case's `before` step can change the engine version or
        // the server's answers before the window exists.
        if (!window) {
            window = std::make_unique<frmAdmin>(desk, [this]() -> RadarUZA& { return control(); });
            // The rows are added in the same order as the log-on adds them: row 0 is ADMIN, rows 1
            // to 3 are agents 1 to 3. Each row has a key, an id, a kind and its column texts.
            window->clearUsers();
            window->addUser({QStringLiteral("KEY_ADMIN"), QStringLiteral("0"), QStringLiteral("agentAdmin"),
                             {QStringLiteral("ADMIN")}});
            window->addUser({QStringLiteral("KEY_1"), QStringLiteral("1"), QStringLiteral("agent"),
                             {QStringLiteral("DURAND"), QStringLiteral("2001")}});
            window->addUser({QStringLiteral("KEY_2"), QStringLiteral("2"), QStringLiteral("agent"),
                             {QStringLiteral("MARTIN"), QStringLiteral("2002")}});
            window->addUser({QStringLiteral("KEY_3"), QStringLiteral("3"), QStringLiteral("agent"),
                             {QStringLiteral("PETIT"), QStringLiteral("2003")}});
            // The window is marked as opened without a main bar, as the log-on's administrator
            // entry does. TheAdminEntryOfTheLogOnOpensThisWindowWithTheServersAgents checks that
            // flag.
            window->setBoolNoFrmMain(true);
            window->TradMe();
        }
        return *window;
    }

    QTreeWidget* users() { return child<QTreeWidget>("lstUsers"); }
    // Calls the row's click handler directly, which sends the read block 400 for that row.
    void choose(int row) { win().lstUsers_ItemClick(users()->topLevelItem(row)); }

    template <typename T>
    T* child(const char* name)
    {
        return win().findChild<T*>(QLatin1String(name));
    }
    QCheckBox* chk(const char* name) { return child<QCheckBox>(name); }
    QLineEdit* txt(const char* name) { return child<QLineEdit>(name); }
    QLabel* lbl(const char* name) { return child<QLabel>(name); }
    // Shown within the window (the window itself may be hidden).
    bool shown(const char* name) { return child<QWidget>(name)->isVisibleTo(&win()); }

    // Counts the session blocks with this code that the simulator received since the last
    // clearSessionReceived.
    int blocks(qint32 code) const { return static_cast<int>(sim.sessionReceivedWithCode(code).size()); }
    // The records the server keeps, with the block's head in front.
    typParamAgent storedAgent(qint32 id) const
    {
        typParamAgent p;
        // The stored record has no head, so kHead zero bytes are put in front before it is read at
        // block offsets.
        p.readAgentRecord(QByteArray(kHead, '\0') + sim.state().session.agentRecords.value(id));
        return p;
    }
    QByteArray storedPassword(qint32 id) const
    {
        return typParamAgent::passwordField(QByteArray(kHead, '\0') + sim.state().session.agentRecords.value(id),
                                            false);
    }
    // adminRecord is set in SetUp and again by every save case, so dereferencing it here always
    // finds a value.
    QByteArray storedAdmin() const { return QByteArray(kHead, '\0') + *sim.state().session.adminRecord; }
    QList<int> journalAgents()
    {
        QList<int> out;
        for (const QVariantMap& row : journal())
            out << row.value(QStringLiteral("agt")).toInt();
        return out;
    }
    QString tav8(const char* key) { return desk.files.getTexte(QString::fromLatin1(key), QStringLiteral("TAV_8")); }

    std::unique_ptr<frmAdmin> window;
};

// ---------------------------------------------------------------------------
// Reading a row

TEST_F(AdminTest, EachRowReadsItsRecordIntoTheBoxes)
{
    // Before any row: the cover over the details, no save.
    EXPECT_EQ(lbl("lblIDAgent")->text(), QString());
    // Before any row is chosen, picCache covers the details and the save label is disabled.
    EXPECT_TRUE(shown("picCache"));
    EXPECT_FALSE(lbl("lblSave")->isEnabled());
    EXPECT_EQ(lbl("lblTitre")->text(), QStringLiteral("Tav - ") + tav8("titreAdmin"));
    EXPECT_EQ(win().windowTitle(), lbl("lblTitre")->text());

    // The administrator's row: the site's record, all rights ticked and fixed.
    choose(0);
    ASSERT_EQ(blocks(400), 1);
    // For the administrator's row, the read block carries −1 at offset 16; the agent row below
    // carries 0 there.
    EXPECT_EQ(AcdSim::Wire::int32At(sim.sessionReceivedWithCode(400).first(), 16), -1);
    EXPECT_FALSE(shown("picCache"));
    EXPECT_TRUE(shown("picAdmin"));
    EXPECT_TRUE(lbl("lblSave")->isEnabled());
    for (const char* name : {"chkModifGrp", "chkModifPass", "chkInterception"}) {
        EXPECT_TRUE(chk(name)->isChecked()) << name;
        EXPECT_FALSE(chk(name)->isEnabled()) << name;
    }
    // For the administrator, the waiting-calls right is ticked and disabled, and it is also
    // hidden.
    EXPECT_FALSE(shown("chkInterception"));
    EXPECT_TRUE(shown("txtHeureReset"));
    EXPECT_EQ(txt("txtPass")->text(), QStringLiteral("SITE42"));
    // The password box allows 8 characters for the administrator and 4 for an agent.
    EXPECT_EQ(txt("txtPass")->maxLength(), 8);
    EXPECT_EQ(txt("txtPass")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(txt("txtApp")->text(), QStringLiteral("crm.sh"));
    EXPECT_TRUE(child<QRadioButton>("optMode2")->isChecked());
    EXPECT_TRUE(txt("txtApp")->isEnabled());
    EXPECT_EQ(txt("txtHeureReset")->text(), QStringLiteral("06:30"));
    EXPECT_EQ(lbl("lblLibelleUser")->text(), QStringLiteral("ADMIN"));

    // The pop-up mode: the application only for mode 2.
    child<QRadioButton>("optMode0")->click();
    // Choosing mode 0 disables the application box; mode 2, as read from the record, leaves it
    // enabled.
    EXPECT_FALSE(txt("txtApp")->isEnabled());

    // An agent's row: its rights, its extension with the read.
    chk("chkDelJournal")->setChecked(true);
    // The purge box was ticked before this row was chosen. Reading the row clears it, so a purge
    // never carries over to another row.
    choose(1);
    ASSERT_EQ(blocks(400), 2);
    const QByteArray lecture = sim.sessionReceivedWithCode(400).last();
    EXPECT_EQ(AcdSim::Wire::int32At(lecture, 16), 0);
    // Bytes 40 to 43 of the read carry "2001", the extension shown in the row's third column.
    EXPECT_EQ(lecture.mid(40, 4), QByteArray("2001"));
    EXPECT_FALSE(shown("picAdmin"));
    EXPECT_FALSE(chk("chkDelJournal")->isChecked());
    EXPECT_TRUE(chk("chkModifGrp")->isChecked());
    EXPECT_FALSE(chk("chkModifPass")->isChecked());
    EXPECT_TRUE(chk("chkInterception")->isChecked());
    EXPECT_TRUE(chk("chkModifGrp")->isEnabled());
    EXPECT_TRUE(shown("chkInterception"));
    EXPECT_EQ(txt("txtPass")->text(), QStringLiteral("1234"));
    EXPECT_EQ(txt("txtPass")->maxLength(), 4);
    EXPECT_EQ(lbl("lblIDAgent")->text(), QStringLiteral("1"));
    EXPECT_EQ(lbl("lblPOSTE")->text(), QStringLiteral("2001"));
}

// ---------------------------------------------------------------------------
// The save's edge cases

TEST_F(AdminTest, TheSavesEdgeCases)
{
    // The defaults describe a save that asks nothing and sends nothing: no question, no blocks,
    // and the journal still holding 1, 1, 2.
    struct Expected {
        const char* question = nullptr; // language key asked, "$ID" replaced by id
        QString id;
        int writes = 0;
        // For example, answering Yes gives 3 reads: the row's read on choose, the read done by the
        // write itself, and the row read again. Answering No leaves only the first read.
        int reads = 0; // blocks 400: the row's read, the write's own read, the row again
        QList<int> journal = {1, 1, 2};
    };
    struct Case {
        const char* name;
        int row; // -1: none
        std::function<void()> before;
        std::function<void()> act;
        int answer;
        Expected e;
        std::function<void()> check;
    };
    // Each case chooses a row (or none), edits the boxes, answers the one question, and then
    // checks what the server and journal hold. The administrator row's purge empties the whole
    // journal, while agent 1's purge leaves only agent 2's row.
    const Case cases[] = {
        {"no row chosen", -1, {}, {}, Msg::vbYes, {}, {}},
        {"the administrator row with the purge", 0, {}, [this] { chk("chkDelJournal")->setChecked(true); },
         Msg::vbYes, {"msgConfirmSaveDel", QStringLiteral("0"), 1, 3, {}}, {}},
        {"an agent row with the purge", 1, {}, [this] { chk("chkDelJournal")->setChecked(true); }, Msg::vbYes,
         {"msgConfirmSave", QStringLiteral("1"), 1, 3, {2}}, {}},
        {"No", 1, {},
         [this] {
             // On a No answer, nothing is written and nothing is purged. The boxes keep their
             // edits.
             chk("chkDelJournal")->setChecked(true);
             chk("chkModifPass")->setChecked(true);
         },
         Msg::vbNo, {"msgConfirmSave", QStringLiteral("1"), 0, 1},
         [this] {
             // The boxes keep the edit.
             EXPECT_TRUE(chk("chkModifPass")->isChecked());
             EXPECT_TRUE(chk("chkDelJournal")->isChecked());
             EXPECT_FALSE(storedAgent(1).boolModifPasse);
         }},
        {"the administrator's password: 8 characters of any kind, read back in upper case", 0, {},
         [this] {
             txt("txtPass")->clear();
             // Typing goes through the box's limit: "se cr+t9xyz" is cut to its first 8
             // characters, "se cr+t9". The save stores them enciphered in upper case, and the
             // re-read shows "SE CR+T9".
             tape(txt("txtPass"), QStringLiteral("se cr+t9xyz"));
             EXPECT_EQ(txt("txtPass")->text(), QStringLiteral("se cr+t9"));
         },
         Msg::vbYes, {"msgConfirmSave", QStringLiteral("0"), 1, 3},
         [this] {
             EXPECT_EQ(typParamAgent::passwordField(storedAdmin(), true), enciphered(QStringLiteral("SE CR+T9")));
             EXPECT_EQ(txt("txtPass")->text(), QStringLiteral("SE CR+T9"));
         }},
        {"an agent's password: 4 digits", 2, {},
         [this] {
             txt("txtPass")->clear();
             // Only digits are kept and then cut to 4: "9a8 b7,65" yields 9, 8, 7, 6, 5, of which
             // "9876" remains.
             tape(txt("txtPass"), QStringLiteral("9a8 b7,65"));
             EXPECT_EQ(txt("txtPass")->text(), QStringLiteral("9876"));
         },
         Msg::vbYes, {"msgConfirmSave", QStringLiteral("2"), 1, 3},
         [this] { EXPECT_EQ(storedPassword(2), enciphered(QStringLiteral("9876"))); }},
        {"the waiting-calls right unticked", 1, {}, [this] { chk("chkInterception")->setChecked(false); },
         Msg::vbYes, {"msgConfirmSave", QStringLiteral("1"), 1, 3},
         [this] {
             // Unticking the single waiting-calls box clears both modifQueue and showQueue, while
             // the group right stays as read.
             EXPECT_FALSE(storedAgent(1).boolModifQueue);
             EXPECT_FALSE(storedAgent(1).boolShowQueue);
             EXPECT_TRUE(storedAgent(1).boolModifGroupe);
         }},
        {"engine 750.1, an agent row", 1,
         [this] {
             // `before` runs before the window is created, so the window reads the older engine
             // version. The waiting-calls right is then hidden, and it is saved with the value it
             // had when read.
             desk.session.boolVersion800 = false;
             sim.updateState([](AcdSim::State& s) { s.session.engineVersion = QStringLiteral("750.1"); });
         },
         [this] {
             EXPECT_FALSE(shown("chkInterception"));
             EXPECT_FALSE(shown("lblInterception"));
             chk("chkModifPass")->setChecked(true);
         },
         Msg::vbYes, {"msgConfirmSave", QStringLiteral("1"), 1, 3},
         [this] {
             // The hidden right is saved as read.
             EXPECT_TRUE(storedAgent(1).boolModifQueue);
             EXPECT_TRUE(storedAgent(1).boolShowQueue);
             EXPECT_TRUE(storedAgent(1).boolModifPasse);
         }},
        {"engine 750.1, the administrator row", 0,
         [this] {
             desk.session.boolVersion800 = false;
             sim.updateState([](AcdSim::State& s) { s.session.engineVersion = QStringLiteral("750.1"); });
         },
         [this] {
             // With the older engine, the reset hour is hidden for the administrator. Its stored
             // 06:30 is written back unchanged.
             EXPECT_FALSE(shown("txtHeureReset"));
             EXPECT_FALSE(shown("lblHeureReset"));
             EXPECT_TRUE(shown("picAdmin"));
         },
         Msg::vbYes, {"msgConfirmSave", QStringLiteral("0"), 1, 3},
         [this] {
             EXPECT_EQ(storedAdmin().at(kHourAt), char(6));
             EXPECT_EQ(storedAdmin().at(kMinuteAt), char(30));
         }},
        {"a failed read of the administrator's record", 0,
         [this] {
             // The simulator answers the read with an error status. The cover stays in place and
             // the save label stays disabled, so releasing it asks nothing and writes nothing.
             AcdSim::SessionScript refus;
             refus.status = SessionBlockHead::StatusError;
             sim.scriptSessionAnswer(400, refus);
         },
         [this] {
             EXPECT_TRUE(shown("picCache"));
             EXPECT_FALSE(shown("picAdmin"));
             EXPECT_FALSE(lbl("lblSave")->isEnabled());
         },
         Msg::vbYes, {nullptr, {}, 0, 1}, {}},
    };
    // Every case restores the engine version, the records and the journal, and then drops the
    // window, so each case starts from a new window that reads fresh values.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desk.session.boolVersion800 = true;
        sim.updateState([](AcdSim::State& s) {
            s.session.engineVersion = QStringLiteral("800.49");
            s.session.agentRecords.insert(1, agentRecord(QStringLiteral("1234"), {true, false, true, true}));
            s.session.agentRecords.insert(2, agentRecord(QStringLiteral("5678"), {false, true, false, false}));
            s.session.adminRecord = adminRecord();
        });
        {
            QSqlQuery q(desk.base.cnxBase());
            ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM trc_acd_appel")));
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO trc_acd_appel (bdate, agt) VALUES ('2026-12-14', 1), "
                                              "('2026-12-14', 1), ('2026-12-14', 2)")));
        }
        window.reset();
        if (c.before)
            c.before();
        // The counts are cleared after `before` and before the row is chosen, so the expected
        // numbers cover only this case's blocks.
        sim.clearSessionReceived();
        // The scripted answer list supplies the answer to the case's one question.
        MessageBoxScript boxes({c.answer});

        if (c.row >= 0)
            choose(c.row);
        if (c.act)
            c.act();
        relache(lbl("lblSave"));

        const Expected& e = c.e;
        if (e.question) {
            ASSERT_EQ(boxes.shown().size(), 1);
            // The question text comes from TAV_8 with "$ID" replaced by the row's id, for example
            // "1" for agent 1.
            QString question = tav8(e.question);
            question.replace(QLatin1String("$ID"), e.id);
            EXPECT_EQ(boxes.shown().first().prompt, question);
            EXPECT_EQ(boxes.shown().first().title, desk.session.titreApp);
            // The box offers Yes and No with No as the default button, so an accidental Enter does
            // not save.
            EXPECT_EQ(boxes.shown().first().style, Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2);
        } else {
            EXPECT_EQ(boxes.shown().size(), 0);
        }
        EXPECT_EQ(blocks(401), e.writes);
        EXPECT_EQ(blocks(400), e.reads);
        EXPECT_EQ(journalAgents(), e.journal);
        if (c.check)
            c.check();
    }
    // Every case has run by this point, so an empty debug log means none of them hit a run-time
    // error.
    EXPECT_EQ(debugLog(), QString()); // no run-time error on the way
}

TEST_F(AdminTest, TheAdministratorsRecordIsWrittenFieldByFieldAndNoPasswordIsLogged)
{
    const QString fileDebug = TestEnv::root() + QStringLiteral("/radar.log");
    // With debug on, logs go to both the desk's debug file and the control's file. The final loop
    // checks that no password reaches either of them or the INI file.
    desk.start.boolDebug = true;
    control().setFileDebug(fileDebug);
    // Two Yes answers: one for the administrator's save and one for agent 1's save below.
    MessageBoxScript boxes({Msg::vbYes, Msg::vbYes});

    choose(0);
    txt("txtPass")->setText(QStringLiteral("nouveau"));
    child<QRadioButton>("optMode1")->click();
    txt("txtApp")->setText(QStringLiteral("fiche.js"));
    // "7h5" is read as hour 7 and minute 5, and is written as the bytes 7 and 5.
    txt("txtHeureReset")->setText(QStringLiteral("7h5"));
    relache(child<QLabel>("imgValider"));

    ASSERT_EQ(blocks(401), 1);
    const QByteArray written = sim.sessionReceivedWithCode(401).first();
    EXPECT_EQ(AcdSim::Wire::int32At(written, 16), -1);
    // The new password is enciphered in upper case: "nouveau" becomes "NOUVEAU".
    EXPECT_EQ(typParamAgent::passwordField(written, true), enciphered(QStringLiteral("NOUVEAU")));
    EXPECT_EQ(AcdSim::Wire::int32At(written, kModeAt), 1);
    EXPECT_EQ(written.mid(kAppAt, 64), QByteArray("fiche.js").leftJustified(64, ' '));
    EXPECT_EQ(written.at(kHourAt), char(7));
    EXPECT_EQ(written.at(kMinuteAt), char(5));
    // The bytes no field covers went back as they were read.
    QByteArray avant = adminRecord();
    // Both copies zero the same listed ranges before they are compared, so the comparison covers
    // only the bytes outside those ranges. The 2-byte range at kMinuteAt covers the minute and the
    // hour together.
    QByteArray apres = written.mid(kHead, avant.size());
    for (const auto& [at, size] : {std::pair<qsizetype, qsizetype>{kAppAt, 64}, {704, 32}, {kModeAt, 4},
                                   {kMinuteAt, 2}}) {
        avant.replace(at - kHead, size, QByteArray(size, '\0'));
        apres.replace(at - kHead, size, QByteArray(size, '\0'));
    }
    EXPECT_EQ(apres, avant);

    // The re-read shows what the server holds.
    EXPECT_EQ(txt("txtHeureReset")->text(), QStringLiteral("07:05"));
    // The values shown after the save come from the re-read, which is why the upper-case form
    // "NOUVEAU" appears.
    EXPECT_EQ(txt("txtPass")->text(), QStringLiteral("NOUVEAU"));
    EXPECT_TRUE(child<QRadioButton>("optMode1")->isChecked());

    // An agent's password typed and shown.
    choose(1);
    txt("txtPass")->setText(QStringLiteral("4321"));
    relache(lbl("lblSave"));
    EXPECT_EQ(storedPassword(1), enciphered(QStringLiteral("4321")));

    for (const QString& file : {desk.files.getFichierDebug(), fileDebug, desk.files.cheminIni}) {
        SCOPED_TRACE(file.toStdString());
        // The files are upper-cased before the search, so a password logged in any letter case is
        // still found.
        const QByteArray text = TestEnv::readFile(file).toUpper();
        for (const char* secret : {"NOUVEAU", "SITE42", "4321", "1234"})
            EXPECT_FALSE(text.contains(secret)) << secret;
    }
    desk.start.boolDebug = false;
    control().setFileDebug(QString());
}

TEST_F(AdminTest, AFailedPurgeIsLoggedAndTheRowIsReadAgain)
{
    {
        QSqlQuery q(desk.base.cnxBase());
        // Renaming the journal table makes the purge's delete fail after the record has already
        // been written.
        ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE trc_acd_appel RENAME TO trc_ailleurs")));
    }
    MessageBoxScript boxes({Msg::vbYes});
    choose(1);
    chk("chkModifPass")->setChecked(true);
    chk("chkDelJournal")->setChecked(true);
    relache(lbl("lblSave"));

    // The question is still the only box shown. The failure is logged under
    // frmAdmin.lblSave_Click, the row is read again, and the purge box is cleared.
    EXPECT_EQ(blocks(401), 1); // written before the purge
    EXPECT_EQ(blocks(400), 3); // the row read again after the failure
    EXPECT_TRUE(storedAgent(1).boolModifPasse);
    EXPECT_FALSE(chk("chkDelJournal")->isChecked());
    EXPECT_TRUE(debugLog().contains(QStringLiteral("frmAdmin.lblSave_Click")));
    EXPECT_EQ(boxes.shown().size(), 1); // the question only
}

TEST_F(AdminTest, TheResetHourIsNormalisedOrTheLastValidValueComesBackInRed)
{
    choose(0);
    QLineEdit* heure = txt("txtHeureReset");
    // The normal text colour is taken before any edit, so it can be compared after each focus
    // change.
    const QColor normal = heure->palette().color(QPalette::Text);
    struct Case {
        const char* typed;
        const char* shown;
        bool red;
    };
    // Focus-out normalises a valid hour, or brings back the last valid value in red. For example,
    // "7h5" gives 07:05, "2130" gives 21:30 and "8" gives 08:00. "25:00", "12-60" and "" each
    // bring back the previous value in red.
    for (const Case c : {Case{"7h5", "07:05", false}, Case{"25:00", "07:05", true}, Case{"2130", "21:30", false},
                         Case{"12-60", "21:30", true}, Case{"", "21:30", true}, Case{"8", "08:00", false}}) {
        SCOPED_TRACE(c.typed);
        // Focus-in always returns the text to the normal colour, even after a red restore.
        focus(heure, true);
        EXPECT_EQ(heure->palette().color(QPalette::Text), normal);
        heure->setText(QLatin1String(c.typed));
        focus(heure, false);
        EXPECT_EQ(heure->text(), QLatin1String(c.shown));
        EXPECT_EQ(heure->palette().color(QPalette::Text), c.red ? QColor(255, 0, 0) : normal);
    }

    // The save checks the box first: an invalid hour never reaches the record.
    MessageBoxScript boxes({Msg::vbYes});
    // The box is left holding "99" without focus-out. The save runs the check first, so the record
    // gets hour 8 from the last valid value, "8".
    heure->setText(QStringLiteral("99"));
    relache(lbl("lblSave"));
    ASSERT_EQ(blocks(401), 1);
    EXPECT_EQ(sim.sessionReceivedWithCode(401).first().at(kHourAt), char(8));
}

// The box's length limits what the administrator types: a longer password
// that the server holds (its field takes 32 characters) is shown whole and a
// save that changes a right leaves it as it was.
TEST_F(AdminTest, ALongerStoredPasswordIsKeptWhenARightIsSaved)
{
    // The stored passwords are longer than the boxes allow: 6 digits for an agent and 10
    // characters for the site. They are shown whole, and saves that change only rights write them
    // back unchanged.
    sim.updateState([](AcdSim::State& s) {
        s.session.agentRecords.insert(2, agentRecord(QStringLiteral("567890"), {false, true, false, false}));
        QByteArray site = adminRecord();
        setPassword(site, AcdSim::ParamData::AdminPasswordAt, enciphered(QStringLiteral("SITE42LONG")));
        s.session.adminRecord = site;
    });
    MessageBoxScript boxes({Msg::vbYes, Msg::vbYes});
    choose(2);
    EXPECT_EQ(txt("txtPass")->text(), QStringLiteral("567890"));
    chk("chkModifGrp")->setChecked(true);
    relache(lbl("lblSave"));
    EXPECT_EQ(storedAgent(2).boolModifGroupe, true);
    EXPECT_EQ(storedPassword(2), enciphered(QStringLiteral("567890")));

    choose(0);
    EXPECT_EQ(txt("txtPass")->text(), QStringLiteral("SITE42LONG"));
    relache(lbl("lblSave"));
    EXPECT_EQ(typParamAgent::passwordField(storedAdmin(), true), enciphered(QStringLiteral("SITE42LONG")));

    // A row with a short password: typed, at most the box's length again.
    choose(1);
    txt("txtPass")->clear();
    // insert goes through the typing limit, so "987654" is cut to "9876".
    txt("txtPass")->insert(QStringLiteral("987654"));
    EXPECT_EQ(txt("txtPass")->text(), QStringLiteral("9876"));
}

// ---------------------------------------------------------------------------
// The unreadable stored password

TEST_F(AdminTest, AStoredPasswordThatCannotBeReadIsNotWrittenBack)
{
    // PETIT's password field is all zeros, so the box shows empty. The row still counts as read,
    // because the cover is lifted.
    choose(kPetit);
    EXPECT_FALSE(shown("picCache"));
    EXPECT_EQ(txt("txtPass")->text(), QString());

    // Saving with the box empty: told, nothing asked, nothing written.
    {
        // Saving with the box still empty shows only the msgPassIllisible box. No question is
        // asked, no block 401 is sent, and the ticked right stays ticked.
        MessageBoxScript boxes({Msg::vbYes});
        chk("chkModifGrp")->setChecked(true);
        relache(lbl("lblSave"));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().prompt, tav8("msgPassIllisible"));
        EXPECT_EQ(blocks(401), 0);
        EXPECT_TRUE(chk("chkModifGrp")->isChecked()); // the edit stays
    }
    // A typed password goes out enciphered; the row then reads normally.
    MessageBoxScript boxes({Msg::vbYes});
    // Once a password has been typed, the save asks and writes it. After that, the row reads
    // normally and passwordUnreadable is false.
    tape(txt("txtPass"), QStringLiteral("2468"));
    relache(lbl("lblSave"));
    ASSERT_EQ(blocks(401), 1);
    EXPECT_EQ(typParamAgent::passwordField(sim.sessionReceivedWithCode(401).first(), false),
              enciphered(QStringLiteral("2468")));
    EXPECT_EQ(storedAgent(kPetit).boolModifGroupe, true);
    EXPECT_EQ(txt("txtPass")->text(), QStringLiteral("2468"));
    EXPECT_FALSE(win().administration().passwordUnreadable());
}

// ---------------------------------------------------------------------------
// Activation

TEST_F(AdminTest, TheQuestionDoesNotReReadTheRowBeforeTheSave)
{
    // The Yes case writes once, with 2 reads after it: the write's own read and the row read
    // again. The No case sends no read at all, so the question's window taking and returning focus
    // never causes a re-read.
    struct Case {
        int answer;
        int writes;
    };
    for (const Case c : {Case{Msg::vbYes, 1}, Case{Msg::vbNo, 0}}) {
        SCOPED_TRACE(c.answer);
        window.reset();
        sim.updateState([](AcdSim::State& s) {
            s.session.agentRecords.insert(2, agentRecord(QStringLiteral("5678"), {false, true, false, false}));
        });
        win().show();
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return win().isActiveWindow(); }, 2000));
        choose(2);
        // The counts are cleared after choosing the row, so that read is not counted.
        sim.clearSessionReceived();
        chk("chkModifGrp")->setChecked(true);

        // The question is a window of the program: it takes the focus and
        // gives it back when it closes, as a real message box does.
        auto answering = std::make_unique<Notifier::Answering>([&](const MsgBoxCall&) {
            QMessageBox box(QMessageBox::Question, desk.session.titreApp, QStringLiteral("?"));
            box.show();
            box.activateWindow();
            EXPECT_TRUE(MessageLoop::PumpUntil([&] { return box.isActiveWindow(); }, 2000));
            box.close();
            win().activateWindow();
            EXPECT_TRUE(MessageLoop::PumpUntil([&] { return win().isActiveWindow(); }, 2000));
            // Pumping briefly lets the window's activation events arrive before the answer is
            // returned, so any re-read they might start would already be counted.
            MessageLoop::PumpFor(20);
            return c.answer;
        });
        relache(lbl("lblSave"));
        // The answering hook is dropped right after the save, so it covers only this round's
        // question.
        answering.reset();

        ASSERT_EQ(blocks(401), c.writes);
        if (c.writes) {
            EXPECT_TRUE(storedAgent(2).boolModifGroupe);
            EXPECT_EQ(blocks(400), 2); // the write's own read, then the row again
        } else {
            EXPECT_EQ(blocks(400), 0);
            EXPECT_TRUE(chk("chkModifGrp")->isChecked());
        }
    }
}

TEST_F(AdminTest, TheRowIsReadAgainOnlyWhenTheWindowTakesOverFromAnotherWindowOfTheProgram)
{
    {
        // Signals are blocked, so selecting the row sends no read. The only read counted is the
        // one that first showing the window makes.
        const QSignalBlocker bloque(users());
        users()->setCurrentItem(users()->topLevelItem(1));
    }
    win().show();
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return win().isActiveWindow(); }, 2000));
    MessageLoop::PumpFor(20);
    EXPECT_EQ(blocks(400), 1); // first shown with a row selected
    EXPECT_EQ(lbl("lblIDAgent")->text(), QStringLiteral("1"));

    // A message box of the program comes and goes: no read.
    {
        // A message box of the program takes the focus and gives it back, and no read follows.
        QMessageBox box(QMessageBox::Information, QStringLiteral("Tav"), QStringLiteral("!"));
        box.show();
        box.activateWindow();
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return box.isActiveWindow(); }, 2000));
        box.close();
    }
    win().activateWindow();
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return win().isActiveWindow(); }, 2000));
    MessageLoop::PumpFor(20);
    EXPECT_EQ(blocks(400), 1);

    // Another window of the program, then this one again: read.
    QWidget autre;
    // A plain window of the program takes over and then hands back, and this time the row is read
    // again.
    autre.show();
    autre.activateWindow();
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return autre.isActiveWindow(); }, 2000));
    win().activateWindow();
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return win().isActiveWindow(); }, 2000));
    MessageLoop::PumpFor(20);
    EXPECT_EQ(blocks(400), 2);
}

// ---------------------------------------------------------------------------
// Closing, dragging, hover

TEST_F(AdminTest, ClosingEndsTheProgram)
{
    // Each of the four ways hides the window and ends the program exactly once, with code 0.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"lblFermer", [this] { relache(lbl("lblFermer")); }},
        {"Escape",
         [this] {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&win(), &esc);
         }},
        {"cmdEchap", [this] { child<QPushButton>("cmdEchap")->click(); }},
        {"the window's close", [this] { win().close(); }},
    };
    for (const auto& [name, close] : cases) {
        SCOPED_TRACE(name);
        // The list of endings is cleared and the window shown again on every round, because the
        // same window is reused across all four cases.
        ended.clear();
        win().show();
        close();
        EXPECT_FALSE(win().isVisible());
        EXPECT_EQ(ended, QList<int>{0});
    }
    // The Cancel button lies beyond the right edge.
    EXPECT_GE(child<QPushButton>("cmdEchap")->x(), win().width());
}

TEST_F(AdminTest, APressMovesTheWindowItselfAndTheSavePictureFollowsThePointer)
{
    {
        win().show();
        // While moves is alive, each window-system call is recorded, so presses can be counted as
        // move requests for "frmAdmin".
        WindowSystem::Recording moves;
        appuie(&win());
        appuie(lbl("imgAdmin"));
        appuie(lbl("lblTitre"));
        const WindowSystem::Call move{QStringLiteral("frmAdmin"), WindowSystem::Action::Move, {}};
        EXPECT_EQ(moves.calls(), (QList<WindowSystem::Call>{move, move, move}));
        // Nor a press on a button: the window system would still be moving
        // the window when the button's release runs, and would take the
        // next click for the end of that move.
        appuie(chk("chkModifGrp"));
        // Presses on the checkbox and on the three button labels request no move, which is why the
        // count stays at 3.
        for (const char* bouton : {"imgValider", "lblSave", "lblFermer"}) {
            SCOPED_TRACE(bouton);
            ASSERT_TRUE(lbl(bouton)->isVisible());
            appuie(lbl(bouton));
        }
        EXPECT_EQ(moves.calls().size(), 3);
    }

    QLabel* valider = lbl("imgValider");
    // The cache key identifies which pixmap is shown. Entering over the disabled save keeps the
    // resting picture; once a row is chosen, entering changes it and leaving restores it.
    const qint64 repos = valider->pixmap().cacheKey();
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    // No row yet: the save is disabled and its picture stays at rest.
    QCoreApplication::sendEvent(valider, &enter);
    EXPECT_EQ(valider->pixmap().cacheKey(), repos);
    choose(1);
    QCoreApplication::sendEvent(valider, &enter);
    EXPECT_NE(valider->pixmap().cacheKey(), repos);
    QCoreApplication::sendEvent(valider, &leave);
    EXPECT_EQ(valider->pixmap().cacheKey(), repos);
}

// ---------------------------------------------------------------------------
// The log-on's way in, and the texts

TEST_F(AdminTest, TheAdminEntryOfTheLogOnOpensThisWindowWithTheServersAgents)
{
    // The window is created on the heap and given to the records provider, so the log-on opens
    // this very instance. It is deleted at the end of the test.
    auto* admin = new frmAdmin(desk);
    RecordsWindows::Provider records;
    records.frmAdmin = [admin]() -> AdminWindow& { return *admin; };
    desk.records.install(records);
    int mainBars = 0;
    // Counts main-bar loads; the administrator's entry must leave this at 0.
    desk.logonHooks.chargeFrmMain = [&] { ++mainBars; };
    desk.files.ecritIni(QStringLiteral("VS_addr"), QStringLiteral("127.0.0.1"), QStringLiteral("VOICE_SERVER"));

    desk.session.adresseServeur.clear();
    QPointer<frmConnexion> f = afficheConnexion(desk);
    // The listing ends on the administrator's entry, which asks for its password.
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return f && f->txtPass->isVisibleTo(f); }, 5000));
    // The administrator's entry is the first row, while the listing ends on it. "site42" is
    // accepted against the stored "SITE42".
    ASSERT_EQ(f->lstAgents->currentItem(), f->lstAgents->topLevelItem(0));
    f->txtPass->setText(QStringLiteral("site42"));
    ASSERT_EQ(f->lblNumAgentSelect, QStringLiteral("ADMIN"));
    // The extension is cleared, because the administrator's row has no extension.
    f->txtPoste->setText(QString());
    f->imgConnexion_Click();

    EXPECT_TRUE(admin->isVisible());
    EXPECT_TRUE(admin->boolNoFrmMain);
    // The title is "Poste agent - Administration", because the log-on set titreApp before this
    // window was opened.
    EXPECT_EQ(admin->windowTitle(), QStringLiteral("Poste agent - Administration")); // the log-on set titreApp
    EXPECT_FALSE(f && f->isVisible());
    EXPECT_EQ(mainBars, 0);
    const QTreeWidget* list = admin->findChild<QTreeWidget*>(QStringLiteral("lstUsers"));
    const QStringList attendu[] = {{QStringLiteral("0"), QStringLiteral("ADMIN"), QString()},
                                   {QStringLiteral("1"), QStringLiteral("DURAND"), QStringLiteral("2001")},
                                   {QStringLiteral("2"), QStringLiteral("MARTIN"), QStringLiteral("2002")},
                                   {QStringLiteral("3"), QStringLiteral("PETIT"), QStringLiteral("2003")}};
    ASSERT_EQ(list->topLevelItemCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QStringList texts;
        for (int col = 0; col < 3; ++col)
            texts << list->topLevelItem(i)->text(col);
        EXPECT_EQ(texts, attendu[i]);
    }
    // Column 0 of each row holds the row's key under Qt::UserRole.
    EXPECT_EQ(list->topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("KEY_ADMIN"));

    // A row of the log-on's list reads through the desktop's own control.
    sim.clearSessionReceived();
    // Clicking a row sends its read through the desk's control, which fills the password box with
    // agent 1's "1234".
    admin->lstUsers_ItemClick(list->topLevelItem(1));
    EXPECT_EQ(admin->findChild<QLineEdit*>(QStringLiteral("txtPass"))->text(), QStringLiteral("1234"));
    admin->hide();
    // The window is deleted before the log-on form. f is a QPointer, so it is null if the form is
    // already gone, and deleting null does nothing.
    delete admin;
    delete f;
    desk.logonHooks.chargeFrmMain = {};
}

// Both the administrator's row and an agent's row are measured, because they show different
// controls. Each text key is checked against "*", the value these tests treat as a missing text.
TEST_F(AdminTest, EveryTextFitsItsControlInEveryLanguage)
{
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), PinnedFont::family());
    for (const int langue : {0, 1}) {
        SCOPED_TRACE(langue);
        desk.files.chargeLangue(langue);
        // The window is dropped and created again for each language, so its texts are set from the
        // language that was just loaded.
        window.reset();
        win().show();
        choose(0);
        MessageLoop::PumpFor(20);
        EXPECT_EQ(TextFit::overflowingTexts(&win()), QStringList());
        choose(1);
        EXPECT_EQ(TextFit::overflowingTexts(&win()), QStringList());
        for (const char* key : {"msgConfirmSave", "msgConfirmSaveDel", "msgPassIllisible", "lblInfosAdmin"})
            EXPECT_NE(tav8(key), QStringLiteral("*")) << key;
        EXPECT_NE(desk.files.getTexte(QStringLiteral("212"), QStringLiteral("TAVCFG")), QStringLiteral("*"));
    }
}

} // namespace
