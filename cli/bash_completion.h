// SPDX-License-Identifier: MIT
#pragma once
// The Bash completion of tscsim-cli, written from the commands' option
// tables, so that it offers exactly what the commands read.

#include <string>
#include <vector>

#include "cli/option_description.h"

namespace tsc::cli {

struct CompletedCommand {
    std::string name;  // empty: the options without a command word
    std::vector<OptionDescription> options;
    bool fileOperands = false;  // its operands are file names
};

// The script: the named commands at the first word, then each command's
// options, the words an option takes and file names where a file goes.
// Names and words are plain (letters, digits, '-', '_', '.'), or this throws
// std::logic_error: the script quotes nothing.
std::string bashCompletionScript(const std::vector<CompletedCommand>& commands);

}  // namespace tsc::cli
