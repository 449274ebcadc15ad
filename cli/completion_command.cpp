// SPDX-License-Identifier: MIT
#include "cli/completion_command.h"

#include <optional>

#include "cli/analyze_command.h"
#include "cli/bash_completion.h"
#include "cli/cli_options.h"
#include "cli/command_frame.h"
#include "cli/fit_command.h"
#include "cli/option_parser.h"
#include "cli/records_command.h"
#include "cli/simulate_options.h"
#include "cli/standard_output.h"

namespace tsc::cli {
namespace {

struct CompletionOptions {
    bool help = false;
    std::optional<PlotRequest> plot;  // never: this command draws nothing
};

CompletionOptions parseCompletionOptions(const std::vector<std::string>& arguments)
{
    CompletionOptions options;
    const std::vector<std::string> shells = parseGnuOptionsAndOperands(
        arguments, optionDefinitionsOf({helpOption()}), [&](int, const std::string&) { options.help = true; });
    if (options.help)
        return options;
    if (shells.empty())
        throw UsageError{"give the shell: tscsim-cli completion bash"};
    if (shells.size() > 1)
        throw UsageError{"unexpected argument '" + shells[1] + "'"};
    if (shells.front() != "bash")
        throw UsageError{"completes only for bash, not '" + shells.front() + "'"};
    return options;
}

std::string usageText()
{
    return "Usage: tscsim-cli completion bash\n"
           "Prints the Bash completion of tscsim-cli: the commands, each command's\n"
           "options, the words --kinetics and --background take and file names where a\n"
           "file goes. An installed tscsim-cli has it already; for a build of your own,\n"
           "  source <(tscsim-cli completion bash)\n"
           "in ~/.bashrc turns it on.\n";
}

int run(const CompletionOptions&)
{
    writeOutput(bashCompletionScript({{"simulate", simulateOptionDescriptions(), false},
                                      {"analyze", analyzeOptionDescriptions(), true},
                                      {"fit", fitOptionDescriptions(), true},
                                      {"records", recordsOptionDescriptions(), true},
                                      {"", cliOptionDescriptions(), false}}));
    flushOutput();
    return 0;
}

}  // namespace

int runCompletionCommand(const std::vector<std::string>& arguments)
{
    return runCommand<CompletionOptions>(
        "completion", [&] { return parseCompletionOptions(arguments); }, true, usageText(), run);
}

}  // namespace tsc::cli
