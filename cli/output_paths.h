// SPDX-License-Identifier: MIT
#pragma once
// The files a command writes, each named by its option: two options naming
// one file would leave only the last written, so that is bad usage.

#include <optional>
#include <string>
#include <vector>

namespace tsc::cli {

struct OutputPath {
    const char* option;               // "--plot"
    std::optional<std::string> path;  // none when not asked for; "-" is stdout, no file
};

// The path of a plot, if one is asked for.
template <typename Plot>
std::optional<std::string> plotPathOf(const std::optional<Plot>& plot)
{
    return plot ? std::optional<std::string>(plot->path) : std::nullopt;
}

// Throws UsageError naming the first two options that lead to one file.
void refuseSharedOutputs(const std::vector<OutputPath>& outputs);

}  // namespace tsc::cli
