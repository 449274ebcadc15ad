// SPDX-License-Identifier: MIT
// The interacting traps (kinetics/interacting_solver.h): five traps that
// retrap and two recombination centres over 300 K, a row every 0.1 K, in
// the full form and in quasi-equilibrium (goals: within 0.5 s; the
// quasi-equilibrium at least 5 times faster). The counters say where the
// time goes: CVODE's steps, evaluations of the rates and the Jacobian, LU
// factorisations and Newton iterations of one run.
//
// Arguments: the capture coefficients' factor (1: the band's electrons live
// about 2e-5 s and the quasi-equilibrium holds to 5e-5 of the TL; 10000: to
// 1e-8, the full form 1e4 times stiffer) and -log10 of rtol (10, the
// default; 9, the loosest at which the quasi-equilibrium still passes
// interacting_accuracy_test's 1e-6; 4, a floor far below that accuracy).

#include <cmath>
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
kinetics::InteractingModel fiveByTwo(double captureFactor)
{
    kinetics::InteractingModel model;
    double electrons = 0;
    for (int t = 0; t < 5; ++t) {
        model.traps.push_back({1e10, 5e9, 0.8 + 0.1 * t, 1e10 * (1 + t), 1e-7 * captureFactor});
        electrons += 5e9;
    }
    model.centres.push_back({1e11, electrons * 0.6, 1e-6 * captureFactor});
    model.centres.push_back({1e11, electrons * 0.4, 3e-6 * captureFactor});
    return model;
}

void runModel(benchmark::State& state, kinetics::RateEquationForm form)
{
    const kinetics::InteractingModel model = fiveByTwo(static_cast<double>(state.range(0)));
    kinetics::InteractingSolverSettings settings{form};
    settings.relativeTolerance = std::pow(10.0, -static_cast<double>(state.range(1)));
    settings.absoluteTolerance = 1e-10 * settings.relativeTolerance;  // 1e-20 at the default rtol
    const kinetics::LinearRamp ramp(250, 1);
    std::vector<double> times;
    for (int i = 0; i <= 3000; ++i)
        times.push_back(ramp.timeAt(250 + 0.1 * i));
    DiscardedRows rows;
    kinetics::InteractingSolverStatistics work;
    for (auto _ : state) {
        work = kinetics::simulateInteracting(model, ramp, times, settings, rows);
        benchmark::DoNotOptimize(rows.last);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(times.size()));
    state.counters["steps"] = static_cast<double>(work.steps);
    state.counters["rhs"] = static_cast<double>(work.rightHandSides);
    state.counters["jac"] = static_cast<double>(work.jacobians);
    state.counters["lu"] = static_cast<double>(work.factorisations);
    state.counters["newton"] = static_cast<double>(work.newtonIterations);
}

void BM_InteractingFull(benchmark::State& state) { runModel(state, kinetics::RateEquationForm::Full); }
void BM_InteractingQuasiEquilibrium(benchmark::State& state)
{
    runModel(state, kinetics::RateEquationForm::QuasiEquilibrium);
}

}  // namespace

BENCHMARK(BM_InteractingFull)->Args({1, 10})->Args({10000, 10})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InteractingQuasiEquilibrium)
    ->Args({1, 10})
    ->Args({10000, 10})
    ->Args({1, 9})
    ->Args({1, 4})
    ->Unit(benchmark::kMillisecond);
