// Agent parameters over a mode-2 session against the simulated server: the
// read request, the agent and administrator records read and written back,
// the password in its enciphered form, and the failures; then the cipher
// itself and the site's values it uses.

#include "sessionfixture.h"

#include "acdcontrol/passwordcipher.h"
#include "platform/ansicodepage.h"
#include "platform/privateprofile.h"
#include "tools/acdsim/sessionstate.h"

#include <QFile>

using AcdSim::SessionScript;

namespace {

// Data-part offset of a record field given at its block offset.
constexpr qsizetype d(qsizetype blockOffset)
{
    // The result is the field's offset inside the record bytes, which begin after a 512-byte head.
    // For example, block offset 676 becomes data offset 164.
    return blockOffset - 512;
}

void put32(QByteArray& b, qsizetype at, qint32 v)
{
    // Writes v as four little-endian bytes starting at at. The buffer must hold at least at + 4
    // bytes.
    qToLittleEndian<qint32>(v, b.data() + at);
}

// Bytes that no field covers hold this pattern, so that a write that loses
// them shows.
QByteArray patterned(qsizetype size)
{
    // Byte i is (7i + 3) & 0xFF, so bytes 0, 1 and 2 hold 3, 10 and 17. A field that is
    // zero-filled or shifted by a write stands out against this.
    QByteArray b(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        b[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return b;
}

QByteArray passwordField(const QString& clear)
{
    // The text is enciphered with the simulator's cipher and the installed site keys, then
    // zero-filled to the 32-byte password field. A longer result would be cut to 32 by resize.
    QByteArray f = AcdSim::encipherPassword(clear, AcdServerKeys::installed());
    f.resize(32, '\0');
    return f;
}

// The agent record's Booleans, block offset and field.
const QList<std::pair<qsizetype, bool typParamAgent::*>>& agentBooleans()
{
    // 22 Boolean fields, each four bytes wide, at block offsets 664 to 756. 676 and 736 are
    // absent: the tests read them as the customer-record mode and the language number. The queue
    // flags follow from 760.
    static const QList<std::pair<qsizetype, bool typParamAgent::*>> list = {
        {664, &typParamAgent::boolModifQueue},       {668, &typParamAgent::boolShowQueue},
        {672, &typParamAgent::boolModifGroupe},      {680, &typParamAgent::boolPreference},
        {684, &typParamAgent::boolModifPasse},       {688, &typParamAgent::boolQualif},
        {692, &typParamAgent::boolStat},             {696, &typParamAgent::boolListeAppel},
        {700, &typParamAgent::boolShowEtat},         {704, &typParamAgent::boolShowGroupe},
        {708, &typParamAgent::boolShowMesCompteurs}, {712, &typParamAgent::boolShowQualif},
        {716, &typParamAgent::boolShowTauxActivite}, {720, &typParamAgent::boolShowStat},
        {724, &typParamAgent::boolRAZCompteur},      {728, &typParamAgent::boolRemonteAuto},
        {732, &typParamAgent::boolFicheHTML},        {740, &typParamAgent::boolLogOff},
        {744, &typParamAgent::boolRetrait},          {748, &typParamAgent::boolTjsVisible},
        {752, &typParamAgent::boolPremierPlan},      {756, &typParamAgent::boolAutoON},
    };
    return list;
}

// An agent record: Booleans 1, 0 and 2 in turn (2 reads as false).
QByteArray agentRecord()
{
    // posLEFT and posTOP go at 512 and 516, the password SECRET at 608, mode 1 at 676 (read as MC)
    // and language 3 at 736.
    QByteArray r = patterned(AcdSim::ParamData::AgentSize);
    put32(r, d(512), -5);
    put32(r, d(516), 1234);
    r.replace(d(608), 32, passwordField(QStringLiteral("SECRET")));
    put32(r, d(676), 1);
    put32(r, d(736), 3);
    for (qsizetype i = 0; i < agentBooleans().size(); ++i)
        put32(r, d(agentBooleans()[i].first), static_cast<qint32>(i % 3 == 0 ? 1 : i % 3 == 1 ? 0 : 2));
    // Eight queue flags at block offsets 760 to 788. The 2 at index 3 reads as false, like the
    // Booleans.
    const int queue[8] = {1, 0, 1, 2, 1, 0, 0, 1};
    for (int i = 0; i < 8; ++i)
        put32(r, d(760 + 4 * i), queue[i]);
    return r;
}

QByteArray adminRecord()
{
    // The application path is space-padded to 64 bytes at 640. The password is at 704, the
    // language at 736 and the client type at 752. The reset minute and hour are single bytes at
    // 768 and 769.
    QByteArray r = patterned(AcdSim::ParamData::AdminSize);
    r.replace(d(640), 64, QByteArray("C:\\APP\\FICHE.EXE").leftJustified(64, ' '));
    r.replace(d(704), 32, passwordField(QStringLiteral("ADMIN")));
    put32(r, d(736), 2);
    put32(r, d(752), 4);
    r[d(768)] = 30;
    r[d(769)] = 6;
    return r;
}

class AgentParamTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        sim.updateState([](AcdSim::State& s) {
            // Agent 7's record and the administrator record are seeded before each test.
            // storedAgent reads record 7 back from the simulator.
            s.session.agentRecords.insert(7, agentRecord());
            s.session.adminRecord = adminRecord();
        });
    }
    QByteArray storedAgent() const { return sim.state().session.agentRecords.value(7); }
};

} // namespace

TEST_F(AgentParamTest, ReadRequestNamesTheRecordAndTheExtension)
{
    struct Case {
        qint32 agent;
        QString poste;
        qint32 index;
        QByteArray posteField;
    };
    // Agent 7 maps to record index 6, while agents below 1 map to -1. An extension is zero-padded
    // to 32 bytes, but for those agents the field is all zeros even when "2005" is given.
    const QList<Case> cases = {
        {7, QStringLiteral("2005"), 6, QByteArray("2005") + zeros(28)},
        {7, QString(32, QLatin1Char('9')), 6, QByteArray(32, '9')},
        {0, QStringLiteral("2005"), -1, zeros(32)},
        {-1, QString(), -1, zeros(32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agent);
        sim.clearSessionReceived();
        typParamAgent p;
        p.idAgent = 42;

        control.GetAgentParam(kServer, c.agent, c.poste, p);

        EXPECT_EQ(p.Statut, ErrACD::NO_ERROR);
        // The caller's idAgent, preset to 42, is overwritten with the agent asked for, or -1 for
        // the administrator record.
        EXPECT_EQ(p.idAgent, c.agent >= 1 ? c.agent : -1);
        // The expected read request is a 512-byte block with 400 at offset 8, the index at 16 and
        // the 32-byte extension field at 40.
        QByteArray expected = blockWith(512, {{8, 400}, {16, c.index}});
        expected.replace(40, 32, c.posteField);
        EXPECT_EQ(sim.sessionReceivedWithCode(400), QList<QByteArray>{onWire(expected)});
        EXPECT_EQ(sim.sessionReceived().last().mode, 2);
    }
    // Each exchange closed its session.
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return sim.sessionConnectionCount() == 0; }, 3000));
    EXPECT_EQ(events.events, QStringList());
}

TEST_F(AgentParamTest, AgentRecordIsReadFieldByField)
{
    typParamAgent p;
    p.remonteeClientType = 77;
    p.remonteeClientApp = QStringLiteral("kept");
    p.heureResetH = 11;

    // Agent 7's record is read: the password is deciphered, and posLEFT and posTOP come from
    // offsets 512 and 516.
    control.GetAgentParam(kServer, 7, QStringLiteral("2007"), p);

    ASSERT_EQ(p.Statut, ErrACD::NO_ERROR);
    EXPECT_EQ(p.idAgent, 7);
    EXPECT_EQ(p.password, QStringLiteral("SECRET"));
    EXPECT_EQ(p.posLEFT, -5);
    EXPECT_EQ(p.posTOP, 1234);
    EXPECT_EQ(p.numLangue, 3);
    EXPECT_EQ(p.strModifFiche, QStringLiteral("MC"));
    for (qsizetype i = 0; i < agentBooleans().size(); ++i) {
        SCOPED_TRACE(agentBooleans()[i].first);
        // Only the fields written as 1, where i % 3 == 0, read true. Fields holding 0 or 2 both
        // read false.
        EXPECT_EQ(p.*(agentBooleans()[i].second), i % 3 == 0);
    }
    const bool queue[8] = {true, false, true, false, true, false, false, true};
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(p.tabGrpQueue[i], queue[i - 1]) << i;
    // The administrator's fields keep their values.
    EXPECT_EQ(p.remonteeClientType, 77);
    EXPECT_EQ(p.remonteeClientApp, QStringLiteral("kept"));
    EXPECT_EQ(p.heureResetH, 11);
}

TEST_F(AgentParamTest, AgentRecordWrittenBackChangesItsFieldsAndCarriesEveryOtherByte)
{
    typParamAgent p;
    control.GetAgentParam(kServer, 7, QStringLiteral("2007"), p);
    p.posLEFT = 640;
    p.posTOP = -1;
    p.numLangue = 1;
    p.strModifFiche = QStringLiteral("MO");
    for (const auto& [at, field] : agentBooleans())
        p.*field = !(p.*field);
    for (int i = 1; i <= 8; ++i)
        p.tabGrpQueue[i] = i % 2 == 0;
    // Leading and trailing spaces and lower case show that the write trims and upper-cases the
    // password before enciphering it.
    p.password = QStringLiteral("  new pass ");
    sim.clearSessionReceived();

    control.GetAgentParam(kServer, 7, QStringLiteral("2007"), p, true);

    EXPECT_EQ(p.Statut, ErrACD::NO_ERROR);
    EXPECT_EQ(p.password, QStringLiteral("NEW PASS")); // trimmed and upper-cased in the caller's record
    // Every byte not changed below must equal the record as first read, including the patterned
    // gaps between fields.
    QByteArray expected = agentRecord();
    put32(expected, d(512), 640);
    put32(expected, d(516), -1);
    put32(expected, d(736), 1);
    // MO is written as 2 in the mode field, not as 0.
    put32(expected, d(676), 2);
    for (qsizetype i = 0; i < agentBooleans().size(); ++i)
        put32(expected, d(agentBooleans()[i].first), i % 3 == 0 ? 0 : 1);
    for (int i = 1; i <= 8; ++i)
        put32(expected, d(760 + 4 * (i - 1)), i % 2 == 0 ? 1 : 0);
    expected.replace(d(608), 32, passwordField(QStringLiteral("NEW PASS")));
    EXPECT_EQ(storedAgent(), expected);

    // The write is the record as read, code 401, sent as the whole 8704-byte buffer.
    const QByteArray write = sim.sessionReceivedWithCode(401).value(0);
    ASSERT_EQ(write.size(), 8705);
    EXPECT_EQ(int32At(write, 4), 8704);
    // The write names the same record index, 6, and the same extension, 2007 at offset 40, as the
    // read request.
    EXPECT_EQ(int32At(write, 16), 6);
    EXPECT_EQ(write.mid(40, 4), QByteArray("2007"));

    typParamAgent again;
    control.GetAgentParam(kServer, 7, QStringLiteral("2007"), again);
    EXPECT_EQ(again.password, QStringLiteral("NEW PASS"));
    EXPECT_EQ(again.posTOP, -1);
    EXPECT_EQ(again.strModifFiche, QStringLiteral("MO"));
    EXPECT_FALSE(again.boolModifQueue);
    EXPECT_TRUE(again.tabGrpQueue[8]);
}

TEST_F(AgentParamTest, CustomerRecordModeIsMcOnlyForOne)
{
    struct Case {
        qint32 field;
        QString read;
    };
    // On read, only 1 gives MC. Both 0 and 2 give MO.
    for (const Case& c : QList<Case>{{1, "MC"}, {0, "MO"}, {2, "MO"}}) {
        SCOPED_TRACE(c.field);
        sim.updateState([&](AcdSim::State& s) { put32(s.session.agentRecords[7], d(676), c.field); });
        typParamAgent p;
        control.GetAgentParam(kServer, 7, QString(), p);
        EXPECT_EQ(p.strModifFiche, c.read);
    }
    struct Write {
        QString text;
        qint32 field;
    };
    // On write, only the exact text MC stores 1. Lower-case mc, MO and the empty string all store
    // 2.
    for (const Write& w : QList<Write>{{"MC", 1}, {"mc", 2}, {"MO", 2}, {"", 2}}) {
        SCOPED_TRACE(w.text.toStdString());
        typParamAgent p;
        control.GetAgentParam(kServer, 7, QString(), p);
        p.strModifFiche = w.text;
        control.GetAgentParam(kServer, 7, QString(), p, true);
        EXPECT_EQ(int32At(storedAgent(), d(676)), w.field);
    }
}

TEST_F(AgentParamTest, AdministratorRecordRoundTripsWithTheResetMinuteAndHour)
{
    typParamAgent p;
    p.posLEFT = 99;

    // Agent 0 selects the administrator record. The extension is not used, and idAgent becomes -1.
    control.GetAgentParam(kServer, 0, QStringLiteral("ignored"), p);

    ASSERT_EQ(p.Statut, ErrACD::NO_ERROR);
    EXPECT_EQ(p.idAgent, -1);
    EXPECT_EQ(p.password, QStringLiteral("ADMIN"));
    EXPECT_EQ(p.numLangue, 2);
    EXPECT_EQ(p.remonteeClientType, 4);
    EXPECT_EQ(p.remonteeClientApp, QByteArray("C:\\APP\\FICHE.EXE").leftJustified(64, ' ')); // spaces kept
    EXPECT_EQ(p.heureResetM, 30); // byte 768
    EXPECT_EQ(p.heureResetH, 6);  // byte 769
    EXPECT_EQ(p.posLEFT, 99);     // an agent's field is left alone

    p.heureResetH = 23;
    p.heureResetM = 45;
    p.remonteeClientApp = QStringLiteral("NOTEPAD!");
    p.remonteeClientType = 1;
    p.numLangue = 0;
    p.password = QStringLiteral("root");
    sim.clearSessionReceived();
    // Agent -1 selects the administrator record as well, and the write frame carries -1 at offset
    // 16.
    control.GetAgentParam(kServer, -1, QString(), p, true);

    EXPECT_EQ(p.Statut, ErrACD::NO_ERROR);
    QByteArray expected = adminRecord();
    // NOTEPAD! has 8 characters and is space-padded to the field's 64.
    expected.replace(d(640), 64, QByteArray("NOTEPAD!") + QByteArray(56, ' '));
    // root is upper-cased to ROOT before enciphering, as in the agent write.
    expected.replace(d(704), 32, passwordField(QStringLiteral("ROOT")));
    put32(expected, d(736), 0);
    put32(expected, d(752), 1);
    expected[d(768)] = 45;
    expected[d(769)] = 23;
    EXPECT_EQ(sim.state().session.adminRecord.value_or(QByteArray()), expected);
    EXPECT_EQ(int32At(sim.sessionReceivedWithCode(401).value(0), 16), -1);

    typParamAgent again;
    control.GetAgentParam(kServer, -1, QString(), again);
    // The padding spaces are kept on read, so the path comes back as 64 characters.
    EXPECT_EQ(again.remonteeClientApp.size(), 64);
    EXPECT_EQ(again.heureResetH, 23);
    EXPECT_EQ(again.heureResetM, 45);
}

TEST_F(AgentParamTest, ServerRecordsHoldAnEncipheredEmptyPassword)
{
    // With no seeded records, the simulator serves its own, whose password fields hold an
    // enciphered empty string. Both callers' stale passwords are replaced by an empty one.
    sim.updateState([](AcdSim::State& s) {
        s.session.agentRecords.clear();
        s.session.adminRecord.reset();
    });
    typParamAgent agent;
    agent.password = QStringLiteral("stale");
    typParamAgent admin;
    admin.password = QStringLiteral("stale");

    control.GetAgentParam(kServer, 1, QStringLiteral("2001"), agent);
    control.GetAgentParam(kServer, 0, QString(), admin);

    EXPECT_EQ(agent.Statut, ErrACD::NO_ERROR);
    EXPECT_EQ(agent.password, QString());
    EXPECT_EQ(admin.password, QString());
    // An empty password enciphers to 7 bytes, the clear length plus 7, and those bytes must not be
    // all zero.
    EXPECT_NE(sim.state().session.agentRecords.value(1).mid(d(608), 7), zeros(7));

    // A field that holds no enciphered text reads as the cipher's failure text.
    sim.updateState([](AcdSim::State& s) { s.session.agentRecords[1].replace(d(608), 32, zeros(32)); });
    // A zero-filled field still gives NO_ERROR. Only the password text becomes the decipher
    // failure message.
    control.GetAgentParam(kServer, 1, QStringLiteral("2001"), agent);
    EXPECT_EQ(agent.Statut, ErrACD::NO_ERROR);
    EXPECT_EQ(agent.password, QStringLiteral("Impossible de d\u00e9crypter"));
}

TEST_F(AgentParamTest, WriteWhoseAnswerNeverComesIsStillASuccess)
{
    typParamAgent p;
    control.GetAgentParam(kServer, 7, QString(), p);
    SessionScript never;
    never.noAnswer = true;
    // The write, code 401, gets no answer. The call waits out the one-second time-out, yet reports
    // success and raises no event.
    sim.scriptSessionAnswer(401, never);
    control.setTimeOut(1);
    QElapsedTimer clock;
    clock.start();

    control.GetAgentParam(kServer, 7, QString(), p, true);

    // 950 ms leaves slack for the timer and shows the write did wait for an answer.
    EXPECT_GE(clock.elapsed(), 950);
    EXPECT_EQ(p.Statut, ErrACD::NO_ERROR);
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    EXPECT_EQ(events.events, QStringList());
}

TEST_F(AgentParamTest, WriteThatCannotBeMadeSendsNothing)
{
    struct Case {
        const char* name;
        qint32 agent;
        std::function<void(typParamAgent&)> change;
    };
    // Each change breaks a limit. The path is over 64 characters. 256 and -1 cannot be stored in
    // the single byte the hour and minute each take. The password is over 25 characters, since 25
    // + 7 = 32 enciphered bytes, or holds a tab, a line end, or a character the code page lacks.
    const QList<Case> cases = {
        {"application of 65 characters", 0, [](typParamAgent& p) { p.remonteeClientApp = QString(65, 'a'); }},
        {"reset hour 256", 0, [](typParamAgent& p) { p.heureResetH = 256; }},
        {"reset minute -1", 0, [](typParamAgent& p) { p.heureResetM = -1; }},
        // Enciphered it would need 33 bytes: it would run into the next field.
        {"password of 26 characters", 7, [](typParamAgent& p) { p.password = QString(26, 'P'); }},
        {"password with a tab", 7, [](typParamAgent& p) { p.password = QStringLiteral("PA\tSS"); }},
        {"password with a line end", 0, [](typParamAgent& p) { p.password = QStringLiteral("PA\nSS"); }},
        {"password the code page cannot hold", 7, [](typParamAgent& p) { p.password = QStringLiteral("\u03a9MEGA"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typParamAgent p;
        control.GetAgentParam(kServer, c.agent, QString(), p);
        ASSERT_EQ(p.Statut, ErrACD::NO_ERROR);
        // A snapshot of the stored records, to show that a refused write changed nothing.
        const AcdSim::SessionState before = sim.state().session;
        c.change(p);
        events.clear();
        sim.clearSessionReceived();

        control.GetAgentParam(kServer, c.agent, QString(), p, true);

        // Each refusal reports UNKNOWN_ERROR, raises one ErrorACD(-1) and sends no code 401 frame.
        EXPECT_EQ(p.Statut, ErrACD::UNKNOWN_ERROR);
        EXPECT_EQ(control.getLastError(), ErrACD::UNKNOWN_ERROR);
        EXPECT_EQ(events.events, QStringList{QStringLiteral("ErrorACD(-1)")});
        EXPECT_TRUE(sim.sessionReceivedWithCode(401).isEmpty());
        EXPECT_EQ(sim.state().session.agentRecords, before.agentRecords);
        EXPECT_EQ(sim.state().session.adminRecord, before.adminRecord);
    }
    // 25 characters fill the field exactly.
    typParamAgent p;
    control.GetAgentParam(kServer, 7, QString(), p);
    p.password = QString(25, 'P');
    control.GetAgentParam(kServer, 7, QString(), p, true);
    EXPECT_EQ(p.Statut, ErrACD::NO_ERROR);
    // The stored field holds exactly the 32 enciphered bytes, with no terminating zero.
    EXPECT_EQ(storedAgent().mid(d(608), 32), AcdSim::encipherPassword(QString(25, 'P'), AcdServerKeys::installed()));
}

TEST_F(AgentParamTest, ReadFailures)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        qint32 agent;
        QString poste;
        ErrACD statut;
    };
    // A read answered with status 2 and error code 0 is reported as TIME_OUT, as is an agent
    // number the simulator has no record for.
    SessionScript refused;
    refused.status = 2;
    refused.errorCode = 0;
    const QList<Case> cases = {
        {"extension of 33 characters", [] {}, 7, QString(33, '1'), ErrACD::UNKNOWN_ERROR},
        {"server unreachable", [&] { control.setSessionPort(closedPort()); }, 7, {}, ErrACD::NO_CONNECTED},
        {"read answered with status 2", [&] { sim.scriptSessionAnswer(400, refused); }, 7, {}, ErrACD::TIME_OUT},
        {"agent the server does not know", [] {}, 31, {}, ErrACD::TIME_OUT},
        {"password field whose raised codes leave the code page",
         [&] { sim.updateState([](AcdSim::State& s) { s.session.agentRecords[7][d(608)] = '\xFF'; }); }, 7, {},
         ErrACD::UNKNOWN_ERROR},
    };
    control.setTimeOut(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        c.arrange();
        typParamAgent p;

        control.GetAgentParam(kServer, c.agent, c.poste, p);

        // The session port is restored after the unreachable case, so the following cases reach
        // the simulator again.
        control.setSessionPort(sim.sessionPort());
        // Only the 33-character extension is refused before any session is opened.
        if (c.poste.size() > 32) {
            EXPECT_TRUE(sim.sessionReceived().isEmpty()); // nothing was opened
        }
        EXPECT_EQ(p.Statut, c.statut);
        EXPECT_EQ(control.getLastError(), c.statut);
        // The error event carries the numeric value of the status the call returned.
        EXPECT_EQ(events.events, QStringList{QStringLiteral("ErrorACD(%1)").arg(toInt(c.statut))});
    }
}

TEST_F(AgentParamTest, PasswordsAndSiteValuesNeverReachTheDebugLog)
{
    const QString log = TestEnv::root() + QStringLiteral("/acd-debug.log");
    control.setFileDebug(log);
    typParamAgent p;
    control.GetAgentParam(kServer, 7, QString(), p);
    p.password = QStringLiteral("TOPSECRET");
    control.GetAgentParam(kServer, 7, QString(), p, true);
    p.password = QString(30, 'Z'); // refused: logged as an error
    control.GetAgentParam(kServer, 7, QString(), p, true);
    control.GetAgentParam(kServer, 7, QString(33, '1'), p);

    const QByteArray text = TestEnv::readFile(log);
    ASSERT_FALSE(text.isEmpty());
    const AcdServerKeys keys = AcdServerKeys::installed();
    // Neither the clear passwords nor the refused 30-character one may appear in the log. The same
    // goes for the enciphered form and the site's two markers. SECRET is the password seeded into
    // record 7.
    for (const QByteArray& secret :
         {QByteArray("TOPSECRET"), QByteArray("SECRET"), QByteArray(30, 'Z'),
          AcdSim::encipherPassword(QStringLiteral("TOPSECRET"), keys), keys.startMarker(), keys.endMarker()})
        EXPECT_FALSE(text.contains(secret)) << secret.toStdString();
}

TEST(AgentParamRecords, PasswordFieldTakesWhatFitsAndZeroFillsTheRest)
{
    // Up to 32 bytes fit: the field is replaced and zero-padded. 33 bytes return false and leave
    // every byte, the field included, as it was.
    const struct {
        const char* name;
        bool admin;
        QByteArrayView enciphered;
        bool fits;
    } cases[] = {
        {"nothing at all", false, QByteArrayView(), true},
        {"nothing at all, administrator", true, QByteArrayView(), true},
        {"empty text", false, QByteArrayView(""), true},
        {"three bytes", true, QByteArrayView("abc"), true},
        {"the whole field", false, QByteArrayView("0123456789abcdef0123456789ABCDEF"), true},
        {"one byte too many", true, QByteArrayView("0123456789abcdef0123456789ABCDEFx"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype at = c.admin ? typParamAgent::AdminPasswordAt : typParamAgent::AgentPasswordAt;
        const QByteArray before = patterned(SessionBlockHead::BufferSize);
        QByteArray record = before;

        EXPECT_EQ(typParamAgent::writePasswordField(record, c.admin, c.enciphered), c.fits);

        QByteArray expected = before;
        if (c.fits)
            expected.replace(at, typParamAgent::PasswordSize,
                             c.enciphered.toByteArray().leftJustified(typParamAgent::PasswordSize, '\0'));
        EXPECT_EQ(record, expected);
    }
}

// --- The cipher ---

TEST(PasswordCipher, CrypterAndDecrypterRoundTrip)
{
    RadarUZA control;
    for (const QString& clear : {QString(), QStringLiteral("A"), QStringLiteral("SECRET"), QStringLiteral("A B"),
                                 QStringLiteral("\u00e9t\u00e9 \u00e0 l'\u00e9cole"), QString(25, 'Y'),
                                 QStringLiteral("~}|{")}) {
        SCOPED_TRACE(clear.toStdString());
        const QString enciphered = control.Crypter(clear);
        // In each case the enciphered text is 7 characters longer than the clear text: empty gives
        // 7, SECRET gives 13, and 25 characters give 32.
        EXPECT_EQ(enciphered.size(), clear.size() + 7);
        // Appending a character also changes the leading part of the result, not only its end.
        EXPECT_NE(enciphered, control.Crypter(clear + QLatin1Char('x')).left(enciphered.size()));
        EXPECT_EQ(control.Decrypter(enciphered), clear);
        // The server's own cipher gives the same bytes.
        EXPECT_EQ(AnsiCodePage::encode(enciphered), AcdSim::encipherPassword(clear, AcdServerKeys::installed()));
    }
    EXPECT_EQ(control.Crypter(QString(25, 'P')).size(), 32); // fills the field without a terminating zero
}

TEST(PasswordCipher, FailuresGiveTheCiphersTexts)
{
    RadarUZA control;
    const QString cannotEncipher = QStringLiteral("Impossible de crypter");
    const QString cannotDecipher = QStringLiteral("Impossible de d\u00e9crypter");
    // Decrypter returns this text for empty input, text without the markers, a cut cipher, and
    // characters outside the code page.
    EXPECT_EQ(control.Decrypter(QString()), cannotDecipher);
    EXPECT_EQ(control.Decrypter(QStringLiteral("not enciphered")), cannotDecipher);
    EXPECT_EQ(control.Decrypter(control.Crypter(QStringLiteral("AB")).left(8)), cannotDecipher);
    EXPECT_EQ(control.Decrypter(QStringLiteral("\u00ff")), cannotDecipher); // raised beyond the code page
    EXPECT_EQ(control.Decrypter(QStringLiteral("\u03a9")), cannotDecipher); // not in the code page
    // Crypter returns its failure text for a tab, a line end, 0x7F, NUL, a character outside the
    // code page, and forty spaces.
    for (const QString& clear : {QStringLiteral("A\tB"), QStringLiteral("\n"), QString(QChar(0x7F)),
                                 QString(QChar(0)), QStringLiteral("\u03a9"), QString(40, ' ')}) {
        SCOPED_TRACE(clear.toStdString());
        EXPECT_EQ(control.Crypter(clear), cannotEncipher);
    }
}

TEST(PasswordCipher, MarkersAreTheSitesOnes)
{
    RadarUZA control;
    const QString withDefaults = control.Crypter(QStringLiteral("PASS"));
    const QString file = AcdServerKeys::installedFile();
    // Site markers written into the installed key file replace the defaults. A text enciphered
    // with the defaults then no longer deciphers.
    WritePrivateProfileString(QStringLiteral("Password"), QStringLiteral("StartMarker"), QStringLiteral("Zz09"), file);
    WritePrivateProfileString(QStringLiteral("Password"), QStringLiteral("EndMarker"), QStringLiteral("1AB"), file);

    const QString withSite = control.Crypter(QStringLiteral("PASS"));

    EXPECT_NE(withSite, withDefaults);
    EXPECT_EQ(control.Decrypter(withSite), QStringLiteral("PASS"));
    EXPECT_EQ(control.Decrypter(withDefaults), QStringLiteral("Impossible de d\u00e9crypter"));
    // The file is removed so that later tests see the default keys again.
    QFile::remove(file);
}

TEST(SiteValues, ValuesInAWrongFormFallBackToTheDefaults)
{
    const QString file = AcdServerKeys::installedFile();
    const AcdServerKeys defaults = AcdServerKeys::defaults();
    EXPECT_EQ(AcdServerKeys::installed(), defaults); // no file
    struct Case {
        const char* section;
        const char* key;
        QString value;
    };
    // Each value breaks the form its key needs, and each one alone makes installed() equal the
    // defaults. For example, ClientCode refuses both 12a4 and 12345, and ChallengeMap refuses 510
    // characters as well as a g.
    const QList<Case> wrong = {
        {"Session", "ChallengeMap", QString(510, '0')},
        {"Session", "ChallengeMap", QString(511, '0') + QLatin1Char('g')},
        {"Session", "ClientCode", QStringLiteral("12a4")},
        {"Session", "ClientCode", QStringLiteral("12345")},
        {"Password", "StartMarker", QStringLiteral("ab-1")},
        {"Password", "EndMarker", QStringLiteral("X7Y")},
        {"Password", "EndMarker", QStringLiteral("7xy")},
        {"Picture", "DateFormat", QStringLiteral("dd/MM")},
        {"Picture", "DateFormat", QStringLiteral("hh:mm:ss")},
    };
    for (const Case& c : wrong) {
        SCOPED_TRACE(c.key);
        QFile::remove(file);
        WritePrivateProfileString(QString::fromLatin1(c.section), QString::fromLatin1(c.key), c.value, file);
        EXPECT_EQ(AcdServerKeys::installed(), defaults);
    }
    QFile::remove(file);
    // A well-formed ClientCode is taken, so the client bytes differ from the defaults.
    WritePrivateProfileString(QStringLiteral("Session"), QStringLiteral("ClientCode"), QStringLiteral("0001"), file);
    EXPECT_NE(AcdServerKeys::installed().clientBytes(), defaults.clientBytes());
    QFile::remove(file);
    EXPECT_EQ(defaults.dateFormat(), QStringLiteral("dd/MM/yyyy"));
    // Spaces around a valid date format are trimmed before it is used.
    WritePrivateProfileString(QStringLiteral("Picture"), QStringLiteral("DateFormat"), QStringLiteral(" yyyy-MM-dd "), file);
    EXPECT_EQ(AcdServerKeys::installed().dateFormat(), QStringLiteral("yyyy-MM-dd"));
    QFile::remove(file);
}
