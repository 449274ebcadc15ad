/*
 * Checks CalculateCurve by running inputs through Record, which turns a computation into a log of
 * rows, math reports and one closing End or Fault event. Fast and Literal make the logs of
 * CalculateCurve and CalculateCurveLiterally, and comparing two logs covers order, exact bits and
 * fault text at once. Other tests pin known currents, row ranges and faults, mostly by changing a
 * few fields of DefaultInputs. Where DeriveCurveConstants is called directly, the test opens an
 * fpu::Scope first.
 */
#include "calculate_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "curve_constants.h"
#include "curve_recorder.h"
#include "exceptions.h"
#include "fpu.h"
#include "literal_curve.h"

namespace tsc::testing {
namespace {

// The expected texts come from the exception objects themselves, since a Fault event carries only
// the Message and not the class.
const std::string kZeroDivide = EZeroDivide().Message;
const std::string kInvalid = EInvalidOp().Message;
const std::string kOverflow = EOverflow().Message;

std::vector<TEvent> Fast(const TCurveInputs& in) { return Record(&CalculateCurve, in); }
std::vector<TEvent> Literal(const TCurveInputs& in) { return Record(&CalculateCurveLiterally, in); }

// Record closes a log it returns with End or Fault, so the log is not empty and back() is valid.
const TEvent& Ending(const std::vector<TEvent>& events) { return events.back(); }

// Relative agreement to the 12 significant digits the reference values carry.
void ExpectCurrent(double actual, double expected)
{
    // The ratio makes the tolerance relative, which currents from 1e-18 to 1e-8 need; expected
    // must not be zero.
    EXPECT_NEAR(actual / expected, 1.0, 5e-12) << actual << " vs " << expected;
}

TEST(CurveConstants, DefaultInputsGiveTheExtendedChainsResults)
{
    fpu::Scope scope;
    const TCurveConstants c = DeriveCurveConstants(DefaultInputs());
    // One unit in the last place above 160.2: the chain is rounded once, at its end.
    EXPECT_EQ(c.Amplitude, std::nextafter(160.2, 1000.0));
    // (400 - 200) / 50 = 4, the span divided by the number of divisions.
    EXPECT_EQ(c.Weight, 4.0);
    EXPECT_EQ(c.FirstTemperature, 200);
    // 0.8 * 1.602e-19 = 1.2816e-19; the tolerance is about 8e-15 of that value.
    EXPECT_NEAR(c.EnergyJoules, 1.2816e-19, 1e-33);
}

TEST(CalculateCurve, DefaultInputsRiseThroughout)
{
    const auto events = Fast(DefaultInputs());
    const auto rows = RowsOf(events);
    // Both ends count: 200 to 400 is 201 rows. The assertion must stop the test here, as the
    // indexing below relies on the size.
    ASSERT_EQ(rows.size(), 201u);
    EXPECT_EQ(ReportsOf(events), 0);
    EXPECT_EQ(Ending(events).kind, TEvent::End);
    for (int k = 0; k < 201; ++k) {
        EXPECT_EQ(rows[k].Temperature, 200 + k);
        if (k > 0) {
            EXPECT_GT(rows[k].Current, rows[k - 1].Current);
        }
    }
    ExpectCurrent(rows[0].Current, 1.09217606917e-18);
    ExpectCurrent(rows[1].Current, 1.37601400674e-18);
    ExpectCurrent(rows[100].Current, 5.75949154163e-12);
    ExpectCurrent(rows[199].Current, 9.59570355226e-09);
    ExpectCurrent(rows[200].Current, 9.99913414807e-09);
    // The peak always equals the row's current when the curve rises.
    for (const TEvent& e : events) {
        if (e.kind == TEvent::Row) {
            EXPECT_EQ(e.peak_bits, e.current_bits);
        }
    }
}

// An end of 600 gives a weight of (600 - 200) / 50 = 8 instead of 4, so even rows at temperatures
// shared with the default run change.
TEST(CalculateCurve, LongerRangePeaksAndFallsToExactZero)
{
    TCurveInputs in = DefaultInputs();
    in.EndTemperature = 600;
    const auto events = Fast(in);
    const auto rows = RowsOf(events);
    ASSERT_EQ(rows.size(), 401u);
    // The doubled weight doubles the (negligible) first sum.
    ExpectCurrent(rows[0].Current, 1.09217606916893e-18);
    // Both first currents lie within ExpectCurrent's tolerance of the same reference, so only an
    // exact comparison shows that the weight had an effect.
    EXPECT_NE(rows[0].Current, RowsOf(Fast(DefaultInputs()))[0].Current);
    double peak = 0;
    int peak_temperature = 0;
    for (const TCurveRow& r : rows)
        if (r.Current > peak) {
            peak = r.Current;
            peak_temperature = r.Temperature;
        }
    EXPECT_EQ(peak_temperature, 408);
    ExpectCurrent(peak, 8.35768904052e-09);
    for (const TCurveRow& r : rows) {
        // Comparing bits demands +0 from 557 on; a plain comparison of doubles would also accept
        // -0.
        if (r.Temperature >= 557)
            EXPECT_EQ(Bits(r.Current), Bits(0.0)) << r.Temperature;
        else
            EXPECT_GT(r.Current, 0.0) << r.Temperature;
    }
    // The last event is the ending, so the last row is the one before it. Its peak must still be
    // the one reached at 408, long after the current has fallen to zero.
    const TEvent& last_row = events[events.size() - 2];
    EXPECT_EQ(last_row.peak_bits, Bits(peak));
    EXPECT_EQ(ReportsOf(events), 0);
}

// first and last are read only when rows is above zero.
struct TRangeCase {
    const char* name;
    double start, end;
    int rows;
    int first, last;
};

// The start is truncated, but the end is compared as it is: 200.7 begins at 200, and 400.9 stops
// at 400 because 401 is beyond it. -10.9 begins at -10, not -11, which leaves six rows up to -5.
// An end below the start is no fault: the run ends normally without rows.
TEST(CalculateCurve, RowRangeFollowsTruncatedStartAndRealEnd)
{
    const TRangeCase cases[] = {
        {"end below start", 200, 199.5, 0, 0, 0},
        {"end equals start", 200, 200, 1, 200, 200},
        {"fractional start", 200.7, 400, 201, 200, 400},
        {"fractional end", 200, 400.9, 201, 200, 400},
        {"start truncates toward zero", -10.9, -5, 6, -10, -5},
    };
    for (const TRangeCase& c : cases) {
        TCurveInputs in = DefaultInputs();
        in.StartTemperature = c.start;
        in.EndTemperature = c.end;
        const auto events = Fast(in);
        const auto rows = RowsOf(events);
        ASSERT_EQ(rows.size(), static_cast<size_t>(c.rows)) << c.name;
        EXPECT_EQ(Ending(events).kind, TEvent::End) << c.name;
        if (c.rows > 0) {
            EXPECT_EQ(rows.front().Temperature, c.first) << c.name;
            EXPECT_EQ(rows.back().Temperature, c.last) << c.name;
        }
    }
}

TEST(CalculateCurve, SingleRowHasNoSum)
{
    TCurveInputs in = DefaultInputs();
    // An end equal to the start makes the weight 0 / 50 = 0, so the sum drops out and the current
    // is just the amplitude times the exponential.
    in.EndTemperature = 200;
    const auto rows = RowsOf(Fast(in));
    ASSERT_EQ(rows.size(), 1u);
    fpu::Scope scope;
    const TCurveConstants c = DeriveCurveConstants(in);
    // Long double keeps the reference's own rounding below the tolerance, which is under five
    // times the double epsilon.
    const long double expected =
        std::exp(-(static_cast<long double>(c.EnergyJoules) / (200.0L * kBoltzmann))) * c.Amplitude;
    EXPECT_NEAR(rows[0].Current / static_cast<double>(expected), 1.0, 1e-15);
}

TEST(CalculateCurve, FractionalStartEntersTheWeightAsTyped)
{
    TCurveInputs whole = DefaultInputs();
    TCurveInputs fraction = DefaultInputs();
    fraction.StartTemperature = 200.7;
    // Same temperatures, but h = 199.3 / 50 instead of 4: the sums differ.
    const auto a = RowsOf(Fast(whole));
    const auto b = RowsOf(Fast(fraction));
    ASSERT_EQ(a.size(), b.size());
    // 199.3 / 50 = 3.986 is below 4. A smaller weight reduces the sum that holds the current down,
    // so the current at row 100, which is 300 K, comes out higher.
    EXPECT_GT(b[100].Current, a[100].Current);
}

// rows and reports count what was logged before the fault, so a case also fixes how far the
// computation got.
struct TFaultCase {
    const char* name;
    TCurveInputs inputs;
    std::string fault;
    int rows;
    int reports;
};

TEST(CalculateCurve, FaultsEndTheComputationWhereTheyArise)
{
    const TCurveInputs d = DefaultInputs();
    // Each case changes a fresh copy of the defaults, so no change leaks into the next case.
    auto with = [&](auto change) {
        TCurveInputs in = d;
        change(in);
        return in;
    };
    // A zero divisor gives kZeroDivide, but 0 / 0 gives kInvalid: with zero divisions, an end of
    // 100 divides -100 by 0 and an end of 200 divides 0 by 0. Both fault although the first has no
    // rows to compute. A start of -0.5 truncates to 0 K. From -3, the 11 reports fit 2 for row -3,
    // 4 for row -2 and 5 in row -1 before its sum reaches 0 K.
    const TFaultCase cases[] = {
        {"start -0.5 reaches 0 K", with([](auto& in) { in.StartTemperature = -0.5; }), kZeroDivide, 0, 0},
        {"zero heating rate", with([](auto& in) { in.HeatingRate = 0; }), kZeroDivide, 0, 0},
        {"zero rate and frequency", with([](auto& in) { in.HeatingRate = 0; in.EscapeFrequency = 0; }), kInvalid, 0, 0},
        {"zero divisions, no rows", with([](auto& in) { in.Divisions = 0; in.EndTemperature = 100; }), kZeroDivide, 0, 0},
        {"zero divisions, empty span", with([](auto& in) { in.Divisions = 0; in.EndTemperature = 200; }), kInvalid, 0, 0},
        {"density overflows", with([](auto& in) { in.TrapDensity = 1e305; }), kOverflow, 0, 0},
        {"amplitude overflows", with([](auto& in) { in.TrapDensity = 1e300; in.EscapeFrequency = 1e300; }), kOverflow, 0, 0},
        {"weight overflows", with([](auto& in) { in.Divisions = 1e-307; }), kOverflow, 0, 0},
        {"start beyond 64 bits", with([](auto& in) { in.StartTemperature = 1e19; }), kInvalid, 0, 0},
        {"start beyond 32 bits", with([](auto& in) { in.StartTemperature = 3e9; in.EndTemperature = 4e9; }), kInvalid, 0, 0},
        {"start -3: reports, two rows, then 0 K", with([](auto& in) { in.StartTemperature = -3; }), kZeroDivide, 2, 11},
        {"zero energy at 0 K", with([](auto& in) { in.StartTemperature = -2; in.ActivationEnergy = 0; }), kInvalid, 1, 0},
        {"row current overflows", with([](auto& in) { in.ActivationEnergy = -0.001; in.Area = 1.1e300; in.TrapDensity = 1e19; in.HeatingRate = 1e300; }), kOverflow, 0, 0},
    };
    for (const TFaultCase& c : cases) {
        const auto events = Fast(c.inputs);
        EXPECT_EQ(Ending(events).kind, TEvent::Fault) << c.name;
        EXPECT_EQ(Ending(events).text, c.fault) << c.name;
        EXPECT_EQ(RowsOf(events).size(), static_cast<size_t>(c.rows)) << c.name;
        EXPECT_EQ(ReportsOf(events), c.reports) << c.name;
        // The literal computation must log the same rows and reports before the fault, not just
        // the same fault.
        EXPECT_EQ(events, Literal(c.inputs)) << c.name;
        // The environment is the computation's again, with no flag left over.
        EXPECT_EQ(fpu::StatusWord() & 0x3F, 0) << c.name;
    }
}

// The counts fit a sum that, for row T, takes two exponentials, at j and j + 1, for each j from
// the start to T. They overflow up to 13 K, so row 5 reports 2 and row 12 reports 16. Row 13 adds
// only one, since 14 K no longer overflows, and later rows stay at 17. The total is 72 + 8 * 17 =
// 208.
TEST(CalculateCurve, NegativeEnergyReportsEveryOverflowOfEveryRow)
{
    TCurveInputs in = DefaultInputs();
    in.ActivationEnergy = -0.8;
    in.StartTemperature = 5;
    in.EndTemperature = 20;
    const auto events = Fast(in);
    EXPECT_EQ(ReportsOf(events), 208);
    // Reports made before each row: 2, 4, ..., 16 for rows 5 to 12, then 17.
    int reports = 0;
    std::vector<int> per_row;
    for (const TEvent& e : events) {
        if (e.kind == TEvent::Report) {
            EXPECT_EQ(e.text, "exp: OVERFLOW error");
            ++reports;
        } else if (e.kind == TEvent::Row) {
            per_row.push_back(reports);
            // Starting again from zero gives each row only the reports made since the row before
            // it.
            reports = 0;
            EXPECT_EQ(e.current_bits, Bits(0.0));
            EXPECT_EQ(e.peak_bits, Bits(0.0));
        }
    }
    const std::vector<int> expected = {2, 4, 6, 8, 10, 12, 14, 16, 17, 17, 17, 17, 17, 17, 17, 17};
    EXPECT_EQ(per_row, expected);
    EXPECT_EQ(events, Literal(in));
}

// The peak starts at 0 and moves only to a greater current, so with all currents negative it stays
// at +0.
TEST(CalculateCurve, NegativeAmplitudeNeverRaisesThePeak)
{
    TCurveInputs in = DefaultInputs();
    in.Area = -1;
    const auto events = Fast(in);
    // Without this check, a run with no rows would pass the loop below untested.
    ASSERT_EQ(RowsOf(events).size(), 201u);
    for (const TEvent& e : events) {
        if (e.kind != TEvent::Row)
            continue;
        double current;
        std::memcpy(&current, &e.current_bits, sizeof current);
        EXPECT_LT(current, 0.0);
        EXPECT_EQ(e.peak_bits, Bits(0.0));
    }
}

TEST(CalculateCurve, EqualCurrentLeavesThePeak)
{
    TCurveInputs in = DefaultInputs();
    in.Area = 0;  // every current is +0, equal to the starting peak
    const auto events = Fast(in);
    for (const TEvent& e : events) {
        if (e.kind == TEvent::Row) {
            EXPECT_EQ(e.peak_bits, Bits(0.0));
        }
    }
}

// The end of 1e12 is out of reach for a 32-bit temperature, so the loop must stop by itself after
// 2147483647; one more increment would overflow. That leaves 2147483645, 2147483646 and
// 2147483647.
TEST(CalculateCurve, StopsAfterTheLastThirtyTwoBitTemperature)
{
    TCurveInputs in = DefaultInputs();
    in.StartTemperature = 2147483645;
    in.EndTemperature = 1e12;
    const auto rows = RowsOf(Fast(in));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.back().Temperature, 2147483647);
}

// Counts a row before throwing, so rows includes the one that was refused.
class ThrowingSink : public TCurveSink {
public:
    int rows = 0;
    void AcceptRow(const TCurveRow&, double) override
    {
        if (++rows == 3)
            throw EAbort();
    }
};

TEST(CalculateCurve, SinkExceptionEndsTheComputation)
{
    ThrowingSink sink;
    // The exception must pass through CalculateCurve to the caller, and no row may be delivered
    // after it.
    EXPECT_THROW(CalculateCurve(DefaultInputs(), sink), EAbort);
    EXPECT_EQ(sink.rows, 3);
}

TEST(CalculateCurve, CallersControlWordComesBackAfterAFault)
{
    // The control word outlives the test, so the old one is put back at the end. The checks in
    // between are EXPECT, not ASSERT, because a failed ASSERT would return before that.
    const unsigned short before = fpu::ControlWord();
    fpu::SetControlWord(0x037F);  // another precision setting of the caller
    TCurveInputs in = DefaultInputs();
    in.HeatingRate = 0;
    EXPECT_EQ(Ending(Fast(in)).text, kZeroDivide);
    EXPECT_EQ(fpu::ControlWord(), 0x037F);
    // The low six bits of the x87 status word are its exception flags; the mask leaves out the
    // condition codes and the stack top.
    EXPECT_EQ(fpu::StatusWord() & 0x3F, 0);
    fpu::SetControlWord(before);
}

// Draws inputs around the interesting regions: 0 K crossings, overflowing
// negative energies, zero and negative rates and divisions, extreme magnitudes.
TCurveInputs RandomInputs(std::mt19937_64& rng)
{
    auto pick = [&](std::initializer_list<double> values) {
        std::uniform_int_distribution<size_t> d(0, values.size() - 1);
        return *(values.begin() + d(rng));
    };
    std::uniform_real_distribution<double> unit(0, 1);
    TCurveInputs in;
    // About three draws in ten shift the start by up to 50, which adds fractional starts. Each
    // field draws from the same generator, so reordering these assignments changes all later
    // cases.
    in.StartTemperature = pick({-12.5, -3, -0.5, 0, 0.5, 1, 5, 30, 150, 200.7, 1000}) + (unit(rng) < 0.3 ? unit(rng) * 50 : 0);
    // Taken relative to the start, the end keeps a case to at most 61 rows; -3 gives an empty
    // range.
    in.EndTemperature = in.StartTemperature + pick({-3, 0, 0.9, 5, 20, 45, 60});
    in.ActivationEnergy = pick({0.8, 0.05, 0.3, 2, -0.8, -0.05, -1e-3, 0, 1e-300, 1e200, -1e200});
    in.EscapeFrequency = pick({1e8, 1, 0, -1e8, 1e300, 1e-300, 5e12});
    in.HeatingRate = pick({2, 0.01, 0, -2, 1e-300, 1e300, 60});
    in.TrapDensity = pick({1e13, 0, -1e13, 1e300, 1e-300, 1e20});
    in.Divisions = pick({50, 1, 0, -3, 0.5, 1e-300, 1e300, 7.25});
    in.Area = pick({1, -1, 0, 1e-300, 1e250, 3.5});
    return in;
}

TEST(CalculateCurve, AgreesWithTheLiteralProcedureOnRandomInputs)
{
    // The fixed seed repeats the same cases on each run of a build, so the case number in a
    // failure can be found again.
    std::mt19937_64 rng(20261215);
    int with_reports = 0, with_faults = 0, with_rows = 0;
    for (int k = 0; k < 400; ++k) {
        const TCurveInputs in = RandomInputs(rng);
        const auto fast = Fast(in);
        ASSERT_EQ(fast, Literal(in)) << "case " << k << ": " << in.StartTemperature << " "
                                     << in.EndTemperature << " " << in.ActivationEnergy << " "
                                     << in.EscapeFrequency << " " << in.HeatingRate << " "
                                     << in.TrapDensity << " " << in.Divisions << " " << in.Area;
        // Each comparison adds 0 or 1, and one case can count in all three.
        with_reports += ReportsOf(fast) > 0;
        with_faults += Ending(fast).kind == TEvent::Fault;
        with_rows += !RowsOf(fast).empty();
    }
    // The draw must actually exercise reports, faults and rows.
    EXPECT_GT(with_reports, 20);
    EXPECT_GT(with_faults, 20);
    EXPECT_GT(with_rows, 100);
}

TEST(CalculateCurve, AgreesWithTheLiteralProcedureOnTheExamples)
{
    TCurveInputs longer = DefaultInputs();
    longer.EndTemperature = 600;
    for (const TCurveInputs& in : {DefaultInputs(), longer})
        EXPECT_EQ(Fast(in), Literal(in));
}

}  // namespace
}  // namespace tsc::testing
