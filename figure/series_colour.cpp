// SPDX-License-Identifier: MIT
#include "figure/series_colour.h"

#include <array>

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

}  // namespace tsc::figure
