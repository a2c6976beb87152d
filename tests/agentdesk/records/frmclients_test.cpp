// The customer window on the real local database: the search as a table of
// filters and the customers they find, the name order, the limit, a query
// that fails; the list's sorting, double click, Delete and menu; the
// window's shape, size, placement and its filter controls. The record tab:
// the save and its code check as a table of cases, showing a record, failed
// writes and deletes forced by triggers, the phone button, dial box, phone
// menu and mail, and two windows side by side.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "agentdesk/records/customersearch.h"
#include "agentdesk/records/frmclients.h"
#include "agentdesk/records/namecollation.h"
#include "agentdesk/session/frmmenus.h"
#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/referencetables.h"
#include "agentdesk/session/sessionvalues.h"

#include "platform/messagebox.h"
#include "platform/messageloop.h"
#include "platform/pinnedfont.h"
#include "platform/twips.h"
#include "platform/windowsystem.h"
#include "tests/agentdesk/freshdatabase.h"
#include "recordinput.h"
#include "testenv.h"
#include "textfit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

// Gives gtest a printer for QStringList, so a failed EXPECT_EQ between two name lists shows the
// items joined by ", " inside brackets, for example [Dupont Jean, Dupuis Anne].
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace {

// One row for add(): a field left out of the brace list stays nullptr, and add() binds each
// nullptr as NULL, so {"104", "Dt", "Zoé", nullptr, "31000", "Toulouse"} stores NULL phones and no
// end date.
struct Customer {
    const char* code;
    const char* nom;
    const char* prenom;
    const char* societe = nullptr;
    const char* cp = nullptr;
    const char* ville = nullptr;
    const char* tel = nullptr;
    const char* gsm = nullptr;
    const char* tel2 = nullptr;
    const char* datefin = nullptr;
};

// A small customer table with the cases that matter: apostrophes, "%" and
// "_" in names, accents and case, a shared code, end dates, phones of 6, 7
// and 10 digits with and without their leading zeros.
const Customer kClients[] = {
    {"100", "Dupont", "Jean", "Dupont SA", "75001", "Paris", "0123456789", nullptr, nullptr, "2026-01-10"},
    {"101", "Dupuis", "Anne", "Dup & Co", "75002", "Paris", nullptr, "0612345678", nullptr, "2026-01-20"},
    {"102", "Durand", "Luc", nullptr, "69000", "Lyon", nullptr, nullptr, "4567890", "2026-01-31"},
    {"103", "Delmas", "Marc", nullptr, "13001", "Marseille", "123456789", nullptr, nullptr, "2026-01-09"},
    {"104", "Dt", "Zoé", nullptr, "31000", "Toulouse"},
    {"105", "O'Brien", "Sean", "Pub O'Brien", "35000", "Rennes", "012345"},
    {"106", "Zeller", "Max", nullptr, nullptr, "Metz", "12345"},
    {"107", "50% Remise", "Léa", nullptr, nullptr, "Nice"},
    {"108", "500 Club", "Théo", nullptr, nullptr, "Nice"},
    {"109", "a_b", "Ivan", nullptr, nullptr, "Lille"},
    {"110", "axb", "Inès", nullptr, nullptr, "Lille"},
    {"200", "Eric", "Paul", nullptr, nullptr, "Caen"},
    {"201", "Éric", "Paul", nullptr, nullptr, "Caen"},
    {"202", "Erik", "Paul", nullptr, nullptr, "Caen"},
    {"203", "eric", "Paul", nullptr, nullptr, "Caen"},
    {"300", "Vidal", "Eve", nullptr, nullptr, "Brest", "", "0000000", nullptr, "2026-01-20 16:30:00"},
    {"300", "Vallet", "Lou", nullptr, nullptr, "Brest"},
    {"12*4", "Star", "Sam", nullptr, nullptr, "Pau"},
    {"1234", "Stern", "Ada", nullptr, nullptr, "Pau"},
};

// Each test gets its own Desk and a DeskWindows built on it. SetUp gives it a fresh database, an
// empty debug file and language 0 before any window is made, and TearDown deletes every frmClients
// still open.
class CustomerWindowTest : public ::testing::Test {
protected:
    Desk desk;
    // windows takes desk in its initializer, so desk must stay declared first: members are built
    // in declaration order, and swapping the two would hand DeskWindows an unconstructed Desk.
    DeskWindows windows{desk};

protected:
    void SetUp() override
    {
        // Starts from default session values and an empty error list; the title "Tav" is what the
        // captions checked below begin with, as in "Tav - Fiches clients".
        desk.session = SessionValues();
        desk.files.Err.clear();
        desk.session.titreApp = QStringLiteral("Tav");
        freshDatabase(desk);
        // Several tests look for a method name such as "frmClients.listeClients" in the debug
        // file. Removing it here means a match can only come from the current test.
        QFile::remove(desk.files.getFichierDebug());
        TestEnv::shipToProgramDir(QStringLiteral("tav_lg00.txt"));
        TestEnv::shipToProgramDir(QStringLiteral("tav_lg01.txt"));
        // Language 0 is loaded before any window is built; the French texts the tests expect, such
        // as "Clients trouvés : %1", assume it.
        desk.files.chargeLangue(0);
        ASSERT_TRUE(desk.base.connecteBase());
    }
    void TearDown() override
    {
        // Deleting a window deletes its pop-ups, top-level widgets as well.
        QList<QPointer<QWidget>> windows;
        // The top-level widgets are copied into QPointers first. Deleting one window can delete
        // other top-level widgets (its pop-ups), and a QPointer turns null instead of dangling.
        for (QWidget* w : QApplication::topLevelWidgets())
            windows << w;
        for (const QPointer<QWidget>& w : windows)
            if (w && qobject_cast<frmClients*>(w.data()))
                delete w.data();
        // The connection is closed after the windows are deleted, since the windows use it.
        desk.base.close();
    }

    // Inserts one Customer, binding the ten values in struct order. A failing ASSERT_TRUE here
    // only returns from this helper, so the calling test goes on and reports its own mismatches as
    // well.
    void add(const Customer& c)
    {
        QSqlQuery q(desk.base.cnxBase());
        q.prepare(QStringLiteral("INSERT INTO client (cl_code, cl_nom, cl_prenom, cl_nomsociete, cl_cp, cl_ville, "
                                 "cl_tel, cl_gsm, cl_tel2, cl_datefin) VALUES (?,?,?,?,?,?,?,?,?,?)"));
        for (const char* v : {c.code, c.nom, c.prenom, c.societe, c.cp, c.ville, c.tel, c.gsm, c.tel2, c.datefin})
            q.addBindValue(v ? QVariant(QString::fromUtf8(v)) : QVariant());
        ASSERT_TRUE(q.exec());
    }
    void addAll()
    {
        for (const Customer& c : kClients)
            add(c);
    }

    // Column 3 of each customer row ("name first-name"), in list order.
    static QStringList names(const QList<ListRow>& rows)
    {
        QStringList out;
        // mid(1) skips the first row, the new-customer row keyed "K0", so an empty result gives an
        // empty list; value(1) gives an empty string for a row with fewer columns.
        for (const ListRow& r : rows.mid(1))
            out << r.columns.value(1);
        return out;
    }

    // Finds a list row by the key stored under Qt::UserRole in column 0 ("K0" for the new-customer
    // row, "K" followed by cl_cle for a customer), or nullptr when none has it.
    static QTreeWidgetItem* item(frmClients& w, const QString& key)
    {
        for (int i = 0; i < w.lstClientsView->topLevelItemCount(); ++i)
            if (w.lstClientsView->topLevelItem(i)->data(0, Qt::UserRole).toString() == key)
                return w.lstClientsView->topLevelItem(i);
        return nullptr;
    }

    // Makes the row both current and selected, the state a click leaves, before the window's
    // handlers read the selection.
    static void select(frmClients& w, QTreeWidgetItem* it)
    {
        w.lstClientsView->setCurrentItem(it);
        it->setSelected(true);
    }
};

// One CustomerList search for each case of filters against the nineteen stored customers,
// comparing the names found, their order and the count.
TEST_F(CustomerWindowTest, SearchFindsWhatEachFilterAsks)
{
    addAll();
    // Builds a CustomerFilters with the filter switch on, then lets the case's lambda fill in the
    // boxes; with the switch off the boxes are ignored.
    const auto filtre = [](auto set) {
        CustomerFilters f;
        f.filtre = true;
        set(f);
        return f;
    };
    // The whole table in name order: digits come before letters ("50%" before "500"), "a_b" before
    // "axb", and "eric", "Eric", "Éric", "Erik" follow the letter, then accent, then case rule
    // that NamesOrderByLetterThenAccentThenCase checks.
    const QStringList all = {"50% Remise Léa", "500 Club Théo", "a_b Ivan", "axb Inès", "Delmas Marc", "Dt Zoé",
                             "Dupont Jean", "Dupuis Anne", "Durand Luc", "eric Paul", "Eric Paul", "Éric Paul",
                             "Erik Paul", "O'Brien Sean", "Star Sam", "Stern Ada", "Vallet Lou", "Vidal Eve",
                             "Zeller Max"};
    // Each case: a description for SCOPED_TRACE, the filters, and the names expected in list
    // order. For the phone cases, "0123456789" finds Dupont's 0123456789 and Delmas's 123456789,
    // while "000" finds nothing although Vidal's mobile is 0000000.
    const struct {
        const char* what;
        CustomerFilters filters;
        QStringList found;
    } cases[] = {
        {"filter off: every customer, accents beside their plain letters, lower case first", {}, all},
        {"filter off: the boxes are ignored",
         [] { CustomerFilters f; f.nom = QStringLiteral("Dup"); f.tel = QStringLiteral("000"); return f; }(), all},
        {"a blanks-only box adds no condition", filtre([](CustomerFilters& f) { f.nom = QStringLiteral("   "); }), all},
        {"a name prefix", filtre([](CustomerFilters& f) { f.nom = QStringLiteral("Dup"); }),
         {"Dupont Jean", "Dupuis Anne"}},
        {"a star inside the name", filtre([](CustomerFilters& f) { f.nom = QStringLiteral("D*t"); }),
         {"Dt Zoé", "Dupont Jean"}},
        {"a prefix without regard to case", filtre([](CustomerFilters& f) { f.nom = QStringLiteral("ERI"); }),
         {"eric Paul", "Eric Paul", "Erik Paul"}},
        {"an accented prefix without regard to case", filtre([](CustomerFilters& f) { f.nom = QStringLiteral("é"); }),
         {"Éric Paul"}},
        {"an apostrophe", filtre([](CustomerFilters& f) { f.societe = QStringLiteral("Pub O'"); }), {"O'Brien Sean"}},
        {"a percent sign matched as itself", filtre([](CustomerFilters& f) { f.nom = QStringLiteral("50%"); }),
         {"50% Remise Léa"}},
        {"an underscore matched as itself", filtre([](CustomerFilters& f) { f.nom = QStringLiteral("a_b"); }),
         {"a_b Ivan"}},
        {"postcode, town and company together",
         filtre([](CustomerFilters& f) {
             // "7500" is a prefix of both 75001 and 75002, and "paris" matches both towns
             // regardless of case. Only "Dup & Co" starts with "Dup &", so Dupuis alone passes all
             // three.
             f.cp = QStringLiteral("7500");
             f.ville = QStringLiteral("paris");
             f.societe = QStringLiteral("Dup &");
         }),
         {"Dupuis Anne"}},
        {"a pasted star is the wildcard in the postcode", filtre([](CustomerFilters& f) { f.cp = QStringLiteral("7*1"); }),
         {"Dupont Jean"}},
        {"the code exactly, shared by two", filtre([](CustomerFilters& f) { f.code = QStringLiteral("300"); }),
         {"Vallet Lou", "Vidal Eve"}},
        {"the code is no prefix", filtre([](CustomerFilters& f) { f.code = QStringLiteral("10"); }), {}},
        {"the code as typed, blanks included", filtre([](CustomerFilters& f) { f.code = QStringLiteral("300 "); }), {}},
        {"a pasted star in the code is a star", filtre([](CustomerFilters& f) { f.code = QStringLiteral("12*4"); }),
         {"Star Sam"}},
        {"ten digits by their ending, the stored number with or without its zero",
         filtre([](CustomerFilters& f) { f.tel = QStringLiteral("0123456789"); }), {"Delmas Marc", "Dupont Jean"}},
        {"seven digits by their ending", filtre([](CustomerFilters& f) { f.tel = QStringLiteral("04567890"); }),
         {"Durand Luc"}},
        {"the mobile's ending", filtre([](CustomerFilters& f) { f.tel = QStringLiteral("612345678"); }),
         {"Dupuis Anne"}},
        {"a pasted star in a long number is the wildcard",
         filtre([](CustomerFilters& f) { f.tel = QStringLiteral("01234*789"); }), {"Delmas Marc", "Dupont Jean"}},
        {"012345 finds 012345 and 12345", filtre([](CustomerFilters& f) { f.tel = QStringLiteral("012345"); }),
         {"O'Brien Sean", "Zeller Max"}},
        {"zeros only find nobody", filtre([](CustomerFilters& f) { f.tel = QStringLiteral("000"); }), {}},
        {"a short number holding a star finds nobody", filtre([](CustomerFilters& f) { f.tel = QStringLiteral("12*45"); }),
         {}},
        {"end dates, both days included, a stored time ignored",
         filtre([](CustomerFilters& f) {
             // From 10 to 20 January: Dupont (the 10th) and Dupuis (the 20th) are in, so both ends
             // count, and Vidal's "2026-01-20 16:30:00" is compared by its day alone. Delmas (the
             // 9th) and Durand (the 31st) are out.
             f.triDate = true;
             f.debut = QDate(2026, 1, 10);
             f.fin = QDate(2026, 1, 20);
         }),
         {"Dupont Jean", "Dupuis Anne", "Vidal Eve"}},
        {"end dates and a name",
         filtre([](CustomerFilters& f) {
             // The whole year admits the four customers with an end date. The name "Du" then drops
             // Delmas and Vidal, leaving Dupont, Dupuis and Durand.
             f.triDate = true;
             f.debut = QDate(2026, 1, 1);
             f.fin = QDate(2026, 12, 31);
             f.nom = QStringLiteral("Du");
         }),
         {"Dupont Jean", "Dupuis Anne", "Durand Luc"}},
    };
    // A new CustomerList for each case, so no rows carry over from the previous search. The third
    // argument is the label of the new-customer row, which is always first and keyed "K0".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CustomerList list{desk.files};
        EXPECT_EQ(list.search(desk.base.cnxBase(), c.filters, QStringLiteral("Nouveau")), CustomerList::Outcome::Listed);
        ASSERT_FALSE(list.rows().isEmpty());
        EXPECT_EQ(list.rows().first().key, QStringLiteral("K0"));
        EXPECT_EQ(names(list.rows()), c.found);
        // count() leaves out the new-customer row: it equals the number of names found, not the
        // number of rows.
        EXPECT_EQ(list.count(), c.found.size());
    }
    // After every search the table still holds its nineteen rows: searching writes nothing.
    QSqlQuery q(desk.base.cnxBase());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM client")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), int(std::size(kClients)));
}

// With no customers the list still holds the new-customer row: key "K0", "***" in the code column,
// and " -> " before the label passed in. The count is 0.
TEST_F(CustomerWindowTest, AnEmptyTableListsTheNewCustomerRowAlone)
{
    CustomerList list{desk.files};
    ASSERT_EQ(list.search(desk.base.cnxBase(), {}, QStringLiteral("Nouveau client")), CustomerList::Outcome::Listed);
    ASSERT_EQ(list.rows().size(), 1);
    const ListRow& k0 = list.rows().first();
    EXPECT_EQ(k0.key, QStringLiteral("K0"));
    EXPECT_EQ(k0.text, QStringLiteral("***"));
    EXPECT_EQ(k0.columns.value(0), QStringLiteral(" -> Nouveau client"));
    EXPECT_EQ(list.count(), 0);
}

// 320 customers are stored, and the search keeps only the first 300 in NameCollation order, no
// matter in what order they were inserted.
TEST_F(CustomerWindowTest, AtMostThreeHundredCustomersTheFirstInNameOrder)
{
    // 320 names in mixed case and accents, inserted out of order.
    const QStringList stems = {"émile", "Emile", "eMILE", "zoé", "Zoe", "andré", "Andre", "ANDRE"};
    // One transaction around the 320 inserts, committed before the search reads them.
    desk.base.cnxBase().transaction();
    QStringList inserted;
    // Counts down from 319 so that insertion order differs from name order. For i = 319 the stem
    // is stems[319 % 8] = "ANDRE" and the suffix is 319 % 40 = "39", giving "ANDRE39". Since 8
    // divides 40, the 320 rows hold 40 distinct names, eight times each.
    for (int i = 319; i >= 0; --i) {
        const QString nom = stems.at(i % stems.size()) + QStringLiteral("%1").arg(i % 40, 2, 10, QLatin1Char('0'));
        inserted << nom + QStringLiteral(" P");
        add({"1", nom.toUtf8().constData(), "P"});
    }
    desk.base.cnxBase().commit();
    CustomerList list{desk.files};
    ASSERT_EQ(list.search(desk.base.cnxBase(), {}, QString()), CustomerList::Outcome::Listed);
    ASSERT_EQ(list.count(), 300);
    const QStringList kept = names(list.rows());
    // The expected order is built with the same NameCollation::compare. Names that compare equal
    // are identical strings, so an unstable std::sort still gives one result.
    std::sort(inserted.begin(), inserted.end(),
              [](const QString& a, const QString& b) { return NameCollation::compare(a, b) < 0; });
    EXPECT_EQ(kept, inserted.mid(0, 300));
}

// Checks every ordered pair of the 21 names (441 comparisons): compare is below zero exactly when
// the first comes earlier in the list, and zero only for a name against itself. For example,
// "Cote" comes before "coté", so an accent outranks case.
TEST_F(CustomerWindowTest, NamesOrderByLetterThenAccentThenCase)
{
    const QStringList ordered = {"a", "A", "à", "À", "ab", "b", "cote", "Cote", "coté", "côte", "Côte", "côté",
                                 "e", "é", "è", "ê", "f", "o", "ö", "oe", "z"};
    for (int i = 0; i < ordered.size(); ++i)
        for (int j = 0; j < ordered.size(); ++j) {
            const int c = NameCollation::compare(ordered[i], ordered[j]);
            EXPECT_EQ(c < 0, i < j) << ordered[i].toStdString() << " / " << ordered[j].toStdString();
            EXPECT_EQ(c == 0, i == j) << ordered[i].toStdString() << " / " << ordered[j].toStdString();
        }
}

// While the search query fails, the window keeps its old rows and rewrites the count from them. It
// then searches normally again once the table is back.
TEST_F(CustomerWindowTest, AFailingQueryKeepsThePreviousRowsAndStillCounts)
{
    addAll();
    auto* w = new frmClients(windows);
    w->show();
    const QStringList before = names(w->lstClients());
    ASSERT_EQ(before.size(), int(std::size(kClients)));
    // Clearing the label first shows that the failed search writes it again, with the nineteen
    // rows already listed.
    w->lblResultats->clear();

    QSqlQuery q(desk.base.cnxBase());
    // Renaming the table makes the search's query fail. The button must come back enabled, the
    // failure must be logged under "frmClients.listeClients", and no override cursor may be left
    // behind.
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE client RENAME TO client_hidden")));
    w->chkFiltre->setChecked(true);
    w->txtNomFind->setText(QStringLiteral("Dup"));
    w->imgFind_Click();
    EXPECT_EQ(names(w->lstClients()), before);
    EXPECT_EQ(w->lblResultats->text(), QStringLiteral("Clients trouvés : %1").arg(std::size(kClients)));
    EXPECT_TRUE(w->imgFind->isEnabled());
    EXPECT_TRUE(QString::fromLatin1(TestEnv::readFile(desk.files.getFichierDebug())).contains(QStringLiteral("frmClients.listeClients")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // With the table restored, the same "Dup" filter lists its two customers and the count
    // follows.
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE client_hidden RENAME TO client")));
    w->imgFind_Click();
    EXPECT_EQ(names(w->lstClients()), (QStringList{"Dupont Jean", "Dupuis Anne"}));
    EXPECT_EQ(w->lblResultats->text(), QStringLiteral("Clients trouvés : 2"));
}

// Checks the list a window shows when it opens: the bold new-customer row without an icon, then
// one row per customer with an icon and five columns (code, company, name and first name,
// postcode, town).
TEST_F(CustomerWindowTest, TheListShowsTheNewCustomerRowThenTheCustomers)
{
    add(kClients[0]);
    auto* w = new frmClients(windows);
    w->show();
    ASSERT_EQ(w->lstClientsView->topLevelItemCount(), 2);
    const QTreeWidgetItem* k0 = w->lstClientsView->topLevelItem(0);
    EXPECT_EQ(k0->data(0, Qt::UserRole).toString(), QStringLiteral("K0"));
    EXPECT_EQ(k0->text(0), QStringLiteral("***"));
    EXPECT_EQ(k0->text(1), QStringLiteral(" -> Nouveau client"));
    EXPECT_TRUE(k0->font(0).bold());
    EXPECT_TRUE(k0->icon(0).isNull());
    const QTreeWidgetItem* row = w->lstClientsView->topLevelItem(1);
    EXPECT_TRUE(row->data(0, Qt::UserRole).toString().startsWith(QLatin1Char('K')));
    EXPECT_EQ((QStringList{row->text(0), row->text(1), row->text(2), row->text(3), row->text(4)}),
              (QStringList{"100", "Dupont SA", "Dupont Jean", "75001", "Paris"}));
    EXPECT_FALSE(row->icon(0).isNull());
    EXPECT_EQ(w->lblResultats->text(), QStringLiteral("Clients trouvés : 1"));
    EXPECT_EQ(w->lstClientsView->headerItem()->text(0), QStringLiteral("Code client"));
}

// A click on a column header sorts by it, a second click reverses the order, and a new search puts
// the rows back in the query's order.
TEST_F(CustomerWindowTest, ColumnClicksSortBothWaysAndASearchRestoresTheQueryOrder)
{
    addAll();
    auto* w = new frmClients(windows);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QStringList queryOrder = names(w->lstClients());
    QHeaderView* h = w->lstClientsView->header();
    const auto clickColumn = [&](int c) {
        // Clicks five pixels right of the section's left edge, at half the header's height, so the
        // click lands on column c's header and not on a section border.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + 5, h->height() / 2));
    };
    const auto towns = [&] {
        QStringList out;
        // ListRow columns are shifted by one from the tree's: columns.value(3) is text(4), the
        // town, since the code is held in ListRow::text.
        for (const ListRow& r : w->lstClients())
            out << r.columns.value(3);
        return out;
    };
    clickColumn(4);
    QStringList up = towns();
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end())) << up.join(QLatin1Char(',')).toStdString();
    clickColumn(4);
    QStringList down = towns();
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend())) << down.join(QLatin1Char(',')).toStdString();
    // The two orders must differ, so the second click really reversed the first.
    EXPECT_NE(up, down);

    // The search button is enabled by hand, since with the filter off it is disabled. The re-run
    // search must put "K0" first again and restore the query order.
    w->imgFind->setEnabled(true);
    w->listeClients();
    EXPECT_EQ(w->lstClients().first().key, QStringLiteral("K0"));
    EXPECT_EQ(names(w->lstClients()), queryOrder);
}

// A double click on the new-customer row opens an empty record; Delete asks about the selected
// customer; and the context menu depends on a row's position, not its key.
TEST_F(CustomerWindowTest, DoubleClickDeleteAndTheMenuReachTheRecord)
{
    addAll();
    auto* w = new frmClients(windows);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTreeWidget* list = w->lstClientsView;

    // Double click on the new-customer row: a new record.
    QTreeWidgetItem* k0 = item(*w, QStringLiteral("K0"));
    // A single click first selects the row, then the double click on the same point opens it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(k0).center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(k0).center());
    // ID "0" and the caption "Ajouter ce client" mark a new record rather than a stored one.
    EXPECT_EQ(w->lblIDClient->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lblModifier->text(), QStringLiteral("Ajouter ce client"));
    // The information tab: both tab labels, the shape over the list's.
    EXPECT_TRUE(w->picClient->isVisible());
    EXPECT_TRUE(w->picCache->isVisible());
    EXPECT_EQ(w->picOnglets->width(), Twips::toPixels(frmClients::kOngletsDeux));
    EXPECT_EQ(w->shpContourOnglet->width(), w->picOnglets->width());
    // The shape frames the first tab label, 1335 by 345 twips at x = 0. After the search it moves
    // to x = 1315 and widens to 2000 twips.
    EXPECT_EQ(w->shpOnglet1->geometry(), QRect(0, 0, Twips::toPixels(1335), Twips::toPixels(345)));
    // The search button brings the list tab forward, the shape over the
    // information tab's label.
    w->chkFiltre->setChecked(true);
    w->imgFind_Click();
    EXPECT_FALSE(w->picClient->isVisible());
    EXPECT_FALSE(w->picCache->isVisible());
    EXPECT_EQ(w->shpOnglet1->geometry(),
              QRect(Twips::toPixels(1315), 0, Twips::toPixels(2000), Twips::toPixels(345)));
    // Unchecking the filter runs a new search that rebuilds the rows, so the old pointer to the
    // new-customer row is fetched again.
    w->chkFiltre->setChecked(false); // a new search: new rows
    k0 = item(*w, QStringLiteral("K0"));

    // Delete on a customer's row.
    QTreeWidgetItem* dupont = list->topLevelItem(7);
    ASSERT_EQ(dupont->text(2), QStringLiteral("Dupont Jean"));
    select(*w, dupont);
    list->setFocus();
    {
        // The scripted box answers No, so nothing is deleted. Exactly one box must appear, asking
        // about the customer under the cursor.
        MessageBoxScript boxes({Msg::vbNo});
        QTest::keyClick(list, Qt::Key_Delete);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Voulez-vous supprimer le client Dupont Jean ?"));
    }

    // Sorted on the code column descending, the new-customer row ("***")
    // is no longer first; the row in the first position gets no menu,
    // whichever it is.
    w->lstClients_ColumnClick(0);
    w->lstClients_ColumnClick(0);
    ASSERT_NE(list->topLevelItem(0), k0);
    frmMenus& menus = windows.menus();
    // A customer sitting in position 0 gets no menu, while the new-customer row gets one once it
    // sits elsewhere.
    select(*w, list->topLevelItem(0));
    emit list->customContextMenuRequested(QPoint(2, 2));
    EXPECT_FALSE(menus.menuClient->isVisible());
    select(*w, k0);
    emit list->customContextMenuRequested(QPoint(2, 2));
    ASSERT_TRUE(menus.menuClient->isVisible());
    EXPECT_EQ(menus.mnuDelClients->text(), QStringLiteral("Supprimer ce client"));
    menus.menuClient->hide();
    MessageBoxScript boxes;
    // Delete from the menu with the new-customer row selected asks nothing and deletes nothing:
    // the list keeps its 19 customers plus that row.
    menus.mnuDelClients->trigger(); // the new-customer row: nothing to ask
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(w->lstClients().size(), int(std::size(kClients)) + 1);
    // Clears the shared menus' fClients before TearDown deletes this window.
    menus.fClients = nullptr;
}

// Run once without and once with the always-on-top setting. The window must have its fixed size, a
// shape mask that leaves out the corner but covers the centre, the stay-on-top flag matching the
// setting, and its caption.
TEST_F(CustomerWindowTest, TheWindowsShapeSizePlaceAndCaption)
{
    for (const bool topmost : {false, true}) {
        SCOPED_TRACE(topmost);
        desk.session.paramAgent.boolTjsVisible = topmost;
        auto* w = new frmClients(windows);
        w->show();
        EXPECT_EQ(w->size(), QSize(641, 518));
        EXPECT_FALSE(w->mask().isEmpty());
        EXPECT_NE(w->mask(), QRegion(w->rect()));
        EXPECT_FALSE(w->mask().contains(QPoint(0, 0)));
        EXPECT_TRUE(w->mask().contains(w->rect().center()));
        EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), topmost);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Tav - Fiches clients"));
        // centre is the position a window centred on the primary screen would have. Each axis of
        // the actual position may be at most 900 twips left or above it and 1000 right or below
        // it.
        const QPoint centre = QGuiApplication::primaryScreen()->geometry().center() - w->rect().center();
        const QPoint shift = w->pos() - centre;
        for (const int d : {shift.x(), shift.y()}) {
            EXPECT_GE(d, Twips::toPixels(-900));
            EXPECT_LE(d, Twips::toPixels(1000));
        }
        EXPECT_FALSE(w->picClient->isVisible());
        EXPECT_FALSE(w->shpOnglet1->isVisible());
        EXPECT_EQ(w->picOnglets->width(), Twips::toPixels(frmClients::kOngletsListe));
        // The search button's hover picture, and back.
        const QImage resting = w->imgFind->pixmap().toImage();
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(w->imgFind, &enter);
        EXPECT_NE(w->imgFind->pixmap().toImage(), resting);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w->imgFind, &leave);
        EXPECT_EQ(w->imgFind->pixmap().toImage(), resting);
        w->close();
    }
}

// The filter switch enables the fifteen filter controls, the end-date switch enables the two
// dates, the dates keep start before end, and the find boxes filter what is typed.
TEST_F(CustomerWindowTest, TheFilterSwitchAndTheDates)
{
    addAll();
    auto* w = new frmClients(windows);
    w->show();
    const QList<QWidget*> filtered = {w->txtSocieteFind, w->txtNomFind, w->txtCPFind, w->txtVilleFind,
                                      w->txtCodeClientFind, w->txtTelFind, w->lblSociete, w->lblNom, w->lblCP,
                                      w->lblVille, w->lblCodeClient, w->lblTel, w->lblDateContrat, w->imgFind,
                                      w->chkTriDate};
    const auto enabled = [&] {
        QList<bool> out;
        for (QWidget* c : filtered)
            out << c->isEnabled();
        return out;
    };
    // With the filter off all fifteen are disabled, and both dates start on today.
    EXPECT_EQ(enabled(), QList<bool>(filtered.size(), false));
    EXPECT_FALSE(w->DTDebTri->isEnabled());
    EXPECT_EQ(w->DTDebTri->date(), QDate::currentDate());
    EXPECT_EQ(w->DTFinTri->date(), QDate::currentDate());

    w->chkFiltre->setChecked(true);
    EXPECT_EQ(enabled(), QList<bool>(filtered.size(), true));
    EXPECT_TRUE(w->lstClientsView->isEnabled());
    w->chkTriDate->setChecked(true);
    EXPECT_TRUE(w->DTDebTri->isEnabled() && w->DTFinTri->isEnabled() && w->lblAnd->isEnabled());

    // The dates drag each other.
    w->DTDebTri->setDate(QDate(2026, 1, 1));
    w->DTFinTri->setDate(QDate(2026, 1, 20));
    w->DTDebTri->setDate(QDate(2026, 2, 1));
    EXPECT_EQ(w->DTFinTri->date(), QDate(2026, 2, 1));
    w->DTFinTri->setDate(QDate(2025, 12, 1));
    EXPECT_EQ(w->DTDebTri->date(), QDate(2025, 12, 1));

    // Digits only from the keyboard in the postcode, code and phone boxes;
    // pasted text is kept; Enter searches.
    QTest::keyClicks(w->txtTelFind, QStringLiteral("01a2*3"));
    EXPECT_EQ(w->txtTelFind->text(), QStringLiteral("0123"));
    w->txtTelFind->clear();
    QTest::keyClicks(w->txtNomFind, QStringLiteral("D*t"));
    EXPECT_EQ(w->txtNomFind->text(), QStringLiteral("D*t"));
    w->txtCPFind->insert(QStringLiteral("3*0"));
    EXPECT_EQ(w->txtCPFind->text(), QStringLiteral("3*0"));
    w->txtCPFind->clear();
    // With the date switch off only "D*t" filters. Return in the name box runs the search: Dt Zoé
    // and Dupont Jean.
    w->chkTriDate->setChecked(false);
    QTest::keyClick(w->txtNomFind, Qt::Key_Return);
    EXPECT_EQ(names(w->lstClients()), (QStringList{"Dt Zoé", "Dupont Jean"}));

    // Off: the boxes are ignored, the end-date switch cleared, every
    // customer listed again.
    w->chkTriDate->setChecked(true);
    w->chkFiltre->setChecked(false);
    EXPECT_FALSE(w->chkTriDate->isChecked());
    EXPECT_EQ(w->txtNomFind->text(), QStringLiteral("D*t"));
    EXPECT_EQ(w->lstClients().size(), int(std::size(kClients)) + 1);
    EXPECT_EQ(enabled(), QList<bool>(filtered.size(), false));
    // With the filter off the button is disabled, and calling its handler directly leaves the rows
    // unchanged.
    w->imgFind_Click(); // disabled: nothing
    EXPECT_EQ(w->lstClients().size(), int(std::size(kClients)) + 1);
}

// Each window keeps its own filters, rows and count: the second window's code search does not
// change the first's name search.
TEST_F(CustomerWindowTest, TwoWindowsKeepTheirOwnSearch)
{
    addAll();
    auto* first = new frmClients(windows);
    auto* second = new frmClients(windows);
    first->show();
    second->show();
    first->chkFiltre->setChecked(true);
    first->txtNomFind->setText(QStringLiteral("Dup"));
    first->imgFind_Click();
    second->chkFiltre->setChecked(true);
    second->txtCodeClientFind->setText(QStringLiteral("300"));
    second->imgFind_Click();
    EXPECT_EQ(names(first->lstClients()), (QStringList{"Dupont Jean", "Dupuis Anne"}));
    EXPECT_EQ(names(second->lstClients()), (QStringList{"Vallet Lou", "Vidal Eve"}));
    EXPECT_EQ(first->lblResultats->text(), QStringLiteral("Clients trouvés : 2"));
}

// Closing a customer window (its cross) ends that window, never the desktop,
// which runs on its main bar.
TEST_F(CustomerWindowTest, ItsCrossLeavesTheDesktopRunning)
{
    // The cross's release must close and delete only this window. fermetureTermineLeProgramme runs
    // the release and reports whether the program ended, and the QPointer shows the window is
    // gone.
    QPointer<frmClients> w = new frmClients(windows);
    w->show();
    QLabel* croix = w->findChild<QLabel*>(QStringLiteral("imgCroix"));
    ASSERT_NE(croix, nullptr);
    EXPECT_FALSE(fermetureTermineLeProgramme([croix] { relache(croix); }));
    EXPECT_TRUE(w.isNull());
}

// A search that lets pending events run must not touch a window that one of those events closed or
// deleted, and must restore the cursor either way.
TEST_F(CustomerWindowTest, AWindowClosedDuringItsSearchIsLeftAlone)
{
    addAll();
    QPointer<frmClients> w = new frmClients(windows);
    w->show();
    w->lblResultats->setText(QStringLiteral("before"));
    // Closed by an event that the search lets run.
    QTimer::singleShot(0, w, [&] { w->close(); });
    w->listeClients();
    EXPECT_EQ(w->lblResultats->text(), QStringLiteral("before"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Deleted by such an event.
    QPointer<frmClients> other = new frmClients(windows);
    other->show();
    // Deletes the window in the middle of its own search. listeClients must return without using
    // it, and the QPointer turns null.
    QTimer::singleShot(0, other, [&] { delete other.data(); });
    other->listeClients();
    EXPECT_TRUE(other.isNull());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Pumps events until the closed window w is gone, for at most two seconds.
    MessageLoop::PumpUntil([&] { return w.isNull(); }, 2000);
    EXPECT_TRUE(w.isNull());
}

// ---------------------------------------------------------------------------
// The record tab

// Receives the URLs that the desktop's handler would open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // The URLs received, in the order they were opened.
    QList<QUrl> urls;
public slots:
    // A slot, so that QDesktopServices::setUrlHandler can call it by the name "open"; this is why
    // the class needs Q_OBJECT and the .moc include at the end.
    void open(const QUrl& url) { urls << url; }
};

// Helpers that read the client table back and open windows, for the tests of the record tab.
class CustomerRecordTest : public CustomerWindowTest {
protected:
    // The stored row of cl_cle, by column.
    QVariantMap row(qint64 cle)
    {
        QSqlQuery q(desk.base.cnxBase());
        q.prepare(QStringLiteral("SELECT * FROM client WHERE cl_cle = ?"));
        q.addBindValue(cle);
        QVariantMap out;
        // An empty map when the key has no row, so a value() on it is a null QVariant.
        if (q.exec() && q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out.insert(q.record().fieldName(i), q.value(i));
        return out;
    }
    // The key of the first row with this name, or -1 when there is none or the query fails.
    qint64 cleOf(const char* nom)
    {
        QSqlQuery q(desk.base.cnxBase());
        q.prepare(QStringLiteral("SELECT cl_cle FROM client WHERE cl_nom = ?"));
        q.addBindValue(QString::fromUtf8(nom));
        return q.exec() && q.next() ? q.value(0).toLongLong() : -1;
    }
    qint64 count()
    {
        QSqlQuery q(desk.base.cnxBase());
        return q.exec(QStringLiteral("SELECT count(*) FROM client")) && q.next() ? q.value(0).toLongLong() : -1;
    }
    // A shown window; TearDown deletes it if the test does not.
    frmClients* open()
    {
        auto* w = new frmClients(windows);
        w->show();
        return w;
    }
};

// Each case stores customers, opens a record, edits it and saves. The save either shows the
// duplicate-code message and keeps everything, or writes the row and returns to the full list.
TEST_F(CustomerRecordTest, TheSaveChecksTheCodeAndStoresTheBoxes)
{
    // The creation date a new row must get, in ISO form, as in "2026-03-07".
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Each case: the stored customers, the record opened (a name, or none
    // for a new one), what the agent changes, then the code of message 52
    // when the save is refused, or what the saved row holds.
    const struct {
        const char* what;
        QList<Customer> stored;
        const char* opened; // nullptr: a new record
        std::function<void(frmClients&)> edit;
        std::optional<QString> refusedCode;
        // Examples from the cases: a blanks-only code is trimmed and refused when an empty code is
        // stored, and the message shows "". The code " 1\"2 " clashes with a stored 1"2, and the
        // message shows "12".
        QVariantMap saved; // columns of the saved row (the opened one, or the last inserted)
    } cases[] = {
        {"a new record with an existing code", {{"100", "Dupont", "Jean"}}, nullptr,
         [](frmClients& w) { w.setValeur(9, QStringLiteral("100")); }, QStringLiteral("100"), {}},
        {"a stored record with its own unchanged code", {{"100", "Dupont", "Jean"}}, "Dupont",
         [](frmClients& w) { w.setValeur(2, QStringLiteral("Jeanne")); }, std::nullopt,
         {{"cl_code", "100"}, {"cl_prenom", "Jeanne"}}},
        {"two sharing a code: the first found saves", {{"300", "Vidal", "Eve"}, {"300", "Vallet", "Lou"}}, "Vidal",
         [](frmClients&) {}, std::nullopt, {{"cl_code", "300"}}},
        {"two sharing a code: the other is refused", {{"300", "Vidal", "Eve"}, {"300", "Vallet", "Lou"}}, "Vallet",
         [](frmClients&) {}, QStringLiteral("300"), {}},
        {"an empty code is not checked", {{"", "Vide", "A"}}, nullptr,
         [](frmClients& w) { w.setValeur(1, QStringLiteral("Neuf")); }, std::nullopt,
         {{"cl_code", ""}, {"cl_nom", "Neuf"}}},
        {"a blanks-only code is checked against empty codes", {{"", "Vide", "A"}}, nullptr,
         [](frmClients& w) { w.setValeur(9, QStringLiteral("  ")); }, QStringLiteral(""), {}},
        {"a blanks-only code with no empty code stored", {{"100", "Dupont", "Jean"}}, nullptr,
         [](frmClients& w) { w.setValeur(9, QStringLiteral("  ")); }, std::nullopt, {{"cl_code", ""}}},
        {"a pasted code with an apostrophe, held by another", {{"12'3", "Quote", "A"}}, nullptr,
         [](frmClients& w) { w.setValeur(9, QStringLiteral("12'3")); }, QStringLiteral("12'3"), {}},
        {"a pasted code with an apostrophe, only its unquoted form stored", {{"123", "Plain", "A"}}, nullptr,
         [](frmClients& w) { w.setValeur(9, QStringLiteral("12'3")); }, std::nullopt, {{"cl_code", "12'3"}}},
        {"a code with a double quote: shown without it", {{"1\"2", "Quote", "A"}}, nullptr,
         [](frmClients& w) { w.setValeur(9, QStringLiteral(" 1\"2 ")); }, QStringLiteral("12"), {}},
        {"spaces trimmed, line breaks kept, an apostrophe as typed", {}, nullptr,
         [](frmClients& w) {
             // Company and address lose surrounding spaces, but the tab before "1 rue Haute"
             // stays. The comment keeps its inner "  \n" and loses only the final " ", giving
             // "ligne 1\nligne 2  \n".
             w.setValeur(0, QStringLiteral("  L'Atelier  "));
             w.setValeur(11, QStringLiteral("  ligne 1\nligne 2  \n "));
             w.setValeur(3, QStringLiteral("\t1 rue Haute "));
         },
         std::nullopt,
         {{"cl_nomsociete", "L'Atelier"}, {"cl_commentaire", "ligne 1\nligne 2  \n"}, {"cl_adresse", "\t1 rue Haute"}}},
        {"an all-empty new record: empty texts, created today, no end date", {}, nullptr, [](frmClients&) {},
         std::nullopt,
         {{"cl_nom", ""}, {"cl_code", ""}, {"cl_commentaire", ""}, {"cl_tel2", ""}, {"cl_date", today},
          {"cl_datefin", QVariant()}}},
        {"a stored end date is kept when ticked",
         {{"100", "Dupont", "Jean", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "2027-03-31"}}, "Dupont",
         [](frmClients&) {}, std::nullopt, {{"cl_datefin", "2027-03-31"}}},
        {"no end date: saved as NULL", {{"100", "Dupont", "Jean"}}, "Dupont", [](frmClients&) {}, std::nullopt,
         {{"cl_datefin", QVariant()}}},
        {"an end date ticked by the agent", {{"100", "Dupont", "Jean"}}, "Dupont",
         [](frmClients& w) {
             // The agent ticks the end date and picks 29 February 2028; it must be stored as
             // "2028-02-29".
             w.chkDateFin->setChecked(true);
             w.DTFin->setDate(QDate(2028, 2, 29));
         },
         std::nullopt, {{"cl_datefin", "2028-02-29"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty table holding only its own customers.
        QSqlQuery(desk.base.cnxBase()).exec(QStringLiteral("DELETE FROM client"));
        for (const Customer& customer : c.stored)
            add(customer);
        // Every stored row gets a creation date of 2020-05-06, so a save of an existing record can
        // be shown to keep it.
        QSqlQuery(desk.base.cnxBase()).exec(QStringLiteral("UPDATE client SET cl_date = '2020-05-06'"));
        const qint64 before = count();
        frmClients* w = open();
        // Key 0 opens a new record; otherwise the key of the named customer, the first one found
        // when names repeat.
        const qint64 cle = c.opened ? cleOf(c.opened) : 0;
        w->showClient(cle);
        ASSERT_TRUE(w->picClient->isVisible());
        c.edit(*w);
        // The filter is set to "zzz" before saving. After a successful save the filter must be off
        // and every customer listed; after a refusal it stays on.
        w->chkFiltre->setChecked(true);
        w->txtNomFind->setText(QStringLiteral("zzz"));
        w->imgFind_Click();
        w->lblInfos_Click();
        MessageBoxScript boxes;
        w->lblModifier_Click();
        if (c.refusedCode) {
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_EQ(boxes.shown()[0].prompt,
                      QStringLiteral("Le code client %1 est déjà attribué à un autre client.").arg(*c.refusedCode));
            // An empty title means the program's own name.
            EXPECT_EQ(boxes.shown()[0].title, QString()); // the program's own name
            EXPECT_EQ(boxes.shown()[0].style, int(Msg::vbOKOnly));
            EXPECT_EQ(count(), before);
            EXPECT_TRUE(w->picClient->isVisible()); // left for correction
            EXPECT_TRUE(w->chkFiltre->isChecked());
        } else {
            EXPECT_TRUE(boxes.shown().isEmpty());
            EXPECT_EQ(count(), before + (cle == 0 ? 1 : 0));
            QSqlQuery last(desk.base.cnxBase());
            // The highest key is the row the save inserted, when the case opened a new record.
            ASSERT_TRUE(last.exec(QStringLiteral("SELECT max(cl_cle) FROM client")) && last.next());
            const QVariantMap stored = row(cle != 0 ? cle : last.value(0).toLongLong());
            for (auto it = c.saved.begin(); it != c.saved.end(); ++it) {
                SCOPED_TRACE(it.key().toStdString());
                // Nullness is compared first, so a NULL end date is not mistaken for an empty
                // string; the text is compared only for non-null values.
                EXPECT_EQ(stored.value(it.key()).isNull(), it.value().isNull());
                if (!it.value().isNull()) {
                    EXPECT_EQ(stored.value(it.key()).toString(), it.value().toString());
                }
            }
            if (cle != 0) {
                EXPECT_EQ(stored.value(QStringLiteral("cl_date")).toString(), QStringLiteral("2020-05-06"));
            }
            // Back on the list, the filter off, every customer listed; a new
            // record stays new.
            EXPECT_FALSE(w->picClient->isVisible());
            EXPECT_FALSE(w->chkFiltre->isChecked());
            EXPECT_EQ(w->lstClients().size(), count() + 1);
            EXPECT_EQ(w->picOnglets->width(), Twips::toPixels(frmClients::kOngletsListe));
            // The ID label keeps the key that was shown, so a new record still reads 0 after the
            // save.
            EXPECT_EQ(w->lblIDClient->text(), QString::number(cle));
        }
        delete w;
    }
}

// The background and the title drag the window; a press on one of its
// buttons does not, or the window system would still be moving the window
// when the button's release runs, and would take the agent's next click for
// the end of that move.
TEST_F(CustomerRecordTest, OnlyTheBackgroundAndTheTitleDragTheWindow)
{
    // Turns on the web services so the phone button is enabled and its dial box can be opened for
    // the presses below.
    desk.session.boolWSActif = true; // the phone button and its dial box
    frmClients* w = open();
    const WindowSystem::Call move{QStringLiteral("frmClients"), WindowSystem::Action::Move, {}};
    // Collects the window-system calls made while it exists; none may be a Move until the
    // background and title are pressed.
    WindowSystem::Recording moves;
    // A failing ASSERT inside the lambda only leaves the lambda. The visibility check makes sure a
    // press really reaches each button.
    const auto appuieBoutons = [](std::initializer_list<QLabel*> boutons) {
        for (QLabel* bouton : boutons) {
            SCOPED_TRACE(bouton->objectName().toStdString());
            ASSERT_TRUE(bouton->isVisible());
            appuie(bouton);
        }
    };
    appuieBoutons({w->imgFind, w->imgMin, w->imgCroix});
    // A new record and the open dial box make the buttons of the record tab and of the dial box
    // visible.
    w->showClient(0);
    w->imgCall_Click();
    appuieBoutons({w->imgValider, w->lblModifier, w->imgAnnuler, w->lblAnnuler, w->lblAnnulerB, w->imgCall,
                   w->imgMail, w->imgMakeCall, w->imgCroixCall});
    EXPECT_TRUE(moves.calls().isEmpty());
    // One press on the background and one on the title: exactly two Move calls for "frmClients".
    appuie(w);
    appuie(w->lblTitre);
    EXPECT_EQ(moves.calls(), (QList<WindowSystem::Call>{move, move}));
    delete w;
}

TEST_F(CustomerRecordTest, ShowingARecord)
{
    // Dupont's mobile is a single blank and his end date is NULL. Durand's end date is the
    // placeholder "__/__/__", and Martin's is a real date.
    add({"100", "Dupont", "Jean", "Dupont SA", "75001", "Paris", "0123456789", " ", nullptr, nullptr});
    add({"101", "Durand", "Luc", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "__/__/__"});
    add({"102", "Martin", "Léa", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "2027-01-15"});
    QSqlQuery(desk.base.cnxBase()).exec(QStringLiteral("UPDATE client SET cl_date = '2024-03-07'"));
    frmClients* w = open();

    // The labels and the boxes' columns, lengths and keyboard.
    EXPECT_EQ(w->lblLib[12]->text(), QStringLiteral("Domicile :"));
    EXPECT_EQ(w->txtVal[9]->property("Tag").toString(), QStringLiteral("cl_code"));
    EXPECT_EQ(w->tabLibelles[7], QStringLiteral("lblGSM"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(w->txtVal[4])->maxLength(), 10);
    EXPECT_TRUE(w->txtVal[1]->font().bold() && w->txtVal[9]->font().bold());
    // A new record for the typing checks. The phone box keeps digits only, the town box keeps
    // anything, text inserted into the code box is kept, and Return in the address box inserts a
    // line break.
    w->showClient(0);
    QTest::keyClicks(w->txtVal[6], QStringLiteral("01a2*3"));
    QTest::keyClicks(w->txtVal[5], QStringLiteral("Pau*1"));
    EXPECT_EQ(w->valeur(6), QStringLiteral("0123"));
    EXPECT_EQ(w->valeur(5), QStringLiteral("Pau*1"));
    qobject_cast<QLineEdit*>(w->txtVal[9])->insert(QStringLiteral("12'3")); // pasted: kept
    EXPECT_EQ(w->valeur(9), QStringLiteral("12'3"));
    QTest::keyClicks(w->txtVal[3], QStringLiteral("a"));
    QTest::keyClick(w->txtVal[3], Qt::Key_Return);
    QTest::keyClicks(w->txtVal[3], QStringLiteral("b"));
    EXPECT_EQ(w->valeur(3), QStringLiteral("a\nb"));

    // A stored customer without end date.
    w->showClient(cleOf("Dupont"));
    EXPECT_EQ(w->lblIDClient->text(), QString::number(cleOf("Dupont")));
    EXPECT_EQ(w->lblModifier->text(), QStringLiteral("Enregistrer les modifications"));
    // The creation date 2024-03-07 is shown as "07/03/2024".
    EXPECT_EQ(w->lblDateCreate->text(), QStringLiteral("07/03/2024"));
    EXPECT_FALSE(w->chkDateFin->isChecked());
    EXPECT_FALSE(w->DTFin->isEnabled());
    EXPECT_EQ(w->DTFin->date(), QDate::currentDate());
    EXPECT_EQ(w->valeur(0), QStringLiteral("Dupont SA"));
    // The stored blank mobile is shown as stored, not trimmed, and the NULL home phone shows as an
    // empty box.
    EXPECT_EQ(w->valeur(7), QStringLiteral(" "));
    EXPECT_EQ(w->valeur(12), QString()); // NULL
    EXPECT_TRUE(w->picClient->isVisible());

    // An end date.
    w->showClient(cleOf("Martin"));
    EXPECT_TRUE(w->chkDateFin->isChecked());
    EXPECT_TRUE(w->DTFin->isEnabled());
    EXPECT_EQ(w->DTFin->date(), QDate(2027, 1, 15));
    // The placeholder end date leaves the switch and the date as they were.
    w->showClient(cleOf("Durand"));
    EXPECT_TRUE(w->chkDateFin->isChecked());
    EXPECT_EQ(w->DTFin->date(), QDate(2027, 1, 15));
    EXPECT_EQ(w->valeur(1), QStringLiteral("Durand"));

    // A key that is not there: the boxes and the tab as they were.
    w->lblAnnuler_Click();
    w->showClient(999);
    EXPECT_EQ(w->valeur(1), QStringLiteral("Durand"));
    EXPECT_FALSE(w->picClient->isVisible());
    EXPECT_EQ(w->lblIDClient->text(), QStringLiteral("999"));

    // A new record.
    w->showClient(0);
    EXPECT_EQ(w->lblModifier->text(), QStringLiteral("Ajouter ce client"));
    EXPECT_EQ(w->lblDateCreate->text(), QStringLiteral("-"));
    EXPECT_FALSE(w->chkDateFin->isChecked());
    EXPECT_EQ(w->DTFin->date(), QDate::currentDate());
    // Boxes 0 to 12: every one is empty on a new record.
    for (int i = 0; i < 13; ++i)
        EXPECT_TRUE(w->valeur(i).isEmpty()) << i;

    // Cancel: the list tab alone, nothing saved, the boxes kept.
    w->setValeur(1, QStringLiteral("Brouillon"));
    w->lblAnnuler_Click();
    EXPECT_FALSE(w->picClient->isVisible());
    EXPECT_EQ(w->picOnglets->width(), Twips::toPixels(frmClients::kOngletsListe));
    EXPECT_EQ(w->valeur(1), QStringLiteral("Brouillon"));
    EXPECT_EQ(count(), 3);

    // The pop-up: captioned for the customer, shown.
    auto* popup = new frmClients(windows);
    popup->showClient(cleOf("Martin"), true);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("Tav - Martin Léa"));
    EXPECT_FALSE(QString::fromLatin1(TestEnv::readFile(desk.files.getFichierDebug())).contains(QStringLiteral("showClient")));
}

// Each picture button lights while the mouse is over it or over its label,
// and rests again when the mouse leaves; a picture is assigned only when it
// changes.
TEST_F(CustomerRecordTest, EveryPictureButtonLightsWhileTheMouseIsOverIt)
{
    // Each pair: the widget the mouse enters and the picture that lights. For lblModifier and
    // lblAnnuler the lit picture is their button's.
    frmClients* w = open();
    struct Case {
        QLabel* over;
        QLabel* lit;
    };
    const Case cases[] = {
        {w->imgFind, w->imgFind},           {w->imgCroix, w->imgCroix},     {w->imgMin, w->imgMin},
        {w->imgValider, w->imgValider},     {w->lblModifier, w->imgValider}, {w->imgAnnuler, w->imgAnnuler},
        {w->lblAnnuler, w->imgAnnuler},     {w->imgCroixCall, w->imgCroixCall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.over->objectName().toStdString());
        const QPixmap resting = c.lit->pixmap();
        ASSERT_FALSE(resting.isNull());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(c.over, &enter);
        const QPixmap lit = c.lit->pixmap();
        EXPECT_NE(lit.toImage(), resting.toImage());
        // A second Enter keeps the same pixmap cacheKey, so the lit picture is not assigned again.
        QApplication::sendEvent(c.over, &enter);
        EXPECT_EQ(c.lit->pixmap().cacheKey(), lit.cacheKey());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(c.over, &leave);
        EXPECT_EQ(c.lit->pixmap().toImage(), resting.toImage());
    }
}

// Showing a record in a window on screen puts the focus in its code box,
// from the list and from the tab alike.
TEST_F(CustomerRecordTest, AShownRecordTakesTheFocusToItsCode)
{
    add({"100", "Dupont", "Jean"});
    frmClients* w = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->chkFiltre->setFocus();
    ASSERT_EQ(w->focusWidget(), w->chkFiltre);
    // Dupont's list row is keyed "K" followed by his cl_cle. A double click on it shows the record
    // and moves the focus from the filter switch to the code box.
    select(*w, item(*w, QStringLiteral("K%1").arg(cleOf("Dupont"))));
    w->lstClients_DblClick();
    EXPECT_EQ(w->valeur(1), QStringLiteral("Dupont"));
    EXPECT_EQ(w->focusWidget(), w->txtVal[9]);

    // Back on the list, then a real click on the information tab label: the record shows and the
    // code box takes the focus again.
    w->lblListe_Click();
    w->chkFiltre->setFocus();
    QTest::mouseClick(w->lblInfos, Qt::LeftButton);
    EXPECT_TRUE(w->picClient->isVisible());
    EXPECT_EQ(w->focusWidget(), w->txtVal[9]);
}

TEST_F(CustomerRecordTest, AFailedWriteKeepsTheRecordAndAFailedDeleteIsShown)
{
    add({"100", "Dupont", "Jean"});
    add({"101", "Durand", "Luc"});
    frmClients* w = open();
    QSqlQuery q(desk.base.cnxBase());
    // The three triggers make every UPDATE, INSERT and DELETE on the table fail, so saves and
    // deletes can be seen to fail.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER no_write BEFORE UPDATE ON client BEGIN SELECT RAISE(ABORT, 'read only'); END")));
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER no_add BEFORE INSERT ON client BEGIN SELECT RAISE(ABORT, 'read only'); END")));
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON client BEGIN SELECT RAISE(ABORT, 'kept'); END")));
    // Once for a stored record (an UPDATE) and once for a new one (an INSERT). Both must show the
    // same message, stay on the record tab, keep the typed comment and keep the ID.
    for (const qint64 cle : {cleOf("Dupont"), qint64(0)}) {
        SCOPED_TRACE(cle);
        // The debug file is removed on each pass, so each pass's log line is checked separately.
        QFile::remove(desk.files.getFichierDebug());
        w->showClient(cle);
        w->setValeur(11, QStringLiteral("à garder"));
        MessageBoxScript boxes;
        w->lblModifier_Click();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].prompt,
                  QStringLiteral("La fiche n'a pas pu être enregistrée. Vos saisies sont conservées."));
        EXPECT_TRUE(w->picClient->isVisible());
        EXPECT_EQ(w->valeur(11), QStringLiteral("à garder"));
        EXPECT_EQ(w->lblIDClient->text(), QString::number(cle));
        EXPECT_TRUE(QString::fromLatin1(TestEnv::readFile(desk.files.getFichierDebug())).contains(QStringLiteral("frmClients.lblModifier_Click")));
    }
    EXPECT_EQ(count(), 2);

    // The delete: logged, shown, the list searched again.
    w->lblAnnuler_Click();
    w->lblResultats->setText(QStringLiteral("before"));
    // Row 1 is Dupont, first after the new-customer row, since Dupont sorts before Durand.
    const ListRow dupont = w->lstClients().value(1);
    ASSERT_EQ(dupont.columns.value(1), QStringLiteral("Dupont Jean"));
    // The confirmation is answered Yes. It asks with the title "Suppression", Yes/No buttons, a
    // question icon and No as the default. The delete then fails, and a second box reports it.
    MessageBoxScript boxes({Msg::vbYes});
    w->supClient(dupont);
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Suppression"));
    EXPECT_EQ(boxes.shown()[0].style, int(Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2));
    EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("Le client n'a pas pu être supprimé."));
    EXPECT_TRUE(QString::fromLatin1(TestEnv::readFile(desk.files.getFichierDebug())).contains(QStringLiteral("frmClients.supClient")));
    // The list is searched again after the failed delete, so the label is rewritten from "before"
    // to two customers.
    EXPECT_EQ(w->lblResultats->text(), QStringLiteral("Clients trouvés : 2"));
    EXPECT_EQ(count(), 2);
}

TEST_F(CustomerRecordTest, DeleteAsksAndDeletesOnYesOnly)
{
    add({"100", "Dupont", "Jean"});
    add({"101", "Durand", "Luc"});
    frmClients* w = open();
    const ListRow dupont = w->lstClients().value(1);
    // The same customer twice: No deletes nothing, then Yes deletes. Each answer follows exactly
    // one box.
    for (const int answer : {int(Msg::vbNo), int(Msg::vbYes)}) {
        MessageBoxScript boxes({answer});
        w->supClient(dupont);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Voulez-vous supprimer le client Dupont Jean ?"));
    }
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(names(w->lstClients()), QStringList{"Durand Luc"});
    MessageBoxScript boxes;
    // Row 0 is the new-customer row: deleting it asks nothing.
    w->supClient(w->lstClients().value(0)); // K0
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// A box's length limits what the agent types, never what the table holds: a
// stored text longer than its box (a name imported whole, a phone number of
// the table's 20 characters) is shown, dialled and saved back whole.
TEST_F(CustomerRecordTest, AStoredTextLongerThanItsBoxIsKeptWhole)
{
    // 300 characters of name, and an address of 401 characters (200, a line break, then 200).
    const QString nom(300, u'N');
    const QString adresse = QString(200, u'A') + QStringLiteral("\n") + QString(200, u'B');
    const QString tel = QStringLiteral("00331234567890123456"); // 20 digits
    add({"100", "Court", "Jean"});
    {
        QSqlQuery q(desk.base.cnxBase());
        q.prepare(QStringLiteral("UPDATE client SET cl_nom = ?, cl_adresse = ?, cl_tel = ?"));
        q.addBindValue(nom);
        q.addBindValue(adresse);
        q.addBindValue(tel);
        ASSERT_TRUE(q.exec());
    }
    // The key is found through the 300-character name, to show the whole name was stored.
    const qint64 cle = cleOf(nom.toUtf8().constData());
    desk.session.boolWSActif = true;
    frmClients* w = open();
    w->showClient(cle);
    EXPECT_EQ(w->valeur(1), nom);
    EXPECT_EQ(w->valeur(3), adresse);
    EXPECT_EQ(w->valeur(6), tel);
    // The dial box offers the whole 20-digit number too.
    w->imgCall_Click();
    EXPECT_EQ(w->cboTel->currentText(), tel);

    // Saved without a change: the row is as it was.
    w->showClient(cle);
    w->lblModifier_Click();
    const QVariantMap stored = row(cle);
    EXPECT_EQ(stored.value(QStringLiteral("cl_nom")).toString(), nom);
    EXPECT_EQ(stored.value(QStringLiteral("cl_adresse")).toString(), adresse);
    EXPECT_EQ(stored.value(QStringLiteral("cl_tel")).toString(), tel);

    // A new record: the boxes take no more than their length again.
    w->showClient(0);
    qobject_cast<QLineEdit*>(w->txtVal[1])->insert(nom);
    qobject_cast<QLineEdit*>(w->txtVal[6])->insert(tel);
    static_cast<QPlainTextEdit*>(w->txtVal[3])->insertPlainText(adresse);
    EXPECT_EQ(w->valeur(1).size(), 255);
    EXPECT_EQ(w->valeur(6).size(), 15);
    EXPECT_EQ(w->valeur(3).size(), 255);
}

TEST_F(CustomerRecordTest, ThePhoneButtonTheDialBoxTheMenuAndTheMail)
{
    // The phone has spaces around it and the home phone is blank until the UPDATE sets it to 0222
    // and adds an e-mail. Durand has only the mobile 0333.
    add({"100", "Dupont", "Jean", nullptr, nullptr, nullptr, " 0111 ", "0333", "  ", nullptr});
    QSqlQuery(desk.base.cnxBase()).exec(QStringLiteral("UPDATE client SET cl_tel2 = '0222', cl_email = 'jean@exemple.fr'"));
    add({"101", "Durand", "Luc", nullptr, nullptr, nullptr, nullptr, "0333"});

    // Without the web services the button stays disabled whatever the boxes hold.
    desk.session.boolWSActif = false;
    frmClients* off = open();
    EXPECT_FALSE(off->imgCall->isEnabled());
    off->showClient(cleOf("Dupont"));
    EXPECT_FALSE(off->imgCall->isEnabled());
    EXPECT_EQ(off->picCall(), 0);
    delete off;

    desk.session.boolWSActif = true;
    frmClients* w = open();
    // With the services on, the button starts enabled. It is disabled once the boxes hold only
    // blanks ("  " in box 12), and enabled again by a mobile, with picCall 1.
    EXPECT_TRUE(w->imgCall->isEnabled()); // at load, before any number
    EXPECT_EQ(w->picCall(), 0);
    w->showClient(0); // the boxes were empty already: no change
    EXPECT_TRUE(w->imgCall->isEnabled());
    w->setValeur(12, QStringLiteral("  "));
    EXPECT_FALSE(w->imgCall->isEnabled());
    w->setValeur(7, QStringLiteral("06"));
    EXPECT_TRUE(w->imgCall->isEnabled());
    EXPECT_EQ(w->picCall(), 1);

    // The dial box: phone, home phone, mobile, trimmed.
    w->showClient(cleOf("Dupont"));
    w->imgCall_Click();
    ASSERT_TRUE(w->fCall->isVisible());
    QStringList entries;
    for (int i = 0; i < w->cboTel->count(); ++i)
        entries << w->cboTel->itemText(i);
    EXPECT_EQ(entries, (QStringList{"0111", "0222", "0333"}));
    EXPECT_EQ(w->cboTel->currentText(), QStringLiteral("0111"));
    EXPECT_TRUE(w->imgMakeCall->isEnabled());
    w->imgCroixCall_Click();
    EXPECT_FALSE(w->fCall->isVisible());

    // A record with a mobile only, the number cleared by the agent: the
    // dial button disabled, Enter does nothing.
    w->showClient(cleOf("Durand"));
    w->imgCall_Click();
    w->cboTel->setEditText(QString());
    EXPECT_FALSE(w->imgMakeCall->isEnabled());
    QTest::keyClick(w->cboTel->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(w->fCall->isVisible());
    w->imgCroixCall_Click();

    // The menu: the non-blank numbers, as typed, phone, home phone, mobile.
    frmMenus& menus = windows.menus();
    const struct {
        const char* tel;
        const char* tel2;
        const char* gsm;
        QList<bool> visible;
    } menusCases[] = {
        {" 0111 ", "0222", "0333", {true, true, true}},
        {"", " ", "0333", {false, false, true}},
        {"0111", "", "", {true, false, false}},
    };
    for (const auto& c : menusCases) {
        w->setValeur(6, QString::fromUtf8(c.tel));
        w->setValeur(12, QString::fromUtf8(c.tel2));
        w->setValeur(7, QString::fromUtf8(c.gsm));
        ASSERT_TRUE(w->imgCall_RightDown(QPoint(10, 10)));
        QList<bool> visible;
        for (QAction* a : menus.mnuTel)
            visible << a->isVisible();
        EXPECT_EQ(visible, c.visible) << c.tel << "/" << c.tel2 << "/" << c.gsm;
        menus.mnuCall->hide();
    }
    w->setValeur(6, QStringLiteral(" 0111 "));
    // The menu entry keeps the number as typed, spaces included, in both its text after "Appel : "
    // and its data.
    w->imgCall_RightDown(QPoint());
    EXPECT_EQ(menus.mnuTel[0]->text(), QStringLiteral("Appel :  0111 "));
    EXPECT_EQ(menus.mnuTel[0]->data().toString(), QStringLiteral(" 0111 "));
    menus.mnuCall->hide();

    // Mail through the desktop's handler; an empty box does nothing.
    UrlCatcher catcher;
    // mailto URLs go to the catcher. An address with an apostrophe and a plus comes through whole
    // in the path, and the empty box opens nothing, so exactly one URL arrives.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    w->setValeur(8, QStringLiteral("jean.o'neil+fiche@exemple.fr"));
    w->imgMail_Click();
    w->setValeur(8, QString());
    w->imgMail_Click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(catcher.urls[0].path(), QStringLiteral("jean.o'neil+fiche@exemple.fr"));
    EXPECT_EQ(w->imgMail->toolTip(), QStringLiteral("Écrire un e-mail à ce client"));
}

// A save in the first window leaves the second's record, its unsaved comment, its filter and its
// two found customers untouched.
TEST_F(CustomerRecordTest, ASaveInOneWindowLeavesTheOtherAsItWas)
{
    addAll();
    frmClients* first = open();
    frmClients* second = open();
    second->chkFiltre->setChecked(true);
    second->txtCodeClientFind->setText(QStringLiteral("300"));
    second->imgFind_Click();
    second->showClient(cleOf("Durand"));
    second->setValeur(11, QStringLiteral("en cours"));
    first->showClient(cleOf("Dupont"));
    first->setValeur(2, QStringLiteral("Jeanne"));
    MessageBoxScript boxes;
    first->lblModifier_Click();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(row(cleOf("Dupont")).value(QStringLiteral("cl_prenom")).toString(), QStringLiteral("Jeanne"));
    EXPECT_TRUE(second->picClient->isVisible());
    EXPECT_EQ(second->valeur(1), QStringLiteral("Durand"));
    EXPECT_EQ(second->valeur(11), QStringLiteral("en cours"));
    EXPECT_TRUE(second->chkFiltre->isChecked());
    EXPECT_EQ(names(second->lstClients()), (QStringList{"Vallet Lou", "Vidal Eve"}));
}

// --- The record pop-up ------------------------------------------------------

TEST_F(CustomerWindowTest, ThePopUpShowsARecordTheListOrANewRecord)
{
    // The caption of a window with no customer found, read through getTexte with the same keys the
    // window is expected to use.
    const QString titre = QStringLiteral("Tav - ") + desk.files.getTexte(QStringLiteral("titreClients"), QStringLiteral("TAV_8"));
    // Each case calls remonteeFiche with a code and a number. A code, even one without a match,
    // means the number is never tried: "999" with Dupuis's mobile gives a new record holding both.
    // A code shared by two picks Vidal, the last in name order.
    const struct {
        const char* what;
        const char* code;
        const char* tel;
        const char* supprime; // a customer deleted first (by name)
        bool fiche;           // the information tab, else the list
        QString caption;
        QStringList content; // the record's name and first name, code and phone; or the list
    } cases[] = {
        {"a code without match and a known number: a new record holding both", "999", "0612345678", nullptr, true,
         titre, {" ", "999", "0612345678"}},
        {"a code shared by two: the last in name order", "300", "", nullptr, true, "Tav - Vidal Eve",
         {"Vidal Eve", "300", ""}},
        {"a code given: the number is not tried", "300", "0612345678", nullptr, true, "Tav - Vidal Eve",
         {"Vidal Eve", "300", ""}},
        {"one number match, the new-customer row not counted", "", "0612345678", nullptr, true, "Tav - Dupuis Anne",
         {"Dupuis Anne", "101", ""}},
        {"two number matches: the list", "", "0123456789", nullptr, false, titre, {"Delmas Marc", "Dupont Jean"}},
        {"012345 finds the customer stored as 012345 and the one stored as 12345", "", "012345", nullptr, false,
         titre, {"O'Brien Sean", "Zeller Max"}},
        {"012345 finds the customer stored as 012345", "", "012345", "Zeller", true, "Tav - O'Brien Sean",
         {"O'Brien Sean", "105", "012345"}},
        {"no match for the number: a new record", "", "0999999999", nullptr, true, titre, {" ", "", "0999999999"}},
        {"neither argument: a new empty record", "", "", nullptr, true, titre, {" ", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The full table is stored again for each case, minus the customer named in supprime.
        // Deleting Zeller makes "012345" match O'Brien alone, so his record opens instead of the
        // list.
        QSqlQuery(desk.base.cnxBase()).exec(QStringLiteral("DELETE FROM client"));
        addAll();
        if (c.supprime) {
            QSqlQuery q(desk.base.cnxBase());
            q.prepare(QStringLiteral("DELETE FROM client WHERE cl_nom = ?"));
            q.addBindValue(QString::fromUtf8(c.supprime));
            ASSERT_TRUE(q.exec());
        }
        QPointer<frmClients> w = new frmClients(windows);
        w->remonteeFiche(QString::fromUtf8(c.code), QString::fromUtf8(c.tel));
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->picClient->isVisible(), c.fiche);
        EXPECT_EQ(w->windowTitle(), c.caption);
        if (c.fiche) {
            EXPECT_EQ((QStringList{w->valeur(1) + QStringLiteral(" ") + w->valeur(2), w->valeur(9), w->valeur(6)}),
                      c.content);
            // A new record is saved only when the agent saves.
            if (c.content.first() == QStringLiteral(" ")) {
                EXPECT_EQ(w->lblIDClient->text(), QStringLiteral("0"));
                EXPECT_EQ(w->lblModifier->text(), desk.files.getTexte(QStringLiteral("lblAddClient"), QStringLiteral("TAV_8")));
            }
        } else {
            // Several matches show the list with the filter on and the caller's number in the
            // phone box.
            EXPECT_EQ(names(w->lstClients()), c.content);
            EXPECT_TRUE(w->chkFiltre->isChecked());
            EXPECT_EQ(w->txtTelFind->text(), QString::fromUtf8(c.tel));
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        delete w.data();
    }
    // After every pop-up the table still holds its nineteen customers.
    QSqlQuery q(desk.base.cnxBase());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM client")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), int(std::size(kClients)));
}

// A call's code (up to the journal's 32 characters) or number (up to 20)
// longer than the find box's 15 typed characters is searched whole: its
// customer is found, never one whose code is its first 15 characters.
TEST_F(CustomerWindowTest, ThePopUpSearchesALongCodeOrNumberWhole)
{
    // The 15-character code is the first 15 characters of the 20-character one. Finding "Long
    // Code" shows the whole code was searched, and the 17-digit number is searched whole as well.
    add({"12345678901234567890", "Long", "Code"});
    add({"123456789012345", "Court", "Code"});
    add({"7", "Long", "Numero", nullptr, nullptr, nullptr, "00441234567890123"});
    const struct {
        const char* code;
        const char* tel;
        const char* name;
    } cases[] = {
        {"12345678901234567890", "", "Long Code"},
        {"", "00441234567890123", "Long Numero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<frmClients> w = new frmClients(windows);
        w->remonteeFiche(QString::fromUtf8(c.code), QString::fromUtf8(c.tel));
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->picClient->isVisible());
        EXPECT_EQ(w->valeur(1) + QStringLiteral(" ") + w->valeur(2), QString::fromUtf8(c.name));
        delete w.data();
    }
}

TEST_F(CustomerWindowTest, EveryPopUpIsANewWindowAndAWindowClosedMeanwhileIsLeftAlone)
{
    addAll();
    QPointer<frmClients> first = new frmClients(windows);
    first->remonteeFiche(QStringLiteral("100"), QString());
    QPointer<frmClients> second = new frmClients(windows);
    second->remonteeFiche(QStringLiteral("101"), QString());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->valeur(1), QStringLiteral("Dupont"));
    EXPECT_EQ(second->valeur(1), QStringLiteral("Dupuis"));
    EXPECT_TRUE(first->isVisible() && second->isVisible());

    // The agent closes the window while the pop-up lets events run.
    QPointer<frmClients> closed = new frmClients(windows);
    // The window is deleted when it closes. The timer captures the QPointer by value and closes
    // the window while remonteeFiche lets events run, so the window may end up deleted or just
    // hidden.
    closed->setAttribute(Qt::WA_DeleteOnClose);
    QTimer::singleShot(0, closed.data(), [closed] { closed->close(); });
    closed->remonteeFiche(QStringLiteral("100"), QString());
    EXPECT_TRUE(!closed || !closed->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CustomerWindowTest, AFailingPopUpSearchLeavesTheWindowOnItsListWithoutAMessage)
{
    addAll();
    MessageBoxScript boxes;
    QPointer<frmClients> w = new frmClients(windows);
    // The load lists the customers; then the table goes.
    w->Form_Load();
    QSqlQuery q(desk.base.cnxBase());
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE client RENAME TO client_hidden")));
    // The failing search shows the window on its list with the earlier rows, shows no message box,
    // and logs the failure under listeClients.
    w->remonteeFiche(QStringLiteral("300"), QString());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->picClient->isVisible());
    EXPECT_EQ(w->lstClients().size(), int(std::size(kClients)) + 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(QString::fromLatin1(TestEnv::readFile(desk.files.getFichierDebug())).contains(QStringLiteral("frmClients.listeClients")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE client_hidden RENAME TO client")));
}

// --- The customer call history -----------------------------------------------

// One journal row; a missing value is NULL.
struct Call {
    // The first three values are given by each row. The other defaults are agent 1, qualification
    // 5 and group 3, each of which SetUp names, and a 75 conversation.
    QVariant bdate, heure, appelant, info1 = {}, agt = 1, conversation = 75, appele = QStringLiteral("3900"), qualif = 5,
                                              grpd = 3, grpa = 3;
};

// Fills the journal table and the reference tables, then checks the call history shown on a
// record.
class CustomerHistoryTest : public CustomerWindowTest {
protected:
    void SetUp() override
    {
        CustomerWindowTest::SetUp();
        // The French locale makes the history show dates as dd/MM/yyyy, as in "11/03/2026
        // 09:30:00"; TearDown puts the system locale back.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // Agents 1 and 2, qualification 5 and group 3 get names. Agent 42 and qualification 77,
        // used in the fixture, do not, and show how an absent name is printed.
        desk.tables.tabAgents.reset();
        desk.tables.tabAgents.append(1, QStringLiteral("DURAND"));
        desk.tables.tabAgents.append(2, QStringLiteral("MARTIN"));
        desk.tables.tabQualif.reset();
        desk.tables.tabQualif.append(5, QStringLiteral("Vente"));
        desk.tables.tabGroupes.reset();
        desk.tables.tabGroupes.append(3, QStringLiteral("SUPPORT"));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        CustomerWindowTest::TearDown();
    }
    void insert(const QList<Call>& calls)
    {
        QSqlDatabase db = desk.base.cnxBase();
        db.transaction();
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO trc_acd_appel (bdate, heure, heure_tri, appelant, info1, agt, "
                                             "conversation, appele, qualif, grpd, grpa) VALUES (?,?,?,?,?,?,?,?,?,?,?)")));
        for (const Call& c : calls) {
            // The time is bound twice, as heure and as heure_tri.
            for (const QVariant& v : {c.bdate, c.heure, c.heure, c.appelant, c.info1, c.agt, c.conversation, c.appele,
                                      c.qualif, c.grpd, c.grpa})
                q.addBindValue(v);
            ASSERT_TRUE(q.exec());
        }
        db.commit();
    }
    // The fixture: each row told by its time.
    void fixture()
    {
        const QVariant d7 = QStringLiteral("2026-03-07"), d8 = QStringLiteral("2026-03-08"),
                       d9 = QStringLiteral("2026-03-09"), d10 = QStringLiteral("2026-03-10"),
                       d11 = QStringLiteral("2026-03-11");
        const QVariant n;
        // Rows are picked by caller: 0123456789 and 123456789 for ten digits, 012345 and 12345 for
        // six. 1234567 and 991234567 share an ending. 95%12345 holds a literal percent sign. One
        // row has no caller but code C1, and another has code C2.
        insert({
            {d10, QStringLiteral("09:00:00"), QStringLiteral("0123456789")},
            {d10, QStringLiteral("10:00:00"), QStringLiteral("123456789"), QStringLiteral(""), 2},
            {d9, QStringLiteral("11:00:00"), QStringLiteral("012345")},
            {d9, QStringLiteral("12:00:00"), QStringLiteral("12345")},
            {d8, QStringLiteral("13:00:00"), QStringLiteral("1234567")},
            {d8, QStringLiteral("14:00:00"), QStringLiteral("991234567")},
            {d11, QStringLiteral("08:00:00"), QStringLiteral("0123456789"), QStringLiteral("C2")},
            {d11, QStringLiteral("09:30:00"), n, QStringLiteral("C1"), n, n, n, n, n, n},
            {d7, QStringLiteral("07:00:00"), QStringLiteral("99912345")},
            {d7, QStringLiteral("08:00:00"), QStringLiteral("612345678"), n, 42, 3600, QStringLiteral("3901"), 77},
            {d7, QStringLiteral("09:00:00"), QStringLiteral("95%12345")},
            {d7, QStringLiteral("10:00:00"), QStringLiteral("9512345")},
            {d7, QStringLiteral("11:00:00"), QStringLiteral("0000000")},
        });
    }
    // A record on the information tab holding these boxes.
    frmClients* record(const QString& tel, const QString& tel2, const QString& gsm, const QString& code)
    {
        // A new record on its information tab with only the three phones and the code filled in.
        auto* w = new frmClients(windows);
        w->show();
        w->showClient(0);
        w->setValeur(6, tel);
        w->setValeur(12, tel2);
        w->setValeur(7, gsm);
        w->setValeur(9, code);
        return w;
    }
    // Column k (from 1) of every line.
    static QStringList column(const frmClients& w, int k)
    {
        QStringList out;
        for (int i = 0; i < w.lstJournal->topLevelItemCount(); ++i)
            out << w.lstJournal->topLevelItem(i)->text(k - 1);
        return out;
    }
    static QStringList times(const frmClients& w)
    {
        QStringList out;
        for (const QString& t : column(w, 1))
            out << t.section(QLatin1Char(' '), -1);
        return out;
    }
};

TEST_F(CustomerHistoryTest, TheHistoryListsTheCallsOfTheRecordsPhonesAndCodeNewestFirst)
{
    fixture();
    // Ten digits "0123456789" finds 0123456789 twice and 123456789, newest first: 11 March 08:00,
    // 10 March 10:00 and 09:00. Adding the code " C1 " brings in the 09:30 call, which has no
    // caller, and drops the 08:00 call coded C2.
    const struct {
        const char* what;
        const char* tel;
        const char* tel2;
        const char* gsm;
        const char* code;
        QStringList times;
    } cases[] = {
        {"ten digits with one leading zero: by the other nine", "0123456789", "", "", "",
         {"08:00:00", "10:00:00", "09:00:00"}},
        {"with a code: its calls, another customer's code left out", "0123456789", "", "", " C1 ",
         {"09:30:00", "10:00:00", "09:00:00"}},
        {"six characters with one leading zero: callers 012345 and 12345, no ending", "", "012345", "", "",
         {"12:00:00", "11:00:00"}},
        {"seven characters after the zeros: by the ending", "", "", "01234567", "", {"14:00:00", "13:00:00"}},
        {"a zeros-only box gives no criterion", "0000000", "", "0612345678", "", {"08:00:00"}},
        {"a pasted percent sign matches itself", "5%12345", "", "", "", {"09:00:00"}},
        {"the three boxes together", "0123456789", "12345", "1234567", "",
         {"08:00:00", "10:00:00", "09:00:00", "12:00:00", "11:00:00", "14:00:00", "13:00:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frmClients* w = record(QString::fromUtf8(c.tel), QString::fromUtf8(c.tel2), QString::fromUtf8(c.gsm),
                               QString::fromUtf8(c.code));
        w->lblVoirJournal_Click();
        EXPECT_EQ(times(*w), c.times);
        EXPECT_TRUE(w->lstJournal->isVisible());
        EXPECT_TRUE(w->lblCloseJournal->isVisible());
        EXPECT_TRUE(w->lblVoirJournal->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        delete w;
    }
}

TEST_F(CustomerHistoryTest, TheColumnsShowDashesForNullsAndAbsentNames)
{
    fixture();
    frmClients* w = record(QString(), QString(), QStringLiteral("0612345678"), QStringLiteral("C1"));
    w->lblVoirJournal_Click();
    ASSERT_EQ(w->lstJournal->topLevelItemCount(), 2);
    QStringList nulls, absents;
    for (int k = 1; k <= 9; ++k) {
        nulls << w->lstJournal->topLevelItem(0)->text(k - 1);
        absents << w->lstJournal->topLevelItem(1)->text(k - 1);
    }
    // The row with only the code C1 shows its date and time, then "-" in each of its other seven
    // columns, which are NULL.
    EXPECT_EQ(nulls, (QStringList{"11/03/2026 09:30:00", "C1", "-", "-", "-", "-", "-", "-", "-"}));
    // Agent 42 has no name and shows as "42. ". The 3600 conversation shows as "01:00:00", and
    // qualification 77 has no name, so "-".
    EXPECT_EQ(absents, (QStringList{"07/03/2026 08:00:00", "-", "42. ", "01:00:00", "3901", "612345678", "-", "SUPPORT",
                                    "SUPPORT"}));
    EXPECT_EQ(w->lstJournal->headerItem()->text(2), desk.files.getTexte(QStringLiteral("lblEnTeteAgent"), QStringLiteral("TAV_8")));
    // Its place over the record's boxes.
    EXPECT_EQ(w->lstJournal->size(), QSize(Twips::toPixels(9100), Twips::toPixels(4050)));
    // Showing a record hides the history; the close link does as well.
    w->showClient(0);
    EXPECT_FALSE(w->lstJournal->isVisible());
    EXPECT_FALSE(w->lblCloseJournal->isVisible());
    w->lblVoirJournal_Click();
    w->lblCloseJournal_Click();
    EXPECT_FALSE(w->lstJournal->isVisible());
    EXPECT_FALSE(w->lblCloseJournal->isVisible());
    delete w;
}

TEST_F(CustomerHistoryTest, ARecordWithoutPhonesOrCodeRunsNoQueryAndAFailureShowsNoMessage)
{
    fixture();
    MessageBoxScript boxes;
    // Blanks, zeros only, nothing, and a blank code: none gives a criterion.
    frmClients* w = record(QStringLiteral("  "), QStringLiteral("000"), QString(), QStringLiteral(" "));
    // Without the table a query would fail and be logged.
    QSqlQuery q(desk.base.cnxBase());
    // With the table gone, any query would fail and be logged. The absence of a log line proves no
    // query ran.
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE trc_acd_appel RENAME TO appels_hidden")));
    w->lblVoirJournal_Click();
    EXPECT_EQ(w->lstJournal->topLevelItemCount(), 0);
    EXPECT_TRUE(w->lstJournal->isVisible());
    EXPECT_TRUE(w->lblCloseJournal->isVisible());
    EXPECT_FALSE(QString::fromLatin1(TestEnv::readFile(desk.files.getFichierDebug())).contains(QStringLiteral("frmClients.listeJournal")));

    // A phone now: the query fails, the list is empty and the failure logged.
    w->setValeur(6, QStringLiteral("0123456789"));
    w->lblVoirJournal_Click();
    EXPECT_EQ(w->lstJournal->topLevelItemCount(), 0);
    EXPECT_TRUE(w->lstJournal->isVisible());
    EXPECT_TRUE(QString::fromLatin1(TestEnv::readFile(desk.files.getFichierDebug())).contains(QStringLiteral("frmClients.listeJournal")));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(w->lblVoirJournal->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE appels_hidden RENAME TO trc_acd_appel")));
    delete w;
}

TEST_F(CustomerHistoryTest, TheLimitOfAThousandRowsComesBeforeTheCodeTest)
{
    // 1000 newer calls of the number under another customer's code, five
    // older ones without a code.
    QList<Call> calls;
    // Calls i = 0 to 999, 100 a day from 1 April, a minute apart from 08:00, all coded C2. The
    // newest, i = 999, falls on 10 April at 08:00 plus 99 minutes, 09:39.
    for (int i = 0; i < 1000; ++i)
        calls.append({QDate(2026, 4, 1).addDays(i / 100).toString(Qt::ISODate),
                      QTime(8, 0).addSecs(i % 100 * 60).toString(QStringLiteral("HH:mm:ss")),
                      QStringLiteral("0611111111"), QStringLiteral("C2")});
    // Five older calls on 1 March from 00:00 to 04:00, without a code, lie beyond the thousand
    // newer ones.
    for (int i = 0; i < 5; ++i)
        calls.append({QStringLiteral("2026-03-01"), QStringLiteral("0%1:00:00").arg(i), QStringLiteral("0611111111")});
    insert(calls);

    frmClients* w = record(QString(), QString(), QStringLiteral("0611111111"), QString());
    // Without a code all thousand are listed, from 10 April 09:39 down to 1 April 08:00, and the
    // March calls fall past the limit.
    w->lblVoirJournal_Click();
    ASSERT_EQ(w->lstJournal->topLevelItemCount(), 1000);
    EXPECT_EQ(w->lstJournal->topLevelItem(0)->text(0), QStringLiteral("10/04/2026 09:39:00"));
    EXPECT_EQ(w->lstJournal->topLevelItem(999)->text(0), QStringLiteral("01/04/2026 08:00:00"));
    // The record's own code: the thousand rows go, the older ones are not reached.
    w->setValeur(9, QStringLiteral("C1"));
    w->lblVoirJournal_Click();
    EXPECT_EQ(w->lstJournal->topLevelItemCount(), 0);
    delete w;
}

TEST_F(CustomerWindowTest, EveryTextFitsInEveryLanguage)
{
    // The measures hold only with the pinned font, so its family is checked first.
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), PinnedFont::family());
    addAll();
    // For each language, no text may overflow its widget on the list tab, on a new record, with
    // the dial box open, or with the history shown.
    for (const int langue : {0, 1}) {
        SCOPED_TRACE(langue);
        desk.files.chargeLangue(langue);
        auto* w = new frmClients(windows);
        w->show();
        EXPECT_EQ(TextFit::overflowingTexts(w), QStringList());
        w->showClient(0);
        EXPECT_EQ(TextFit::overflowingTexts(w), QStringList());
        w->fCall->show();
        EXPECT_EQ(TextFit::overflowingTexts(w), QStringList());
        w->fCall->hide();
        w->lblVoirJournal_Click();
        EXPECT_EQ(TextFit::overflowingTexts(w), QStringList());
        w->close();
    }
}

} // namespace

#include "frmclients_test.moc"
