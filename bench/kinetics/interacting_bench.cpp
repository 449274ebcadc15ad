// SPDX-License-Identifier: MIT
// The interacting traps (kinetics/interacting_solver.h): five traps that
// retrap and two recombination centres over 300 K, a row every 0.1 K, in
// the full form and in quasi-equilibrium (goals: within 0.5 s; the
// quasi-equilibrium at least 5 times faster).

#include <vector>

#include <benchmark/benchmark.h>

#include "kinetics/interacting_solver.h"

namespace {

using namespace tsc;

struct DiscardedRows final : kinetics::InteractingRows {
    double last = 0;
    void row(std::size_t, const kinetics::InteractingRow& row) override { last = row.recombinationRate; }
};

// Capture about 1e4 times faster than the fastest release at its peak, so
// that the quasi-equilibrium holds and the full form is stiff.
kinetics::InteractingModel fiveByTwo()
{
    kinetics::InteractingModel model;
    double electrons = 0;
    for (int t = 0; t < 5; ++t) {
        model.traps.push_back({1e10, 5e9, 0.8 + 0.1 * t, 1e10 * (1 + t), 1e-7});
        electrons += 5e9;
    }
    model.centres.push_back({1e11, electrons * 0.6, 1e-6});
    model.centres.push_back({1e11, electrons * 0.4, 3e-6});
    return model;
}

void runModel(benchmark::State& state, kinetics::RateEquationForm form)
{
    const kinetics::InteractingModel model = fiveByTwo();
    const kinetics::LinearRamp ramp(250, 1);
    std::vector<double> times;
    for (int i = 0; i <= 3000; ++i)
        times.push_back(ramp.timeAt(250 + 0.1 * i));
    DiscardedRows rows;
    for (auto _ : state) {
        kinetics::simulateInteracting(model, ramp, times, kinetics::InteractingSolverSettings{form}, rows);
        benchmark::DoNotOptimize(rows.last);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(times.size()));
}

void BM_InteractingFull(benchmark::State& state) { runModel(state, kinetics::RateEquationForm::Full); }
void BM_InteractingQuasiEquilibrium(benchmark::State& state)
{
    runModel(state, kinetics::RateEquationForm::QuasiEquilibrium);
}

}  // namespace

BENCHMARK(BM_InteractingFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InteractingQuasiEquilibrium)->Unit(benchmark::kMillisecond);
