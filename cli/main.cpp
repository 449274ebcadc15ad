// tscsim-cli: the computations without the window, for scripts.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/faithful_command.h"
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
        return cli::runFaithfulCommand(arguments);
    } catch (const cli::OutputFailure& failure) {
        return cli::reportOutputFailure(failure);
    }
}
