// SPDX-License-Identifier: MIT
#pragma once
// No figure module to draw with (cli/module_drawing.h): none where the tool
// looks for it, one that does not load, or one of another build.

#include <stdexcept>
#include <string>

namespace tsc::cli {

// The text says which and where, in one line.
class FigureModuleFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One line on stderr, as for a figure's file that cannot be written.
void reportUndrawn(const std::string& path, const FigureModuleFailure& failure);

}  // namespace tsc::cli
