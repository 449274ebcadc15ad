// SPDX-License-Identifier: MIT
// A row under a heating program against a row of the single ramp: the
// program's closed forms (E2 on ramps, exact on holds) and the quadrature a
// thermal lag needs, one first-order level, 200 to 700 K in 5001 rows.

#include <vector>

#include <benchmark/benchmark.h>

#include "kinetics/heating_text.h"
#include "kinetics/program_simulation.h"
#include "kinetics/simulate.h"

namespace {

using namespace tsc;

const kinetics::Trap kLevel{0.9, 1e10, 1e13, 1e13};
constexpr int kRows = 5001;

class Discarded final : public kinetics::ProgramRows {
public:
    void row(std::size_t, const kinetics::ProgramRow& r) override { benchmark::DoNotOptimize(r.total); }
};

void BM_SingleRampRows(benchmark::State& state)
{
    std::vector<double> temperatures(kRows), total(kRows);
    for (int row = 0; row < kRows; ++row)
        temperatures[static_cast<std::size_t>(row)] = 200 + 0.1 * row;
    for (auto _ : state) {
        kinetics::simulateCurrents({&kLevel, 1}, kinetics::Heating{200, 0.1}, 1, temperatures, total, {});
        benchmark::DoNotOptimize(total.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The same ramp as a program (lag 0), or lagged by `range(0)` seconds.
void BM_ProgramRows(benchmark::State& state)
{
    const kinetics::PiecewiseHeating program = kinetics::parseHeatingText("200:0.1:700");
    const kinetics::LaggedHeating heating(program, static_cast<double>(state.range(0)));
    const std::vector<kinetics::ProgramPoint> points = kinetics::programPoints(program, 0.1, kRows + 1);
    Discarded rows;
    for (auto _ : state)
        kinetics::simulateProgramRows({&kLevel, 1}, heating, 1, points, rows);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
}

BENCHMARK(BM_SingleRampRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramRows)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
