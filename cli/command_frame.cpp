// SPDX-License-Identifier: MIT
#include "cli/command_frame.h"

namespace tsc::cli {

// Leaves out the blank before an empty command name, so the line starts "tscsim-cli: ".
int reportUnexpectedFailure(const char* command, const std::string& reason)
{
    printToStandardError(std::string("tscsim-cli") + (*command ? " " : "") + command + ": " + reason);
    return 1;
}

}  // namespace tsc::cli
