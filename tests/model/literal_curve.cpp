// SPDX-License-Identifier: MIT
#include "tests/model/literal_curve.h"

#include <cstdint>
#include <limits>

#include "model/curve_constants.h"
#include "model/fpu.h"
#include "model/guarded_exp.h"

namespace tsc::testing {
namespace {

// The extended quotient -E_J / (t * k), the exponent of one temperature.
long double exponent(std::int64_t temperature, double energyJoules)
{
    using namespace fpu;
    const long double negated = -static_cast<long double>(energyJoules);
    // A temperature of 0 makes the divisor 0, so with a nonzero energy div throws ZeroDivide.
    return div(negated, mul(static_cast<long double>(temperature), kModelBoltzmann));
}

// The exponential as the math library calls it: an overflow is reported at
// once, and the report may have touched the environment.
long double reportingExp(double x, CurveSink& sink)
{
    bool overflowed = false;
    const long double result = guardedExp(x, overflowed);
    if (overflowed) {
        sink.onExpOverflow();
        fpu::installEnvironment();
    }
    return result;
}

}  // namespace

// Each row adds one trapezoid per degree from the first temperature up to its own. Starting at
// 200, row 202 sums the intervals beginning at 200, 201 and 202, the last of which ends at 203.
void calculateCurveLiterally(const CurveInputs& inputs, CurveSink& sink)
{
    using namespace fpu;
    // Must come before any arithmetic; it gives the caller's control word back on return and when
    // a fault is thrown.
    Scope environment;
    const CurveConstants c = deriveCurveConstants(inputs);
    double peak = 0;
    // The counters are 64 bits wide so that ++i and j + 1 can step past the largest 32-bit
    // temperature without overflowing.
    const std::int64_t lastRow = std::numeric_limits<std::int32_t>::max();
    for (std::int64_t i = c.firstTemperature;
         i <= lastRow && lessEqual(static_cast<long double>(i), inputs.endTemperature); ++i) {
        double sum = 0;
        for (std::int64_t j = c.firstTemperature; j <= i; ++j) {
            // The lower end is rounded to double but the upper end stays extended. Inner
            // temperatures are evaluated twice, once as each, and an overflow is reported both
            // times.
            const double lo = static_cast<double>(reportingExp(toDouble(exponent(j, c.energyJoules)), sink));
            const long double hi = reportingExp(toDouble(exponent(j + 1, c.energyJoules)), sink);
            sum = toDouble(add(mul(mul(add(hi, lo), c.weight), kTrapezoidFactor), sum));
        }
        const long double quotient = div(c.energyJoules, mul(static_cast<long double>(i), kModelBoltzmann));
        const long double decay = mul(div(inputs.escapeFrequency, inputs.heatingRate), sum);
        const double x = toDouble(sub(-quotient, decay));
        const double current = toDouble(mul(reportingExp(x, sink), c.amplitude));
        // Starting from 0 with a strict comparison, the peak never becomes negative.
        if (current > peak)
            peak = current;
        sink.acceptRow(CurveRow{static_cast<std::int32_t>(i), current}, peak);
        // The sink may have changed the FPU environment, so it is set again before the next row.
        installEnvironment();
    }
}

}  // namespace tsc::testing
