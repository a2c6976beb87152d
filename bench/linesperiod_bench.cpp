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

#include "platform/platformstate.h"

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

// 365 days from 2023-01-01, so the last day is 2023-12-31.
const int kDays = 365;
const QDate kFirst(2023, 1, 1);

struct Bench {
    QTemporaryDir work;
    QString sampleFolder;
    // Full paths of the day files, in day order, handed to cat as its arguments.
    QStringList paths;
    QStringList days; // long labels
    std::unique_ptr<LinesComputation> lines;
    double catMs = 0;
    double gridMs = 0;
    double saturationMs = 0;
};

// Generates the files, registers each day in the computation's day index, and chooses every day,
// every line and the whole day.
bool setUp(Bench& b)
{
    if (!b.work.isValid())
        return false;
    StatGen::Options o;
    o.layout = StatGen::Layout::Local;
    o.root = b.work.path();
    // A fixed seed gives the same files on every run, so runs can be compared.
    o.seed = 52;
    o.first = kFirst;
    o.last = kFirst.addDays(kDays - 1);
    o.kinds = {StatGen::FileKind::Ech};
    o.agents = 24;
    o.callsPerDay = 2400;
    if (!StatGen::generate(o))
        return false;
    // The generator's local layout puts the day sample files under trace/voie of the root.
    b.sampleFolder = o.root + QStringLiteral("/trace/voie");
    b.lines = std::make_unique<LinesComputation>(LineSampleSource{b.sampleFolder, false});
    // For 2023-01-01 the key is "2023_01_01", which gives the file
    // ".../trace/voie/2023_01_01.ech". The long label goes both into the day index and into
    // Choix_Jour, so the chosen days match the index entries.
    for (QDate d = o.first; d <= o.last; d = d.addDays(1)) {
        const QString key = d.toString(QStringLiteral("yyyy_MM_dd"));
        const QString label = d.toString(QStringLiteral("dddd d MMMM yyyy"));
        AddDayEntry(b.lines->DayIndex(), key, label, d.toString(QStringLiteral("dd/MM/yyyy")));
        b.days.append(label);
        b.paths.append(b.sampleFolder + QLatin1Char('/') + key + QStringLiteral(".ech"));
    }
    LinesSelection& sel = b.lines->selection();
    sel.Choix_Jour = b.days;
    // One entry per line number from 1 to LineSamples::lineCount, each passed through TwoDigits.
    for (int n = 1; n <= LineSamples::lineCount; ++n)
        sel.List_voie.append(TwoDigits(n));
    sel.S_voie.fill(true);
    // Hours 0 to 24: the whole day.
    sel.HourMin = 0;
    sel.HourMax = 24;
    sel.dayMode = LinesSelection::Period;
    return true;
}

// A single cat process reads all 365 files with no time limit. Its exit code is returned so the
// pass has a result to keep.
qint64 readWithCat(const Bench& b)
{
    QProcess cat;
    cat.setStandardOutputFile(QProcess::nullDevice());
    cat.start(QStringLiteral("cat"), b.paths);
    cat.waitForFinished(-1);
    return cat.exitCode();
}

// The three steps run in this order on each pass. Cell (1,1) of the grid is returned so the work
// is not optimized away.
qint64 periodGrid(Bench& b)
{
    LinesComputation& lines = *b.lines;
    lines.InitLineColumns();
    lines.FillDayRows();
    lines.FillPeriodOccupationGrid();
    return lines.Grille().TextMatrix(1, 1).toLongLong();
}

qint64 saturation(Bench& b)
{
    b.lines->FindSaturationPeriods();
    return b.lines->List_Sat().size();
}

// Real time is used because cat's work happens in a child process.
void registerBenchmarks(Bench& b)
{
    benchmark::RegisterBenchmark("Cat365", [&b](benchmark::State& state) {
        timeMedianPass(state, [&b] { return readWithCat(b); }, &b.catMs);
    })->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("PeriodGrid365", [&b](benchmark::State& state) {
        timeMedianPass(state, [&b] { return periodGrid(b); }, &b.gridMs);
    })->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Saturation365", [&b](benchmark::State& state) {
        timeMedianPass(state, [&b] { return saturation(b); }, &b.saturationMs);
    })->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PlatformState platform;
    Bench bench;
    if (!setUp(bench)) {
        std::fprintf(stderr, "the day sample files could not be generated\n");
        return 1;
    }
    registerBenchmarks(bench);
    // One cat run before timing loads the files into the page cache, so no contender pays for the
    // first disk read.
    readWithCat(bench); // the files in the page cache for every contender
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Converts a pass in ms to microseconds per day file: 73 ms becomes 73 × 1000 / 365 = 200 us.
    auto perFile = [](double ms) { return ms * 1000.0 / kDays; };
    // The ratios divide by catMs, so there is no summary when Cat365 did not run.
    if (bench.catMs > 0) {
        std::printf("per day file (median pass of %d days, 32 lines, whole day): cat %.1f us; "
                    "FillPeriodOccupationGrid %.1f us, ratio %.2f; FindSaturationPeriods %.1f us, ratio %.2f\n",
                    kDays, perFile(bench.catMs), perFile(bench.gridMs), bench.gridMs / bench.catMs,
                    perFile(bench.saturationMs), bench.saturationMs / bench.catMs);
    }
    return 0;
}
