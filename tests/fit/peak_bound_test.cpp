// SPDX-License-Identifier: MIT
// A peak's own bounds hold: a fit whose free optimum lies outside ends at
// the bound and names it, the end and the peak's own range, not the fit's;
// one around the optimum changes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fit/glow_fit.h"
#include "tests/fit/fit_reference.h"

namespace tsc::fit {
namespace {

using namespace testing_reference;

TEST(PeakBound, HoldsAnOptimumOutsideAtItsEnd)
{
    const TruePeak truth = kTwoPeaks[0];  // E 0.7 eV, log10(nu) 9, n0 1e12
    Noise noise(5);
    const analysis::MeasuredCurve curve = syntheticCurve({truth}, 0.1, noise);
    const RatedCurve curves[] = {{&curve, 0.1}};
    struct Case {
        Parameter parameter;
        ParameterBounds range;
        double end;          // the end the fit should stop at
        std::string reason;  // a clause of the verdict's
    };
    const Case cases[] = {
        {Parameter::Energy, {0.75, 0.9}, 0.75, "peak 1 has E at its bound (0.75 eV of its own 0.75 to 0.9 eV)"},
        {Parameter::Log10Frequency, {5, 8}, 8, "peak 1 has nu at its bound (1e+08 s⁻¹ of its own 1e+05 to 1e+08 s⁻¹)"},
        {Parameter::Filled,
         {2e12, 1e13},
         2e12,
         "peak 1 has n0 at its bound (2e+12 cm⁻² of its own 2e+12 to 1e+13 cm⁻²)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.parameter));
        FitOptions options;
        options.start = {roughStart(truth, 0.03, 0.5, 1.3)};
        options.bounds = {{0, c.parameter, c.range}};
        const FitResult result = fitGlowCurves(curves, options);
        const double value = c.parameter == Parameter::Energy           ? result.peaks[0].value.energy
                             : c.parameter == Parameter::Log10Frequency ? result.peaks[0].value.log10Frequency
                                                                        : result.peaks[0].value.filled;
        EXPECT_NEAR(value / c.end, 1, 1e-5);
        EXPECT_EQ(result.peaks[0].atBound, std::vector<Parameter>{c.parameter});
        EXPECT_FALSE(result.converged);
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
    }
    // Around the optimum the bound changes nothing.
    FitOptions free;
    free.start = {roughStart(truth, 0.03, 0.5, 1.3)};
    FitOptions bounded = free;
    bounded.bounds = {{0, Parameter::Energy, {0.6, 0.8}}};
    const FitResult unbounded = fitGlowCurves(curves, free);
    const FitResult within = fitGlowCurves(curves, bounded);
    EXPECT_TRUE(within.converged);
    EXPECT_TRUE(within.peaks[0].atBound.empty());
    EXPECT_NEAR(within.peaks[0].value.energy, unbounded.peaks[0].value.energy, 1e-6);
}

}  // namespace
}  // namespace tsc::fit
