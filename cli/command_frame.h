// SPDX-License-Identifier: MIT
#pragma once
// What every command of the command line does around its own work: read
// its options, answer --help, and report bad usage in one line with exit
// status 2.

#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "cli/cli_options.h"
#include "cli/standard_output.h"

namespace tsc::cli {

// The last resort for a failure no command foresaw: what was printed is
// flushed, then one line; status 1 (or the stdout failure, thrown). An
// empty `command` names the tool alone.
int reportUnexpectedFailure(const char* command, const std::string& reason);

// `parse` gives the options (with a `help` flag and an optional `plot`) or
// throws UsageError; `run` does the work and gives the exit status, and may
// throw UsageError too (for an operand found unusable only as the files are
// opened, such as - given twice; a fault in what a file holds is status 1). A build
// without figures refuses --plot as bad usage. Anything else a command
// throws ends it in one line with status 1, after what it printed; a
// failing stdout goes on up to the caller, which reports it.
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
    } catch (const OutputFailure&) {
        throw;
    } catch (const std::bad_alloc&) {
        return reportUnexpectedFailure(name, "not enough memory");
    } catch (const std::exception& e) {
        return reportUnexpectedFailure(name, e.what());
    } catch (...) {
        return reportUnexpectedFailure(name, "an unknown failure");
    }
}

}  // namespace tsc::cli
