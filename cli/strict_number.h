// SPDX-License-Identifier: MIT
#pragma once
// Numbers of the scientific commands: C-locale texts read whole.

#include <optional>
#include <string>

namespace tsc::cli {

// The finite number the whole of `text` is, as strtod reads it in the C
// locale ("." only), with no blanks around it; nothing for anything else
// (an empty text, trailing characters, an overflow, "inf", "nan").
std::optional<double> readStrictNumber(const std::string& text);

// The shortest text that reads back to the same double ("0.1", "3e-09").
// Whether strtod reads all of `text`, infinities, NaN and numbers beyond
// the doubles included: what a user meant as a number, usable or not.
bool looksLikeNumber(const std::string& text);

std::string shortestText(double value);

}  // namespace tsc::cli
