// SPDX-License-Identifier: MIT
// A level with its depth spread (Gaussian sigma 0.05 eV, exponential width
// 0.03 eV) against the same level at one depth: the cost of a row, 200 to
// 700 K in 5001 rows through simulateCurrents.

#include <vector>

#include <benchmark/benchmark.h>

#include "kinetics/simulate.h"

namespace {

using namespace tsc;

void runLevel(benchmark::State& state, kinetics::Spread spread, double width)
{
    constexpr std::size_t kRows = 5001;
    kinetics::Trap trap{0.8, 1e10, 1e13, 1e13};
    trap.spread = spread;
    trap.width = width;
    std::vector<double> temperatures(kRows);
    for (std::size_t row = 0; row < kRows; ++row)
        temperatures[row] = 200 + static_cast<double>(row) * 0.1;
    std::vector<double> total(kRows);
    for (auto _ : state) {
        kinetics::simulateCurrents({&trap, 1}, {200, 0.1}, 1.0, temperatures, total, {});
        benchmark::DoNotOptimize(total.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kRows));
}

void BM_SingleDepthRows(benchmark::State& state) { runLevel(state, kinetics::Spread::None, 0); }
void BM_GaussianDepthRows(benchmark::State& state) { runLevel(state, kinetics::Spread::Gauss, 0.05); }
void BM_ExponentialDepthRows(benchmark::State& state) { runLevel(state, kinetics::Spread::Exponential, 0.03); }

BENCHMARK(BM_SingleDepthRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GaussianDepthRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExponentialDepthRows)->Unit(benchmark::kMillisecond);

}  // namespace
