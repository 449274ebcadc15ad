// SPDX-License-Identifier: MIT
#pragma once
// The colours of a figure's series. Plain C++.

#include <cstdint>

namespace tsc::figure {

// 0xRRGGBB of the series at `index`: black for the total (index 0), then a
// fixed qualitative palette that stays apart for colour-blind readers and in
// print (Okabe and Ito's, without its yellow, too pale on white), repeating
// after its six colours. A negative index is taken as 0.
std::uint32_t seriesColour(int index);

// `rgb` mixed with white, `whiteShare` of it (0 the colour, 1 white), each
// channel rounded: a light tint for the markers of data drawn under their
// series' line.
std::uint32_t lightTint(std::uint32_t rgb, double whiteShare);

}  // namespace tsc::figure
