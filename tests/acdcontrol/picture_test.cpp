// The server picture against the simulated server: 32 agents and 8 groups
// decoded field by field, the server's date in the site's form on every host,
// the session kept open between calls, and the failures.

#include "localescope.h"
#include "sessionfixture.h"

#include "acdcontrol/acdpicture.h"
#include "platform/privateprofile.h"

#include <QFile>
#include <QTimer>

using AcdSim::SessionScript;

namespace {

// Every field of every agent and group differs, so that a field read from
// the wrong place shows.
AcdSim::SessionState pictureState()
{
    // Each group word and agent field is derived from its index, so an expected value can be
    // recomputed from the loop variables. The fixture and the first test both call this function
    // and compare against its result.
    AcdSim::SessionState s;
    for (int g = 0; g < 8; ++g) {
        for (int w = 0; w < 15; ++w)
            s.groups[g].words[w] = static_cast<qint16>(100 * (g + 1) + w);
        // The label has spaces on both sides. The tests expect "Groupe n" without them, so the
        // decoded label is trimmed.
        s.groups[g].label = QStringLiteral(" Groupe %1 ").arg(g + 1);
    }
    // The first test expects Etat of group 8 to be -2, which only a signed read of the word gives.
    s.groups[7].words[0] = -2;                         // signed words
    // With no padding to trim, the tests expect all sixteen characters back, with none dropped at
    // the field's end.
    s.groups[6].label = QStringLiteral("SIXTEEN-CHARS-LB"); // fills its field
    for (int k = 0; k < 32; ++k) {
        AcdSim::PictureAgent& a = s.agents[k];
        // The name has a leading space and the extension a trailing one. Both are expected
        // trimmed, as "AG1" and "2000".
        a.name = QStringLiteral(" AG%1").arg(k + 1);
        a.extension = QStringLiteral("%1 ").arg(2000 + k);
        // States run from 0 to 11 and repeat every twelve agents.
        a.state = static_cast<qint16>(k % 12);
        for (int j = 0; j < 8; ++j) {
            // Agent 0 gets the words 0,1,2,0,1,2,0,1, so its groups are 2, 5 and 8, giving
            // "2;5;8;". With ranks 10, 40 and 70 this gives "10;40;70;".
            a.membership[j] = static_cast<qint16>((k + j) % 3); // 0, 1 or 2: only 1 is membership
            // Ranks stay at most 79, within quint8, and they differ between the groups of one
            // agent.
            a.ranks[j] = static_cast<quint8>(10 * j + k % 10);
        }
        // Rates run from 0 to 93 in steps of 3.
        a.rate = static_cast<quint8>(3 * k);
        a.tav = static_cast<quint8>(k % 3); // 2 is not 1
    }
    return s;
}

// Mirrors the decoding: it lists the 1-based number of each group whose word is exactly 1, in
// group order, each followed by a semicolon.
QString expectedGroups(const AcdSim::PictureAgent& a)
{
    QString out;
    for (int j = 0; j < 8; ++j)
        if (a.membership[j] == 1)
            out += QStringLiteral("%1;").arg(j + 1);
    return out;
}

// Uses the same selection as expectedGroups, so the i-th rank listed belongs to the i-th group
// listed.
QString expectedRanks(const AcdSim::PictureAgent& a)
{
    QString out;
    for (int j = 0; j < 8; ++j)
        if (a.membership[j] == 1)
            out += QStringLiteral("%1;").arg(a.ranks[j]);
    return out;
}

// The base SetUp runs first, so the simulator exists before its state is replaced. Every test of
// this fixture then starts from the picture state with a fixed date and time.
class PictureTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        sim.updateState([](AcdSim::State& s) {
            s.session = pictureState();
            // The date is day first, read as 9 May 2012 by the first test.
            s.session.dateText = QStringLiteral("09/05/2012");
            s.session.timeText = QStringLiteral("10:11:12 ");
        });
    }
};

} // namespace

TEST_F(PictureTest, ThirtyTwoAgentsAndEightGroupsDecodedFieldByField)
{
    S_ACD picture;

    // There is no session before the first call; GetInfosACD opens one itself.
    EXPECT_EQ(control.linkState(), RadarUZA::LinkState::Closed);
    control.GetInfosACD(kServer, picture);

    ASSERT_EQ(picture.Statut, ErrACD::NO_ERROR);
    EXPECT_EQ(events.events, QStringList());
    // The session stays open on the main socket.
    EXPECT_EQ(control.linkState(), RadarUZA::LinkState::Connected);
    // Exactly one request with code 303 reached the simulator, and it equals the block built by
    // the helpers.
    EXPECT_EQ(sim.sessionReceivedWithCode(303), QList<QByteArray>{onWire(blockWith(256, {{8, 303}}))});
    // The state is built afresh to compare against, since the fixture loaded the same state.
    const AcdSim::SessionState s = pictureState();
    for (int g = 1; g <= 8; ++g) {
        SCOPED_TRACE(g);
        // Groups are read at indices 1 to 8 and agents at indices 1 to 32.
        const GroupeVisu& v = picture.tabGroupes[g];
        const qint32 base = 100 * g;
        EXPECT_EQ(v.Etat, g == 8 ? -2 : base);
        EXPECT_EQ(v.AppelServi, base + 1);
        EXPECT_EQ(v.AppelAcheminement, base + 2);
        EXPECT_EQ(v.FileAttente, base + 3);
        EXPECT_EQ(v.FileAttenteS1, base + 4);
        EXPECT_EQ(v.FileAttenteS2, base + 5);
        EXPECT_EQ(v.Dissuasion, base + 6);
        EXPECT_EQ(v.Fermeture, base + 7);
        EXPECT_EQ(v.AgentGrpLibre, base + 8);
        EXPECT_EQ(v.AppelAttenteAvtDebord, base + 9); // the ninth word
        EXPECT_EQ(v.AgentGrpOccupe, base + 10);
        EXPECT_EQ(v.AgentGrpAcheminement, base + 11);
        EXPECT_EQ(v.SurchargeFaiseauSature, base + 12);
        EXPECT_EQ(v.SurchargeAppelAttente, base + 13);
        EXPECT_EQ(v.SurchargeAppelDissuasion, base + 14);
        // Group 7's sixteen-character label comes back whole, while the other labels lose their
        // surrounding spaces.
        EXPECT_EQ(v.Libelle, g == 7 ? QStringLiteral("SIXTEEN-CHARS-LB") : QStringLiteral("Groupe %1").arg(g));
    }
    for (int k = 1; k <= 32; ++k) {
        SCOPED_TRACE(k);
        const AgentVisu& a = picture.tabAgents[k];
        const AcdSim::PictureAgent& w = s.agents[k - 1];
        EXPECT_EQ(a.LibAgent, QStringLiteral("AG%1").arg(k));
        // 1999 + k equals 2000 + (k - 1), which is the simulator's extension for agent index k - 1
        // without its trailing space.
        EXPECT_EQ(a.Poste, QString::number(1999 + k));
        EXPECT_EQ(a.Etat, (k - 1) % 12);
        EXPECT_EQ(a.lstGroupes, expectedGroups(w));
        EXPECT_EQ(a.lstRangs, expectedRanks(w));
        EXPECT_EQ(a.Taux, 3 * (k - 1));
        // The flag is true only for a word of 1; the agents whose word is 2 read false.
        EXPECT_EQ(a.boolTAV, (k - 1) % 3 == 1);
    }
    // "09/05/2012" is read day first.
    EXPECT_EQ(picture.DateServeur, QDate(2012, 5, 9));
    EXPECT_EQ(picture.HeureServeur, QStringLiteral("10:11:12 ")); // not trimmed
}

// Drives AgentVisu::readFrom directly with a zeroed record that holds only the eight membership
// words and the eight rank bytes.
TEST(AgentVisuRecord, MembershipsAndRanksBecomeTheListsAppendedToTheRecord)
{
    struct Case {
        const char* name;
        std::array<qint16, 8> membership;
        std::array<quint8, 8> ranks;
        QString groupsBefore;
        QString ranksBefore;
        QString groups;
        QString ranksText;
    };
    // The third case lists rank 255 for group 8, so a rank byte is read unsigned. The fourth case
    // starts from "9;" and "4;" and expects "9;1;" and "4;7;", so readFrom appends to the lists
    // already held rather than replacing them.
    const QList<Case> cases = {
        {"groups 1 and 3", {1, 0, 1, 0, 0, 0, 0, 0}, {5, 9, 2, 0, 0, 0, 0, 0}, {}, {}, "1;3;", "5;2;"},
        {"no group", {0, 0, 0, 0, 0, 0, 0, 0}, {5, 9, 2, 0, 0, 0, 0, 0}, {}, {}, "", ""},
        {"a word of 2 is no membership", {2, 1, 0, 0, 0, 0, 0, 1}, {1, 2, 3, 4, 5, 6, 7, 255}, {}, {}, "2;8;", "2;255;"},
        {"appended to what the record holds", {1, 0, 0, 0, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0, 0, 0}, "9;", "4;", "9;1;",
         "4;7;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray record(AgentVisu::Size, '\0');
        for (int j = 0; j < 8; ++j) {
            // Membership word j is little-endian at offset 20 + 2j, covering bytes 20 to 35. Rank
            // j is the single byte at 36 + j, covering bytes 36 to 43.
            qToLittleEndian<qint16>(c.membership[j], record.data() + 20 + 2 * j);
            record[36 + j] = static_cast<char>(c.ranks[j]);
        }
        AgentVisu a;
        a.lstGroupes = c.groupsBefore;
        a.lstRangs = c.ranksBefore;
        a.readFrom(record);
        EXPECT_EQ(a.lstGroupes, c.groups);
        EXPECT_EQ(a.lstRangs, c.ranksText);
    }
}

// An agent record is 46 bytes and a group record is 32 bytes.
TEST(PictureRecords, LayoutsHaveTheirSizesAndRoundTrip)
{
    EXPECT_EQ(AgentVisu::Size, 46);
    EXPECT_EQ(GroupeVisu::Size, 32);
    AgentVisu a;
    a.LibAgent = QStringLiteral("ABCDEFGHIJKL");
    a.Poste = QStringLiteral("123456");
    a.Etat = -3;
    a.lstGroupes = QStringLiteral("2;7;");
    a.lstRangs = QStringLiteral("4;200;");
    a.Taux = 99;
    a.boolTAV = true;
    // A decoded encoding equals the original, so each field is read back from the place it was
    // written to.
    EXPECT_EQ(AgentVisu::decode(a.encode()), a);
    GroupeVisu g = GroupeVisu::decode(QByteArray::fromHex("0100020003000400050006000700080009000a000b000c000d000e000f00ffff"));
    // The ninth, tenth and eleventh words give AgentGrpLibre, AppelAttenteAvtDebord and
    // AgentGrpOccupe. This is the same order the first test checks with base + 8 to base + 10.
    EXPECT_EQ(g.AgentGrpLibre, 9);
    EXPECT_EQ(g.AppelAttenteAvtDebord, 10);
    EXPECT_EQ(g.AgentGrpOccupe, 11);
    // Only the first 30 bytes, the fifteen words, are compared; the last two bytes are left out of
    // the check.
    EXPECT_EQ(g.encode().left(30), QByteArray::fromHex("0100020003000400050006000700080009000a000b000c000d000e000f00"));
}

// The hosts the console runs on: their regional settings must not change
// which day a text of the server's is.
const QList<QLocale> kPictureHosts = {
    QLocale::c(),
    QLocale(QLocale::English, QLocale::UnitedStates),
    QLocale(QLocale::English, QLocale::UnitedKingdom),
    QLocale(QLocale::French, QLocale::France),
    QLocale(QLocale::German, QLocale::Germany),
    QLocale(QLocale::Japanese, QLocale::Japan),
};

// Every case runs under each host locale, so a result that depends on the host's regional settings
// fails for at least one host.
TEST(ServerDate, ReadInTheServersFormTheSameOnEveryHost)
{
    struct Case {
        const char* format;
        const char* text;
        QDate date; // invalid: no date of that form
    };
    // Surrounding spaces are accepted. A text with anything beyond the date, the wrong order or an
    // impossible day gives no date. "5 nov. 2026" fails even on the French host, so month names
    // are read in English only.
    const QList<Case> cases = {
        {"dd/MM/yyyy", "05/11/2026", QDate(2026, 11, 5)},
        {"dd/MM/yyyy", "15/12/2026", QDate(2026, 12, 15)},
        {"dd/MM/yyyy", " 15/12/2026  ", QDate(2026, 12, 15)},
        {"dd/MM/yyyy", "29/02/2024", QDate(2024, 2, 29)},
        {"dd/MM/yyyy", "12/15/2026", {}},   // month first
        {"dd/MM/yyyy", "31/02/2026", {}},   // no such day
        {"dd/MM/yyyy", "2026-12-15", {}},   // another form
        {"dd/MM/yyyy", "15/12/2026 10:11", {}},
        {"dd/MM/yyyy", "not a date", {}},
        {"MM/dd/yyyy", "11/05/2026", QDate(2026, 11, 5)},
        {"MM/dd/yyyy", "15/12/2026", {}},
        {"yyyy-MM-dd", "2026-11-05", QDate(2026, 11, 5)},
        {"dd.MM.yy", "05.11.26", QDate(2026, 11, 5)},
        {"dd.MM.yy", "05.11.29", QDate(2029, 11, 5)}, // the two-digit year between 1930 and 2029
        {"dd.MM.yy", "05.11.30", QDate(1930, 11, 5)},
        {"d MMM yyyy", "5 Nov 2026", QDate(2026, 11, 5)}, // English names on every host
        {"d MMM yyyy", "5 nov. 2026", {}},
    };
    for (const QLocale& host : kPictureHosts) {
        const LocaleScope scope(host);
        for (const Case& c : cases) {
            SCOPED_TRACE(host.name().toStdString() + " " + c.format + " \"" + c.text + "\"");
            const auto date = AcdPicture::readServerDate(QString::fromUtf8(c.text), QString::fromLatin1(c.format));
            // readServerDate returns an empty optional when there is no date. value_or turns that
            // into an invalid QDate, so it compares equal to the cases that hold {}.
            EXPECT_EQ(date.value_or(QDate()), c.date);
        }
    }
}

// A form is accepted only when it has a day, a month and a year. "dd/dd/yyyy" names the day twice
// and no month, and a time form names none of the three.
TEST(ServerDate, SiteFormMustNameADayAMonthAndAYear)
{
    for (const char* good : {"dd/MM/yyyy", "MM/dd/yyyy", "yyyy-MM-dd", "d/M/yy", "dd MMM yyyy"})
        EXPECT_TRUE(AcdPicture::isDateFormat(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "dd/MM", "MM/yyyy", "dd/dd/yyyy", "hh:mm:ss", "yyyy"})
        EXPECT_FALSE(AcdPicture::isDateFormat(QString::fromLatin1(bad))) << bad;
}

TEST_F(PictureTest, ServerDateIsReadInTheSitesFormWhateverTheHost)
{
    // Without a site value, the server writes and the control reads
    // "dd/MM/yyyy": a day that a month-first host would misread.
    for (const QLocale& host : kPictureHosts) {
        const LocaleScope scope(host);
        SCOPED_TRACE(host.name().toStdString());
        // "05/11/2026" is 5 November when read day first. "15/12/2026" has no month 15, so a
        // month-first read could not produce it.
        for (const char* text : {"05/11/2026", "15/12/2026"}) {
            sim.updateState([&](AcdSim::State& s) { s.session.dateText = QString::fromLatin1(text); });
            S_ACD picture;
            control.GetInfosACD(kServer, picture);
            EXPECT_EQ(picture.Statut, ErrACD::NO_ERROR) << text;
            // The expected date comes from a fixed form, not from the host's settings.
            EXPECT_EQ(picture.DateServeur, QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy")));
        }
        // The simulated server's own date, in the same form.
        sim.updateState([](AcdSim::State& s) { s.session.dateText.reset(); });
        // With the text reset, the simulator sends its own date, which is expected to be today.
        S_ACD picture;
        control.GetInfosACD(kServer, picture);
        EXPECT_EQ(picture.Statut, ErrACD::NO_ERROR);
        EXPECT_EQ(picture.DateServeur, QDate::currentDate());
    }

    // The site's form, shared by the server and the control.
    const QString file = AcdServerKeys::installedFile();
    WritePrivateProfileString(QStringLiteral("Picture"), QStringLiteral("DateFormat"), QStringLiteral("MM/dd/yyyy"), file);
    sim.setSessionKeys(AcdServerKeys::installed());
    for (const QLocale& host : kPictureHosts) {
        const LocaleScope scope(host);
        SCOPED_TRACE(host.name().toStdString());
        S_ACD picture;
        control.GetInfosACD(kServer, picture);
        EXPECT_EQ(picture.Statut, ErrACD::NO_ERROR);
        EXPECT_EQ(picture.DateServeur, QDate::currentDate());
        // The form is now month first, so "11/05/2026" is 5 November 2026.
        sim.updateState([](AcdSim::State& s) { s.session.dateText = QStringLiteral("11/05/2026"); });
        control.GetInfosACD(kServer, picture);
        EXPECT_EQ(picture.DateServeur, QDate(2026, 11, 5));
        // The text is reset so the next host again starts from the simulator's own date.
        sim.updateState([](AcdSim::State& s) { s.session.dateText.reset(); });
    }
    // The file is removed so later tests run without a site form.
    QFile::remove(file);
}

// A date text of blanks only leaves DateServeur and HeureServeur as the caller set them. The call
// still succeeds and the agent table is filled.
TEST_F(PictureTest, EmptyDateTextKeepsTheCallersDateAndTime)
{
    sim.updateState([](AcdSim::State& s) { s.session.dateText = QStringLiteral("  "); });
    S_ACD picture;
    picture.DateServeur = QDate(2001, 1, 1);
    picture.HeureServeur = QStringLiteral("kept");

    control.GetInfosACD(kServer, picture);

    EXPECT_EQ(picture.Statut, ErrACD::NO_ERROR);
    EXPECT_EQ(picture.DateServeur, QDate(2001, 1, 1));
    EXPECT_EQ(picture.HeureServeur, QStringLiteral("kept"));
    EXPECT_EQ(picture.tabAgents[1].LibAgent, QStringLiteral("AG1"));
}

// The tables are filled before the date is read. Agent 32 is decoded even though the call ends in
// UNKNOWN_ERROR, with a description starting "13 - " and one ErrorACD(-1) event.
TEST_F(PictureTest, DateTextThatIsNoDateIsAnUnknownErrorAfterTheTablesAreFilled)
{
    sim.updateState([](AcdSim::State& s) { s.session.dateText = QStringLiteral("not a date"); });
    S_ACD picture;

    control.GetInfosACD(kServer, picture);

    EXPECT_EQ(picture.Statut, ErrACD::UNKNOWN_ERROR);
    EXPECT_TRUE(picture.statutDescErr.startsWith(QStringLiteral("13 - "))) << picture.statutDescErr.toStdString();
    EXPECT_EQ(events.events, QStringList{QStringLiteral("ErrorACD(-1)")});
    EXPECT_EQ(control.getLastError(), ErrACD::UNKNOWN_ERROR);
    EXPECT_EQ(picture.tabAgents[32].LibAgent, QStringLiteral("AG32"));
}

// One connection and one 512 request serve both calls, while code 303 is sent twice. The version
// texts are filled only on the call that opened the session.
TEST_F(PictureTest, SecondCallReusesTheSessionAndLeavesTheVersionTextsAlone)
{
    S_ACD first;
    control.GetInfosACD(kServer, first);
    ASSERT_EQ(first.versG, QStringLiteral("800.49"));

    S_ACD second;
    control.GetInfosACD(kServer, second);

    EXPECT_EQ(second.Statut, ErrACD::NO_ERROR);
    EXPECT_EQ(second.versG, QString());
    EXPECT_EQ(second.versT, QString());
    EXPECT_EQ(sim.sessionReceivedWithCode(512).size(), 1);
    EXPECT_EQ(sim.sessionReceivedWithCode(303).size(), 2);
    EXPECT_EQ(sim.sessionConnectionCount(), 1);
}

// Each case ends in TIME_OUT with the description "0 - ", one ErrorACD(-2) event and the agent
// table untouched.
TEST_F(PictureTest, AnswerThatDoesNotComeWholeIsATimeOutAndLeavesTheTables)
{
    struct Case {
        const char* name;
        SessionScript script;
    };
    // The cases are a server that never answers, one that stops after 2000 bytes, and one that
    // answers with code 310 instead of 303.
    SessionScript never;
    never.noAnswer = true;
    SessionScript cut;
    cut.truncateTo = 2000;
    SessionScript otherCode;
    otherCode.code = 310;
    const QList<Case> cases = {{"never answered", never}, {"cut short", cut}, {"another code", otherCode}};
    // A time-out of 1 keeps the three waits short.
    control.setTimeOut(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control.Disconnect(); // a fresh session: nothing of the last answer is left
        events.clear();
        sim.scriptSessionAnswer(303, c.script);
        S_ACD picture;
        picture.tabAgents[1].LibAgent = QStringLiteral("untouched");

        control.GetInfosACD(kServer, picture);

        EXPECT_EQ(picture.Statut, ErrACD::TIME_OUT);
        EXPECT_EQ(picture.statutDescErr, QStringLiteral("0 - "));
        EXPECT_EQ(events.events, QStringList{QStringLiteral("ErrorACD(-2)")});
        EXPECT_EQ(picture.tabAgents[1].LibAgent, QStringLiteral("untouched"));
        EXPECT_EQ(picture.versG, QStringLiteral("800.49")); // the session was opened
    }
}

// A Length field below the 2808 bytes of a picture is refused with UNKNOWN_ERROR, even when all
// the bytes arrive. The session is closed, and the next call must reconnect.
TEST_F(PictureTest, AnswerWhoseLengthStopsShortOfThePictureIsNotTakenAndClosesTheSession)
{
    struct Case {
        const char* name;
        qint32 length;
        qsizetype sent; // bytes the server writes (-1: the whole picture)
    };
    // The "one byte short" case shows the bound is exact: a Length of 2807 is already refused.
    const QList<Case> cases = {
        {"Length short of the 2808 bytes sent", 2000, -1},
        {"an answer as short as its Length", 2000, 2000},
        {"Length of a bare head", 256, -1},
        {"one byte short", 2807, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own open session, since the previous case's failure closed it.
        openMainSession();
        SessionScript bad;
        bad.length = c.length;
        bad.truncateTo = c.sent;
        sim.scriptSessionAnswer(303, bad);
        S_ACD picture;
        picture.tabAgents[32].LibAgent = QStringLiteral("untouched");
        picture.tabGroupes[1].Libelle = QStringLiteral("untouched");

        control.GetInfosACD(kServer, picture);

        EXPECT_EQ(picture.Statut, ErrACD::UNKNOWN_ERROR);
        EXPECT_TRUE(picture.statutDescErr.startsWith(QStringLiteral("0 - "))) << picture.statutDescErr.toStdString();
        EXPECT_EQ(events.events, QStringList{QStringLiteral("ErrorACD(-1)")});
        EXPECT_EQ(picture.tabAgents[32].LibAgent, QStringLiteral("untouched"));
        EXPECT_EQ(picture.tabGroupes[1].Libelle, QStringLiteral("untouched"));
        EXPECT_FALSE(control.isConnected());

        // The next call opens a fresh session and reads a whole picture,
        // nothing of the bad answer in it.
        S_ACD next;
        control.GetInfosACD(kServer, next);
        EXPECT_EQ(next.Statut, ErrACD::NO_ERROR);
        EXPECT_EQ(next.versG, QStringLiteral("800.49"));
        EXPECT_EQ(next.tabAgents[32].LibAgent, QStringLiteral("AG32"));
        EXPECT_EQ(next.tabGroupes[1].Libelle, QStringLiteral("Groupe 1"));
        EXPECT_EQ(sim.sessionReceivedWithCode(512).size(), 1);
    }

    // A Length beyond the picture: what does not fit is dropped, the picture
    // is whole, and the session keeps in step.
    openMainSession();
    // The answer claims a Length of 3000 and sends 3000 - 2808 = 192 bytes of 0x7f after the
    // picture.
    SessionScript longer;
    longer.length = 3000;
    longer.after = QByteArray(3000 - 2808, '\x7f');
    sim.scriptSessionAnswer(303, longer);
    // The second call succeeds only if those 192 bytes were read off the socket with the first
    // answer, instead of being taken as the start of the next answer.
    for (int call = 0; call < 2; ++call) {
        S_ACD picture;
        control.GetInfosACD(kServer, picture);
        EXPECT_EQ(picture.Statut, ErrACD::NO_ERROR) << call;
        EXPECT_EQ(picture.tabGroupes[8].Libelle, QStringLiteral("Groupe 8")) << call;
    }
}

// Status 2 and error code 9 in the answer do not change the result: the call returns NO_ERROR and
// fills the agent table.
TEST_F(PictureTest, WholeAnswerIsReadWhateverItsStatus)
{
    SessionScript error;
    error.status = 2;
    error.errorCode = 9;
    sim.scriptSessionAnswer(303, error);
    S_ACD picture;

    control.GetInfosACD(kServer, picture);

    EXPECT_EQ(picture.Statut, ErrACD::NO_ERROR);
    EXPECT_EQ(picture.tabAgents[2].LibAgent, QStringLiteral("AG2"));
}

// The answer is held back 300 ms and the timer fires at 100 ms, so the inner call runs while the
// outer one is still waiting. The inner call is refused with UNKNOWN_ERROR, only one 303 request
// is sent, and a single ErrorACD(-1) event is raised.
TEST_F(PictureTest, PictureAskedFromAHandlerDuringAPictureIsRefused)
{
    SessionScript slow;
    slow.delayMs = 300;
    sim.scriptSessionAnswer(303, slow);
    S_ACD inner;
    QTimer::singleShot(100, [&] { control.GetInfosACD(kServer, inner); });
    S_ACD outer;

    control.GetInfosACD(kServer, outer);

    EXPECT_EQ(inner.Statut, ErrACD::UNKNOWN_ERROR);
    EXPECT_EQ(outer.Statut, ErrACD::NO_ERROR);
    EXPECT_EQ(outer.tabAgents[1].LibAgent, QStringLiteral("AG1"));
    EXPECT_EQ(sim.sessionReceivedWithCode(303).size(), 1);
    EXPECT_EQ(events.events, QStringList{QStringLiteral("ErrorACD(-1)")});
}
