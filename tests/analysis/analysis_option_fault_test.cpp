// SPDX-License-Identifier: MIT
// The one check of an analysis' options that every front end shows, and
// that the analysis itself applies.

#include "analysis/analysis_option_fault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace tsc::analysis {
namespace {

struct Case {
    const char* what;
    std::function<void(AnalysisOptions&)> change;
    AnalysisOption option;
    std::string reason;
    std::string described;
};

TEST(AnalysisOptionFault, NamesTheOptionAndWhy)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::string kRiseReason = "takes fractions of the peak's height LOW,HIGH with 0 < LOW < HIGH <= 1, not ";
    const std::vector<Case> cases = {
        {"rate 0", [](AnalysisOptions& o) { o.rate = 0.0; }, AnalysisOption::Rate, "must be above 0 K/s, not 0",
         "the heating rate must be above 0 K/s, not 0"},
        {"rate inf", [&](AnalysisOptions& o) { o.rate = inf; }, AnalysisOption::Rate, "must be above 0 K/s, not inf",
         "the heating rate must be above 0 K/s, not inf"},
        {"smoothing 0", [](AnalysisOptions& o) { o.smoothing = 0; }, AnalysisOption::Smoothing,
         "must be above 0 K, not 0", "the smoothing must be above 0 K, not 0"},
        {"smoothing -0.25", [](AnalysisOptions& o) { o.smoothing = -0.25; }, AnalysisOption::Smoothing,
         "must be above 0 K, not -0.25", "the smoothing must be above 0 K, not -0.25"},
        {"smoothing nan", [](AnalysisOptions& o) { o.smoothing = std::nan(""); }, AnalysisOption::Smoothing,
         "must be above 0 K, not nan", "the smoothing must be above 0 K, not nan"},
        {"min height 0", [](AnalysisOptions& o) { o.minHeight = 0; }, AnalysisOption::MinHeight,
         "takes a fraction of the largest peak between 0 and 1, not 0",
         "the minimum height takes a fraction of the largest peak between 0 and 1, not 0"},
        {"min height 1", [](AnalysisOptions& o) { o.minHeight = 1; }, AnalysisOption::MinHeight,
         "takes a fraction of the largest peak between 0 and 1, not 1",
         "the minimum height takes a fraction of the largest peak between 0 and 1, not 1"},
        {"min height 5", [](AnalysisOptions& o) { o.minHeight = 5; }, AnalysisOption::MinHeight,
         "takes a fraction of the largest peak between 0 and 1, not 5",
         "the minimum height takes a fraction of the largest peak between 0 and 1, not 5"},
        {"prominence 0", [](AnalysisOptions& o) { o.prominence = 0; }, AnalysisOption::Prominence,
         "takes a fraction of the peak's height between 0 and 1, not 0",
         "the prominence takes a fraction of the peak's height between 0 and 1, not 0"},
        {"prominence 1", [](AnalysisOptions& o) { o.prominence = 1; }, AnalysisOption::Prominence,
         "takes a fraction of the peak's height between 0 and 1, not 1",
         "the prominence takes a fraction of the peak's height between 0 and 1, not 1"},
        {"prominence nan", [](AnalysisOptions& o) { o.prominence = std::nan(""); }, AnalysisOption::Prominence,
         "takes a fraction of the peak's height between 0 and 1, not nan",
         "the prominence takes a fraction of the peak's height between 0 and 1, not nan"},
        {"initial rise reversed",
         [](AnalysisOptions& o) {
             o.riseLowest = 0.1;
             o.riseHighest = 0.05;
         },
         AnalysisOption::InitialRise, kRiseReason + "0.1,0.05", "the initial rise " + kRiseReason + "0.1,0.05"},
        {"initial rise equal", [](AnalysisOptions& o) { o.riseHighest = o.riseLowest; }, AnalysisOption::InitialRise,
         kRiseReason + "0.01,0.01", "the initial rise " + kRiseReason + "0.01,0.01"},
        {"initial rise from 0", [](AnalysisOptions& o) { o.riseLowest = 0; }, AnalysisOption::InitialRise,
         kRiseReason + "0,0.1", "the initial rise " + kRiseReason + "0,0.1"},
        {"initial rise above 1", [](AnalysisOptions& o) { o.riseHighest = 1.01; }, AnalysisOption::InitialRise,
         kRiseReason + "0.01,1.01", "the initial rise " + kRiseReason + "0.01,1.01"},
        {"initial rise nan", [](AnalysisOptions& o) { o.riseHighest = std::nan(""); }, AnalysisOption::InitialRise,
         kRiseReason + "0.01,nan", "the initial rise " + kRiseReason + "0.01,nan"},
        {"Bucci-Fieschi range reversed",
         [](AnalysisOptions& o) {
             o.bucciFieschiRange = {0.5, 0.2};
         },
         AnalysisOption::BucciFieschiRange, kRiseReason + "0.5,0.2",
         "the Bucci-Fieschi range " + kRiseReason + "0.5,0.2"},
        {"Bucci-Fieschi range from 0", [](AnalysisOptions& o) { o.bucciFieschiRange.lowest = 0; },
         AnalysisOption::BucciFieschiRange, kRiseReason + "0,1", "the Bucci-Fieschi range " + kRiseReason + "0,1"},
        {"Bucci-Fieschi range above 1", [](AnalysisOptions& o) { o.bucciFieschiRange.highest = 1.5; },
         AnalysisOption::BucciFieschiRange, kRiseReason + "0.05,1.5",
         "the Bucci-Fieschi range " + kRiseReason + "0.05,1.5"},
        // The first fault in the order of the options.
        {"rate and smoothing",
         [](AnalysisOptions& o) {
             o.rate = -1.0;
             o.smoothing = -1;
         },
         AnalysisOption::Rate, "must be above 0 K/s, not -1", "the heating rate must be above 0 K/s, not -1"},
    };
    // Points of an even peak, enough for the analysis to run.
    MeasuredCurve curve;
    for (int i = 0; i < 40; ++i) {
        curve.temperatures.push_back(300 + i);
        curve.currents.push_back(std::exp(-(i - 20) * (i - 20) / 30.0));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnalysisOptions options;
        c.change(options);
        const std::optional<AnalysisOptionFault> fault = validate(options);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->option, c.option);
        EXPECT_EQ(fault->reason, c.reason);
        EXPECT_EQ(describe(*fault), c.described);
        try {
            analyzeCurve(curve, options);
            ADD_FAILURE() << "the analysis ran";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.described);
        }
    }
}

TEST(AnalysisOptionFault, LetsUsableOptionsThrough)
{
    EXPECT_FALSE(validate({}));
    AnalysisOptions options;
    options.rate = 1e-300;
    options.smoothing = 1e-300;
    options.minHeight = 0.999;
    options.prominence = 1e-300;
    options.background = Background::Exponential;
    options.riseLowest = 1e-300;
    options.riseHighest = 1;  // the whole rise up to the top
    EXPECT_FALSE(validate(options));
    EXPECT_FALSE(notAboveZeroReason(2.5, "cm2"));
    EXPECT_EQ(notAboveZeroReason(-2.5, "cm2"), "must be above 0 cm2, not -2.5");
}

}  // namespace
}  // namespace tsc::analysis
