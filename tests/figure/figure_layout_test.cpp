// SPDX-License-Identifier: MIT
// The frame and the axes of curves at any scale a double holds: the labels
// stay short enough to leave the frame most of the figure, and the ticks
// stay finite, distinct and in order.

#include "figure/figure_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "figure/series_colour.h"

namespace tsc::figure {
namespace {

struct ScaleCase {
    const char* name;
    double top;  // A, the peak's current; negative for a dip
};

std::string caseName(const testing::TestParamInfo<ScaleCase>& info) { return info.param.name; }

class LayoutAtScale : public testing::TestWithParam<ScaleCase> {};

void expectSoundTicks(const AxisScale& scale)
{
    ASSERT_GE(scale.ticks.size(), 2U);
    EXPECT_TRUE(std::isfinite(scale.low) && std::isfinite(scale.high));
    EXPECT_LT(scale.low, scale.high);
    EXPECT_TRUE(std::isfinite(scale.step) && scale.step > 0) << scale.step;
    for (std::size_t i = 0; i < scale.ticks.size(); ++i) {
        EXPECT_TRUE(std::isfinite(scale.ticks[i])) << i;
        if (i > 0) {
            EXPECT_GT(scale.ticks[i], scale.ticks[i - 1]) << i;
        }
    }
}

TEST_P(LayoutAtScale, LeavesTheFrameMostOfTheWidth)
{
    const ScaleCase& c = GetParam();
    Series series{"curve", seriesColour(0), SeriesEnvelope(300, 500, 800), true};
    for (int i = 0; i <= 2000; ++i) {
        const double temperature = 300 + 0.1 * i;
        series.envelope.add(temperature, c.top * std::exp(-std::pow((temperature - 400) / 20, 2)));
    }
    const std::vector<Series> all{series};
    const FigureOptions options;
    const FigureLayout layout = layoutFigure(options, all);
    // The labels of nanoamperes leave the frame about 690 of 800 pixels.
    EXPECT_GT(layout.frame.width(), 0.8 * options.width);
    EXPECT_GT(layout.frame.height(), 0.7 * options.height);
    expectSoundTicks(layout.x);
    expectSoundTicks(layout.y);
    const double peak = layout.pixelY(c.top);
    EXPECT_TRUE(std::isfinite(peak));
    EXPECT_GE(peak, layout.frame.top() - 0.5);
    EXPECT_LE(peak, layout.frame.bottom() + 0.5);
}

INSTANTIATE_TEST_SUITE_P(Currents, LayoutAtScale,
                         testing::Values(ScaleCase{"Nanoamperes", 2e-9}, ScaleCase{"TenToTheThirty", 1e30},
                                         ScaleCase{"FiveTimesTenToThe280", 5e280}, ScaleCase{"Subnormal", 5e-310},
                                         ScaleCase{"SmallestSubnormals", 2e-323},
                                         ScaleCase{"NegativeTenToTheThirty", -1e30},
                                         ScaleCase{"NearTheLargestDouble", 1.5e308},
                                         ScaleCase{"NegativeNearTheLargest", -1.5e308}),
                         caseName);

// Y from the data: ticks just covering them, below zero only where they
// go visibly below it (under -1 % of their top).
TEST(LayoutY, JustCoversTheData)
{
    struct Case {
        const char* what;
        double least;  // the data's lowest value
        double top;    // its highest
        double low;    // the axis' ends
        double high;
    };
    const Case cases[] = {
        {"a background a rounding error below zero", -2.5e-13, 2.9e-9, 0, 3e-9},
        {"half a percent below zero", -0.5e-2 * 2.9e-9, 2.9e-9, 0, 3e-9},
        {"two percent below zero", -5.8e-11, 2.9e-9, -0.5e-9, 3e-9},
        {"counts with a top of 30,600", 0, 30600, 0, 35000},
        {"a top on a tick keeps a margin", 0, 3e-9, 0, 3.5e-9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Series series{"curve", seriesColour(0), SeriesEnvelope(300, 500, 800), true};
        series.envelope.add(300, c.least);
        series.envelope.add(400, c.top);
        series.envelope.add(500, 0);
        const std::vector<Series> all{series};
        const FigureLayout layout = layoutFigure(FigureOptions{}, all);
        EXPECT_DOUBLE_EQ(layout.y.low, c.low);
        EXPECT_DOUBLE_EQ(layout.y.high, c.high);
    }
}

}  // namespace
}  // namespace tsc::figure
