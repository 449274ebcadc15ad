// SPDX-License-Identifier: MIT
#pragma once
// The figure's face: a plain Latin sans-serif that every reader's viewer has
// the glyphs of (µ and the minus sign included), independent of the window's
// Japanese faces.

#include <QFont>

namespace tsc::figure {

inline constexpr int kLabelPixels = 13;
inline constexpr int kTitlePixels = 14;

QFont figureFont(int pixels);

}  // namespace tsc::figure
