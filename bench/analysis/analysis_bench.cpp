// SPDX-License-Identifier: MIT
// The local quadratics and the whole analysis of a measured curve, from
// 10^3 to 10^7 points over one range of temperature, so that the window of
// 2 K holds ever more points: both should grow linearly in the points.

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "analysis/local_quadratic.h"
#include "analysis/measured_curve.h"
#include "analysis/peak_analysis.h"

namespace {

using namespace tsc;

// Two peaks with 1 % noise over 250 to 550 K, on a grid of uneven steps.
analysis::MeasuredCurve noisyCurve(std::int64_t points)
{
    analysis::MeasuredCurve curve;
    std::mt19937_64 engine(7);
    std::uniform_real_distribution<double> jitter(0.5, 1.5);
    std::normal_distribution<double> noise;
    const double step = 300.0 / static_cast<double>(points);
    double temperature = 250;
    for (std::int64_t i = 0; i < points; ++i) {
        const double peaks = 2e-9 * std::exp(-std::pow((temperature - 350) / 12, 2)) +
                             5e-9 * std::exp(-std::pow((temperature - 420) / 15, 2));
        curve.temperatures.push_back(temperature);
        curve.currents.push_back(peaks * (1 + 0.01 * noise(engine)) + 1e-12);
        temperature += step * jitter(engine);
    }
    return curve;
}

void BM_SmoothByLocalQuadratic(benchmark::State& state)
{
    const analysis::MeasuredCurve curve = noisyCurve(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis::smoothByLocalQuadratic(curve.temperatures, curve.currents, 2));
    state.SetComplexityN(state.range(0));
}

void BM_AnalyzeCurve(benchmark::State& state)
{
    const analysis::MeasuredCurve curve = noisyCurve(state.range(0));
    analysis::AnalysisOptions options;
    options.background = analysis::Background::Linear;
    options.rate = 0.1;
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis::analyzeCurve(curve, options));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_SmoothByLocalQuadratic)
    ->RangeMultiplier(10)
    ->Range(1000, 10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_AnalyzeCurve)
    ->RangeMultiplier(10)
    ->Range(1000, 10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
