// SPDX-License-Identifier: MIT
#pragma once
// The two faces the window is designed with. Each design name resolves to an
// installed proportional Japanese face of the same kind.

#include <QFont>

namespace tsc {

inline constexpr char kGothicFace[] = "ＭＳ Ｐゴシック";
inline constexpr char kMinchoFace[] = "ＭＳ Ｐ明朝";
inline constexpr int kTextPixels = 12;

// The window's face is narrowed to this percentage of its width: as far as
// the widest 15-digit peak text needs to fit the peak field, no further
// (measured with tscsim_face_widths).
inline constexpr int kWindowStretch = 92;

// The window's face: the gothic, 12 pixels high, narrowed.
QFont windowFont();

// The chart's face (title, legend, axes): the mincho, 12 pixels high.
QFont chartFont();

}  // namespace tsc
