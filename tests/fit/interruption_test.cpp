// SPDX-License-Identifier: MIT
// The engines stop when their caller's Interruption says so, and only then:
// asked without stopping, they give what they give without one.

#include "model/interruption.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/peak_analysis.h"
#include "fit/glow_fit.h"
#include "fit/start_values.h"
#include "kinetics/simulate.h"

namespace tsc {
namespace {

// Says stop at its `stopAt`-th question (never for 0), and counts them.
class CountingInterruption final : public Interruption {
public:
    explicit CountingInterruption(int stopAt) : stopAt_(stopAt) {}
    bool stopRequested() override { return ++asked_ == stopAt_; }
    int asked() const { return asked_; }

private:
    int stopAt_;
    int asked_ = 0;
};

constexpr std::size_t kPoints = 20000;
const kinetics::Trap kTrap{0.8, 1e9, 1e12, 1e12};

analysis::MeasuredCurve peakCurve()
{
    analysis::MeasuredCurve curve;
    for (std::size_t i = 0; i < kPoints; ++i)
        curve.temperatures.push_back(250 + 220.0 * static_cast<double>(i) / (kPoints - 1));
    curve.currents.resize(kPoints);
    kinetics::simulateCurrents({&kTrap, 1}, {250, 0.1}, 1, curve.temperatures, curve.currents, {});
    for (double& current : curve.currents)
        current *= 1.01;  // not the fit's start, so that it takes steps
    return curve;
}

// Each engine's call, reduced to numbers to compare.
struct Engine {
    const char* name;
    std::function<std::vector<double>(Interruption*)> run;
};

void PrintTo(const Engine& engine, std::ostream* out) { *out << engine.name; }

const analysis::MeasuredCurve& curve()
{
    static const analysis::MeasuredCurve made = peakCurve();
    return made;
}

std::vector<Engine> engines()
{
    return {
        {"simulate",
         [](Interruption* interruption) {
             std::vector<double> total(kPoints);
             kinetics::simulateCurrents({&kTrap, 1}, {250, 0.1}, 1, curve().temperatures, total, {}, interruption);
             return total;
         }},
        {"analyze",
         [](Interruption* interruption) {
             analysis::AnalysisOptions options;
             options.rate = 0.1;
             std::vector<double> values;
             for (const analysis::PeakReport& peak : analysis::analyzeCurve(curve(), options, interruption).peaks)
                 values.insert(values.end(), {peak.peakTemperature, peak.fwhm, peak.charge});
             return values;
         }},
        {"fit",
         [](Interruption* interruption) {
             fit::FitOptions options;
             options.start =
                 fit::startValuesFromAnalysis(curve(), 0.1, 1, 1, kinetics::Order::First, 2, 0.25, interruption);
             const fit::RatedCurve rated{&curve(), 0.1};
             const fit::FitResult result = fit::fitGlowCurves({&rated, 1}, options, interruption);
             const fit::ModelCurve model = fit::evaluateModel(result, options, rated, 0, interruption);
             std::vector<double> values = model.peaks.front();
             values.insert(values.end(), {result.peaks.front().value.energy, result.peaks.front().sd.energy,
                                          result.fomPercent, static_cast<double>(result.iterations)});
             return values;
         }},
    };
}

class InterruptionTest : public testing::TestWithParam<Engine> {};

TEST_P(InterruptionTest, AskedButNeverStoppedGivesTheSameBits)
{
    const std::vector<double> plain = GetParam().run(nullptr);
    CountingInterruption never(0);
    const std::vector<double> asked = GetParam().run(&never);
    ASSERT_EQ(asked.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_TRUE(asked[i] == plain[i] || (std::isnan(asked[i]) && std::isnan(plain[i]))) << i;
    // Every kRowsBetweenStopChecks rows at least, and not at every row.
    EXPECT_GE(never.asked(), static_cast<int>(kPoints / kRowsBetweenStopChecks));
    EXPECT_LT(never.asked(), static_cast<int>(kPoints));
}

TEST_P(InterruptionTest, StopsWhenTold)
{
    CountingInterruption count(0);
    GetParam().run(&count);
    // At the first question, at one in the middle and at the last.
    for (const int stopAt : {1, count.asked() / 2 + 1, count.asked()}) {
        CountingInterruption stop(stopAt);
        EXPECT_THROW(GetParam().run(&stop), SilentAbort) << "stop at question " << stopAt;
        EXPECT_EQ(stop.asked(), stopAt);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, InterruptionTest, testing::ValuesIn(engines()),
                         [](const testing::TestParamInfo<Engine>& engine) { return std::string(engine.param.name); });

}  // namespace
}  // namespace tsc
