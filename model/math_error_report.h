#pragma once
// The process-wide report of the math library. The exponential calls it on
// overflow and goes on once it has returned. A front end installs its own
// way of showing it; without one, the text goes to standard error as a line.

#include <string>

namespace tsc {

using MathErrorReporter = void (*)(const std::string& text);

void reportMathError(const std::string& text);

// Installs `reporter` (nullptr restores the default) and returns the previous one.
MathErrorReporter setMathErrorReporter(MathErrorReporter reporter);

}  // namespace tsc
