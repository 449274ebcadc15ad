// SPDX-License-Identifier: MIT
// A two-peak first-order fit to one curve of 1000 points from rough starting
// values: the time of a whole fit, covariance included. The data come from
// the kinetics engine with 1 % noise; only the timing matters here.
// scripts/compare_fit_speed.py times the same problem through the Python
// module against scipy's least_squares.

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "fit/glow_fit.h"
#include "fit/unaided_fit.h"
#include "kinetics/distributed_curve.h"
#include "kinetics/physical_constants.h"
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

// The two peaks as counts, 1e4 at the larger maximum over 15 dark counts a
// point, Poisson draws on 1000 points: a fit from rough starting values
// with a linear background, by Neyman's weights (0) or Poisson likelihood
// (1), the cost of its rounds; and the same without start values, whose
// starts Poisson likelihood compares by its first round. The counts are
// each channel's carriers (fit/model_factors.h): n0 of the peaks scaled so.
struct CountsCurve {
    analysis::MeasuredCurve curve;
    double filledScale;  // from the peaks' n0 to the counts' n0 S
};

CountsCurve countsCurve()
{
    const kinetics::Heating heating{250, 0.1};
    const kinetics::Trap traps[] = {{0.70, 1e9, 1e12, 1e12}, {1.05, 1e12, 3e12, 3e12}};
    analysis::MeasuredCurve curve;
    double largest = 0;
    for (int i = 0; i < 1000; ++i) {
        const double temperature = 250 + 0.22 * i;
        double current = 0;
        for (const kinetics::Trap& trap : traps)
            current += kinetics::TrapCurve(trap, heating, 1.0).currentAt(temperature);
        curve.temperatures.push_back(temperature);
        curve.currents.push_back(current);
        largest = std::max(largest, current);
    }
    std::mt19937_64 engine(42);
    for (double& count : curve.currents)
        count = static_cast<double>(std::poisson_distribution<long>(count / largest * 1e4 + 15)(engine));
    return {curve, 1e4 / largest * kinetics::kElementaryCharge * heating.rate / 0.22};
}

fit::Weighting countWeighting(const benchmark::State& state)
{
    return state.range(0) == 0 ? fit::Weighting::Poisson : fit::Weighting::PoissonLikelihood;
}

void BM_FitCounts1000Points(benchmark::State& state)
{
    static const CountsCurve counts = countsCurve();
    const fit::RatedCurve curves[] = {{&counts.curve, 0.1}};
    fit::FitOptions options;
    options.start = {{0.77, 10, 2e12 * counts.filledScale, 0}, {1.155, 13, 6e12 * counts.filledScale, 0}};
    options.background = fit::BackgroundKind::Linear;
    options.weighting = countWeighting(state);
    options.signal = analysis::SignalKind::Counts;
    state.SetLabel(state.range(0) == 0 ? "poisson" : "poisson-ml");
    int iterations = 0;
    for (auto _ : state) {
        const fit::FitResult result = fit::fitGlowCurves(curves, options);
        iterations = result.iterations;
        benchmark::DoNotOptimize(result);
    }
    state.counters["iterations"] = iterations;
}

void BM_UnaidedCounts1000Points(benchmark::State& state)
{
    static const CountsCurve counts = countsCurve();
    const fit::RatedCurve curves[] = {{&counts.curve, 0.1}};
    fit::FitOptions options;
    options.background = fit::BackgroundKind::Linear;
    options.weighting = countWeighting(state);
    options.signal = analysis::SignalKind::Counts;
    state.SetLabel(state.range(0) == 0 ? "poisson" : "poisson-ml");
    fit::UnaidedOptions unaided;
    unaided.peaks = 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(fit::fitUnaided(curves, options, unaided));
}

}  // namespace

BENCHMARK(BM_FitTwoPeaks1000Points)->Unit(benchmark::kMillisecond);

// One first-order peak on 400 points, its depth a Gaussian of sigma 0.05 eV
// (kinetics' adaptive curve, 1 % noise), fitted as a single depth (0) and
// as a spread one (1), from the same rough start: the cost of the spread.
void BM_FitSpreadPeak400Points(benchmark::State& state)
{
    const kinetics::Heating heating{300, 0.5};
    kinetics::Trap trap{1.0, 1e12, 1e10, 1e10};
    trap.spread = kinetics::Spread::Gauss;
    trap.width = 0.05;
    const kinetics::DistributedCurve distributed(trap, heating, 1.0);
    analysis::MeasuredCurve curve;
    std::mt19937_64 engine(42);
    std::normal_distribution<double> normal;
    for (int i = 0; i < 400; ++i) {
        const double temperature = 300 + 0.5 * i;
        curve.temperatures.push_back(temperature);
        curve.currents.push_back(distributed.currentAt(temperature) + 1.5e-13 * normal(engine));
    }
    const fit::RatedCurve curves[] = {{&curve, heating.rate}};
    fit::FitOptions options;
    options.start = {{0.95, 11.4, 8e9, 0}};
    if (state.range(0) == 1)
        options.spread = kinetics::Spread::Gauss;
    for (auto _ : state)
        benchmark::DoNotOptimize(fit::fitGlowCurves(curves, options));
}
BENCHMARK(BM_FitSpreadPeak400Points)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitCounts1000Points)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnaidedCounts1000Points)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

namespace {

// First-order peaks (E eV, nu 1/s, n0 cm^-2) heated at 1 K/s from `first`,
// `rows` points `step` K apart, with 1 % noise.
analysis::MeasuredCurve noisySum(const std::vector<kinetics::Trap>& traps, double first, double step, int rows)
{
    const kinetics::Heating heating{first, 1.0};
    analysis::MeasuredCurve curve;
    std::mt19937_64 engine(7);
    std::normal_distribution<double> normal;
    for (int i = 0; i < rows; ++i) {
        const double temperature = first + step * i;
        double current = 0;
        for (const kinetics::Trap& trap : traps)
            current += kinetics::TrapCurve(trap, heating, 1.0).currentAt(temperature);
        curve.temperatures.push_back(temperature);
        curve.currents.push_back(current * (1 + 0.01 * normal(engine)));
    }
    return curve;
}

// A whole fit without start values: analyze's peaks, the residual's, and
// state.range(0) starts. The goals: 4 peaks on 250 points within 0.3 s and
// 9 peaks on 300 points within 1 s with the default number of starts.
void timeUnaided(benchmark::State& state, const analysis::MeasuredCurve& curve, int peaks)
{
    const fit::RatedCurve curves[] = {{&curve, 1.0}};
    fit::UnaidedOptions unaided;
    unaided.peaks = peaks;
    unaided.starts = static_cast<int>(state.range(0));
    double fom = 0;
    for (auto _ : state) {
        const fit::MultiStartFit fit = fit::fitUnaided(curves, {}, unaided);
        fom = fit.result.fomPercent;
        benchmark::DoNotOptimize(fit);
    }
    state.counters["FOM_percent"] = fom;
}

void BM_UnaidedFourPeaks250Points(benchmark::State& state)
{
    // LiF:Mg,Ti's peaks 2 to 5.
    static const analysis::MeasuredCurve curve = noisySum(
        {{1.25, 1e15, 1e9, 1e9}, {1.40, 1e15, 1.6e9, 1.6e9}, {1.85, 1e19, 1.2e9, 1.2e9}, {2.17, 2e21, 2e9, 2e9}}, 320,
        1.0, 250);
    timeUnaided(state, curve, 4);
}

void BM_UnaidedNinePeaks300Points(benchmark::State& state)
{
    static const analysis::MeasuredCurve curve = noisySum({{0.85, 1e12, 1.0e9, 1.0e9},
                                                           {0.95, 1e12, 2.0e9, 2.0e9},
                                                           {1.05, 3.1623e12, 1.5e9, 1.5e9},
                                                           {1.15, 3.1623e12, 3.0e9, 3.0e9},
                                                           {1.25, 1e13, 1.2e9, 1.2e9},
                                                           {1.40, 3.1623e13, 2.5e9, 2.5e9},
                                                           {1.50, 3.1623e13, 1.0e9, 1.0e9},
                                                           {1.65, 1e14, 2.0e9, 2.0e9},
                                                           {1.80, 3.1623e14, 1.5e9, 1.5e9}},
                                                          290, 1.1, 300);
    timeUnaided(state, curve, 9);
}

}  // namespace

// One start, and the default.
BENCHMARK(BM_UnaidedFourPeaks250Points)->Arg(1)->Arg(tsc::fit::kDefaultStarts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnaidedNinePeaks300Points)->Arg(1)->Arg(tsc::fit::kDefaultStarts)->Unit(benchmark::kMillisecond);
