// SPDX-License-Identifier: MIT
#pragma once
// A sink that takes the window model's rows and reports and keeps nothing,
// so that a benchmark times the computation alone.

#include <benchmark/benchmark.h>

#include "model/curve.h"

namespace tsc::bench {

class DiscardingSink : public CurveSink {
public:
    void acceptRow(const CurveRow& row, double peak) override
    {
        benchmark::DoNotOptimize(row);
        benchmark::DoNotOptimize(peak);
    }
    void onExpOverflow() override {}
};

}  // namespace tsc::bench
