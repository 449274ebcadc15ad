// SPDX-License-Identifier: MIT
// The series' colours, told apart by eye: neighbours far apart in CIELAB.
// The light tints of the series' colours: each channel moved the asked
// share of the way to white.

#include "figure/series_colour.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace tsc::figure {
namespace {

// CIELAB of an sRGB colour (IEC 61966-2-1 and CIE 15, white point D65).
std::array<double, 3> cieLab(std::uint32_t rgb)
{
    std::array<double, 3> linear{};
    for (int c = 0; c < 3; ++c) {
        const double u = static_cast<double>((rgb >> (16 - 8 * c)) & 0xFF) / 255;
        linear[c] = u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
    }
    const auto [r, g, b] = linear;
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The CIE 1976 colour difference: about 2.3 is the least a reader sees; two
// lines side by side read as different colours well above 20.
double deltaE(std::uint32_t a, std::uint32_t b)
{
    const std::array<double, 3> p = cieLab(a);
    const std::array<double, 3> q = cieLab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

TEST(SeriesColour, NeighboursDifferClearly)
{
    // The total, then two rounds of the palette: every pair of neighbours,
    // the palette's wrap included, at least 50 apart; any two of its
    // colours at least 25 (its blue and sky blue, three places apart).
    constexpr int kColours = 13;
    for (int i = 0; i + 1 < kColours; ++i)
        EXPECT_GE(deltaE(seriesColour(i), seriesColour(i + 1)), 50) << i;
    for (int i = 1; i < 7; ++i)
        for (int j = i + 1; j < 7; ++j)
            EXPECT_GE(deltaE(seriesColour(i), seriesColour(j)), 25) << i << " and " << j;
    // And none too pale on white, as the yellow would be.
    for (int i = 0; i < 7; ++i)
        EXPECT_GE(deltaE(seriesColour(i), 0xFFFFFF), 40) << i;
}

TEST(SeriesColour, ReferenceColoursOfTheLabConversion)
{
    // Points of the sRGB standard's own tables: white L 100, black 0, pure
    // red L 53.24, a 80.09, b 67.20.
    EXPECT_NEAR(cieLab(0xFFFFFF)[0], 100, 0.01);
    EXPECT_NEAR(cieLab(0x000000)[0], 0, 1e-9);
    const std::array<double, 3> red = cieLab(0xFF0000);
    EXPECT_NEAR(red[0], 53.24, 0.05);
    EXPECT_NEAR(red[1], 80.09, 0.1);
    EXPECT_NEAR(red[2], 67.20, 0.1);
}

TEST(SeriesColour, LightTintMixesWithWhite)
{
    struct Case {
        std::uint32_t rgb;
        double whiteShare;
        std::uint32_t tint;
    };
    const Case cases[] = {
        {0x000000, 0.5, 0x808080},  // 127.5 rounds up
        {0x0072B2, 0, 0x0072B2},    {0x0072B2, 1, 0xFFFFFF},
        {0xE69F00, 0.45, 0xF1CA73},  // 230 + 11.25, 159 + 43.2, 0 + 114.75
        {0x123456, -1, 0x123456},   {0x123456, 2, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rgb);
        EXPECT_EQ(lightTint(c.rgb, c.whiteShare), c.tint);
    }
}

}  // namespace
}  // namespace tsc::figure
