// SPDX-License-Identifier: MIT
// The one check of a fit's options that every front end shows, and that
// the fit itself applies.

#include "fit/fit_option_fault.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tsc::fit {
namespace {

using kinetics::Order;

struct Case {
    const char* what;
    std::function<void(FitOptions&)> change;
    FitOption option;
    std::size_t index;
    std::string reason;
    std::string described;
};

// Two peaks inside every bound.
FitOptions twoPeaks()
{
    FitOptions options;
    options.start = {{0.8, 8, 1e12, 1.5}, {1.1, 11, 1e12, 1.5}};
    return options;
}

TEST(FitOptionFault, NamesTheOptionAndWhy)
{
    const std::vector<Case> cases = {
        {"no peaks", [](FitOptions& o) { o.start.clear(); }, FitOption::Peaks, 0,
         "takes a whole number from 1 to 20, not 0", "the number of peaks takes a whole number from 1 to 20, not 0"},
        {"21 peaks", [](FitOptions& o) { o.start.resize(21, o.start[0]); }, FitOption::Peaks, 0,
         "takes a whole number from 1 to 20, not 21", "the number of peaks takes a whole number from 1 to 20, not 21"},
        {"area 0", [](FitOptions& o) { o.area = 0; }, FitOption::Area, 0, "must be above 0 cm2, not 0",
         "the area must be above 0 cm2, not 0"},
        {"no iterations", [](FitOptions& o) { o.maxIterations = 0; }, FitOption::MaxIterations, 0,
         "takes a whole number from 1 to 100000, not 0",
         "the iteration cap takes a whole number from 1 to 100000, not 0"},
        {"too many iterations", [](FitOptions& o) { o.maxIterations = 100001; }, FitOption::MaxIterations, 0,
         "takes a whole number from 1 to 100000, not 100001",
         "the iteration cap takes a whole number from 1 to 100000, not 100001"},
        {"fixed peak 3 of 2",
         [](FitOptions& o) {
             o.fixed = {{0, Parameter::Energy, 1}, {2, Parameter::Energy, 1}};
         },
         FitOption::Fixed, 1, "the peak is a number from 1 to 2", "fixed value 2: the peak is a number from 1 to 2"},
        {"fixed b of first order",
         [](FitOptions& o) {
             o.fixed = {{0, Parameter::OrderParameter, 1.5}};
         },
         FitOption::Fixed, 0, "the key is E, nu, n0", "fixed value 1: the key is E, nu, n0"},
        {"fixed E out of bounds",
         [](FitOptions& o) {
             o.fixed = {{1, Parameter::Energy, 0.01}};
         },
         FitOption::Fixed, 0, "E 0.01 is outside 0.05 to 5 eV", "fixed value 1: E 0.01 is outside 0.05 to 5 eV"},
        {"fixed alpha out of bounds",
         [](FitOptions& o) {
             o.order = Order::Mixed;
             o.fixed = {{0, Parameter::OrderParameter, 1}};
         },
         FitOption::Fixed, 0, "alpha 1 is outside 0.001 to 0.999", "fixed value 1: alpha 1 is outside 0.001 to 0.999"},
        {"fixed twice",
         [](FitOptions& o) {
             o.fixed = {{1, Parameter::Filled, 1e12}, {1, Parameter::Filled, 2e12}};
         },
         FitOption::Fixed, 1, "n0 of peak 2 is fixed twice", "fixed value 2: n0 of peak 2 is fixed twice"},
        {"fixed N of first order",
         [](FitOptions& o) {
             o.fixed = {{0, Parameter::Total, 1e12}};
         },
         FitOption::Fixed, 0, "the key is E, nu, n0", "fixed value 1: the key is E, nu, n0"},
        {"fixed N out of bounds",
         [](FitOptions& o) {
             o.order = Order::Otor;
             o.fixed = {{0, Parameter::Total, 1e41}};
         },
         FitOption::Fixed, 0, "N 1e+41 is outside 1e-10 to 1e+40 cm⁻²",
         "fixed value 1: N 1e+41 is outside 1e-10 to 1e+40 cm⁻²"},
        {"fixed N below fixed n0",
         [](FitOptions& o) {
             o.order = Order::Second;
             o.fixed = {{1, Parameter::Filled, 2e12}, {1, Parameter::Total, 1e12}};
         },
         FitOption::Fixed, 1, "N of peak 2 is below its fixed n0", "fixed value 2: N of peak 2 is below its fixed n0"},
        {"free N of mixed order",
         [](FitOptions& o) {
             o.order = Order::Mixed;
             o.freeTotal = true;
         },
         FitOption::FreeTotal, 0, "is for the second, general and OTOR orders, which read N, not for mixed",
         "a free N is for the second, general and OTOR orders, which read N, not for mixed"},
        {"free N with every N held",
         [](FitOptions& o) {
             o.order = Order::Second;
             o.freeTotal = true;
             o.fixed = {{0, Parameter::Total, 1e13}, {1, Parameter::Total, 1e13}};
         },
         FitOption::FreeTotal, 0, "frees nothing: the N of every peak is fixed",
         "a free N frees nothing: the N of every peak is fixed"},
        {"poisson on currents", [](FitOptions& o) { o.weighting = Weighting::Poisson; }, FitOption::Weights, 0,
         "poisson takes counts", "the weighting poisson takes counts"},
        {"poisson-ml on currents", [](FitOptions& o) { o.weighting = Weighting::PoissonLikelihood; },
         FitOption::Weights, 0, "poisson-ml takes counts", "the weighting poisson-ml takes counts"},
        {"bound of peak 3",
         [](FitOptions& o) {
             o.bounds = {{2, Parameter::Energy, {0.5, 1}}};
         },
         FitOption::Bound, 0, "the peak is a number from 1 to 2", "bound 1: the peak is a number from 1 to 2"},
        {"bound of N",
         [](FitOptions& o) {
             o.bounds = {{0, Parameter::Total, {1e12, 1e13}}};
         },
         FitOption::Bound, 0, "the key is E, nu or n0", "bound 1: the key is E, nu or n0"},
        {"bound least above most",
         [](FitOptions& o) {
             o.bounds = {{0, Parameter::Energy, {1, 0.5}}};
         },
         FitOption::Bound, 0, "E of peak 1's least is not below its most",
         "bound 1: E of peak 1's least is not below its most"},
        {"bound beyond the fit's",
         [](FitOptions& o) {
             o.bounds = {{1, Parameter::Energy, {0.01, 1}}};
         },
         FitOption::Bound, 0, "E 0.01 is outside 0.05 to 5 eV", "bound 1: E 0.01 is outside 0.05 to 5 eV"},
        {"bound of a fixed value",
         [](FitOptions& o) {
             o.fixed = {{0, Parameter::Energy, 0.7}};
             o.bounds = {{0, Parameter::Energy, {0.5, 1}}};
         },
         FitOption::Bound, 0, "E of peak 1 is fixed", "bound 1: E of peak 1 is fixed"},
        {"bound twice",
         [](FitOptions& o) {
             o.bounds = {{1, Parameter::Log10Frequency, {8, 12}}, {1, Parameter::Log10Frequency, {9, 13}}};
         },
         FitOption::Bound, 1, "nu of peak 2 is bounded twice", "bound 2: nu of peak 2 is bounded twice"},
        {"n0 bound above a held N (second order)",
         [](FitOptions& o) {
             o.order = Order::Second;
             o.fixed = {{1, Parameter::Total, 1e12}};
             o.bounds = {{0, Parameter::Filled, {1e10, 1e14}}, {1, Parameter::Filled, {2e12, 1e14}}};
         },
         FitOption::Bound, 1, "n0 of peak 2's least, 2e+12 cm⁻², is not below its fixed N, 1e+12 cm⁻²",
         "bound 2: n0 of peak 2's least, 2e+12 cm⁻², is not below its fixed N, 1e+12 cm⁻²"},
        {"n0 bound at a held N (general order, counts)",
         [](FitOptions& o) {
             o.order = Order::General;
             o.signal = analysis::SignalKind::Counts;
             o.fixed = {{0, Parameter::Total, 1e12}};
             o.bounds = {{0, Parameter::Filled, {1e12, 1e14}}};
         },
         FitOption::Bound, 0,
         "n0 of peak 1's least, 1e+12 photons per cm², is not below its fixed N, 1e+12 photons per cm²",
         "bound 1: n0 of peak 1's least, 1e+12 photons per cm², is not below its fixed N, 1e+12 photons per cm²"},
    };
    analysis::MeasuredCurve curve;
    for (int i = 0; i < 40; ++i) {
        curve.temperatures.push_back(300 + i);
        curve.currents.push_back(1e-12);
    }
    const RatedCurve curves[] = {{&curve, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FitOptions options = twoPeaks();
        c.change(options);
        const std::optional<FitOptionFault> fault = validate(options);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->option, c.option);
        EXPECT_EQ(fault->index, c.index);
        EXPECT_EQ(fault->reason, c.reason);
        EXPECT_EQ(describe(*fault), c.described);
        try {
            fitGlowCurves(curves, options);
            ADD_FAILURE() << "the fit ran";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.described);
        }
    }
}

// Poisson's weights of counts, a free N beside a held one of another peak,
// and an n0 bound below a held N are what they say.
TEST(FitOptionFault, TakesPoissonOfCountsAndAFreeNBesideAHeldOne)
{
    FitOptions options = twoPeaks();
    options.signal = analysis::SignalKind::Counts;
    for (const Weighting weighting : {Weighting::Poisson, Weighting::PoissonLikelihood}) {
        options.weighting = weighting;
        EXPECT_FALSE(validate(options));
    }
    options.order = Order::Second;
    options.freeTotal = true;
    options.fixed = {{0, Parameter::Total, 1e13}};
    EXPECT_FALSE(validate(options));
    // An n0 bound whose least is below the held N leaves n0 room.
    options.bounds = {{0, Parameter::Filled, {1e11, 1e14}}};
    EXPECT_FALSE(validate(options));
}

// The weightings by their words; any other word, even one cased otherwise,
// is refused with the front end's form of given sigma named.
TEST(FitOptionFault, NamesTheWeightings)
{
    EXPECT_EQ(weightingNamed("none"), Weighting::None);
    EXPECT_EQ(weightingNamed("poisson"), Weighting::Poisson);
    EXPECT_EQ(weightingNamed("poisson-ml"), Weighting::PoissonLikelihood);
    EXPECT_EQ(weightingNamed("relative"), Weighting::Relative);
    for (const char* word : {"Poisson", "sigma", "", "column=3", "poisson_ml"})
        EXPECT_FALSE(weightingNamed(word).has_value()) << word;
    EXPECT_EQ(weightingReason("counts", "sigma"), "takes none, poisson, poisson-ml, relative or sigma, not 'counts'");
}

TEST(FitOptionFault, CountsThePeaksGivenBeforeTheirStarts)
{
    FitOptions options;  // no start values yet
    EXPECT_FALSE(validate(options, 20));
    EXPECT_EQ(validate(options, 21)->reason, "takes a whole number from 1 to 20, not 21");
    EXPECT_EQ(validate(options, -3)->reason, "takes a whole number from 1 to 20, not -3");
    options.fixed = {{2, Parameter::Energy, 1}};
    EXPECT_EQ(validate(options, 2)->reason, "the peak is a number from 1 to 2");
    EXPECT_FALSE(validate(options, 3));
    EXPECT_FALSE(validate(twoPeaks()));
    EXPECT_EQ(fixedKeyReason(Order::General), "the key is E, nu, n0, b or N");
    EXPECT_EQ(fixedKeyReason(Order::Second), "the key is E, nu, n0 or N");
    EXPECT_EQ(fixedKeyReason(Order::Mixed), "the key is E, nu, n0 or alpha");
    EXPECT_EQ(fixedKeyReason(Order::First), "the key is E, nu, n0");
}

TEST(FitOptionFault, NamesTheRangeOfPeaksAndTheStarts)
{
    struct RangeCase {
        int least, most, starts;
        bool fixed;
        FitOption option;
        const char* described;  // empty: no fault
    };
    const RangeCase cases[] = {
        {0, 0, 6, false, FitOption::Peaks, ""},  // automatic
        {3, 7, 1, false, FitOption::Peaks, ""},
        {5, 3, 6, false, FitOption::Peaks, "the number of peaks takes MIN-MAX with 1 <= MIN <= MAX <= 20, not 5-3"},
        {0, 4, 6, false, FitOption::Peaks, "the number of peaks takes MIN-MAX with 1 <= MIN <= MAX <= 20, not 0-4"},
        {2, 21, 6, false, FitOption::Peaks, "the number of peaks takes MIN-MAX with 1 <= MIN <= MAX <= 20, not 2-21"},
        {2, 2, 0, false, FitOption::Starts, "the number of starts takes a whole number from 1 to 1000, not 0"},
        {2, 2, 1001, false, FitOption::Starts, "the number of starts takes a whole number from 1 to 1000, not 1001"},
        {2, 2, 6, true, FitOption::Peaks, ""},
        {21, 21, 6, false, FitOption::Peaks, "the number of peaks takes a whole number from 1 to 20, not 21"},
        {2, 3, 6, true, FitOption::Fixed, "fixed value 1: a value is held only in a fit of one number of peaks"},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.least) + "-" + std::to_string(c.most) + " " + std::to_string(c.starts));
        FitOptions options;
        if (c.fixed)
            options.fixed = {{0, Parameter::Energy, 1}};
        const PeakCountRange range{c.least, c.most, c.least == 0 && c.most == 0};
        const std::optional<FitOptionFault> fault = validate(options, range, c.starts);
        if (std::string(c.described).empty()) {
            EXPECT_FALSE(fault);
            continue;
        }
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->option, c.option);
        EXPECT_EQ(describe(*fault), c.described);
    }
}

}  // namespace
}  // namespace tsc::fit
