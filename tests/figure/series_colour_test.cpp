// SPDX-License-Identifier: MIT
// The light tints of the series' colours: each channel moved the asked
// share of the way to white.

#include "figure/series_colour.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tsc::figure {
namespace {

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
