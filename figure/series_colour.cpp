// SPDX-License-Identifier: MIT
#include "figure/series_colour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tsc::figure {
namespace {

constexpr std::uint32_t kTotalColour = 0x000000;
constexpr std::array<std::uint32_t, 6> kComponentColours{
    0xE69F00,  // orange
    0x0072B2,  // blue
    0x009E73,  // bluish green
    0xD55E00,  // vermilion
    0x56B4E9,  // sky blue
    0xCC79A7,  // reddish purple
};

}  // namespace

std::uint32_t seriesColour(int index)
{
    if (index <= 0)
        return kTotalColour;
    return kComponentColours[static_cast<std::size_t>(index - 1) % kComponentColours.size()];
}

std::uint32_t lightTint(std::uint32_t rgb, double whiteShare)
{
    const double share = std::clamp(whiteShare, 0.0, 1.0);
    std::uint32_t tint = 0;
    for (const int shift : {16, 8, 0}) {
        const double channel = static_cast<double>((rgb >> shift) & 0xFF);
        const auto mixed = static_cast<std::uint32_t>(std::lround(channel + share * (255 - channel)));
        tint |= mixed << shift;
    }
    return tint;
}

}  // namespace tsc::figure
