#pragma once
// Times each pass of a benchmark's loop and keeps the median pass in
// milliseconds, for the summaries that compare one contender with another.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

template <typename Work>
void timeMedianPass(benchmark::State& state, Work work, double* perPassMs)
{
    std::vector<double> passes;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(work());
        passes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(passes.begin(), passes.end());
    *perPassMs = passes.empty() ? 0 : passes[passes.size() / 2];
}

// The median of some figures; 0 when there are none.
inline double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
