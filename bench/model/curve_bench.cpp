// SPDX-License-Identifier: MIT
// The computation against the literal quadratic procedure and against its
// floor: the 2R+1 exponentials any evaluation of R rows needs.

#include <benchmark/benchmark.h>

#include "bench/discarding_sink.h"
#include "model/calculate_curve.h"
#include "model/curve_constants.h"
#include "model/curve_input_fields.h"
#include "model/fpu.h"
#include "model/guarded_exp.h"
#include "tests/model/literal_curve.h"

namespace {

using namespace tsc;

using bench::DiscardingSink;

// The default inputs, with the end moved so that the run has `rows` rows.
CurveInputs inputsWithRows(int64_t rows)
{
    CurveInputs in = defaultCurveInputs();
    in.endTemperature = in.startTemperature + static_cast<double>(rows - 1);
    return in;
}

void BM_CalculateCurve(benchmark::State& state)
{
    const CurveInputs in = inputsWithRows(state.range(0));
    DiscardingSink sink;
    for (auto _ : state)
        calculateCurve(in, sink);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LiteralCurve(benchmark::State& state)
{
    const CurveInputs in = inputsWithRows(state.range(0));
    DiscardingSink sink;
    for (auto _ : state)
        testing::calculateCurveLiterally(in, sink);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// 2R+1 exponentials of the arguments a run of R rows evaluates.
void BM_ExponentialFloor(benchmark::State& state)
{
    const int64_t rows = state.range(0);
    fpu::Scope scope;
    const CurveConstants c = deriveCurveConstants(inputsWithRows(rows));
    for (auto _ : state) {
        for (int64_t k = 0; k < 2 * rows + 1; ++k) {
            const double x = -c.energyJoules / ((200.0 + static_cast<double>(k / 2)) * kModelBoltzmann);
            bool overflowed = false;
            benchmark::DoNotOptimize(guardedExp(x, overflowed));
        }
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

BENCHMARK(BM_CalculateCurve)->Arg(201)->Arg(2001)->Arg(20001);
BENCHMARK(BM_ExponentialFloor)->Arg(201)->Arg(2001)->Arg(20001);
BENCHMARK(BM_LiteralCurve)->Arg(201)->Arg(2001);
BENCHMARK(BM_LiteralCurve)->Arg(20001)->Iterations(1);

}  // namespace
