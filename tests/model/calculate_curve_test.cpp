// SPDX-License-Identifier: MIT
#include "model/calculate_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/curve_constants.h"
#include "model/exceptions.h"
#include "model/fpu.h"
#include "tests/model/curve_recorder.h"
#include "tests/model/literal_curve.h"

namespace tsc::testing {
namespace {

// The expected texts come from the exception types themselves, so rewording a message does not
// break the fault tests.
const std::string kZeroDivide = ZeroDivide().message;
const std::string kInvalid = InvalidOp().message;
const std::string kOverflow = Overflow().message;

// Both procedures go through the same recorder, so their event lists can be compared whole: rows
// with the bits of current and peak, overflow reports and the way the run ended, all in order.
std::vector<Event> fast(const CurveInputs& in) { return record(&calculateCurve, in); }
std::vector<Event> literal(const CurveInputs& in) { return record(&calculateCurveLiterally, in); }

// Needs a list with at least one event; a finished run closes with End and a failed one with
// Fault.
const Event& ending(const std::vector<Event>& events) { return events.back(); }

// Relative agreement to the 12 significant digits the reference values carry.
void expectCurrent(double actual, double expected)
{
    // Half a unit in the twelfth digit is at most 5e-12 of the value, reached when the leading
    // digits are near 1.0. The expected value must not be 0, since it divides.
    EXPECT_NEAR(actual / expected, 1.0, 5e-12) << actual << " vs " << expected;
}

TEST(CurveConstants, DefaultInputsGiveTheExtendedChainsResults)
{
    // The constants are derived here directly, so the test opens the scope itself, before the
    // first operation whose rounding matters.
    fpu::Scope scope;
    const CurveConstants c = deriveCurveConstants(defaultInputs());
    // One unit in the last place above 160.2: the chain is rounded once, at its end.
    EXPECT_EQ(c.amplitude, std::nextafter(160.2, 1000.0));
    // (400 - 200) / 50 is exact in binary, so plain equality is enough.
    EXPECT_EQ(c.weight, 4.0);
    EXPECT_EQ(c.firstTemperature, 200);
    // The tolerance is absolute; against 1.28e-19 it allows a relative error of about 8e-15.
    EXPECT_NEAR(c.energyJoules, 1.2816e-19, 1e-33);
}

// The range ends at 400 K, short of the maximum near 408 K that the longer range below finds, so
// each row must exceed the one before.
TEST(CalculateCurve, DefaultInputsRiseThroughout)
{
    const auto events = fast(defaultInputs());
    const auto rows = rowsOf(events);
    // Both ends count: 200 to 400 gives 201 rows.
    ASSERT_EQ(rows.size(), 201u);
    EXPECT_EQ(reportsOf(events), 0);
    EXPECT_EQ(ending(events).kind, Event::End);
    for (int k = 0; k < 201; ++k) {
        EXPECT_EQ(rows[k].temperature, 200 + k);
        if (k > 0) {
            EXPECT_GT(rows[k].current, rows[k - 1].current);
        }
    }
    expectCurrent(rows[0].current, 1.09217606917e-18);
    expectCurrent(rows[1].current, 1.37601400674e-18);
    expectCurrent(rows[100].current, 5.75949154163e-12);
    expectCurrent(rows[199].current, 9.59570355226e-09);
    expectCurrent(rows[200].current, 9.99913414807e-09);
    // The peak always equals the row's current when the curve rises.
    for (const Event& e : events) {
        if (e.kind == Event::Row) {
            EXPECT_EQ(e.peakBits, e.currentBits);
        }
    }
}

TEST(CalculateCurve, LongerRangePeaksAndFallsToExactZero)
{
    CurveInputs in = defaultInputs();
    // The end temperature is part of the weight, (600 - 200) / 50 = 8 instead of 4, so even rows
    // present in both ranges change.
    in.endTemperature = 600;
    const auto events = fast(in);
    const auto rows = rowsOf(events);
    ASSERT_EQ(rows.size(), 401u);
    // The doubled weight doubles the (negligible) first sum.
    expectCurrent(rows[0].current, 1.09217606916893e-18);
    // The change is far smaller than the tolerance of expectCurrent, so only an exact comparison
    // can show that the weight reached the first row.
    EXPECT_NE(rows[0].current, rowsOf(fast(defaultInputs()))[0].current);
    // The peak is found again from the rows alone, with the same strict comparison as in the
    // literal procedure, to check the one handed to the sink.
    double peak = 0;
    int peakTemperature = 0;
    for (const CurveRow& r : rows)
        if (r.current > peak) {
            peak = r.current;
            peakTemperature = r.temperature;
        }
    EXPECT_EQ(peakTemperature, 408);
    expectCurrent(peak, 8.35768904052e-09);
    // From 557 K the exponential underflows. Comparing bits demands +0 exactly, which a value
    // comparison would not, as -0 equals 0.
    for (const CurveRow& r : rows) {
        if (r.temperature >= 557)
            EXPECT_EQ(bits(r.current), bits(0.0)) << r.temperature;
        else
            EXPECT_GT(r.current, 0.0) << r.temperature;
    }
    // End is the last event, so the final row stands just before it. Its current is 0, yet it must
    // still carry the peak reached at 408 K.
    const Event& lastRow = events[events.size() - 2];
    EXPECT_EQ(lastRow.peakBits, bits(peak));
    EXPECT_EQ(reportsOf(events), 0);
}

// The first and last temperatures are read only when rows are expected; with a count of 0 they are
// fillers.
struct RangeCase {
    const char* name;
    double start, end;
    int rows;
    int first, last;
};

TEST(CalculateCurve, RowRangeFollowsTruncatedStartAndRealEnd)
{
    // The first row is the start cut toward zero, 200.7 to 200 and -10.9 to -10, while the end is
    // compared uncut: 400 passes against 400.9 and 401 does not. The negative range stops at -5
    // because each row also needs the exponential one degree above it, and 0 K would be a fault.
    const RangeCase cases[] = {
        {"end below start", 200, 199.5, 0, 0, 0},
        {"end equals start", 200, 200, 1, 200, 200},
        {"fractional start", 200.7, 400, 201, 200, 400},
        {"fractional end", 200, 400.9, 201, 200, 400},
        {"start truncates toward zero", -10.9, -5, 6, -10, -5},
    };
    for (const RangeCase& c : cases) {
        CurveInputs in = defaultInputs();
        in.startTemperature = c.start;
        in.endTemperature = c.end;
        const auto events = fast(in);
        const auto rows = rowsOf(events);
        ASSERT_EQ(rows.size(), static_cast<size_t>(c.rows)) << c.name;
        EXPECT_EQ(ending(events).kind, Event::End) << c.name;
        if (c.rows > 0) {
            EXPECT_EQ(rows.front().temperature, c.first) << c.name;
            EXPECT_EQ(rows.back().temperature, c.last) << c.name;
        }
    }
}

TEST(CalculateCurve, SingleRowHasNoSum)
{
    CurveInputs in = defaultInputs();
    // With the end equal to the start the weight is (200 - 200) / 50 = 0. The trapezoid of the
    // only row then adds nothing, and the current is the amplitude times exp(-E/kT).
    in.endTemperature = 200;
    const auto rows = rowsOf(fast(in));
    ASSERT_EQ(rows.size(), 1u);
    fpu::Scope scope;
    const CurveConstants c = deriveCurveConstants(in);
    // The closed form is worked out in extended precision, so its own rounding stays well below
    // the 1e-15 allowed.
    const long double expected =
        std::exp(-(static_cast<long double>(c.energyJoules) / (200.0L * kModelBoltzmann))) * c.amplitude;
    EXPECT_NEAR(rows[0].current / static_cast<double>(expected), 1.0, 1e-15);
}

TEST(CalculateCurve, FractionalStartEntersTheWeightAsTyped)
{
    CurveInputs whole = defaultInputs();
    CurveInputs fraction = defaultInputs();
    fraction.startTemperature = 200.7;
    // Same temperatures, but h = 199.3 / 50 instead of 4: the sums differ.
    const auto a = rowsOf(fast(whole));
    const auto b = rowsOf(fast(fraction));
    ASSERT_EQ(a.size(), b.size());
    // The smaller weight, 3.986, makes a smaller sum and so less decay, which leaves a larger
    // current. The row at 300 K is far enough along for the sum to show.
    EXPECT_GT(b[100].current, a[100].current);
}

// Rows and reports count what the sink received before the fault, so a fault raised too early or
// too late fails the case.
struct FaultCase {
    const char* name;
    CurveInputs inputs;
    std::string fault;
    int rows;
    int reports;
};

TEST(CalculateCurve, FaultsEndTheComputationWhereTheyArise)
{
    const CurveInputs d = defaultInputs();
    // Each case starts from a fresh copy of the defaults and names just the inputs it changes.
    auto with = [&](auto change) {
        CurveInputs in = d;
        change(in);
        return in;
    };
    // Zero over zero is an invalid operation, any other number over zero a zero divide. The cases
    // without rows show that the constants are derived before the range is looked at. From -3 K,
    // row -3 reports 2 overflows and row -2 reports 4; row -1 reports 5 more and then meets 0 K,
    // which makes 11 reports and two rows.
    const FaultCase cases[] = {
        {"start -0.5 reaches 0 K", with([](auto& in) { in.startTemperature = -0.5; }), kZeroDivide, 0, 0},
        {"zero heating rate", with([](auto& in) { in.heatingRate = 0; }), kZeroDivide, 0, 0},
        {"zero rate and frequency", with([](auto& in) {
             in.heatingRate = 0;
             in.escapeFrequency = 0;
         }),
         kInvalid, 0, 0},
        {"zero divisions, no rows", with([](auto& in) {
             in.divisions = 0;
             in.endTemperature = 100;
         }),
         kZeroDivide, 0, 0},
        {"zero divisions, empty span", with([](auto& in) {
             in.divisions = 0;
             in.endTemperature = 200;
         }),
         kInvalid, 0, 0},
        {"density overflows", with([](auto& in) { in.trapDensity = 1e305; }), kOverflow, 0, 0},
        {"amplitude overflows", with([](auto& in) {
             in.trapDensity = 1e300;
             in.escapeFrequency = 1e300;
         }),
         kOverflow, 0, 0},
        {"weight overflows", with([](auto& in) { in.divisions = 1e-307; }), kOverflow, 0, 0},
        {"start beyond 64 bits", with([](auto& in) { in.startTemperature = 1e19; }), kInvalid, 0, 0},
        {"start beyond 32 bits", with([](auto& in) {
             in.startTemperature = 3e9;
             in.endTemperature = 4e9;
         }),
         kInvalid, 0, 0},
        {"start -3: reports, two rows, then 0 K", with([](auto& in) { in.startTemperature = -3; }), kZeroDivide, 2, 11},
        {"zero energy at 0 K", with([](auto& in) {
             in.startTemperature = -2;
             in.activationEnergy = 0;
         }),
         kInvalid, 1, 0},
        {"row current overflows", with([](auto& in) {
             in.activationEnergy = -0.001;
             in.area = 1.1e300;
             in.trapDensity = 1e19;
             in.heatingRate = 1e300;
         }),
         kOverflow, 0, 0},
    };
    for (const FaultCase& c : cases) {
        const auto events = fast(c.inputs);
        EXPECT_EQ(ending(events).kind, Event::Fault) << c.name;
        EXPECT_EQ(ending(events).text, c.fault) << c.name;
        EXPECT_EQ(rowsOf(events).size(), static_cast<size_t>(c.rows)) << c.name;
        EXPECT_EQ(reportsOf(events), c.reports) << c.name;
        // The literal procedure must fail at the same point with the same text, after the same
        // rows and reports.
        EXPECT_EQ(events, literal(c.inputs)) << c.name;
        // The environment is the computation's again, with no flag left over.
        EXPECT_EQ(fpu::statusWord() & 0x3F, 0) << c.name;
    }
}

TEST(CalculateCurve, NegativeEnergyReportsEveryOverflowOfEveryRow)
{
    CurveInputs in = defaultInputs();
    in.activationEnergy = -0.8;
    in.startTemperature = 5;
    in.endTemperature = 20;
    const auto events = fast(in);
    // 2 + 4 + ... + 16 = 72 for the first eight rows, and 8 * 17 = 136 for the rest.
    EXPECT_EQ(reportsOf(events), 208);
    // Reports made before each row: 2, 4, ..., 16 for rows 5 to 12, then 17.
    int reports = 0;
    std::vector<int> perRow;
    for (const Event& e : events) {
        if (e.kind == Event::Report) {
            EXPECT_EQ(e.text, "exp: OVERFLOW error");
            ++reports;
        } else if (e.kind == Event::Row) {
            perRow.push_back(reports);
            reports = 0;
            // The overflowed sum makes the decay so large that the row's own exponential
            // underflows to 0 and adds no report.
            EXPECT_EQ(e.currentBits, bits(0.0));
            EXPECT_EQ(e.peakBits, bits(0.0));
        }
    }
    // The exponent is about 9280 / T and overflows above 709.78, so up to 13 K. Row 12 has eight
    // trapezoids with two overflows each. Row 13 adds one at its lower end only, as 14 K gives
    // about 663; later rows add none but repeat those 17.
    const std::vector<int> expected = {2, 4, 6, 8, 10, 12, 14, 16, 17, 17, 17, 17, 17, 17, 17, 17};
    EXPECT_EQ(perRow, expected);
    EXPECT_EQ(events, literal(in));
}

TEST(CalculateCurve, NegativeAmplitudeNeverRaisesThePeak)
{
    CurveInputs in = defaultInputs();
    // A negative area turns the amplitude, and with it every current, negative; none can exceed
    // the starting peak of 0.
    in.area = -1;
    const auto events = fast(in);
    ASSERT_EQ(rowsOf(events).size(), 201u);
    for (const Event& e : events) {
        if (e.kind != Event::Row)
            continue;
        double current;
        // The event stores the current as an integer pattern; copying the bytes gives back the
        // double without breaking aliasing rules.
        std::memcpy(&current, &e.currentBits, sizeof current);
        EXPECT_LT(current, 0.0);
        EXPECT_EQ(e.peakBits, bits(0.0));
    }
}

TEST(CalculateCurve, EqualCurrentLeavesThePeak)
{
    CurveInputs in = defaultInputs();
    in.area = 0;  // every current is +0, equal to the starting peak
    const auto events = fast(in);
    for (const Event& e : events) {
        if (e.kind == Event::Row) {
            EXPECT_EQ(e.peakBits, bits(0.0));
        }
    }
}

TEST(CalculateCurve, StopsAfterTheLastThirtyTwoBitTemperature)
{
    CurveInputs in = defaultInputs();
    // Two below the largest 32-bit value, so rows 2147483645, 2147483646 and 2147483647 fit and
    // the far larger end temperature is never reached.
    in.startTemperature = 2147483645;
    in.endTemperature = 1e12;
    const auto rows = rowsOf(fast(in));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.back().temperature, 2147483647);
}

class ThrowingSink : public CurveSink {
public:
    int rows = 0;
    void acceptRow(const CurveRow&, double) override
    {
        // The count rises before the throw, so the row that fails is included in it.
        if (++rows == 3)
            throw SilentAbort();
    }
    void onExpOverflow() override {}
};

TEST(CalculateCurve, SinkExceptionEndsTheComputation)
{
    ThrowingSink sink;
    EXPECT_THROW(calculateCurve(defaultInputs(), sink), SilentAbort);
    // Exactly 3 means that no row was delivered after the exception.
    EXPECT_EQ(sink.rows, 3);
}

TEST(CalculateCurve, CallersControlWordComesBackAfterAFault)
{
    const unsigned short before = fpu::controlWord();
    // The value differs from the computation's own setting, so a control word left behind by the
    // fault would be noticed.
    fpu::setControlWord(0x037F);  // another precision setting of the caller
    CurveInputs in = defaultInputs();
    in.heatingRate = 0;
    EXPECT_EQ(ending(fast(in)).text, kZeroDivide);
    EXPECT_EQ(fpu::controlWord(), 0x037F);
    // The low six bits are the exception flags; one left set could trap at the caller's next
    // floating-point instruction once that exception is unmasked.
    EXPECT_EQ(fpu::statusWord() & 0x3F, 0);
    // The checks above are EXPECT, which do not leave the test on failure, so this line still runs
    // and later tests get the original setting.
    fpu::setControlWord(before);
}

// Draws inputs around the interesting regions: 0 K crossings, overflowing
// negative energies, zero and negative rates and divisions, extreme magnitudes.
CurveInputs randomInputs(std::mt19937_64& rng)
{
    auto pick = [&](std::initializer_list<double> values) {
        // Both bounds are inclusive, hence size - 1; the list must not be empty.
        std::uniform_int_distribution<size_t> d(0, values.size() - 1);
        return *(values.begin() + d(rng));
    };
    std::uniform_real_distribution<double> unit(0, 1);
    CurveInputs in;
    in.startTemperature =
        pick({-12.5, -3, -0.5, 0, 0.5, 1, 5, 30, 150, 200.7, 1000}) + (unit(rng) < 0.3 ? unit(rng) * 50 : 0);
    // An end 3 below the start gives no rows, and 0 gives an empty span with weight 0. The span
    // stays within 60 degrees because the literal procedure's work grows with the square of the
    // row count.
    in.endTemperature = in.startTemperature + pick({-3, 0, 0.9, 5, 20, 45, 60});
    in.activationEnergy = pick({0.8, 0.05, 0.3, 2, -0.8, -0.05, -1e-3, 0, 1e-300, 1e200, -1e200});
    in.escapeFrequency = pick({1e8, 1, 0, -1e8, 1e300, 1e-300, 5e12});
    in.heatingRate = pick({2, 0.01, 0, -2, 1e-300, 1e300, 60});
    in.trapDensity = pick({1e13, 0, -1e13, 1e300, 1e-300, 1e20});
    in.divisions = pick({50, 1, 0, -3, 0.5, 1e-300, 1e300, 7.25});
    in.area = pick({1, -1, 0, 1e-300, 1e250, 3.5});
    return in;
}

TEST(CalculateCurve, AgreesWithTheLiteralProcedureOnRandomInputs)
{
    // The fixed seed makes a failing case come back on the next run with the same library.
    std::mt19937_64 rng(20261215);
    int withReports = 0, withFaults = 0, withRows = 0;
    for (int k = 0; k < 400; ++k) {
        const CurveInputs in = randomInputs(rng);
        const auto fastEvents = fast(in);
        // Stops at the first difference and prints all eight inputs, enough to repeat the case by
        // itself.
        ASSERT_EQ(fastEvents, literal(in))
            << "case " << k << ": " << in.startTemperature << " " << in.endTemperature << " " << in.activationEnergy
            << " " << in.escapeFrequency << " " << in.heatingRate << " " << in.trapDensity << " " << in.divisions << " "
            << in.area;
        withReports += reportsOf(fastEvents) > 0;
        withFaults += ending(fastEvents).kind == Event::Fault;
        withRows += !rowsOf(fastEvents).empty();
    }
    // The draw must actually exercise reports, faults and rows.
    EXPECT_GT(withReports, 20);
    // Without these minimums, a change to the value lists could leave nearly all draws failing at
    // once, and the comparison would pass while checking very little.
    EXPECT_GT(withFaults, 20);
    EXPECT_GT(withRows, 100);
}

TEST(CalculateCurve, AgreesWithTheLiteralProcedureOnTheExamples)
{
    CurveInputs longer = defaultInputs();
    // The longer range adds what the default lacks: the fall after the peak and the underflow to
    // 0.
    longer.endTemperature = 600;
    for (const CurveInputs& in : {defaultInputs(), longer})
        EXPECT_EQ(fast(in), literal(in));
}

}  // namespace
}  // namespace tsc::testing
