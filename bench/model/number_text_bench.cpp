// SPDX-License-Identifier: MIT
// Cost of one number text conversion each way.

#include <benchmark/benchmark.h>

#include "model/float_to_str.h"
#include "model/fpu.h"
#include "model/str_to_float.h"

namespace {

using namespace tsc;

void BM_ReadFieldValue(benchmark::State& state)
{
    fpu::installEnvironment();
    const std::string texts[] = {"200", "0.8", "1e13", "  -12.5E-3  ", "0.000002455", "1.7976931348623157e308"};
    size_t k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(readFieldValue(texts[k++ % 6], NumberFormat{}));
}

void BM_FloatToStr(benchmark::State& state)
{
    fpu::installEnvironment();
    const double values[] = {200, 1.0921760691706127e-18, 9.999134148066753e-09, 0.1, -273.15, 1e100};
    size_t k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(floatToStr(values[k++ % 6], NumberFormat{}));
}

BENCHMARK(BM_ReadFieldValue);
BENCHMARK(BM_FloatToStr);

}  // namespace
