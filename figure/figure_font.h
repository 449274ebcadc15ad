// SPDX-License-Identifier: MIT
#pragma once
// The figure's face: a plain Latin sans-serif that every reader's viewer has
// the glyphs of (µ and the minus sign included), independent of the window's
// Japanese faces.

#include <QFont>

namespace tsc::figure {

// At the default size (see figureScale in figure/figure_layout.h).
inline constexpr double kLabelPixels = 13;
inline constexpr double kTitlePixels = 14;

// `pixels` rounded to whole pixels, 1 at least.
QFont figureFont(double pixels);

}  // namespace tsc::figure
