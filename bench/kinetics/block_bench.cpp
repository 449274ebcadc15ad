// SPDX-License-Identifier: MIT
// The engine's block path: E2 a block at a time against one at a time, one
// first-order level over 300,001 rows, ten over 3,000,001, and the cost of
// a row from 10^3 to 10^7 rows, all streamed as simulate streams them
// (rows handed on and dropped: constant memory).

#include <cstddef>
#include <span>
#include <vector>

#include <benchmark/benchmark.h>

#include "kinetics/current_rows.h"
#include "kinetics/exponential_integral.h"
#include "kinetics/row_temperatures.h"
#include "kinetics/simulate.h"

namespace {

using namespace tsc;

// E/kT across TSC's range, 10 to 100, in 4096 values.
std::vector<double> tscArguments()
{
    std::vector<double> x(4096);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = 10 + 90.0 * static_cast<double>(i) / static_cast<double>(x.size() - 1);
    return x;
}

void BM_ScaledE2OneAtATime(benchmark::State& state)
{
    const std::vector<double> x = tscArguments();
    std::vector<double> out(x.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < x.size(); ++i)
            out[i] = kinetics::scaledE2(x[i]);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(x.size()));
}

void BM_ScaledE2Block(benchmark::State& state)
{
    const std::vector<double> x = tscArguments();
    std::vector<double> out(x.size());
    for (auto _ : state) {
        kinetics::scaledE2(x, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(x.size()));
}

// Keeps nothing but a sum, so that the rows cost only their computation.
class SummingRows final : public kinetics::CurrentRows {
public:
    void row(std::size_t, double, double total, std::span<const double> perTrap) override
    {
        sum_ += total + perTrap.front();
    }
    double sum() const { return sum_; }

private:
    double sum_ = 0;
};

// `traps` first-order levels, 200 to 700 K on an even grid of `rows` rows.
void streamRows(benchmark::State& state, int traps)
{
    const auto rows = static_cast<std::size_t>(state.range(0));
    const kinetics::Heating heating{200, 0.1};
    std::vector<kinetics::Trap> levels;
    for (int t = 0; t < traps; ++t)
        levels.push_back(kinetics::Trap{0.6 + 0.05 * t, 1e8 * (1 + t), 1e13, 1e13});
    const kinetics::RowTemperatures temperatures(200, 500.0 / static_cast<double>(rows - 1), rows);
    for (auto _ : state) {
        SummingRows sink;
        kinetics::simulateRows(levels, heating, 1.0, temperatures, sink);
        benchmark::DoNotOptimize(sink.sum());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StreamOneTrap(benchmark::State& state) { streamRows(state, 1); }
void BM_StreamTenTraps(benchmark::State& state) { streamRows(state, 10); }

BENCHMARK(BM_ScaledE2OneAtATime);
BENCHMARK(BM_ScaledE2Block);
BENCHMARK(BM_StreamOneTrap)->Arg(300001)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamOneTrap)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamTenTraps)->Arg(3000001)->Unit(benchmark::kMillisecond);

}  // namespace
