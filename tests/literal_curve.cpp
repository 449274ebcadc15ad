/*
 * Computes the curve the slow way, as a yardstick for the fast calculation. Each row sums its
 * trapezoids again from the first temperature, so 201 rows take 201 * 202 / 2 = 20301 of them, and
 * an exponential that overflows does so again on every later row. The sink gets each row with the
 * highest current so far.
 */
#include "literal_curve.h"

#include <cstdint>
#include <limits>

#include "curve_constants.h"
#include "fpu.h"
#include "guarded_exp.h"

namespace tsc::testing {

void CalculateCurveLiterally(const TCurveInputs& inputs, TCurveSink& sink)
{
    using namespace fpu;
    Scope environment;
    const TCurveConstants c = DeriveCurveConstants(inputs);
    double peak = 0;
    // The 64-bit counter can step past this limit, so the loop ends even when the end temperature
    // lies beyond 32 bits.
    const std::int64_t last_row = std::numeric_limits<std::int32_t>::max();
    for (std::int64_t i = c.FirstTemperature;
         i <= last_row && LessEqual(static_cast<long double>(i), inputs.EndTemperature); ++i) {
        double sum = 0;
        for (std::int64_t j = c.FirstTemperature; j <= i; ++j) {
            // The lower value is rounded to double while the upper stays extended; treating them
            // alike could change the last bits of the sum.
            const double lo = static_cast<double>(GuardedExp(ToDouble(Exponent(j, c.EnergyJoules))));
            const long double hi = GuardedExp(ToDouble(Exponent(j + 1, c.EnergyJoules)));
            sum = ToDouble(Add(Mul(Mul(Add(hi, lo), c.Weight), kTrapezoidFactor), sum));
        }
        const long double quotient =
            Div(c.EnergyJoules, Mul(static_cast<long double>(i), kBoltzmann));
        const long double decay = Mul(Div(inputs.EscapeFrequency, inputs.HeatingRate), sum);
        const double x = ToDouble(Sub(-quotient, decay));
        const double current = ToDouble(Mul(GuardedExp(x), c.Amplitude));
        if (current > peak)
            peak = current;
        sink.AcceptRow(TCurveRow{static_cast<std::int32_t>(i), current}, peak);
        // The sink's code may have changed the floating-point settings, so they are put back
        // before the next row's arithmetic.
        InstallEnvironment();
    }
}

}  // namespace tsc::testing
