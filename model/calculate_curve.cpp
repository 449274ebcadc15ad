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
//
// A row is first computed with one status test at its end; only a row that
// faults is computed again operation by operation, making its reports as it
// goes and raising the fault at the very operation that produces it.

namespace tsc {
namespace {

// Makes `count` overflow reports; the report may have touched the
// environment, which must hold again before the next operation.
void Report(std::uint64_t count)
{
    for (std::uint64_t n = 0; n < count; ++n) {
        ReportMathError(ExpOverflowReport());
        fpu::InstallEnvironment();
    }
}

// Each operation tested as it is done; reports made when they arise.
struct CheckedSteps {
    static long double Add(long double a, long double b) { return fpu::Add(a, b); }
    static long double Sub(long double a, long double b) { return fpu::Sub(a, b); }
    static long double Mul(long double a, long double b) { return fpu::Mul(a, b); }
    static long double Div(long double a, long double b) { return fpu::Div(a, b); }
    static double ToDouble(long double v) { return fpu::ToDouble(v); }
    static void Report(std::uint64_t count) { tsc::Report(count); }
};

// The same operations untested; the caller tests the flags once afterwards
// and makes the reports only if nothing faulted. The operands are still
// pinned, so no operation can move before the previous row's flag clearing.
struct DeferredSteps {
    static long double Add(long double a, long double b) { return fpu::Pin(a) + fpu::Pin(b); }
    static long double Sub(long double a, long double b) { return fpu::Pin(a) - fpu::Pin(b); }
    static long double Mul(long double a, long double b) { return fpu::Pin(a) * fpu::Pin(b); }
    static long double Div(long double a, long double b) { return fpu::Pin(a) / fpu::Pin(b); }
    static double ToDouble(long double v) { return static_cast<double>(fpu::Pin(v)); }
    static void Report(std::uint64_t) {}
};

// One temperature's exponent and exponential, as an interval end.
struct TIntervalEnd {
    long double exponent = 0;  // -E_J / (t k), extended
    long double value = 0;     // GuardedExp(double(exponent)), extended
    bool overflowed = false;   // whether that exponential made a report
};

// What one row hands on to the next.
struct TCarried {
    double sum = 0;                      // the row's trapezoid sum
    std::uint64_t repeated_reports = 0;  // reports its intervals made
    TIntervalEnd upper;                  // the end of its last interval
};

struct TRowResult {
    TCarried carried;
    double current = 0;
    bool overflowed = false;  // the row's own exponential made a report
};

template <class Steps>
TIntervalEnd EvaluateEnd(std::int64_t t, double energy_joules)
{
    TIntervalEnd end;
    const long double negated = -static_cast<long double>(energy_joules);
    end.exponent = Steps::Div(negated, Steps::Mul(static_cast<long double>(t), kBoltzmann));
    end.value = GuardedExpSilent(Steps::ToDouble(end.exponent), end.overflowed);
    return end;
}

template <class Steps>
TRowResult ComputeRow(std::int64_t i, bool first, const TCarried& previous, const TCurveConstants& c,
                      const TCurveInputs& in)
{
    TRowResult r;
    Steps::Report(previous.repeated_reports);
    const TIntervalEnd lower = first ? EvaluateEnd<Steps>(i, c.EnergyJoules) : previous.upper;
    Steps::Report(lower.overflowed);
    const TIntervalEnd upper = EvaluateEnd<Steps>(i + 1, c.EnergyJoules);
    Steps::Report(upper.overflowed);
    const double lower_value = static_cast<double>(lower.value);  // at most e^709.78: cannot overflow
    r.carried.sum = Steps::ToDouble(Steps::Add(
        Steps::Mul(Steps::Mul(Steps::Add(upper.value, lower_value), c.Weight), kTrapezoidFactor),
        previous.sum));
    r.carried.repeated_reports = previous.repeated_reports + lower.overflowed + upper.overflowed;
    r.carried.upper = upper;

    // -(E_J / (i k)) is the lower end's exponent: negation commutes with the division.
    const long double decay =
        Steps::Mul(Steps::Div(in.EscapeFrequency, in.HeatingRate), r.carried.sum);
    const double x = Steps::ToDouble(Steps::Sub(lower.exponent, decay));
    const long double growth = GuardedExpSilent(x, r.overflowed);
    Steps::Report(r.overflowed);
    r.current = Steps::ToDouble(Steps::Mul(growth, c.Amplitude));
    return r;
}

}  // namespace

void CalculateCurve(const TCurveInputs& inputs, TCurveSink& sink)
{
    using namespace fpu;
    Scope environment;
    const TCurveConstants c = DeriveCurveConstants(inputs);

    TCarried carried;
    double peak = 0;
    const std::int64_t last_row = std::numeric_limits<std::int32_t>::max();
    for (std::int64_t i = c.FirstTemperature;
         i <= last_row && LessEqual(static_cast<long double>(i), inputs.EndTemperature); ++i) {
        const bool first = i == c.FirstTemperature;
        TRowResult row = ComputeRow<DeferredSteps>(i, first, carried, c, inputs);
        row.carried.sum = Pin(row.carried.sum);
        row.current = Pin(row.current);
        if (StatusWord() & kFaults) [[unlikely]] {
            InstallEnvironment();
            row = ComputeRow<CheckedSteps>(i, first, carried, c, inputs);  // raises the fault
        } else {
            // The repeated intervals, the new interval's two ends, then the row's own.
            Report(row.carried.repeated_reports + row.overflowed);
        }
        carried = row.carried;
        if (row.current > peak)
            peak = row.current;
        sink.AcceptRow(TCurveRow{static_cast<std::int32_t>(i), row.current}, peak);
        InstallEnvironment();
    }
}

}  // namespace tsc
