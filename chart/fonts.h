#pragma once
// The two faces the window is designed with. Each design name resolves to an
// installed proportional Japanese face of the same kind.

#include <QFont>

namespace tsc {

inline constexpr char kGothicFace[] = "ＭＳ Ｐゴシック";
inline constexpr char kMinchoFace[] = "ＭＳ Ｐ明朝";
inline constexpr int kTextPixels = 12;

// The window's face: the gothic, 12 pixels high.
QFont windowFont();

// The chart's face (title, legend, axes): the mincho, 12 pixels high.
QFont chartFont();

}  // namespace tsc
