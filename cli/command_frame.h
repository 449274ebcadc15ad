// SPDX-License-Identifier: MIT
#pragma once
// What every command of the command line does around its own work: read
// its options, answer --help, and report bad usage in one line with exit
// status 2.

#include <cstdio>
#include <string>

#include "cli/cli_options.h"
#include "cli/standard_output.h"

namespace tsc::cli {

// `parse` gives the options (with a `help` flag and an optional `plot`) or
// throws UsageError; `run` does the work and gives the exit status, and may
// throw UsageError too (for a fault found in what it reads). A build
// without figures refuses --plot as bad usage.
template <typename Options, typename Parse, typename Run>
int runCommand(const char* name, Parse parse, bool figuresAvailable, const std::string& usage, Run run)
{
    try {
        const Options options = parse();
        if (options.plot && !figuresAvailable)
            throw UsageError{"this build draws no figures (it has no window)"};
        if (options.help) {
            writeOutput(usage);
            flushOutput();
            return 0;
        }
        return run(options);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "tscsim-cli %s: %s\n", name, e.reason.c_str());
        return 2;
    }
}

}  // namespace tsc::cli
