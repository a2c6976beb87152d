#pragma once
// What the memory benchmarks share: this process's resident sizes, and a main
// that runs the benchmarks inside a QCoreApplication (the control's waits and
// the simulated server need its event loop) and its platform state.

#include "platform/platformstate.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

namespace ProcessMemory {

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"), -1 when unknown.
inline qint64 statusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Starts the peak (VmHWM) again from the present resident size.
inline bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// Starts a measured stretch: returns the resident size now (kB) and starts
// the peak again from it, saying so in the label when it cannot.
inline qint64 startPeak(benchmark::State& state)
{
    const qint64 before = statusKb("VmRSS");
    if (!resetPeak())
        state.SetLabel("peak not reset: whole-run peak");
    return before;
}

// The figures of a measured stretch as counters.
inline void countPeak(benchmark::State& state, qint64 beforeKb, qint64 peakKb)
{
    state.counters["rss_before_kB"] = static_cast<double>(beforeKb);
    state.counters["peak_kB"] = static_cast<double>(peakKb);
}

inline int runBenchmarks(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PlatformState platform;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace ProcessMemory
