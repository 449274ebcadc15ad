// SPDX-License-Identifier: MIT
// A plot of a long run drawn from the decimated points against the same plot
// drawn from every point: the pictures differ in only a few pixels.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include "cli/plot_file.h"
#include "cli/plot_points.h"
#include "model/calculate_curve.h"
#include "model/curve_input_fields.h"

namespace tsc::cli {
namespace {

// Keeps every row and, beside them, what the plot of tscsim-cli keeps.
class BothSinks final : public CurveSink {
public:
    void acceptRow(const CurveRow& row, double) override
    {
        const PlotPoint point{static_cast<double>(row.temperature), row.current};
        all.push_back(point);
        kept.add(point);
    }
    void onExpOverflow() override {}

    std::vector<PlotPoint> all;
    PlotPoints kept;
};

// Just above the exact points.
constexpr int kRows = static_cast<int>(PlotPoints::kExactPoints) + 1000;

BothSinks computed(const char* energy)
{
    CurveInputTexts texts = defaultCurveInputTexts();
    texts[static_cast<std::size_t>(CurveInput::EndTemperature)] = std::to_string(200 + kRows - 1);
    texts[static_cast<std::size_t>(CurveInput::ActivationEnergy)] = energy;
    BothSinks sinks;
    calculateCurve(readCurveInputs(texts, NumberFormat{}), sinks);
    return sinks;
}

// Noise, with breaks of single points and of runs of points.
BothSinks noisy()
{
    BothSinks sinks;
    std::uint64_t state = 1;
    for (int row = 0; row < kRows; ++row) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        double current = static_cast<double>(state >> 11) * 0x1p-53;
        if (row % 4999 == 0 || (row > 60'000 && row < 61'500))
            current = std::numeric_limits<double>::infinity();
        sinks.acceptRow(CurveRow{200 + row, current}, 0);
    }
    return sinks;
}

int differingPixels(const std::vector<PlotPoint>& a, const std::vector<PlotPoint>& b)
{
    const std::string pngA = drawPlot(PlotFormat::Png, a, NumberFormat{});
    const std::string pngB = drawPlot(PlotFormat::Png, b, NumberFormat{});
    const QImage imageA = QImage::fromData(QByteArray::fromStdString(pngA), "PNG");
    const QImage imageB = QImage::fromData(QByteArray::fromStdString(pngB), "PNG");
    EXPECT_EQ(imageA.size(), QSize(kPlotWidth, kPlotHeight));
    EXPECT_EQ(imageB.size(), imageA.size());
    int differing = 0;
    for (int y = 0; y < imageA.height(); ++y)
        for (int x = 0; x < imageA.width(); ++x)
            differing += imageA.pixel(x, y) != imageB.pixel(x, y);
    return differing;
}

TEST(PlotDecimation, DrawsNearlyThePictureOfEveryPoint)
{
    // Of 409 x 274 = 112,066 pixels. A steep line drawn through every point
    // is a pixel wider where it passes from one pixel column to the next; a
    // short run between two breaks within one bucket is not drawn.
    const struct {
        const char* name;
        BothSinks sinks;
        int atMost;
    } cases[] = {
        {"the default glow curve", computed("0.8"), 10},
        {"a glow curve across the range", computed("160"), 150},
        {"noise with breaks", noisy(), 250},
    };
    for (const auto& c : cases) {
        const std::vector<PlotPoint> kept = c.sinks.kept.points();
        ASSERT_LT(kept.size(), c.sinks.all.size()) << c.name;
        const int differing = differingPixels(c.sinks.all, kept);
        RecordProperty(c.name, differing);
        EXPECT_LE(differing, c.atMost) << c.name << ": " << kept.size() << " of " << c.sinks.all.size() << " points";
    }
}

}  // namespace
}  // namespace tsc::cli
