// SPDX-License-Identifier: MIT
#include "cli/usage_text.h"

#include "cli/cli_options.h"
#include "cli/option_description.h"

#ifndef TSCSIM_VERSION
#error "TSCSIM_VERSION comes from the project's version in CMake"
#endif

namespace tsc::cli {

std::string usageText()
{
    return "Usage: tscsim-cli [OPTION]...\n"
           "  or:  tscsim-cli simulate [OPTION]... --trap TRAP...\n"
           "  or:  tscsim-cli analyze [OPTION]... FILE[@RATE]...\n"
           "  or:  tscsim-cli fit [OPTION]... --peaks N FILE[@RATE]...\n"
           "Computes the thermally stimulated current (TSC) of one trap level heated at\n"
           "a constant rate, exactly as the tscsim window does, and prints a line per\n"
           "kelvin: temperature (K), current (A) and the largest current so far (A),\n"
           "separated by tabs. A value may also follow its option: --end 600.\n"
           "\n"
           "Commands ('tscsim-cli COMMAND --help' tells more):\n"
           "  simulate            the textbook kinetics of several trap levels, SI units\n"
           "  analyze             the peaks of measured curves: position, width, energies,\n"
           "                      order, charge, and the heating-rate method\n"
           "  fit                 deconvolve measured curves into peaks of a kinetic order\n"
           "  records             what luminescence readers' files hold, a row per record\n"
           "\n"
           "The model's inputs, each a number as the window reads it:\n" +
           optionLines(modelInputOptionDescriptions()) +
           "(*) As the window computes: the rate acts as rate/h in K/s, where\n"
           "    h = (end - start)/divisions weights the integral (the rows stay 1 K\n"
           "    apart), and the area acts as cm2. The README's \"What the model\n"
           "    computes\" has the formula.\n"
           "\n"
           "Output:\n" +
           optionLines(outputOptionDescriptions()) +
           "\n"
           "Examples:\n"
           "  tscsim-cli --end 600 --precise > curve.tsv    a curve past its peak\n"
           "  tscsim-cli --end 600 --summary -              where the peak is, and more\n"
           "\n"
           "Exit status: 0 done, 1 an input or the computation failed or a file could not\n"
           "be written, 2 bad usage (also --plot and --summary naming one file).\n";
}

std::string versionText() { return std::string("tscsim-cli ") + TSCSIM_VERSION + "\n"; }

}  // namespace tsc::cli
