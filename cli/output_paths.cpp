// SPDX-License-Identifier: MIT
#include "cli/output_paths.h"

#include "cli/cli_options.h"
#include "files/same_file.h"

namespace tsc::cli {

// Compares each pair of outputs once, in list order, and throws at the first pair that leads to
// one file. Missing paths and "-" are ruled out before the file comparison, so two outputs may
// both go to stdout.
void refuseSharedOutputs(const std::vector<OutputPath>& outputs)
{
    for (std::size_t a = 0; a < outputs.size(); ++a)
        for (std::size_t b = a + 1; b < outputs.size(); ++b) {
            const std::optional<std::string>& first = outputs[a].path;
            const std::optional<std::string>& second = outputs[b].path;
            if (first && second && *first != "-" && *second != "-" && nameTheSameFile(*first, *second))
                throw UsageError{std::string(outputs[a].option) + " and " + outputs[b].option + " name one file, '" +
                                 *second + "': give each its own"};
        }
}

}  // namespace tsc::cli
