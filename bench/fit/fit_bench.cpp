// SPDX-License-Identifier: MIT
// A two-peak first-order fit to one curve of 1000 points from rough starting
// values: the time of a whole fit, covariance included. The data come from
// the kinetics engine with 1 % noise; only the timing matters here.
// scripts/compare_fit_speed.py times the same problem through the Python
// module against scipy's least_squares.

#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "fit/glow_fit.h"
#include "kinetics/trap_curve.h"

namespace {

using namespace tsc;

void BM_FitTwoPeaks1000Points(benchmark::State& state)
{
    const kinetics::Heating heating{250, 0.1};
    const kinetics::Trap traps[] = {{0.70, 1e9, 1e12, 1e12}, {1.05, 1e12, 3e12, 3e12}};
    analysis::MeasuredCurve curve;
    std::mt19937_64 engine(42);
    std::normal_distribution<double> normal;
    for (int i = 0; i < 1000; ++i) {
        const double temperature = 250 + 0.22 * i;
        double current = 0;
        for (const kinetics::Trap& trap : traps)
            current += kinetics::TrapCurve(trap, heating, 1.0).currentAt(temperature);
        curve.temperatures.push_back(temperature);
        curve.currents.push_back(current * (1 + 0.01 * normal(engine)));
    }
    const fit::RatedCurve curves[] = {{&curve, heating.rate}};
    fit::FitOptions options;
    options.start = {{0.77, 10, 2e12, 0}, {1.155, 13, 6e12, 0}};
    int iterations = 0;
    bool converged = false;
    for (auto _ : state) {
        const fit::FitResult result = fit::fitGlowCurves(curves, options);
        iterations = result.iterations;
        converged = result.converged;
        benchmark::DoNotOptimize(result);
    }
    state.counters["iterations"] = iterations;
    state.counters["converged"] = converged ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_FitTwoPeaks1000Points)->Unit(benchmark::kMillisecond);
