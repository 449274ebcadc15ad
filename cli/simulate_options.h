// SPDX-License-Identifier: MIT
#pragma once
// The options of `tscsim-cli simulate`.

#include <optional>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/option_description.h"
#include "kinetics/dipole.h"
#include "kinetics/piecewise_heating.h"
#include "kinetics/trap.h"

namespace tsc::cli {

struct PlotSize {
    int width = 800;
    int height = 500;
};

// "WIDTHxHEIGHT" of --plot-size, from 200x150 to 8000x8000; throws UsageError.
PlotSize parsePlotSize(const std::string& text);

// The value of --OPTION: a number, whatever its range; throws UsageError.
double parseNumberOption(const std::string& option, const std::string& text);

// The value of --OPTION as a fraction, "5%" or 0.05, whatever its range;
// throws UsageError saying "--OPTION takes a fraction WHAT, not 'TEXT'".
double parseFractionOption(const std::string& option, const std::string& text, const std::string& what);

// --plot-size=WxH as the commands with figures have it, under `id`.
OptionDescription plotSizeOption(int id);

// The value of --OPTION: a number above 0 (in `unit`); throws UsageError.
double parsePositiveOption(const std::string& option, const std::string& text, const char* unit);

// The file of --plot (or of `option`), PNG or SVG by its extension; throws
// UsageError naming the option.
PlotRequest parsePlotRequest(const std::string& path, const std::string& option = "--plot");

// What --summary describes of a --model run: the light or the current.
enum class ModelSignal { Tl, Tsc };

struct SimulateOptions {
    double start = 200;  // K
    double end = 500;    // K
    double step = 0.1;   // K
    double rate = 0.1;   // K/s
    double area = 1;     // cm^2
    std::vector<kinetics::Trap> traps;
    std::vector<kinetics::Dipole> dipoles;      // --dipole, summed with the traps
    std::optional<std::string> modelPath;       // --model: the interacting traps of a TOML file
    ModelSignal modelSignal = ModelSignal::Tl;  // --signal, for --model only
    // --heating: a program of ramps and holds instead of start, rate and
    // end; --thermal-lag alone lags the single ramp. Either gives rows in time.
    std::optional<kinetics::PiecewiseHeating> heating;
    std::optional<double> thermalLag;  // s
    // --threads; the cores without it. The rows of a single ramp are
    // computed in blocks across them, the same bits for any number.
    std::optional<unsigned> threads;
    bool header = true;
    bool help = false;
    std::optional<std::string> summaryPath;  // "-": the summary alone on stdout
    std::optional<PlotRequest> plot;
    PlotSize plotSize;
};

// Reads the arguments after "simulate". Throws UsageError with one line
// naming the option, or the trap ("trap 2") and its key.
SimulateOptions parseSimulateOptions(const std::vector<std::string>& arguments);

// The number of rows, T = start + i step for i = 0 ... floor((end - start)
// / step (1 + 1e-9)): the last row is the end itself where the step
// divides the range up to rounding.
unsigned long long simulateRowCount(const SimulateOptions& options);

// The options of simulate, as its help lists them.
std::vector<OptionDescription> simulateOptionDescriptions();

std::string simulateUsageText();

}  // namespace tsc::cli
