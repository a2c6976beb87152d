// The lines viewer's period computations over a year of generated line
// sample files in a local data folder, all 32 lines chosen, the whole day:
//
//   Cat365         `cat` reading the same 365 files (one process, output discarded)
//   PeriodGrid365  InitLineColumns, FillDayRows and FillPeriodOccupationGrid
//   Saturation365  FindSaturationPeriods
//
// The summary gives the time per day file of each and the ratio of the two
// computations to `cat`.

#include "viewers/lines/linescomputation.h"

#include "tools/statgen/generator.h"

#include "support/dayindex.h"

#include "medianpass.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int kDays = 365;
const QDate kFirst(2023, 1, 1);

struct Bench {
    QTemporaryDir work;
    QString sampleFolder;
    QStringList paths;
    QStringList days; // long labels
    std::unique_ptr<LinesComputation> lines;
    double catMs = 0;
    double gridMs = 0;
    double saturationMs = 0;
};
Bench* g_bench = nullptr;

bool setUp(Bench& b)
{
    if (!b.work.isValid())
        return false;
    StatGen::Options o;
    o.layout = StatGen::Layout::Local;
    o.root = b.work.path();
    o.seed = 52;
    o.first = kFirst;
    o.last = kFirst.addDays(kDays - 1);
    o.kinds = {StatGen::FileKind::Ech};
    o.agents = 24;
    o.callsPerDay = 2400;
    if (!StatGen::generate(o))
        return false;
    b.sampleFolder = o.root + QStringLiteral("/trace/voie");
    b.lines = std::make_unique<LinesComputation>(LineSampleSource{b.sampleFolder, false});
    for (QDate d = o.first; d <= o.last; d = d.addDays(1)) {
        const QString key = d.toString(QStringLiteral("yyyy_MM_dd"));
        const QString label = d.toString(QStringLiteral("dddd d MMMM yyyy"));
        AddDayEntry(b.lines->DayIndex(), key, label, d.toString(QStringLiteral("dd/MM/yyyy")));
        b.days.append(label);
        b.paths.append(b.sampleFolder + QLatin1Char('/') + key + QStringLiteral(".ech"));
    }
    LinesSelection& sel = b.lines->selection();
    sel.Choix_Jour = b.days;
    for (int n = 1; n <= LineSamples::lineCount; ++n)
        sel.List_voie.append(TwoDigits(n));
    sel.S_voie.fill(true);
    sel.HourMin = 0;
    sel.HourMax = 24;
    sel.dayMode = LinesSelection::Period;
    return true;
}

qint64 readWithCat()
{
    QProcess cat;
    cat.setStandardOutputFile(QProcess::nullDevice());
    cat.start(QStringLiteral("cat"), g_bench->paths);
    cat.waitForFinished(-1);
    return cat.exitCode();
}

qint64 periodGrid()
{
    LinesComputation& lines = *g_bench->lines;
    lines.InitLineColumns();
    lines.FillDayRows();
    lines.FillPeriodOccupationGrid();
    return lines.Grille().TextMatrix(1, 1).toLongLong();
}

qint64 saturation()
{
    g_bench->lines->FindSaturationPeriods();
    return g_bench->lines->List_Sat().size();
}

void Cat365(benchmark::State& state)
{
    timeMedianPass(state, readWithCat, &g_bench->catMs);
}

void PeriodGrid365(benchmark::State& state)
{
    timeMedianPass(state, periodGrid, &g_bench->gridMs);
}

void Saturation365(benchmark::State& state)
{
    timeMedianPass(state, saturation, &g_bench->saturationMs);
}

BENCHMARK(Cat365)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PeriodGrid365)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Saturation365)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Bench bench;
    if (!setUp(bench)) {
        std::fprintf(stderr, "the day sample files could not be generated\n");
        return 1;
    }
    g_bench = &bench;
    readWithCat(); // the files in the page cache for every contender
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    auto perFile = [](double ms) { return ms * 1000.0 / kDays; };
    if (bench.catMs > 0) {
        std::printf("per day file (median pass of %d days, 32 lines, whole day): cat %.1f us; "
                    "FillPeriodOccupationGrid %.1f us, ratio %.2f; FindSaturationPeriods %.1f us, ratio %.2f\n",
                    kDays, perFile(bench.catMs), perFile(bench.gridMs), bench.gridMs / bench.catMs,
                    perFile(bench.saturationMs), bench.saturationMs / bench.catMs);
    }
    return 0;
}
