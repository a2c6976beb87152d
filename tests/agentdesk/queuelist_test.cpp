// The waiting-calls list's rules without a window: the calls of the watched
// groups, when the list is rebuilt, what a row shows and how it is
// coloured, the list's height, and what a double click does.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/queuelist.h"
#include "agentdesk/session/referencetables.h"

#include "testenv.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Zero-fills the fixed field before copying the text, so the bytes after the text are NUL whatever
// the field held before.
void put(auto& field, const char* text)
{
    field.fill('\0');
    std::memcpy(field.data(), text, std::strlen(text));
}

// Builds a queued call with its id and requested group. It also sets the waiting time, the count
// held in NbAppelsApresReset, the total waited before, and the caller and client-code texts.
// Defaults leave the texts empty and the numbers at 0.
SQueue call(qint32 id, qint32 group, const char* cli = "", const char* code = "", qint32 waited = 0,
            qint32 before = 0, qint32 totalBefore = 0)
{
    SQueue c;
    c.CallId = id;
    c.GroupeDemande = group;
    c.DureeFileAttente = waited;
    c.NbAppelsApresReset = before;
    c.DureeFileAttenteTotal = totalBefore;
    put(c.CLI, cli);
    put(c.CodeClient, code);
    return c;
}

// Sets the flag of each listed group in the 1-to-8 table of watched groups.
OneBasedArray<bool, 8> watched(std::initializer_list<int> groups)
{
    OneBasedArray<bool, 8> t;
    for (int g : groups)
        t[g] = true;
    return t;
}

// Reduces calls to their ids, so both order and membership can be compared in one check.
QList<qint32> ids(const QList<SQueue>& calls)
{
    QList<qint32> out;
    for (const SQueue& c : calls)
        out << c.CallId;
    return out;
}

// Each test gets the French language file, loaded for the list's texts, and three named groups.
// TearDown empties the group table so the names do not carry over into other tests.
class QueueRules : public ::testing::Test {
protected:
    Desk desk;
    DeskWindows windows{desk};

protected:
    void SetUp() override
    {
        QDir().mkpath(desk.files.dossier());
        desk.files.cheminIni = desk.files.dossier() + QStringLiteral("tav.ini");
        TestEnv::shipToProgramDir(QStringLiteral("tav_lg00.txt"));
        desk.files.chargeLangue(0);
        desk.tables.tabGroupes.reset();
        desk.tables.tabGroupes.append(1, QStringLiteral("ACCUEIL"));
        desk.tables.tabGroupes.append(2, QStringLiteral("VENTES"));
        desk.tables.tabGroupes.append(3, QStringLiteral("SUPPORT"));
    }
    void TearDown() override { desk.tables.tabGroupes.reset(); }
};

} // namespace

// filtre keeps the server's order and keeps repeated groups. With groups 1 and 3 watched, slots 0,
// 2 and 6 hold groups 3, 1 and 3, giving ids 100, 102 and 106.
TEST_F(QueueRules, ListsTheCallsOfTheWatchedGroupsInTheServersOrder)
{
    SQueueProfile p;
    const qint32 groups[] = {3, 2, 1, 0, 9, -4, 3, 1000};
    for (int i = 0; i < 8; ++i)
        p.QueueLst[static_cast<std::size_t>(i)] = call(100 + i, groups[i]);
    // Groups outside 1 to 8 are not read as watched-group flags: skipped.
    EXPECT_EQ(ids(QueueList::filtre(p, watched({1, 3}))), (QList<qint32>{100, 102, 106}));
    EXPECT_TRUE(QueueList::filtre(p, watched({})).isEmpty());
    // An empty profile yields nothing even with every group watched.
    EXPECT_TRUE(QueueList::filtre(SQueueProfile(), watched({1, 2, 3, 4, 5, 6, 7, 8})).isEmpty());
}

// isEgalQueue compares ids and their order but not waiting times. decision answers Times only when
// not forced, the calls are unchanged, and the list is not empty. An empty list, even an unchanged
// one, is always rebuilt.
TEST_F(QueueRules, RebuildsWhenTheCallsOrTheirOrderChangeElseOnlyTheTimes)
{
    const QList<SQueue> ab{call(1, 1, "", "", 10), call(2, 1, "", "", 20)};
    const QList<SQueue> abLater{call(1, 1, "", "", 12), call(2, 1, "", "", 22)};
    const QList<SQueue> ba{call(2, 1), call(1, 1)};
    const QList<SQueue> abc{call(1, 1), call(2, 1), call(3, 1)};

    EXPECT_TRUE(QueueList::isEgalQueue(ab, abLater));
    EXPECT_FALSE(QueueList::isEgalQueue(ab, ba));
    EXPECT_FALSE(QueueList::isEgalQueue(ab, abc));
    EXPECT_TRUE(QueueList::isEgalQueue({}, {}));
    EXPECT_EQ(QueueList::nbTabQueue(abc), 3);
    EXPECT_EQ(QueueList::nbTabQueue({}), 0);

    using R = QueueList::Refresh;
    const struct {
        const char* what;
        bool force;
        QList<SQueue> now, before;
        R expected;
    } cases[] = {
        {"same calls, new times", false, abLater, ab, R::Times},
        {"forced", true, abLater, ab, R::Rebuild},
        {"other order", false, ba, ab, R::Rebuild},
        {"one more", false, abc, ab, R::Rebuild},
        {"none left", false, {}, ab, R::Rebuild},
        {"still none", false, {}, {}, R::Rebuild},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QueueList::decision(c.force, c.now, c.before), c.expected) << c.what;
}

// ligne calls the look-up once, keyed by the call id. Column 0 is the name and first name, and
// column 3 is the wait: 75 s gives 00:01:15. Column 4 is the earlier-call count plus one, 2 + 1 =
// 3. Column 5 is the total before plus the wait: 3600 + 75 = 3675, which is 01:01:15. The last
// column is the group's name with its number, and the tag is "id;group".
TEST_F(QueueRules, ARowShowsTheCustomerFoundOrElseTheCaller)
{
    const SQueue c = call(501, 3, "0611223344", " C7 ", 75, 2, 3600);
    QStringList keys;
    const QueueList::Recherche found = [&](QString& cli, QString& code, const QString& key) {
        keys << key;
        EXPECT_EQ(cli, QStringLiteral("0611223344"));
        EXPECT_EQ(code, QStringLiteral(" C7 "));
        code = code.trimmed();
        return typClientAppel{QStringLiteral("DUPONT"), QStringLiteral("Jean"), QStringLiteral("CLI007"),
                              QStringLiteral("Dupont SA")};
    };
    const QueueRow row = QueueList::ligne(desk.tables, c, found, false, QStringLiteral("1,3"));
    EXPECT_EQ(keys, QStringList{QStringLiteral("501")}); // cached under the call id
    const std::array<QString, 7> expected{QStringLiteral("DUPONT Jean"), QStringLiteral("CLI007"),
                                          QStringLiteral("Dupont SA"),   QStringLiteral("00:01:15"),
                                          QStringLiteral("3"),           QStringLiteral("01:01:15"),
                                          QStringLiteral("SUPPORT (3)")};
    EXPECT_EQ(row.colonnes, expected);
    EXPECT_EQ(row.tag, QStringLiteral("501;3"));
    EXPECT_FALSE(row.horsGroupe);
    EXPECT_TRUE(row.rappel);

    // No customer: the caller and the call's own code (as the look-up left
    // it, trimmed); no database: as the call has them.
    const QueueList::Recherche none = [](QString& cli, QString& code, const QString&) {
        cli = cli.trimmed();
        code = code.trimmed();
        return typClientAppel{};
    };
    const QueueRow unknown = QueueList::ligne(desk.tables, c, none, false, QStringLiteral("3"));
    EXPECT_EQ(unknown.colonnes[0], QStringLiteral("0611223344"));
    EXPECT_EQ(unknown.colonnes[1], QStringLiteral("C7"));
    EXPECT_EQ(unknown.colonnes[2], QString());
    // With no look-up function, the call's own caller and code appear untrimmed.
    const QueueRow noBase = QueueList::ligne(desk.tables, c, {}, false, QStringLiteral("3"));
    EXPECT_EQ(noBase.colonnes[0], QStringLiteral("0611223344"));
    EXPECT_EQ(noBase.colonnes[1], QStringLiteral(" C7 "));

    // A name alone, without a first name, is not padded.
    const QueueList::Recherche nameOnly = [](QString&, QString&, const QString&) {
        return typClientAppel{QStringLiteral("ACME"), QString(), QStringLiteral("K1"), QString()};
    };
    EXPECT_EQ(QueueList::ligne(desk.tables, c, nameOnly, false, QStringLiteral("3")).colonnes[0], QStringLiteral("ACME"));
}

// horsGroupe is set when the call's group is not in the agent's group list and the agent may not
// change groups. rappel follows a non-zero earlier-call count.
TEST_F(QueueRules, RowColoursMarkOtherGroupsAndRepeatCallers)
{
    const struct {
        const char* what;
        SQueue c;
        bool modifGroupe;
        bool horsGroupe, rappel;
    } cases[] = {
        {"own group, first call", call(1, 3), false, false, false},
        {"other group, may not change groups: grey", call(1, 2), false, true, false},
        {"other group, may change groups: normal", call(1, 2), true, false, false},
        {"repeat caller", call(1, 1, "", "", 0, 1), false, false, true},
        {"repeat caller of another group", call(1, 2, "", "", 0, 4), false, true, true},
    };
    for (const auto& c : cases) {
        const QueueRow row = QueueList::ligne(desk.tables, c.c, {}, c.modifGroupe, QStringLiteral("1,3"));
        EXPECT_EQ(row.horsGroupe, c.horsGroupe) << c.what;
        EXPECT_EQ(row.rappel, c.rappel) << c.what;
    }
    EXPECT_EQ(QueueList::ligne(desk.tables, call(1, 1, "", "", 0, 4), {}, false, QStringLiteral("1")).colonnes[4],
              QStringLiteral("5"));
}

// With a row height of 20, one row gives 80 and ten give 260: twenty more per row. Twelve rows
// stay at ten's 260, and no rows gives 40.
TEST_F(QueueRules, TheListShowsAtMostTenRowsAndRoomForThree)
{
    EXPECT_EQ(QueueList::hauteurListe(0, 20), 40); // 600 twips
    EXPECT_EQ(QueueList::hauteurListe(1, 20), 80);
    EXPECT_EQ(QueueList::hauteurListe(10, 20), 260);
    EXPECT_EQ(QueueList::hauteurListe(12, 20), 260);
}

// pickUp does nothing with no row or a grey row. It sends at once when the tag's group is in the
// agent's list and asks first otherwise. decoupeTag splits the tag at ';' into call id and group.
TEST_F(QueueRules, ADoubleClickPicksUpAsksFirstOrDoesNothing)
{
    using P = QueueList::PickUp;
    const struct {
        const char* what;
        std::optional<QString> tag;
        bool horsGroupe;
        P expected;
    } cases[] = {
        {"no row chosen", std::nullopt, false, P::Rien},
        {"grey row", QStringLiteral("501;2"), true, P::Rien},
        {"own group", QStringLiteral("501;3"), false, P::Envoyer},
        {"another group", QStringLiteral("501;2"), false, P::Confirmer},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QueueList::pickUp(c.tag, c.horsGroupe, QStringLiteral("1,3")), c.expected) << c.what;
    EXPECT_EQ(QueueList::decoupeTag(QStringLiteral("501;3")), (std::pair<qint32, qint32>{501, 3}));
}

// titre puts the watched groups in parentheses after the language text. groupesSurveilles lists
// the flagged groups in ascending order whatever order they were set in.
TEST_F(QueueRules, TheTitleNamesTheWatchedGroups)
{
    EXPECT_EQ(QueueList::titre(desk.files, watched({1, 3})), QStringLiteral("Appels en attente (1,3)"));
    EXPECT_EQ(QueueList::titre(desk.files, watched({})), QStringLiteral("Appels en attente ()"));
    EXPECT_EQ(QueueList::groupesSurveilles(watched({8, 2})), QStringLiteral("2,8"));
}
