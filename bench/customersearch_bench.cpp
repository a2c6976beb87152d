// The customer window's searches over 100,000 customers in "tav.mdb": a name
// prefix, a code, a phone ending and an end-date range, each timed from the
// search's start until the list is filled. Beside each, the sqlite3 command
// runs the same statement on the same file (NOCASE and lower() in place of
// the desktop's name order and folding, which only the desktop's connection
// knows) and reports its own run time. Target: every search under 100 ms.

#include "agentdesk/session/deskwindows.h"
#include "agentdesk/session/desk.h"
#include "bench/medianpass.h"
#include "bench/sqliterun.h"

#include "agentdesk/records/customersearch.h"
#include "agentdesk/records/frmclients.h"
#include "agentdesk/records/namecollation.h"
#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/mdlmain.h"

#include "platform/platformstate.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace {

// Rows inserted by fill and the count printed in the closing summary.
constexpr int kCustomers = 100000;

// One timed search: set applies its filter to the shared window, and WindowSearch fills windowMs,
// rows and sqliteMs; sqliteMs stays at -1 for a search that never ran.
struct Search {
    const char* name;
    std::function<void(frmClients&)> set;
    double windowMs = 0;
    int rows = 0;
    double sqliteMs = -1;
};

// Inserts kCustomers rows through one prepared statement inside a single transaction. The fixed
// seed 42 gives the same table on every run. The surname list holds accented and case variants of
// a name, such as "Éluard" and "eluard".
bool fill(Desk& desk)
{
    const QStringList noms = {"Dupont", "Dupuis", "Durand", "Martin", "Bernard", "Éluard", "eluard", "Lefèvre",
                              "Lefebvre", "Moreau", "Girard", "André", "Roux", "Fournier", "Mercier", "Blanc",
                              "Guérin", "Müller", "O'Neill", "Faure"};
    const QStringList prenoms = {"Anne", "Jean", "Éric", "Eric", "Léa", "Paul", "Zoé", "Luc"};
    const QStringList villes = {"Paris", "Lyon", "Lille", "Nantes", "Brest", "Caen", "Metz", "Nice"};
    QRandomGenerator random(42);
    QSqlDatabase db = desk.base.cnxBase();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO client (cl_code, cl_nomsociete, cl_nom, cl_prenom, cl_cp, cl_ville, cl_tel, "
                             "cl_gsm, cl_datefin) VALUES (?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < kCustomers; ++i) {
        // A surname plus 0 to 999, e.g. "Dupont417". Two of the 20 surnames start with "Dup", so
        // the name-prefix search matches about 10,000 customers.
        const QString nom = noms.at(random.bounded(noms.size())) + QString::number(random.bounded(1000));
        // Zero-padded to seven digits: i = 50000 gives "C0050000", the value the code search looks
        // for.
        q.addBindValue(QStringLiteral("C%1").arg(i, 7, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("Société %1").arg(random.bounded(5000)));
        q.addBindValue(nom);
        q.addBindValue(prenoms.at(random.bounded(prenoms.size())));
        // A postal code from 01000 to 95999, padded to five digits.
        q.addBindValue(QStringLiteral("%1").arg(random.bounded(1000, 96000), 5, 10, QLatin1Char('0')));
        q.addBindValue(villes.at(random.bounded(villes.size())));
        // About five customers share each number.
        q.addBindValue(QStringLiteral("0%1").arg(140000000 + random.bounded(20000)));
        // The mobile number is null for about one customer in three.
        q.addBindValue(random.bounded(3) == 0 ? QVariant() : QVariant(QStringLiteral("06%1").arg(random.bounded(10000000, 99999999))));
        // The end date is null for about one customer in four. Otherwise it falls within 1500 days
        // from 2024-01-01.
        q.addBindValue(random.bounded(4) == 0 ? QVariant()
                                               : QVariant(toDatabaseDate(QDate(2024, 1, 1).addDays(random.bounded(1500)))));
        if (!q.exec())
            return false;
    }
    // The insert counts as done only if the commit succeeds.
    return db.commit();
}

// The sqlite3 command's own run time of the statement with its values.
double sqliteRunTime(const Desk& desk, const SqlCondition& s)
{
    // The sqlite3 command lacks the desktop's collation and folding function. NOCASE and lower()
    // take their places so that the same statement can run there.
    QString text = s.text;
    text.replace(QStringLiteral("COLLATE ") + QLatin1String(NameCollation::kName), QStringLiteral("COLLATE NOCASE"));
    text.replace(QLatin1String(NameCollation::kFold) + QLatin1Char('('), QStringLiteral("lower("));
    return ::sqliteRunTime(desk.start.cheminBase, text, s.values);
}

// Resets the window to this search's filter alone, times listeClients as a median pass, then times
// the sqlite3 command once on the statement built from the same filters.
void WindowSearch(benchmark::State& state, Search& s, frmClients& window, const Desk& desk)
{
    state.SetLabel(s.name);
    // Only this search's filter.
    window.chkFiltre->setChecked(true);
    // The window is shared, so every search box is cleared and the date sort turned off. Otherwise
    // the previous search's values would stay in the filter.
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        box->clear();
    window.chkTriDate->setChecked(false);
    s.set(window);
    timeMedianPass(state, [&s, &window] {
        window.listeClients();
        // One top-level item of the list is not counted as a match.
        s.rows = window.lstClientsView->topLevelItemCount() - 1;
        return s.rows;
    }, &s.windowMs);
    // The statement is rebuilt from the window's own filters, so sqlite3 gets the same text and
    // values the window used.
    s.sqliteMs = sqliteRunTime(desk, CustomerSearch::statement(window.filters()));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PlatformState platform;
    Desk desk;
    DeskWindows windows{desk};
    QTemporaryDir dir;
    platform.setProgramFolder(QStringLiteral(QRN_PROGRAM_DIR));
    desk.files.cheminIni = dir.filePath(QStringLiteral("tav.ini"));
    desk.start.cheminBase = dir.filePath(QStringLiteral("tav.mdb"));
    QFile ini(desk.files.cheminIni);
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    // The ini points PATH_database at the copied database, with CRLF line ends.
    ini.write("[DATABASE]\r\nPATH_database=" + desk.start.cheminBase.toLocal8Bit() + "\r\n");
    ini.close();
    // Each step needs the previous one: fill writes through the connection that connecteBase opens
    // on the copy.
    if (!QFile::copy(QStringLiteral(QRN_PROGRAM_DIR "/tav.mdb"), desk.start.cheminBase) || !desk.base.connecteBase() || !fill(desk)) {
        std::fprintf(stderr, "the customer table could not be filled\n");
        return 1;
    }
    desk.files.chargeLangue(0);

    // Indexed by the benchmark's range argument, in this order.
    QList<Search> searches = {
        {"name prefix", [](frmClients& w) { w.txtNomFind->setText(QStringLiteral("Dup")); }},
        {"code", [](frmClients& w) { w.txtCodeClientFind->setText(QStringLiteral("C0050000")); }},
        {"phone ending", [](frmClients& w) { w.txtTelFind->setText(QStringLiteral("40012345")); }},
        {"end-date range",
         [](frmClients& w) {
             w.chkTriDate->setChecked(true);
             w.DTDebTri->setDate(QDate(2025, 1, 1));
             w.DTFinTri->setDate(QDate(2025, 3, 31));
         }},
        {"filter off", [](frmClients& w) { w.chkFiltre->setChecked(false); }},
    };
    // One window, as the agent has it: each search on its own filters.
    frmClients window{windows};
    // DenseRange registers one run per search, indices 0 to 4. The lambda holds references, so
    // searches, window and desk must outlive RunSpecifiedBenchmarks.
    benchmark::RegisterBenchmark("CustomerSearch",
                                 [&searches, &window, &desk](benchmark::State& state) {
                                     WindowSearch(state, searches[int(state.range(0))], window, desk);
                                 })
        ->DenseRange(0, int(searches.size()) - 1)
        ->Iterations(9)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    benchmark::Initialize(&argc, argv);
    window.show();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("%d customers: each search until the list is filled, beside the sqlite3 command on the same statement\n",
                kCustomers);
    // Any window time of 100 ms or more is flagged against the target.
    for (const Search& s : searches)
        std::printf("  %-15s %4d rows  window %6.1f ms  sqlite3 %6.1f ms%s\n", s.name, s.rows, s.windowMs, s.sqliteMs,
                    s.windowMs < 100 ? "" : "  (over the 100 ms target)");
    return 0;
}
