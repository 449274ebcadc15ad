#pragma once

#include <QIcon>

namespace tsc {

// The program's icon, 32 x 32: a glow curve rising to its peak and falling.
QIcon applicationIcon();

}  // namespace tsc
