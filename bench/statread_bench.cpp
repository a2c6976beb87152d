// Reading a period of generated day statistics files through the statistics
// library, as the viewers and the print program read a period: one record
// reused day after day, Continued 0 on the first day and 1 after.
//
//   Line365   stat_line8 over 365 days (all groups, whole day, hourly record)
//   Agent365  stat_agent8 over the same days (all agents, all groups)
//   Raw365    the same files' bytes read whole, one after the other
//
// The summary gives the time per day file of each and its ratio to the raw
// read, and the peak memory (resident set) of a period of 30 days and of 365
// days, each measured from a reset of the peak (target: the same for both,
// since a call holds one day file at a time).

#include "platform/platformstate.h"
#include "platform/zun32.h"
#include "tools/statgen/generator.h"
#include "tools/statgen/wholedayrequest.h"

#include "medianpass.h"
#include "processmemory.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const int kDays = 365;
const QDate kFirst(2023, 1, 1);

struct Bench {
    QTemporaryDir work;
    std::vector<QByteArray> paths; // ANSI paths, as the callers pass them
    double lineMs = 0;
    double agentMs = 0;
    double rawMs = 0;
    // The records the calls fill, reused day after day as the callers do.
    LineStatRecord lineRecords[50];
    AgentStatRecord agentRecords[50];
};

bool setUp(Bench& b)
{
    if (!b.work.isValid())
        return false;
    StatGen::Options o;
    o.root = b.work.path();
    o.seed = 365;
    o.first = kFirst;
    o.last = kFirst.addDays(kDays - 1);
    o.kinds = {StatGen::FileKind::Sta};
    o.agents = 24;
    o.callsPerDay = 2400;
    if (!StatGen::generate(o))
        return false;
    for (QDate d = o.first; d <= o.last; d = d.addDays(1))
        b.paths.push_back((o.root + QStringLiteral("/acd_stat/") + d.toString(QStringLiteral("yyyy_MM_dd"))
                           + QStringLiteral(".sta"))
                              .toLocal8Bit());
    return true;
}

// One period of days through the library; the period sum, so the work is kept.
qint64 readLines(Bench& b, int days)
{
    StatRequest request = wholeDayRequest(0);
    LineStatRecord* record = b.lineRecords;
    for (int d = 0; d < days; ++d) {
        request.Continued = d == 0 ? 0 : 1;
        stat_line8(b.paths[std::size_t(d)].constData(), &request, record);
    }
    return record[49].Incoming;
}

qint64 readAgents(Bench& b, int days)
{
    StatRequest request = wholeDayRequest(99);
    AgentStatRecord* record = b.agentRecords;
    for (int d = 0; d < days; ++d) {
        request.Continued = d == 0 ? 0 : 1;
        stat_agent8(b.paths[std::size_t(d)].constData(), &request, record);
    }
    return record[49].AcdCalls;
}

qint64 readRaw(const Bench& b, int days)
{
    qint64 sum = 0;
    for (int d = 0; d < days; ++d) {
        QFile f(QString::fromLocal8Bit(b.paths[std::size_t(d)]));
        if (f.open(QIODevice::ReadOnly))
            sum += f.readAll().size();
    }
    return sum;
}

void registerBenchmarks(Bench& b)
{
    benchmark::RegisterBenchmark("Raw365", [&b](benchmark::State& state) {
        timeMedianPass(state, [&b] { return readRaw(b, kDays); }, &b.rawMs);
    })->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Line365", [&b](benchmark::State& state) {
        timeMedianPass(state, [&b] { return readLines(b, kDays); }, &b.lineMs);
    })->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Agent365", [&b](benchmark::State& state) {
        timeMedianPass(state, [&b] { return readAgents(b, kDays); }, &b.agentMs);
    })->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The peak resident set of a period of days read with both calls, measured
// from a reset of the peak to the present resident set (*atStart).
long periodPeak(Bench& b, int days, long* atStart)
{
    // A first pass so that code and the library's pages are in; then measure.
    readLines(b, 1);
    readAgents(b, 1);
    if (!ProcessMemory::resetPeak())
        return -1;
    *atStart = long(ProcessMemory::statusKb("VmHWM"));
    readLines(b, days);
    readAgents(b, days);
    return *atStart < 0 ? -1 : long(ProcessMemory::statusKb("VmHWM"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PlatformState platform;
    Bench bench;
    if (!setUp(bench)) {
        std::fprintf(stderr, "the day files could not be generated\n");
        return 1;
    }
    registerBenchmarks(bench);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    auto perFile = [](double ms) { return ms * 1000.0 / kDays; };
    if (bench.rawMs > 0) {
        std::printf("per day file (median pass of %d days): raw read %.0f us; stat_line8 %.0f us, ratio %.2f; "
                    "stat_agent8 %.0f us, ratio %.2f\n",
                    kDays, perFile(bench.rawMs), perFile(bench.lineMs), bench.lineMs / bench.rawMs,
                    perFile(bench.agentMs), bench.agentMs / bench.rawMs);
    }
    long start30 = 0;
    long start365 = 0;
    const long peak30 = periodPeak(bench, 30, &start30);
    const long peak365 = periodPeak(bench, 365, &start365);
    if (peak30 < 0 || peak365 < 0)
        std::printf("peak memory: the system does not let the peak be reset here\n");
    else
        std::printf("peak memory of a period: 30 days %ld kB (%+ld from its start), 365 days %ld kB (%+ld) "
                    "(target: no growth with the number of days)\n",
                    peak30, peak30 - start30, peak365, peak365 - start365);
    return 0;
}
