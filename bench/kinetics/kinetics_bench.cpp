// SPDX-License-Identifier: MIT
// The kinetics engine (simulateCurrents, as simulate and the Python module
// call it) against the window's computation over as many rows, ten traps
// against one, the cost of a row at several row counts, and the rows on
// one thread against several.

#include <span>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/discarding_sink.h"
#include "kinetics/simulate.h"
#include "model/calculate_curve.h"
#include "model/curve_input_fields.h"

namespace {

using namespace tsc;

using bench::DiscardingSink;

// The window's computation over `rows` rows of its default inputs.
void BM_WindowModelRows(benchmark::State& state)
{
    CurveInputs in = defaultCurveInputs();
    in.endTemperature = in.startTemperature + static_cast<double>(state.range(0) - 1);
    DiscardingSink sink;
    for (auto _ : state)
        calculateCurve(in, sink);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// `traps` first-order levels, 200 to 700 K in `rows` rows, through the
// engine's own entry point: every level's current at every row, and their
// sum.
void runKinetics(benchmark::State& state, int traps)
{
    const auto rows = static_cast<std::size_t>(state.range(0));
    const kinetics::Heating heating{200, 0.1};
    std::vector<kinetics::Trap> levels;
    for (int t = 0; t < traps; ++t)
        levels.push_back(kinetics::Trap{0.6 + 0.05 * t, 1e8 * (1 + t), 1e13, 1e13});
    std::vector<double> temperatures(rows);
    for (std::size_t row = 0; row < rows; ++row)
        temperatures[row] = 200 + static_cast<double>(row) * (500.0 / static_cast<double>(rows - 1));
    std::vector<double> total(rows);
    std::vector<double> perTrap(traps > 1 ? rows * static_cast<std::size_t>(traps) : 0);
    for (auto _ : state) {
        kinetics::simulateCurrents(levels, heating, 1.0, temperatures, total, perTrap);
        benchmark::DoNotOptimize(total.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_KineticsOneTrap(benchmark::State& state) { runKinetics(state, 1); }
void BM_KineticsTenTraps(benchmark::State& state) { runKinetics(state, 10); }

// Takes the rows and keeps none: the run streams, as the command line's.
class DiscardedRows final : public kinetics::CurrentRows {
public:
    void row(std::size_t, double, double total, std::span<const double> perTrap) override
    {
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(perTrap.data());
    }
};

// `traps` first-order levels, 200 to 700 K in range(0) rows on range(1)
// threads, streamed: by the clock on the wall, which is what threads save.
void runStreamed(benchmark::State& state, int traps)
{
    const auto rows = static_cast<std::size_t>(state.range(0));
    const auto threads = static_cast<unsigned>(state.range(1));
    std::vector<kinetics::Trap> levels;
    for (int t = 0; t < traps; ++t)
        levels.push_back(kinetics::Trap{0.6 + 0.05 * t, 1e8 * (1 + t), 1e13, 1e13});
    const kinetics::RowTemperatures temperatures(200, 500.0 / static_cast<double>(rows - 1), rows);
    DiscardedRows sink;
    for (auto _ : state)
        kinetics::simulateRows(levels, kinetics::Heating{200, 0.1}, 1.0, temperatures, sink, nullptr, threads);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The cost of a row from 10^3 to 10^7 rows: flat where nothing grows with
// the run (items per second the same).
void BM_KineticsRowCost(benchmark::State& state) { runStreamed(state, 1); }
// Ten levels on 1, 2 and 4 threads: the scaling.
void BM_KineticsTenTrapsThreads(benchmark::State& state) { runStreamed(state, 10); }

BENCHMARK(BM_KineticsRowCost)
    ->ArgsProduct({{1000, 10000, 100000, 1000000, 10000000}, {1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KineticsTenTrapsThreads)->ArgsProduct({{300001}, {1, 2, 4}})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowModelRows)->Arg(500001)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KineticsOneTrap)->Arg(5001)->Arg(50001)->Arg(500001)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KineticsTenTraps)->Arg(500001)->Unit(benchmark::kMillisecond);

}  // namespace
