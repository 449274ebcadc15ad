// SPDX-License-Identifier: MIT
#include "cli/usage_text.h"

#include <algorithm>
#include <cstring>

#include "model/curve_input_fields.h"

#ifndef TSCSIM_VERSION
#error "TSCSIM_VERSION comes from the project's version in CMake"
#endif

namespace tsc::cli {
namespace {

// The inputs whose meaning the note below the table explains.
bool isExplainedBelow(const CurveInputField& field)
{
    return std::strcmp(field.key, "rate") == 0 || std::strcmp(field.key, "divisions") == 0 ||
           std::strcmp(field.key, "area") == 0;
}

// "  --start=NUMBER      start temperature [K]              (default 200)"
std::string inputOptionLines()
{
    std::string lines;
    for (const CurveInputField& field : kCurveInputFields) {
        std::string option = std::string("  --") + field.key + "=NUMBER";
        std::string meaning = field.description;
        meaning += *field.unit ? std::string(" ") + field.unit : std::string(" (no unit)");
        if (isExplainedBelow(field))
            meaning += " (*)";
        option.resize(std::max<size_t>(option.size() + 1, 22), ' ');
        meaning.resize(std::max<size_t>(meaning.size() + 1, 38), ' ');
        lines += option + meaning + "(default " + field.defaultText + ")\n";
    }
    return lines;
}

}  // namespace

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
           "\n"
           "The model's inputs, each a number as the window reads it:\n" +
           inputOptionLines() +
           "(*) As the window computes: the rate acts as rate/h in K/s, where\n"
           "    h = (end - start)/divisions weights the integral (the rows stay 1 K\n"
           "    apart), and the area acts as cm2. The README's \"What the model\n"
           "    computes\" has the formula.\n"
           "\n"
           "Output:\n"
           "  --precise           currents as %.17g (every bit), not the window's text\n"
           "  --decimal=C         decimal separator for reading and showing (default .)\n"
           "  --no-header         no header line\n"
           "  --units             the header with units:\n"
           "                      temperature_K, current_A, running_max_A\n"
           "  --summary=FILE      after the run, write to FILE a table of key, value and\n"
           "                      unit (tab-separated) about the curve: its peak, half\n"
           "                      maximum, FWHM, released charge and two estimates of\n"
           "                      the activation energy; with FILE -, print only that\n"
           "  --plot=FILE         after the rows, draw the window's chart of them\n"
           "                      (409x274 pixels) to FILE, PNG or SVG by its extension;\n"
           "                      also after a failure, with the rows so far; thousands\n"
           "                      grouped by \",\" (\".\" under --decimal ,); no display needed\n"
           "  -h, --help          show this help and exit\n"
           "  --version           show the version and exit\n"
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
