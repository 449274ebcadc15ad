// SPDX-License-Identifier: MIT
// The interacting traps (kinetics/interacting_solver.h): five traps that
// retrap and two recombination centres over 300 K, a row every 0.1 K, in
// the full form and in quasi-equilibrium (goals: within 0.5 s; the
// quasi-equilibrium at least 5 times faster at the same accuracy). The
// counters say where the time goes and what it bought: CVODE's steps,
// evaluations of the rates and the Jacobian, LU factorisations, Newton
// iterations, and `error`, the largest deviation of the TL from the same
// form at rtol 1e-13 (relative, or of 1e-9 of the peak in the tails).
//
// Arguments: the capture coefficients' factor (1: the band's electrons live
// about 2e-5 s and the quasi-equilibrium holds to 5e-5 of the TL; 10000: to
// 1e-8, the full form 1e4 times stiffer) and -log10 of rtol (10, the
// default; 9, the loosest at which the quasi-equilibrium still passes
// interacting_accuracy_test's 1e-6; 4, far below that accuracy).

#include <algorithm>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/numeric/odeint.hpp>

#include "kinetics/interacting_solver.h"

namespace {

using namespace tsc;

struct LightRows final : kinetics::InteractingRows {
    std::vector<double> light;
    void row(std::size_t index, const kinetics::InteractingRow& row) override { light[index] = row.recombinationRate; }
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

const kinetics::LinearRamp kRamp(250, 1);

std::vector<double> rowTimes()
{
    std::vector<double> times;
    for (int i = 0; i <= 3000; ++i)
        times.push_back(kRamp.timeAt(250 + 0.1 * i));
    return times;
}

kinetics::InteractingSolverSettings settingsAt(kinetics::RateEquationForm form, long minusLogRtol)
{
    kinetics::InteractingSolverSettings settings{form};
    settings.relativeTolerance = std::pow(10.0, -static_cast<double>(minusLogRtol));
    settings.absoluteTolerance = 1e-10 * settings.relativeTolerance;  // 1e-20 at the default rtol
    return settings;
}

std::vector<double> referenceLight(const kinetics::InteractingModel& model, kinetics::RateEquationForm form)
{
    const std::vector<double> times = rowTimes();
    LightRows rows;
    rows.light.resize(times.size());
    kinetics::simulateInteracting(model, kRamp, times, settingsAt(form, 13), rows);
    return rows.light;
}

double largestError(const std::vector<double>& light, const std::vector<double>& reference)
{
    const double peak = *std::max_element(reference.begin(), reference.end());
    double worst = 0;
    for (std::size_t i = 0; i < light.size(); ++i)
        worst = std::max(worst, std::fabs(light[i] - reference[i]) / (std::fabs(reference[i]) + 1e-9 * peak));
    return worst;
}

void runModel(benchmark::State& state, kinetics::RateEquationForm form)
{
    const kinetics::InteractingModel model = fiveByTwo(static_cast<double>(state.range(0)));
    const kinetics::InteractingSolverSettings settings = settingsAt(form, state.range(1));
    const std::vector<double> times = rowTimes();
    LightRows rows;
    rows.light.resize(times.size());
    kinetics::InteractingSolverStatistics work;
    for (auto _ : state) {
        work = kinetics::simulateInteracting(model, kRamp, times, settings, rows);
        benchmark::DoNotOptimize(rows.light.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(times.size()));
    state.counters["steps"] = static_cast<double>(work.steps);
    state.counters["rhs"] = static_cast<double>(work.rightHandSides);
    state.counters["jac"] = static_cast<double>(work.jacobians);
    state.counters["lu"] = static_cast<double>(work.factorisations);
    state.counters["newton"] = static_cast<double>(work.newtonIterations);
    state.counters["error"] = largestError(rows.light, referenceLight(model, form));
}

void BM_InteractingFull(benchmark::State& state) { runModel(state, kinetics::RateEquationForm::Full); }
void BM_InteractingQuasiEquilibrium(benchmark::State& state)
{
    runModel(state, kinetics::RateEquationForm::QuasiEquilibrium);
}

// The explicit method one might hope the quasi-equilibrium allows, having
// no band to resolve: Boost.Odeint's Dormand-Prince 5(4) with dense output.
// A trap that has emptied stays in fast exchange with the band, so the form
// is stiff too, and the steps are set by stability.
void BM_InteractingQuasiEquilibriumDormandPrince(benchmark::State& state)
{
    namespace odeint = boost::numeric::odeint;
    using State = std::vector<double>;
    constexpr kinetics::RateEquationForm kForm = kinetics::RateEquationForm::QuasiEquilibrium;
    const kinetics::InteractingModel model = fiveByTwo(static_cast<double>(state.range(0)));
    const kinetics::InteractingRates rates(model);
    const kinetics::InteractingSolverSettings settings = settingsAt(kForm, state.range(1));
    const std::vector<double> times = rowTimes();
    std::vector<double> light(times.size());
    long rightHandSides = 0, steps = 0;
    const auto system = [&](const State& x, State& change, double t) {
        ++rightHandSides;
        rates.derivative(kForm, kRamp.temperature(t), x, change);
    };
    for (auto _ : state) {
        State x = rates.initialState(kForm);
        std::size_t row = 0;
        rightHandSides = 0;
        steps = static_cast<long>(
            odeint::integrate_times(odeint::make_dense_output(settings.absoluteTolerance, settings.relativeTolerance,
                                                              odeint::runge_kutta_dopri5<State>()),
                                    system, x, times.begin(), times.end(), 1e-3, [&](const State& y, double t) {
                                        const double free = rates.freeElectrons(kForm, kRamp.temperature(t), y);
                                        light[row++] = rates.recombinationRate(y, free) * rates.scale();
                                    }));
        benchmark::DoNotOptimize(light.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(times.size()));
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["rhs"] = static_cast<double>(rightHandSides);
    state.counters["error"] = largestError(light, referenceLight(model, kForm));
}

}  // namespace

BENCHMARK(BM_InteractingFull)->Args({1, 10})->Args({10000, 10})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InteractingQuasiEquilibrium)
    ->Args({1, 10})
    ->Args({10000, 10})
    ->Args({1, 9})
    ->Args({1, 4})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InteractingQuasiEquilibriumDormandPrince)->Args({1, 9})->Unit(benchmark::kMillisecond);
