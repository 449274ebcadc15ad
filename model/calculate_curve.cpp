// SPDX-License-Identifier: MIT
#include "model/calculate_curve.h"

#include <cstdint>
#include <limits>

#include "model/curve_constants.h"
#include "model/fpu.h"
#include "model/guarded_exp.h"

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

// Makes `count` overflow reports; the sink may have touched the
// environment, which must hold again before the next operation.
void report(CurveSink& sink, std::uint64_t count)
{
    for (std::uint64_t n = 0; n < count; ++n) {
        sink.onExpOverflow();
        fpu::installEnvironment();
    }
}

// Each operation tested as it is done; reports made when they arise.
struct CheckedSteps {
    CurveSink& sink;
    static long double add(long double a, long double b) { return fpu::add(a, b); }
    static long double sub(long double a, long double b) { return fpu::sub(a, b); }
    static long double mul(long double a, long double b) { return fpu::mul(a, b); }
    static long double div(long double a, long double b) { return fpu::div(a, b); }
    static double toDouble(long double v) { return fpu::toDouble(v); }
    void report(std::uint64_t count) const { tsc::report(sink, count); }
};

// The same operations untested; the caller tests the flags once afterwards
// and makes the reports only if nothing faulted. The operands are still
// pinned, so no operation can move before the previous row's flag clearing.
struct DeferredSteps {
    static long double add(long double a, long double b) { return fpu::pin(a) + fpu::pin(b); }
    static long double sub(long double a, long double b) { return fpu::pin(a) - fpu::pin(b); }
    static long double mul(long double a, long double b) { return fpu::pin(a) * fpu::pin(b); }
    static long double div(long double a, long double b) { return fpu::pin(a) / fpu::pin(b); }
    static double toDouble(long double v) { return static_cast<double>(fpu::pin(v)); }
    void report(std::uint64_t) const {}
};

// One temperature's exponent and exponential, as an interval end.
struct IntervalEnd {
    long double exponent = 0;  // -E_J / (t k), extended
    long double value = 0;     // guardedExp(double(exponent)), extended
    bool overflowed = false;   // whether that exponential made a report
};

// What one row hands on to the next.
struct Carried {
    double sum = 0;                     // the row's trapezoid sum
    std::uint64_t repeatedReports = 0;  // reports its intervals made
    IntervalEnd upper;                  // the end of its last interval
};

struct RowResult {
    Carried carried;
    double current = 0;
    bool overflowed = false;  // the row's own exponential made a report
};

template <class Steps>
IntervalEnd evaluateEnd(std::int64_t t, double energyJoules)
{
    IntervalEnd end;
    const long double negated = -static_cast<long double>(energyJoules);
    end.exponent = Steps::div(negated, Steps::mul(static_cast<long double>(t), kModelBoltzmann));
    end.value = guardedExp(Steps::toDouble(end.exponent), end.overflowed);
    return end;
}

template <class Steps>
RowResult computeRow(const Steps& steps, std::int64_t i, bool first, const Carried& previous, const CurveConstants& c,
                     const CurveInputs& in)
{
    RowResult r;
    steps.report(previous.repeatedReports);
    const IntervalEnd lower = first ? evaluateEnd<Steps>(i, c.energyJoules) : previous.upper;
    steps.report(lower.overflowed);
    const IntervalEnd upper = evaluateEnd<Steps>(i + 1, c.energyJoules);
    steps.report(upper.overflowed);
    const double lowerValue = static_cast<double>(lower.value);  // at most e^709.78: cannot overflow
    r.carried.sum = Steps::toDouble(Steps::add(
        Steps::mul(Steps::mul(Steps::add(upper.value, lowerValue), c.weight), kTrapezoidFactor), previous.sum));
    r.carried.repeatedReports = previous.repeatedReports + lower.overflowed + upper.overflowed;
    r.carried.upper = upper;

    // -(E_J / (i k)) is the lower end's exponent: negation commutes with the division.
    const long double decay = Steps::mul(Steps::div(in.escapeFrequency, in.heatingRate), r.carried.sum);
    const double x = Steps::toDouble(Steps::sub(lower.exponent, decay));
    const long double growth = guardedExp(x, r.overflowed);
    steps.report(r.overflowed);
    r.current = Steps::toDouble(Steps::mul(growth, c.amplitude));
    return r;
}

}  // namespace

namespace {

struct FirstOutput {};

class StopAtFirstOutput final : public CurveSink {
public:
    void acceptRow(const CurveRow&, double) override { throw FirstOutput{}; }
    void onExpOverflow() override { throw FirstOutput{}; }
};

}  // namespace

void raiseFaultBeforeFirstOutput(const CurveInputs& inputs)
{
    StopAtFirstOutput sink;
    try {
        calculateCurve(inputs, sink);
    } catch (const FirstOutput&) {
    }
}

void calculateCurve(const CurveInputs& inputs, CurveSink& sink)
{
    using namespace fpu;
    Scope environment;
    const CurveConstants c = deriveCurveConstants(inputs);

    Carried carried;
    double peak = 0;
    const std::int64_t lastRow = std::numeric_limits<std::int32_t>::max();
    for (std::int64_t i = c.firstTemperature;
         i <= lastRow && lessEqual(static_cast<long double>(i), inputs.endTemperature); ++i) {
        const bool first = i == c.firstTemperature;
        RowResult row = computeRow(DeferredSteps{}, i, first, carried, c, inputs);
        row.carried.sum = pin(row.carried.sum);
        row.current = pin(row.current);
        if (statusWord() & kFaults) [[unlikely]] {
            installEnvironment();
            row = computeRow(CheckedSteps{sink}, i, first, carried, c, inputs);  // raises the fault
        } else {
            // The repeated intervals, the new interval's two ends, then the row's own.
            report(sink, row.carried.repeatedReports + row.overflowed);
        }
        carried = row.carried;
        if (row.current > peak)
            peak = row.current;
        sink.acceptRow(CurveRow{static_cast<std::int32_t>(i), row.current}, peak);
        installEnvironment();
    }
}

}  // namespace tsc
