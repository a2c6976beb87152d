// The call journal window on the real "tav.mdb": the lines a filter or a
// caller gives, in the newest-first order and within the row limit; the
// lines' texts; the two days that drag each other; the dial box and the
// line's menu reaching the simulated ACD server; the export file; the
// docking against the main bar and its drag.

#include "agentdesk/session/desk.h"
#include "../deskfixture.h"
#include "filesizelimit.h"
#include "textfit.h"

#include "agentdesk/records/frmjournal.h"
#include "agentdesk/session/frmmenus.h"

#include "platform/pinnedfont.h"
#include "platform/savedialog.h"
#include "platform/twips.h"
#include "platform/windowsystem.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSqlError>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <memory>

namespace {

// One journal row; a missing value is NULL.
struct Row {
    // Columns in the order insert binds them; heure is bound to both heure and heure_tri.
    QVariant agt, bdate, heure, info1, conversation, appele, appelant, qualif, grpd, grpa;
};

// A null QVariant, bound as SQL NULL.
const QVariant kNull;

// Inserts all rows in one transaction through one prepared statement. A failed exec ends the
// helper through ASSERT and reports the database's error text.
void insert(Desk& desk, const QList<Row>& rows)
{
    QSqlDatabase db = desk.base.cnxBase();
    db.transaction();
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO trc_acd_appel (agt, bdate, heure, heure_tri, info1, conversation, "
                                         "appele, appelant, qualif, grpd, grpa) VALUES (?,?,?,?,?,?,?,?,?,?,?)")));
    for (const Row& r : rows) {
        // heure appears twice so that heure_tri, the column the thousand-lines check compares,
        // equals the time shown.
        for (const QVariant& v : {r.agt, r.bdate, r.heure, r.heure, r.info1, r.conversation, r.appele, r.appelant,
                                  r.qualif, r.grpd, r.grpa})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    db.commit();
}

// Each test gets a connected base, two agents, four groups and the web-services flag set. The
// window docks against bar and is destroyed before the desk fixture tears down.
class Journal : public DeskFixture {
protected:
    void SetUp() override
    {
        DeskFixture::SetUp();
        // French locale, so dates read "10/03/2026" as the expected texts are written; TearDown
        // restores the system locale.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        ASSERT_TRUE(desk.base.connecteBase());
        desk.tables.tabAgents.reset();
        desk.tables.tabAgents.append(1, QStringLiteral("DURAND"));
        desk.tables.tabAgents.append(2, QStringLiteral("MARTIN"));
        desk.tables.tabGroupes.reset();
        desk.tables.tabGroupes.append(1, QStringLiteral("ACCUEIL"));
        desk.tables.tabGroupes.append(3, QStringLiteral("SUPPORT"));
        // Group ids 1, 3, 12 and 123 show how ids of one to three digits line up in the group
        // list.
        desk.tables.tabGroupes.append(12, QStringLiteral("VENTE"));
        desk.tables.tabGroupes.append(123, QStringLiteral("EXPORT"));
        // Dialling from the journal needs this session flag; one test turns it off to check that
        // nothing is dialled without it.
        desk.session.boolWSActif = true;
        // lanceAppel uses the program's host window.
        desk.host.RadarUZA().setSessionPort(sim.sessionPort());
        desk.host.RadarUZA().setTimeOut(3);
        desk.records.standIns().webServices().lastErr = 1;
    }
    void TearDown() override
    {
        // The window goes first, while the desk and its menus still exist.
        window.reset();
        QLocale::setDefault(QLocale::system());
        // Hidden so that a menu shown by one test does not stay open into the next.
        windows.menus().mnuJournal->hide();
        DeskFixture::TearDown();
    }

    // The rows of the fixture: agent 1 from 9 to 11 March with both edge
    // days, several times on the 10th, an outgoing call, a row of NULLs,
    // qualifications -1 and unknown; agent 2 and agent 42 (not in the agent
    // table); rows of agent 1 just outside the range.
    void fixture()
    {
        const QVariant d8 = QStringLiteral("2026-03-08"), d9 = QStringLiteral("2026-03-09"),
                       d10 = QStringLiteral("2026-03-10"), d11 = QStringLiteral("2026-03-11"),
                       d12 = QStringLiteral("2026-03-12");
        const QString called = QStringLiteral("3900");
        const QString c1 = QStringLiteral("0611111111");
        // Worked from these rows: 9 to 11 March for agent 1 holds C1 to C6 and the row of NULLs.
        // C7 (agent 2), C8 (8 March), C9 (12 March) and C10 (agent 42) fall outside it.
        insert(desk, {
            {1, d9, "08:00:00", "C1", 30, called, c1, 3, 1, 1},
            {1, d10, "09:15:00", "C2", 60, called, "0622222222", 7, 3, 3},
            {1, d10, "14:30:00", " C3 ", 300, called, c1, kNull, 1, 1},
            {1, d10, "11:00:00", "C4", 600, "0633333333", "2001", kNull, kNull, kNull},
            {1, d11, "10:00:00", "C5", 1800, called, "0655555555", -1, 3, 3},
            {1, d11, "16:00:00", "C6", 3600, called, "0666666666", 99, 1, 3},
            {1, d10, "07:00:00", kNull, kNull, kNull, kNull, kNull, kNull, 1},
            {2, d10, "12:00:00", "C7", 100, called, c1, 3, 1, 1},
            {1, d8, "23:59:59", "C8", 100, called, c1, 3, 1, 1},
            {1, d12, "00:00:00", "C9", 100, called, "0699999999", 3, 1, 1},
            {42, d10, "13:00:00", "C10", 100, called, "0644444444", 3, 1, 1},
        });
    }

    // Builds a new window on each call, replacing any earlier one, docked against bar.
    frmJournal& open()
    {
        window = std::make_unique<frmJournal>(windows, &bar);
        return *window;
    }
    // EXPECT rather than ASSERT, so a missing child is reported but the null pointer is still
    // handed back to the caller.
    template <typename T>
    T* child(const char* name)
    {
        T* w = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The two date boxes drag each other, and each change lists. Setting the end first when the
    // new start lies past the current end means neither box is dragged. For example, going from
    // 10..10 to 12..15 with the start set first would drag the end to 12.
    void days(const QDate& debut, const QDate& fin)
    {
        // The end first, so that the start never passes it on the way.
        if (debut > child<QDateEdit>("DTFin")->date()) {
            child<QDateEdit>("DTFin")->setDate(fin);
            child<QDateEdit>("DTDebut")->setDate(debut);
        } else {
            child<QDateEdit>("DTDebut")->setDate(debut);
            child<QDateEdit>("DTFin")->setDate(fin);
        }
    }
    // Column k (from 1) of every line.
    QStringList column(int k) const
    {
        QStringList out;
        for (const JournalLine& l : window->lignes())
            out << l.textes[std::size_t(k - 1)];
        return out;
    }
    // The label giving the call count and the qualified count.
    QString resultats() { return child<QLabel>("lblResultats")->text(); }
    // Makes the given line, counted from 0 in list order, the current one.
    void select(int line)
    {
        auto* list = child<QTreeWidget>("lstJournal");
        list->setCurrentItem(list->topLevelItem(line));
    }

    QWidget bar;
    std::unique_ptr<frmJournal> window;
};

// Combo indices stand for filters. Qualification index 1 picks C1's 3 and index 2 picks C2's 7.
// Group index 2 is group 3. Duration index k asks at least 60, 300, 600, 1800 or 3600 s for k = 1
// to 5, bounds included. With no filter there are 7 lines and 2 are qualified, C1 and C2; C5 (-1),
// C6 (99) and the NULLs are not counted.
TEST_F(Journal, TheFiltersPickTheAgentsCallsNewestFirst)
{
    fixture();
    open();
    const struct {
        const char* name;
        QDate debut, fin;
        int qualif, groupe, tps;
        QStringList customers; // column 2, in list order
        // Lines counted as qualified in the label.
        int qualifiees;
    } cases[] = {
        {"no filter: both edge days, newest day then newest time", {2026, 3, 9}, {2026, 3, 11}, 0, 0, 0,
         {"C6", "C5", "C3", "C4", "C2", "-", "C1"}, 2},
        {"one day", {2026, 3, 10}, {2026, 3, 10}, 0, 0, 0, {"C3", "C4", "C2", "-"}, 1},
        {"the first edge day alone", {2026, 3, 9}, {2026, 3, 9}, 0, 0, 0, {"C1"}, 1},
        {"a qualification", {2026, 3, 9}, {2026, 3, 11}, 1, 0, 0, {"C1"}, 1},
        {"the other qualification", {2026, 3, 9}, {2026, 3, 11}, 2, 0, 0, {"C2"}, 1},
        {"an asked group", {2026, 3, 9}, {2026, 3, 11}, 0, 2, 0, {"C5", "C2"}, 1},
        {"at least 60 s", {2026, 3, 9}, {2026, 3, 11}, 0, 0, 1, {"C6", "C5", "C3", "C4", "C2"}, 1},
        {"at least 300 s", {2026, 3, 9}, {2026, 3, 11}, 0, 0, 2, {"C6", "C5", "C3", "C4"}, 0},
        {"at least 600 s", {2026, 3, 9}, {2026, 3, 11}, 0, 0, 3, {"C6", "C5", "C4"}, 0},
        {"at least 1800 s", {2026, 3, 9}, {2026, 3, 11}, 0, 0, 4, {"C6", "C5"}, 0},
        {"at least 3600 s", {2026, 3, 9}, {2026, 3, 11}, 0, 0, 5, {"C6"}, 0},
        {"every filter at once", {2026, 3, 9}, {2026, 3, 11}, 2, 2, 1, {"C2"}, 1},
        {"no match", {2020, 1, 1}, {2020, 1, 2}, 0, 0, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        child<QComboBox>("cboQualif")->setCurrentIndex(c.qualif);
        child<QComboBox>("cboGroupes")->setCurrentIndex(c.groupe);
        child<QComboBox>("cboTps")->setCurrentIndex(c.tps);
        // Each combo change already lists on its own; the explicit listeJournal then lists with
        // every filter in place.
        days(c.debut, c.fin);
        window->listeJournal();
        EXPECT_EQ(column(2), c.customers);
        // The label reads "N appel(s) dont M qualifié(s)" with the line count and the qualified
        // count.
        EXPECT_EQ(resultats(), QStringLiteral("%1 appel(s) dont %2 qualifié(s)").arg(c.customers.size()).arg(c.qualifiees));
    }
    // No listing recorded an error.
    EXPECT_EQ(desk.files.Err.number, 0);
}

TEST_F(Journal, EachLineShowsItsCallAsTheListSaysIt)
{
    fixture();
    open();
    days({2026, 3, 9}, {2026, 3, 11});
    window->listeJournal();
    const QList<JournalLine> lines = window->lignes();
    ASSERT_EQ(lines.size(), 7);
    // Finds a line by its customer text; an absent one gives a default line, whose texts then fail
    // the comparisons.
    const auto line = [&](const char* customer) {
        for (const JournalLine& l : lines)
            if (l.textes[1] == QLatin1String(customer))
                return l;
        return JournalLine();
    };
    using T = std::array<QString, 9>;
    // Nine columns: date and time, customer, agent as "id. name", duration as hh:mm:ss (60 s gives
    // 00:01:00), called, caller, qualification name, asked group and given group.
    EXPECT_EQ(line("C2").textes, (T{"10/03/2026 09:15:00", "C2", "1. DURAND", "00:01:00", "3900", "0622222222",
                                    "Réclamation", "SUPPORT", "SUPPORT"}));
    EXPECT_EQ(line("C2").icone, QStringLiteral("entrant"));
    // For an incoming line the number to dial is the caller's.
    EXPECT_EQ(line("C2").numero(), QStringLiteral("0622222222"));
    // The outgoing call: dashes for the groups and the qualification, and
    // the called number to dial.
    EXPECT_EQ(line("C4").textes, (T{"10/03/2026 11:00:00", "C4", "1. DURAND", "00:10:00", "0633333333", "2001", "-",
                                    "-", "-"}));
    EXPECT_EQ(line("C4").icone, QStringLiteral("sortant"));
    EXPECT_EQ(line("C4").numero(), QStringLiteral("0633333333"));
    // Trimmed code; NULL qualification; -1 and an unknown one.
    EXPECT_EQ(line("C3").textes[6], QStringLiteral("-"));
    EXPECT_EQ(line("C5").textes[6], QStringLiteral("-"));
    EXPECT_EQ(line("C6").textes[6], QStringLiteral("-"));
    EXPECT_EQ(line("C6").textes[7], QStringLiteral("ACCUEIL"));
    // The row of NULLs.
    EXPECT_EQ(line("-").textes, (T{"10/03/2026 07:00:00", "-", "1. DURAND", "-", "-", "-", "-", "-", "ACCUEIL"}));
}

// With the filter panel hidden, the list follows the caller number over every agent and every day.
// C7 of agent 2 and C8 of 8 March appear, newest first. 3 of the 4 lines are qualified; C3's NULL
// is not counted.
TEST_F(Journal, CallerModeListsEveryAgentsCallsOfTheNumberOverAllDays)
{
    fixture();
    open();
    window->setFilterPanelVisible(false);
    window->setCallerNumber(QStringLiteral("0611111111"));
    window->listeJournal();
    EXPECT_EQ(column(2), (QStringList{"C3", "C7", "C1", "C8"}));
    EXPECT_EQ(column(3), (QStringList{"1. DURAND", "2. MARTIN", "1. DURAND", "1. DURAND"}));
    EXPECT_EQ(resultats(), QStringLiteral("4 appel(s) dont 3 qualifié(s)"));

    // An agent missing from the agent table: its id alone.
    window->setCallerNumber(QStringLiteral("0644444444"));
    window->listeJournal();
    EXPECT_EQ(column(3), QStringList{QStringLiteral("42. ")});

    // The number is matched whole.
    window->setCallerNumber(QStringLiteral("061111111"));
    window->listeJournal();
    EXPECT_EQ(window->lignes().size(), 0);
    EXPECT_EQ(resultats(), QStringLiteral("0 appel(s) dont 0 qualifié(s)"));
}

// 1200 rows spread over 7 days by i % 7, each at (i * 7919) mod 86400 seconds. For example, i = 11
// gives 87109 mod 86400 = 709 s, "00:11:49".
TEST_F(Journal, AtMostAThousandLinesTheNewestOnes)
{
    QList<Row> rows;
    for (int i = 0; i < 1200; ++i) {
        const QDate day = QDate(2026, 3, 1).addDays(i % 7);
        const QString time = QTime(0, 0).addSecs((i * 7919) % 86400).toString(QStringLiteral("HH:mm:ss"));
        rows.append({1, toDatabaseDate(day), time, QStringLiteral("K%1").arg(i), 10, "3900", "0600000000", 3, 1, 1});
    }
    insert(desk, rows);
    open();
    days({2026, 3, 1}, {2026, 3, 7});
    window->listeJournal();
    const QList<JournalLine> lines = window->lignes();
    ASSERT_EQ(lines.size(), 1000);
    EXPECT_EQ(resultats(), QStringLiteral("1000 appel(s) dont 1000 qualifié(s)"));
    // Each line no newer than the one before: the 200 left out are the oldest.
    const auto key = [](const JournalLine& l) {
        const QDate d = QDate::fromString(l.textes[0].left(10), QStringLiteral("dd/MM/yyyy"));
        return d.toString(Qt::ISODate) + QLatin1Char(' ') + l.textes[0].mid(11);
    };
    for (qsizetype i = 1; i < lines.size(); ++i)
        ASSERT_GE(key(lines[i - 1]), key(lines[i])) << i;
    QSqlQuery q(desk.base.cnxBase());
    // Counts rows strictly newer than the last line shown. 999 matches the 999 lines above it, so
    // no newer row was left out.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM trc_acd_appel WHERE bdate || ' ' || heure_tri > '")
                       + key(lines.last()) + QLatin1Char('\'')));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 999);
}

// Running majBase again must not change the schema: the index is added once and not added again.
// Then each mode's query plan must name its own index.
TEST_F(Journal, BothListsReadAnIndexThatTheUpgradeAddsOnce)
{
    const auto schema = [this] {
        QStringList out;
        QSqlQuery q(desk.base.cnxBase());
        q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
        while (q.next())
            out << q.value(0).toString() + q.value(1).toString() + q.value(2).toString();
        return out;
    };
    const QStringList once = schema();
    desk.base.majBase();
    EXPECT_EQ(schema(), once);

    for (const bool filterMode : {true, false}) {
        JournalFilters f;
        f.modeFiltre = filterMode;
        f.agent = 1;
        f.debut = f.fin = QDate(2026, 3, 10);
        f.tps = 2;
        f.numAppelant = QStringLiteral("0611111111");
        const JournalList::Requete r = JournalList::requete(desk, f);
        QSqlQuery q(desk.base.cnxBase());
        // EXPLAIN QUERY PLAN on the same SQL and bound values that the window would run.
        ASSERT_TRUE(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + r.sql));
        for (const QVariant& v : r.valeurs)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec());
        QString plan;
        while (q.next())
            plan += q.value(3).toString() + QLatin1Char('\n');
        EXPECT_TRUE(plan.contains(filterMode ? QStringLiteral("USING INDEX trc_acd_appel_agt")
                                             : QStringLiteral("USING INDEX trc_acd_appel_appelant")))
            << plan.toStdString();
        // The index gives the order: no sorting pass.
        EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << plan.toStdString();
    }
}

// Renaming the table makes the next listing fail. The lines already listed stay, the label reports
// 7 calls with 0 qualified, and the error is written to the debug log under the method's name.
TEST_F(Journal, AQueryThatCannotOpenKeepsThePreviousLines)
{
    fixture();
    open();
    days({2026, 3, 9}, {2026, 3, 11});
    window->listeJournal();
    ASSERT_EQ(window->lignes().size(), 7);
    QSqlQuery q(desk.base.cnxBase());
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE trc_acd_appel RENAME TO ailleurs")));
    window->listeJournal();
    EXPECT_EQ(window->lignes().size(), 7);
    EXPECT_EQ(resultats(), QStringLiteral("7 appel(s) dont 0 qualifié(s)"));
    EXPECT_TRUE(debugLog().contains(QStringLiteral("frmJournal.listeJournal (Erreur n°"))) << debugLog().toStdString();
}

// Opening fills the lists but runs no query; requetes() counts the listings. Group ids are
// right-aligned to three places ("  1.", " 12.", "123.") after an empty first item.
TEST_F(Journal, TheLoadFillsTheFilterListsWithoutListing)
{
    open();
    EXPECT_EQ(window->requetes(), 0);
    auto* groupes = child<QComboBox>("cboGroupes");
    ASSERT_EQ(groupes->count(), 5);
    EXPECT_EQ(groupes->itemText(0), QString());
    EXPECT_EQ(groupes->itemText(1), QStringLiteral("  1. ACCUEIL"));
    EXPECT_EQ(groupes->itemText(3), QStringLiteral(" 12. VENTE"));
    EXPECT_EQ(groupes->itemText(4), QStringLiteral("123. EXPORT"));
    auto* qualif = child<QComboBox>("cboQualif");
    EXPECT_EQ(qualif->itemText(2), QStringLiteral("Réclamation"));
    auto* tps = child<QComboBox>("cboTps");
    ASSERT_EQ(tps->count(), 6);
    EXPECT_EQ(tps->itemText(1), QStringLiteral("1 min ou plus"));
    EXPECT_EQ(child<QDateEdit>("DTDebut")->date(), QDate::currentDate());
    EXPECT_EQ(child<QDateEdit>("DTFin")->date(), QDate::currentDate());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Journal des appels"));
    EXPECT_EQ(window->titres().value(0), QStringLiteral("Date"));
    EXPECT_EQ(window->requetes(), 0);

    // A choice in a list lists once.
    tps->setCurrentIndex(2);
    // A choice in a combo lists at once, as a single query.
    EXPECT_EQ(window->requetes(), 1);
}

// A start past the end moves the end to it, and an end before the start moves the start. Either
// way there is one query, not one per box.
TEST_F(Journal, AStartAfterTheEndDragsTheOtherDayAndListsOnce)
{
    open();
    auto* debut = child<QDateEdit>("DTDebut");
    auto* fin = child<QDateEdit>("DTFin");
    const QDate today = QDate::currentDate();

    debut->setDate(today.addDays(3));
    EXPECT_EQ(fin->date(), today.addDays(3));
    EXPECT_EQ(window->requetes(), 1);

    fin->setDate(today.addDays(1));
    EXPECT_EQ(debut->date(), today.addDays(1));
    EXPECT_EQ(window->requetes(), 2);

    // In order: nothing moves.
    debut->setDate(today);
    EXPECT_EQ(fin->date(), today.addDays(1));
    EXPECT_EQ(window->requetes(), 3);
}

TEST_F(Journal, TheDialBoxAndTheMenuDialTheLinesNumber)
{
    fixture();
    open();
    window->show();
    days({2026, 3, 9}, {2026, 3, 11});
    window->listeJournal();
    desk.records.standIns().webServices().dialable.insert(QStringLiteral("0633333333"), QStringLiteral("0633333333"));
    desk.records.standIns().webServices().dialable.insert(QStringLiteral("0622222222"), QStringLiteral("0622222222"));
    auto* fCall = child<QWidget>("fCall");
    auto* box = child<QLineEdit>("txtMakeCall");
    auto* imgCall = child<QLabel>("imgCall");

    // Nothing without a line, nor without the web-services session.
    window->lstJournal_DblClick();
    EXPECT_FALSE(fCall->isVisible());
    EXPECT_FALSE(window->lstJournal_MouseUp(Qt::RightButton, QPoint(10, 10)));
    select(3); // C4, the outgoing call
    // A line is chosen but the session flag is off: still nothing.
    desk.session.boolWSActif = false;
    window->lstJournal_DblClick();
    EXPECT_FALSE(fCall->isVisible());
    EXPECT_FALSE(window->lstJournal_MouseUp(Qt::RightButton, QPoint(10, 10)));
    desk.session.boolWSActif = true;

    // A double click on the line: the dial box with the called number of
    // the outgoing call.
    auto* list = child<QTreeWidget>("lstJournal");
    const QPoint onLine = list->visualItemRect(list->topLevelItem(3)).center();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onLine);
    // Pumped, because the double click reaches the window through the event loop.
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return fCall->isVisible(); }, 2000));
    EXPECT_EQ(box->text(), QStringLiteral("0633333333"));
    EXPECT_TRUE(imgCall->isEnabled());
    // Blanks enable the button but dial nothing.
    box->setText(QStringLiteral("   "));
    EXPECT_TRUE(imgCall->isEnabled());
    // With blank text, the click keeps the box open and dials nothing.
    window->imgCall_Click();
    EXPECT_TRUE(fCall->isVisible());
    box->clear();
    // An empty box disables the call button.
    EXPECT_FALSE(imgCall->isEnabled());
    box->setText(QStringLiteral("0633333333"));
    // Return dials: the box hides and the server gets one message with code 410 naming the number.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(fCall->isVisible());
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return sim.sessionReceivedWithCode(410).size() == 1; }, 5000));
    EXPECT_EQ(sim.state().session.placedCalls.value(0).number, QStringLiteral("0633333333"));
    desk.session.boolAppelSortant = false;

    // The menu of an incoming line (the right button selects it): the
    // caller's number and its customer.
    frmMenus& menus = windows.menus();
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualItemRect(list->topLevelItem(4)).center());
    ASSERT_TRUE(menus.mnuJournal->isVisible());
    EXPECT_EQ(window->lignes().value(4).textes[1], QStringLiteral("C2"));
    EXPECT_EQ(menus.mnuMakeCall->text(), QStringLiteral("Appel : 0622222222"));
    EXPECT_EQ(menus.mnuFicheClientJ->text(), QStringLiteral("Fiche client..."));
    menus.mnuMakeCall->trigger();
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return sim.sessionReceivedWithCode(410).size() == 2; }, 5000));
    EXPECT_EQ(sim.state().session.placedCalls.value(1).number, QStringLiteral("0622222222"));
    menus.mnuFicheClientJ->trigger();
    ASSERT_EQ(desk.records.standIns().customers().size(), 1u);
    EXPECT_EQ(desk.records.standIns().customers()[0]->fiches,
              (QList<QPair<QString, QString>>{{QStringLiteral("C2"), QStringLiteral("0622222222")}}));
    // Only the right button.
    EXPECT_FALSE(window->lstJournal_MouseUp(Qt::LeftButton, QPoint(10, 10)));
}

// The journal keeps numbers of 20 characters; the dial box takes at most 15
// typed ones, but a line's number reaches it whole.
TEST_F(Journal, TheDialBoxTakesALinesLongNumberWhole)
{
    // 20 characters.
    const QString numero = QStringLiteral("00442071234567890123");
    insert(desk, {{1, QStringLiteral("2026-03-10"), "08:00:00", "C1", 30, QStringLiteral("3900"), numero, 3, 1, 1},
                  {1, QStringLiteral("2026-03-10"), "09:00:00", "C2", 30, QStringLiteral("3900"),
                   QStringLiteral("0611111111"), 3, 1, 1}});
    open();
    window->show();
    days({2026, 3, 10}, {2026, 3, 10});
    window->listeJournal();
    desk.session.boolWSActif = true;
    select(1);
    window->lstJournal_DblClick();
    auto* box = child<QLineEdit>("txtMakeCall");
    EXPECT_EQ(box->text(), numero);

    // Typed: 15 characters at most, after a line of a short number.
    select(0);
    window->lstJournal_DblClick();
    EXPECT_EQ(box->text(), QStringLiteral("0611111111"));
    box->clear();
    // insert counts as typing and stops at 15 characters.
    box->insert(numero);
    EXPECT_EQ(box->text(), numero.left(15));
}

// Adds the fixture rows, an open window and an export folder, and installs a save-dialog answerer.
// Each request is recorded, and the queued answers are returned in turn; once they run out, an
// empty string stands for a cancel.
class JournalExport : public Journal {
protected:
    void SetUp() override
    {
        Journal::SetUp();
        fixture();
        open();
        dir = TestEnv::root() + QStringLiteral("/export");
        QDir().mkpath(dir);
        path = dir + QStringLiteral("/journal.txt");
        saveAnswering = std::make_unique<SaveDialog::Answering>([this](const SaveDialog::Request& r) {
            requests << r;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    }
    QString dir, path;
    QStringList answers;
    QList<SaveDialog::Request> requests;
    std::unique_ptr<SaveDialog::Answering> saveAnswering;
};

TEST_F(JournalExport, TheFileHoldsTheTitlesAndTheLinesAsShown)
{
    // Qualification index 2 on 10 March leaves one line, C2.
    days({2026, 3, 10}, {2026, 3, 10});
    child<QComboBox>("cboQualif")->setCurrentIndex(2);
    window->listeJournal();
    answers = {path};
    window->lblExport_Click();
    // The dialog is asked with the filter "*.txt" and proposes "Journal.txt".
    const SaveDialog::Request asked{QStringLiteral("*.txt"), QStringLiteral("Journal.txt")};
    EXPECT_EQ(requests, QList<SaveDialog::Request>{asked});
    // "é" as one byte of the ANSI code page.
    EXPECT_EQ(TestEnv::readFile(path),
              QByteArray("Date;Client;Agent;Dur\xe9" "e;Appel\xe9;Appelant;Qualification;Groupe demand\xe9;Groupe attribu\xe9;\r\n"
                         "10/03/2026 09:15:00;C2;1. DURAND;00:01:00;3900;0622222222;R\xe9" "clamation;SUPPORT;SUPPORT;\r\n"));

    // An empty list: the titles alone.
    days({2020, 1, 1}, {2020, 1, 1});
    answers = {dir + QStringLiteral("/vide.txt")};
    window->lblExport_Click();
    EXPECT_EQ(TestEnv::readFile(dir + QStringLiteral("/vide.txt")),
              QByteArray("Date;Client;Agent;Dur\xe9" "e;Appel\xe9;Appelant;Qualification;Groupe demand\xe9;Groupe attribu\xe9;\r\n"));
}

// An existing file brings a Yes/No question. No opens the dialog again with the same proposed
// name. An empty answer then writes nothing.
TEST_F(JournalExport, AnExistingFileIsReplacedOnlyOnYes)
{
    TestEnv::writeFile(path, "earlier");
    const QString other = dir + QStringLiteral("/other.txt");
    {
        // No: the dialog again, then cancelled: nothing written.
        MessageBoxScript boxes({Msg::vbNo});
        answers = {path};
        window->lblExport_Click();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].prompt,
                  QStringLiteral("Le fichier %1 existe déjà.\r\nVoulez-vous le remplacer ?").arg(path));
        EXPECT_EQ(boxes.shown()[0].style, Msg::vbYesNo | Msg::vbQuestion);
        // The dialog was asked twice: once for the file, then again after No. With the queue
        // empty, the second request is cancelled.
        EXPECT_EQ(requests.size(), 2);
        EXPECT_EQ(requests[1].fileName, QStringLiteral("Journal.txt"));
        EXPECT_EQ(TestEnv::readFile(path), QByteArray("earlier"));
        EXPECT_FALSE(QFile::exists(other));
    }
    {
        // No, then another file.
        MessageBoxScript boxes({Msg::vbNo});
        answers = {path, other};
        window->lblExport_Click();
        EXPECT_EQ(TestEnv::readFile(path), QByteArray("earlier"));
        EXPECT_TRUE(TestEnv::readFile(other).startsWith("Date;"));
    }
    {
        MessageBoxScript boxes({Msg::vbYes});
        answers = {path};
        window->lblExport_Click();
        EXPECT_TRUE(TestEnv::readFile(path).startsWith("Date;"));
    }
}

// The 7 listed lines exceed the 64-byte cap, so the writing cannot finish.
TEST_F(JournalExport, AFileThatCannotBeWrittenIsToldAndTheEarlierOneStaysWhole)
{
    days({2026, 3, 9}, {2026, 3, 11});
    window->listeJournal();
    TestEnv::writeFile(path, "earlier");
    MessageBoxScript boxes({Msg::vbYes});
    answers = {path};
    {
        // The disk takes no more than 64 bytes of a file: the writing fails
        // halfway, as on a full disk (whoever runs the test).
        FileSizeLimit limit(64);
        window->lblExport_Click();
    }
    // Two boxes: the replace question answered Yes, then the failure, titled "Tav".
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("Le fichier %1 n'a pas pu être écrit.").arg(path));
    EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("Tav"));
    // The earlier contents remain, so a failed write leaves no cut file in place.
    EXPECT_EQ(TestEnv::readFile(path), QByteArray("earlier"));
}

// Bar of 13410 by 2160 twips. The journal is 280 twips narrower, 170 twips in from the bar's left,
// and its top is at the bar's bottom.
TEST_F(Journal, ItDocksUnderTheBarOrOverItAndFollowsIt)
{
    const QRect screen = bar.screen()->geometry();
    bar.setWindowFlags(Qt::FramelessWindowHint); // as the main bar
    bar.setGeometry(100, 200, Twips::toPixels(13410), Twips::toPixels(2160));
    bar.show();
    open();
    window->show();
    const int width = Twips::toPixels(13410 - 280);
    EXPECT_EQ(window->width(), width);
    EXPECT_EQ(window->pos(), QPoint(100 + Twips::toPixels(170), 200 + Twips::toPixels(2160)));

    // The bar moves: the journal follows at once, without a timer.
    bar.move(300, 150);
    EXPECT_EQ(window->pos(), QPoint(300 + Twips::toPixels(170), 150 + Twips::toPixels(2160)));
    // A timer running every millisecond or less would be polling. None is active, and the position
    // was right without pumping events.
    for (const QTimer* t : window->findChildren<QTimer*>())
        EXPECT_FALSE(t->isActive() && t->interval() <= 1) << t->objectName().toStdString();

    // Near the foot of the screen: above the bar, right on it.
    const int top = screen.bottom() + 1 - bar.height() - window->height() / 2;
    bar.move(40, top);
    EXPECT_EQ(window->pos(), QPoint(40 + Twips::toPixels(170), top - window->height()));

    // A wider bar widens the journal.
    bar.resize(bar.width() + 150, bar.height());
    EXPECT_EQ(window->width(), width + 150);
}

// A left press on the background, a right press on the duration label and a left press on the
// journal picture each ask the window system to move "frmMain", the bar's name. The export label
// keeps its press, so no call is recorded for it.
TEST_F(Journal, APressOnTheBackgroundOrThePanelDragsTheBar)
{
    bar.setObjectName(QStringLiteral("frmMain"));
    open();
    window->show();
    WindowSystem::Recording recording;
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(5, window->height() - 5));
    QTest::mousePress(child<QLabel>("lblDuree"), Qt::RightButton);
    QTest::mousePress(child<QLabel>("imgJournal"), Qt::LeftButton);
    const WindowSystem::Call drag{QStringLiteral("frmMain"), WindowSystem::Action::Move, {}};
    EXPECT_EQ(recording.calls(), (QList<WindowSystem::Call>{drag, drag, drag}));
    // The buttons take their own presses.
    QTest::mousePress(child<QLabel>("lblExport"), Qt::LeftButton);
    EXPECT_EQ(recording.calls().size(), 3);
}

// Moves are sent straight to each control, as the window system would send them. Moving over the
// window's own background restores both buttons' rest pictures.
TEST_F(Journal, TheButtonsShowTheirHoverPictureUntilTheMouseLeavesThem)
{
    open();
    window->show();
    const auto picture = [this](const char* name) { return child<QLabel>(name)->pixmap().toImage(); };
    const QImage exportRest = picture("imgExport");
    const QImage closeRest = picture("imgValider");
    // The mouse moving over a control, as the window system tells it.
    const auto over = [](QWidget* w) {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    over(child<QLabel>("lblExport"));
    EXPECT_NE(picture("imgExport"), exportRest);
    EXPECT_EQ(picture("imgValider"), closeRest);
    over(child<QLabel>("imgValider"));
    EXPECT_NE(picture("imgValider"), closeRest);
    over(window.get());
    EXPECT_EQ(picture("imgExport"), exportRest);
    EXPECT_EQ(picture("imgValider"), closeRest);
}

// The close label, the validate picture and Escape each hide the window rather than destroy it, so
// the duration choice survives.
TEST_F(Journal, CloseAndEscapeHideTheWindowWhichKeepsItsFilters)
{
    open();
    window->show();
    child<QComboBox>("cboTps")->setCurrentIndex(3);
    QTest::mouseClick(child<QLabel>("lblFermer"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    window->show();
    QTest::mouseClick(child<QLabel>("imgValider"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    window->show();
    // Escape on a control that does not take it.
    QTest::keyClick(child<QComboBox>("cboQualif"), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(child<QComboBox>("cboTps")->currentIndex(), 3);
}

TEST_F(Journal, EveryTextFitsItsControlInEveryLanguage)
{
    fixture();
    TestEnv::shipToProgramDir(QStringLiteral("tav_lg01.txt"));
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), PinnedFont::family());
    bar.setWindowFlags(Qt::FramelessWindowHint);
    bar.setGeometry(0, 0, Twips::toPixels(13410), Twips::toPixels(2160));
    bar.show();
    for (const int langue : {0, 1}) {
        SCOPED_TRACE(langue);
        desk.files.chargeLangue(langue);
        open();
        window->show();
        days({2026, 3, 9}, {2026, 3, 11});
        window->listeJournal();
        window->lstJournal_DblClick(); // no line chosen: the dial box stays hidden
        select(0);
        window->lstJournal_DblClick();
        MessageLoop::PumpFor(50);
        // overflowingTexts lists the texts too wide for their controls; none may remain.
        EXPECT_EQ(TextFit::overflowingTexts(window.get()), QStringList());
    }
}

} // namespace
