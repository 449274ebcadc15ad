#include "calculate_curve.h"

#include <cstdint>
#include <limits>

#include "curve_constants.h"
#include "fpu.h"
#include "guarded_exp.h"
#include "math_error_report.h"

// Every row's trapezoid sum runs from the first temperature, so row i repeats
// the whole sum of row i-1 (the same operations in the same order, hence the
// same bits) and adds one interval [i, i+1]. Each temperature's exponential is
// also the same whether it ends one interval or starts the next. So one pass
// carries the sum and the last upper end forward, evaluating about two
// exponentials per row, and replays the overflow reports the repeated
// intervals would have made, at the moment they would have made them.

namespace tsc {
namespace {

// One temperature's exponent and exponential, as an interval end.
struct TIntervalEnd {
    long double exponent = 0;  // -E_J / (t k), extended
    long double value = 0;     // GuardedExp(double(exponent)), extended
    bool overflowed = false;   // whether that exponential made a report
};

TIntervalEnd EvaluateEnd(std::int64_t temperature, double energy_joules)
{
    TIntervalEnd end;
    end.exponent = Exponent(temperature, energy_joules);
    end.value = GuardedExpSilent(fpu::ToDouble(end.exponent), end.overflowed);
    return end;
}

// Makes `count` overflow reports; the report may have touched the
// environment, which must hold again before the next operation.
void Report(std::uint64_t count)
{
    for (std::uint64_t n = 0; n < count; ++n) {
        ReportMathError(ExpOverflowReport());
        fpu::InstallEnvironment();
    }
}

}  // namespace

void CalculateCurve(const TCurveInputs& inputs, TCurveSink& sink)
{
    using namespace fpu;
    Scope environment;
    const TCurveConstants c = DeriveCurveConstants(inputs);

    double sum = 0;                       // the trapezoid sum of the previous row
    std::uint64_t repeated_reports = 0;   // reports its intervals made
    TIntervalEnd upper;                   // the previous row's upper end
    double peak = 0;

    const std::int64_t last_row = std::numeric_limits<std::int32_t>::max();
    for (std::int64_t i = c.FirstTemperature;
         i <= last_row && LessEqual(static_cast<long double>(i), inputs.EndTemperature); ++i) {
        Report(repeated_reports);

        const TIntervalEnd lower = (i == c.FirstTemperature) ? EvaluateEnd(i, c.EnergyJoules) : upper;
        Report(lower.overflowed ? 1 : 0);
        upper = EvaluateEnd(i + 1, c.EnergyJoules);
        Report(upper.overflowed ? 1 : 0);
        const double lower_value = static_cast<double>(lower.value);  // exact range: cannot fault
        sum = ToDouble(Add(Mul(Mul(Add(upper.value, lower_value), c.Weight), kTrapezoidFactor), sum));
        repeated_reports += (lower.overflowed ? 1 : 0) + (upper.overflowed ? 1 : 0);

        // -(E_J / (i k)) is the lower end's exponent: negation commutes with the division.
        const long double decay = Mul(Div(inputs.EscapeFrequency, inputs.HeatingRate), sum);
        const double x = ToDouble(Sub(lower.exponent, decay));
        bool overflowed;
        const long double growth = GuardedExpSilent(x, overflowed);
        Report(overflowed ? 1 : 0);
        const double current = ToDouble(Mul(growth, c.Amplitude));
        if (current > peak)
            peak = current;

        sink.AcceptRow(TCurveRow{static_cast<std::int32_t>(i), current}, peak);
        InstallEnvironment();
    }
}

}  // namespace tsc
