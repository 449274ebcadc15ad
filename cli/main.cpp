// SPDX-License-Identifier: MIT
// tscsim-cli: the computations without the window, for scripts.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/analyze_command.h"
#include "cli/command_frame.h"
#include "cli/completion_command.h"
#include "cli/faithful_command.h"
#include "cli/fit_command.h"
#include "cli/records_command.h"
#include "cli/simulate_command.h"
#include "cli/standard_output.h"
#include "fit/solver_logging.h"
#include "model/fpu.h"

namespace {

int lastResort(const char* reason)
{
    try {
        return tsc::cli::reportUnexpectedFailure("", reason);
    } catch (const tsc::cli::OutputFailure& failure) {
        return tsc::cli::reportOutputFailure(failure);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace tsc;
    fpu::installEnvironment();
    fit::silenceSolverLogging();
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        const std::string command = arguments.empty() ? std::string() : arguments.front();
        const std::vector<std::string> rest =
            arguments.empty() ? arguments : std::vector<std::string>(arguments.begin() + 1, arguments.end());
        if (command == "simulate")
            return cli::runSimulateCommand(rest);
        if (command == "analyze")
            return cli::runAnalyzeCommand(rest);
        if (command == "fit")
            return cli::runFitCommand(rest);
        if (command == "records")
            return cli::runRecordsCommand(rest);
        if (command == "completion")
            return cli::runCompletionCommand(rest);
        return cli::runFaithfulCommand(arguments);
    } catch (const cli::OutputFailure& failure) {
        return cli::reportOutputFailure(failure);
    } catch (const std::exception& e) {
        // The last resort: each command reports its own failures; whatever
        // still escapes is one line, never an abort.
        return lastResort(e.what());
    } catch (...) {
        return lastResort("an unknown failure");
    }
}
