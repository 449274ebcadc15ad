// SPDX-License-Identifier: MIT
#pragma once
// The GNU conventions of long options over the C library's getopt_long:
// "--name value" or "--name=value", unambiguous abbreviations, "-h" for
// --help, "--" ends the options; a value is the next argument whatever it
// starts with ("--start -3").

#include <functional>
#include <string>
#include <vector>

namespace tsc::cli {

struct OptionDefinition {
    std::string name;  // without the dashes
    bool takesValue;
    int id;                // 'h' for help; other ids above 255
    bool repeats = false;  // may be given more than once
};

// Hands each option to `apply` in order (the value is empty for a flag).
// Throws UsageError for an unknown or ambiguous option, a missing or
// unwanted value, an option given twice and any argument that is no option.
void parseGnuOptions(const std::vector<std::string>& arguments, const std::vector<OptionDefinition>& definitions,
                     const std::function<void(int id, const std::string& value)>& apply);

// The same for a command that takes operands (file names): they may stand
// among the options, and everything after "--" is one. Returns them in order.
std::vector<std::string> parseGnuOptionsAndOperands(const std::vector<std::string>& arguments,
                                                    const std::vector<OptionDefinition>& definitions,
                                                    const std::function<void(int id, const std::string& value)>& apply);

}  // namespace tsc::cli
