// SPDX-License-Identifier: MIT
// What a fit of several starts tells its FitProgress: 0 first, the starts
// done never falling and below the total until the fit has ended, then
// the total; and the same result as without anyone told.

#include "fit/fit_progress.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <utility>
#include <vector>

#include "fit/multi_start.h"
#include "fit/peak_count_choice.h"
#include "fit/unaided_fit.h"
#include "tests/fit/fit_reference.h"

namespace tsc::fit {
namespace {

using namespace testing_reference;

// Keeps every report as it came.
class Recorder final : public FitProgress {
public:
    void startsDone(int done, int total) override { told.emplace_back(done, total); }
    std::vector<std::pair<int, int>> told;
};

const analysis::MeasuredCurve& twoPeaks()
{
    static const analysis::MeasuredCurve curve = [] {
        Noise noise(24);
        return syntheticCurve(kTwoPeaks, 0.1, noise);
    }();
    return curve;
}

FitOptions startedAt(kinetics::Order order, double b)
{
    FitOptions options;
    options.order = order;
    for (const TruePeak& peak : kTwoPeaks)
        options.start.push_back(roughStart(peak, 0.03, 0.5, 1.3, b));
    return options;
}

struct Case {
    const char* what;
    // The fit, told to `progress` (or to no one), reduced to its chi-square.
    std::function<double(std::span<const RatedCurve>, FitProgress*)> fit;
    int total;  // the starts it fits; 0 where the fit finds how many as it goes
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class Progress : public testing::TestWithParam<Case> {};

TEST_P(Progress, RisesToTheTotalOnlyAtTheEnd)
{
    const Case& c = GetParam();
    const RatedCurve curves[] = {{&twoPeaks(), 0.1}};
    Recorder recorder;
    const double told = c.fit(curves, &recorder);
    ASSERT_GE(recorder.told.size(), 2u);
    EXPECT_EQ(recorder.told.front().first, 0);
    for (std::size_t k = 1; k < recorder.told.size(); ++k) {
        EXPECT_GE(recorder.told[k].first, recorder.told[k - 1].first) << k;
        EXPECT_GE(recorder.told[k].second, recorder.told[k - 1].second) << k;
    }
    for (std::size_t k = 0; k + 1 < recorder.told.size(); ++k)
        EXPECT_LT(recorder.told[k].first, recorder.told[k].second) << k;
    const auto [done, total] = recorder.told.back();
    EXPECT_EQ(done, total);
    if (c.total > 0) {
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(recorder.told.size(), static_cast<std::size_t>(total) + 1) << "each start told once";
    }
    // Telling changes nothing of the fit.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(told), std::bit_cast<std::uint64_t>(c.fit(curves, nullptr)));
}

INSTANTIATE_TEST_SUITE_P(
    Fits, Progress,
    testing::Values(
        Case{"one start",
             [](std::span<const RatedCurve> curves, FitProgress* progress) {
                 return fitFromStarts(curves, startedAt(kinetics::Order::First, 0), 1, kStartSeed, nullptr, progress)
                     .result.chiSquare;
             },
             1},
        Case{"four starts",
             [](std::span<const RatedCurve> curves, FitProgress* progress) {
                 return fitFromStarts(curves, startedAt(kinetics::Order::First, 0), 4, kStartSeed, nullptr, progress)
                     .result.chiSquare;
             },
             4},
        Case{"three starts and the general order's ladder of four rungs",
             [](std::span<const RatedCurve> curves, FitProgress* progress) {
                 return fitFromStarts(curves, startedAt(kinetics::Order::General, 1.5), 3, kStartSeed, nullptr,
                                      progress)
                     .result.chiSquare;
             },
             7},
        Case{"unaided, three starts",
             [](std::span<const RatedCurve> curves, FitProgress* progress) {
                 UnaidedOptions unaided;
                 unaided.peaks = 2;
                 unaided.starts = 3;
                 return fitUnaided(curves, {}, unaided, nullptr, progress).result.chiSquare;
             },
             3},
        Case{"one to three peaks, two starts each",
             [](std::span<const RatedCurve> curves, FitProgress* progress) {
                 UnaidedOptions unaided;
                 unaided.starts = 2;
                 return choosePeakCount(curves, {}, {1, 3, false}, unaided, nullptr, progress).fit.result.chiSquare;
             },
             6},
        Case{"the number of peaks chosen, two starts each",
             [](std::span<const RatedCurve> curves, FitProgress* progress) {
                 UnaidedOptions unaided;
                 unaided.starts = 2;
                 return choosePeakCount(curves, {}, {1, 1, true}, unaided, nullptr, progress).fit.result.chiSquare;
             },
             0}));

// Automatic trying that goes on adds each number's starts to the total: the
// total told at the end is the rows' count times the starts of each.
TEST(Progress, TheAutomaticTotalIsEveryNumberTried)
{
    const RatedCurve curves[] = {{&twoPeaks(), 0.1}};
    UnaidedOptions unaided;
    unaided.starts = 2;
    Recorder recorder;
    const PeakCountChoice choice = choosePeakCount(curves, {}, {1, 1, true}, unaided, nullptr, &recorder);
    EXPECT_EQ(recorder.told.back().second, static_cast<int>(choice.rows.size()) * 2);
}

}  // namespace
}  // namespace tsc::fit
