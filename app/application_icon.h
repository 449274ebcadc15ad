// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include <QIcon>

namespace tsc {

// The sizes the program's icon comes in, in pixels: the small ones for
// title bars and task bars, the large ones for task switchers.
inline constexpr std::array kApplicationIconSides{16, 22, 24, 32, 48, 64, 128, 256};

// The program's icon, a glow curve (data/icons/tscsim.svg) drawn at each of
// kApplicationIconSides.
QIcon applicationIcon();

}  // namespace tsc
