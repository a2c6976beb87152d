// The call history of a customer with three phones and a code on a journal of
// 1,000,000 rows (a year of a busy site: 32 agents, 50,000 callers), the
// query and the list filled, beside the sqlite3 command running the same
// statement with the same values on the same file (its own run time). The
// "ends with" criteria scan the table; the ratio shows what the desktop adds
// to that scan. Target: within 1.5 times the sqlite3 time.

#include "agentdesk/session/deskwindows.h"
#include "agentdesk/session/desk.h"
#include "bench/medianpass.h"
#include "bench/millionjournal.h"
#include "bench/sqliterun.h"

#include "agentdesk/records/customerhistory.h"
#include "agentdesk/records/frmclients.h"
#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/referencetables.h"

#include "platform/platformstate.h"
#include "platform/windowspath.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace {

// The customer: three phones of the callers above, and a code of the rows.
const CustomerHistory::Fiche kFiche = {QStringLiteral("0600012345"), QStringLiteral("0600023456"),
                                       QStringLiteral("0600034567"), QStringLiteral("C00042")};

struct Bench {
    Desk desk;
    DeskWindows windows{desk};
    QTemporaryDir dir;
    frmClients* window = nullptr;
    double windowMs = 0, sqliteMs = 0;
    int lines = 0;
};

bool setUp(Bench& b)
{
    if (!setUpMillionJournal(b.desk, b.dir))
        return false;
    for (int a = 1; a <= 32; ++a)
        b.desk.tables.tabAgents.append(a, QStringLiteral("AGENT %1").arg(a));
    for (int g = 1; g <= 3; ++g)
        b.desk.tables.tabGroupes.append(g, QStringLiteral("GROUPE %1").arg(g));
    b.desk.tables.tabQualif.append(3, QStringLiteral("Vente"));
    b.desk.tables.tabQualif.append(7, QStringLiteral("Information"));
    b.window = new frmClients(b.windows);
    b.window->show();
    b.window->showClient(0);
    b.window->setValeur(6, kFiche.tel);
    b.window->setValeur(12, kFiche.tel2);
    b.window->setValeur(7, kFiche.gsm);
    b.window->setValeur(9, kFiche.code);
    return true;
}

void Sqlite3History(benchmark::State& state, Bench& b)
{
    const JournalList::Requete r = *CustomerHistory::requete(kFiche);
    timeMedianPass(state, [&r, &b] { return sqliteRunTime(b.desk.start.cheminBase, r.sql, r.valeurs); }, &b.sqliteMs);
}

void WindowHistory(benchmark::State& state, Bench& b)
{
    frmClients& w = *b.window;
    timeMedianPass(state, [&w, &b] {
        w.listeJournal();
        b.lines = w.lstJournal->topLevelItemCount();
        return b.lines;
    }, &b.windowMs);
}

void registerBenchmarks(Bench& b)
{
    benchmark::RegisterBenchmark("Sqlite3History", Sqlite3History, std::ref(b))
        ->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("WindowHistory", WindowHistory, std::ref(b))
        ->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
    const double ratio = bench.sqliteMs > 0 ? bench.windowMs / bench.sqliteMs : -1;
    std::printf("journal of 1,000,000 rows, a customer with three phones and a code: history %.1f ms (%d lines), "
                "sqlite3 command %.1f ms on the same statement, ratio %.2f (target <= 1.5)%s\n",
                bench.windowMs, bench.lines, bench.sqliteMs, ratio, ratio >= 0 && ratio <= 1.5 ? "" : "  (over the target)");
    delete bench.window;
    bench.desk.base.close();
    return 0;
}
