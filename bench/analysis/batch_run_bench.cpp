// SPDX-License-Identifier: MIT
// Many curves at once (analysis/batch_run.h): 10,000 curves of 300 points,
// two first-order peaks with 1 % noise, analysed and, separately, fitted
// with 2 peaks, on 1 and 2 threads. The goal: 2 threads at least 1.8 times
// the curves per second of 1 (compare items_per_second of one run).
// scripts/batch_throughput.sh times the same through tscsim-cli against
// one process per curve.

#include <cstddef>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "analysis/batch_run.h"
#include "analysis/peak_analysis.h"
#include "fit/unaided_fit.h"
#include "kinetics/trap_curve.h"

namespace {

using namespace tsc;

constexpr double kRate = 0.1;
constexpr std::size_t kDistinctCurves = 64;

// Curves of the same two peaks, each with noise of its own seed.
std::vector<analysis::MeasuredCurve> noisyCurves()
{
    const kinetics::Heating heating{250, kRate};
    const kinetics::Trap traps[] = {{0.70, 1e9, 1e12, 1e12}, {1.05, 1e12, 3e12, 3e12}};
    std::vector<analysis::MeasuredCurve> curves(kDistinctCurves);
    for (std::size_t c = 0; c < kDistinctCurves; ++c) {
        std::mt19937_64 engine(c + 1);
        std::normal_distribution<double> normal;
        for (int i = 0; i < 300; ++i) {
            const double temperature = 250 + 0.5 * i;
            double current = 0;
            for (const kinetics::Trap& trap : traps)
                current += kinetics::TrapCurve(trap, heating, 1.0).currentAt(temperature);
            curves[c].temperatures.push_back(temperature);
            curves[c].currents.push_back(current * (1 + 0.01 * normal(engine)));
        }
    }
    return curves;
}

// Counts what it is handed, as a table's printer would take it.
template <typename Result>
struct CountingSink final : analysis::BatchSink<Result> {
    std::size_t results = 0;
    std::size_t errors = 0;
    void take(analysis::BatchOutcome<Result> outcome) override { ++(outcome.result ? results : errors); }
};

// state.range(0) curves on state.range(1) threads.
void BM_AnalyzeBatch(benchmark::State& state)
{
    const std::vector<analysis::MeasuredCurve> curves = noisyCurves();
    const auto count = static_cast<std::size_t>(state.range(0));
    analysis::AnalysisOptions options;
    options.rate = kRate;
    for (auto _ : state) {
        CountingSink<std::size_t> sink;
        analysis::runBatch<std::size_t>(
            count, static_cast<std::size_t>(state.range(1)),
            [&](std::size_t index) {
                return analysis::analyzeCurve(curves[index % kDistinctCurves], options).peaks.size();
            },
            sink);
        benchmark::DoNotOptimize(sink.results);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FitBatch(benchmark::State& state)
{
    const std::vector<analysis::MeasuredCurve> curves = noisyCurves();
    const auto count = static_cast<std::size_t>(state.range(0));
    fit::UnaidedOptions unaided;
    unaided.peaks = 2;
    std::size_t failed = 0;
    for (auto _ : state) {
        CountingSink<bool> sink;
        analysis::runBatch<bool>(
            count, static_cast<std::size_t>(state.range(1)),
            [&](std::size_t index) {
                const fit::RatedCurve rated[] = {{&curves[index % kDistinctCurves], kRate}};
                return fit::fitUnaided(rated, fit::FitOptions{}, unaided).result.converged;
            },
            sink);
        failed = sink.errors;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["failed"] = static_cast<double>(failed);
}

}  // namespace

BENCHMARK(BM_AnalyzeBatch)->Args({10000, 1})->Args({10000, 2})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FitBatch)->Args({10000, 1})->Args({10000, 2})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
