#pragma once
// The median time of a benchmark's passes, for the summaries the
// benchmarks print after Google Benchmark's own table.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// Runs pass once per iteration of state; the median pass in milliseconds.
template <typename Pass>
double medianPassMs(benchmark::State& state, Pass pass)
{
    std::vector<double> passes;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pass();
        passes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (passes.empty())
        return 0;
    std::sort(passes.begin(), passes.end());
    return passes[passes.size() / 2];
}
