// The call journal window's two fills on a journal of 1,000,000 rows (a year
// of a busy site: 32 agents, 50,000 callers): filter mode (one agent over a
// month, the 1000 newest of about 2,600 rows) and caller mode (one number
// over all days), each the query and the list filled, beside the sqlite3
// command running the same statements on the same file. Target: both fills
// under 100 ms.

#include "agentdesk/session/deskwindows.h"
#include "agentdesk/session/desk.h"
#include "bench/medianpass.h"
#include "bench/millionjournal.h"

#include "agentdesk/records/frmjournal.h"
#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/referencetables.h"

#include "platform/platformstate.h"
#include "platform/windowspath.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// The same number as the literal in kCallerSql; a change to one must be made in the other, or the
// window and the sqlite3 command run different queries.
const QString kCaller = QStringLiteral("0600012345");

// The window's statements with their values written in, for sqlite3.
const char* const kFilterSql = "SELECT * FROM trc_acd_appel WHERE agt = 1 AND bdate >= '2025-06-01' AND "
                               "bdate < '2025-07-01' ORDER BY bdate DESC, heure_tri DESC LIMIT 1000;";
const char* const kCallerSql = "SELECT * FROM trc_acd_appel WHERE appelant = '0600012345' "
                               "ORDER BY bdate DESC, heure_tri DESC LIMIT 1000;";

// Everything the four benchmarks share, set up once in main before they are registered. windows is
// built from desk, so desk has to be declared above it.
struct Bench {
    Desk desk;
    DeskWindows windows{desk};
    QTemporaryDir dir;
    QWidget bar;
    std::unique_ptr<frmJournal> journal;
    // Median pass times in milliseconds, written by timeMedianPass and read by main's summary; a
    // figure stays 0 when its benchmark is not run.
    double filterMs = 0, callerMs = 0, sqliteFilterMs = 0, sqliteCallerMs = 0;
    int filterLines = 0, callerLines = 0;
};

// The journal file is filled and opened first. Then agent 1, group 1 and qualification 3 go into
// the reference tables, and the window is created last, once the database and tables are in place.
bool setUp(Bench& b)
{
    if (!setUpMillionJournal(b.desk, b.dir))
        return false;
    b.desk.session.numAgent = 1;
    b.desk.tables.tabAgents.append(1, QStringLiteral("DURAND"));
    b.desk.tables.tabGroupes.append(1, QStringLiteral("ACCUEIL"));
    b.desk.tables.tabQualif.append(3, QStringLiteral("Vente"));
    b.journal = std::make_unique<frmJournal>(b.windows, &b.bar);
    return true;
}

// Finds the window's date editor by object name; findChild gives null when no child has that name.
QDateEdit* picker(const Bench& b, const char* name)
{
    return b.journal->findChild<QDateEdit*>(QLatin1String(name));
}

void FilterMode(benchmark::State& state, Bench& b)
{
    frmJournal& j = *b.journal;
    j.setFilterPanelVisible(true);
    // The same month as kFilterSql's range (2025-06-01 up to 2025-07-01). The dates are set once,
    // outside the timed passes.
    picker(b, "DTFin")->setDate(QDate(2025, 6, 30));
    picker(b, "DTDebut")->setDate(QDate(2025, 6, 1));
    // Each pass runs the query and refills the list. The line count is returned so the work is
    // kept, and stored for the summary.
    timeMedianPass(state, [&j, &b] {
        j.listeJournal();
        b.filterLines = int(j.lignes().size());
        return b.filterLines;
    }, &b.filterMs);
}

void CallerMode(benchmark::State& state, Bench& b)
{
    frmJournal& j = *b.journal;
    // The number is set once before timing, with the filter panel hidden, so each pass only runs
    // listeJournal.
    j.setFilterPanelVisible(false);
    j.setCallerNumber(kCaller);
    timeMedianPass(state, [&j, &b] {
        j.listeJournal();
        b.callerLines = int(j.lignes().size());
        return b.callerLines;
    }, &b.callerMs);
}

void Sqlite3Filter(benchmark::State& state, Bench& b)
{
    // Each pass starts a new sqlite3 process, so its time also covers starting the process,
    // opening the file and printing the rows.
    timeMedianPass(state, [&b] { return sqlite3Statement(b.desk.start.cheminBase, QLatin1String(kFilterSql)); }, &b.sqliteFilterMs);
}

void Sqlite3Caller(benchmark::State& state, Bench& b)
{
    timeMedianPass(state, [&b] { return sqlite3Statement(b.desk.start.cheminBase, QLatin1String(kCallerSql)); }, &b.sqliteCallerMs);
}

// Each sqlite3 run is registered just before its window counterpart. Real time is used because the
// sqlite3 work runs in another process, which this process's processor time would miss.
void registerBenchmarks(Bench& b)
{
    benchmark::RegisterBenchmark("Sqlite3Filter", Sqlite3Filter, std::ref(b))
        ->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("FilterMode", FilterMode, std::ref(b))
        ->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Sqlite3Caller", Sqlite3Caller, std::ref(b))
        ->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("CallerMode", CallerMode, std::ref(b))
        ->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    // The window is a widget, so a QApplication must exist before setUp creates it.
    QApplication app(argc, argv);
    PlatformState platform;
    Bench bench;
    if (!setUp(bench)) {
        std::fprintf(stderr, "the journal of 1,000,000 rows could not be set up\n");
        return 1;
    }
    registerBenchmarks(bench);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The median figures from the passes; a benchmark skipped by a filter flag shows 0 ms and 0
    // lines.
    std::printf("journal of 1,000,000 rows: filter mode %.1f ms (%d lines; sqlite3 command %.1f ms), "
                "caller mode %.1f ms (%d lines; sqlite3 command %.1f ms) (target: each under 100 ms)\n",
                bench.filterMs, bench.filterLines, bench.sqliteFilterMs, bench.callerMs, bench.callerLines,
                bench.sqliteCallerMs);
    // The window is released before the database it queries is closed.
    bench.journal.reset();
    bench.desk.base.close();
    return 0;
}
