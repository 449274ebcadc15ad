// SPDX-License-Identifier: MIT
// tscsim-cli: the computations without the window, for scripts.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/analyze_command.h"
#include "cli/faithful_command.h"
#include "cli/fit_command.h"
#include "cli/simulate_command.h"
#include "cli/standard_output.h"
#include "model/fpu.h"

int main(int argc, char** argv)
{
    using namespace tsc;
    fpu::installEnvironment();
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
        return cli::runFaithfulCommand(arguments);
    } catch (const cli::OutputFailure& failure) {
        return cli::reportOutputFailure(failure);
    }
}
