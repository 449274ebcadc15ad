// SPDX-License-Identifier: MIT
#include "cli/figure_module_failure.h"

#include "cli/standard_output.h"
#include "messages/full_stop.h"

namespace tsc::cli {

void reportUndrawn(const std::string& path, const FigureModuleFailure& failure)
{
    printToStandardError(withFullStop("'" + path + "' にぐらふを書き込めません: " + failure.what()));
}

}  // namespace tsc::cli
