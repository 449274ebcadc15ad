// SPDX-License-Identifier: MIT
#include "cli/simulate_options.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "cli/option_parser.h"
#include "cli/output_paths.h"
#include "cli/strict_number.h"
#include "cli/trap_option.h"
#include "kinetics/heating_text.h"
#include "kinetics/kinetic_orders.h"
#include "kinetics/simulate.h"

namespace tsc::cli {
namespace {

enum OptionId : int {
    kHelp = 'h',
    kStart = 256,
    kEnd,
    kStep,
    kRate,
    kArea,
    kTrap,
    kSummary,
    kNoHeader,
    kPlot,
    kPlotSize,
    kModel,
    kHeating,
    kThermalLag,
    kDipole,
    kThreads,
    kSignal,
};

// More rows than any file or plot could use; also where a double stops
// counting rows exactly.
constexpr double kMostRows = 1e15;
// A program's rows are listed before the run (kinetics/program_simulation.h).
constexpr double kMostProgramRows = 1e7;
// As --jobs: far more than any machine's cores.
constexpr double kMostThreads = 1024;

unsigned parseThreads(const std::string& text)
{
    const std::optional<double> value = readStrictNumber(text);
    if (!value || *value < 1 || *value > kMostThreads || *value != std::floor(*value))
        throw UsageError{"--threads takes a whole number from 1 to " + std::to_string(static_cast<int>(kMostThreads)) +
                         ", not '" + text + "'"};
    return static_cast<unsigned>(*value);
}

double programRowEstimate(const kinetics::PiecewiseHeating& heating, double step)
{
    double rows = 1;
    for (const kinetics::HeatingSegment& s : heating.segments())
        rows += std::ceil((s.isHold() ? s.duration : std::abs(s.end - s.start)) / step);
    return rows;
}

}  // namespace

OptionDescription plotSizeOption(int id)
{
    return valueOption(id, "plot-size", "WxH", {"the figure's size in pixels"}).byDefault("800x500", endingAt(79));
}

std::vector<OptionDescription> simulateOptionDescriptions()
{
    return {
        valueOption(kStart, "start", "K", {"start temperature, K, above 0"}).byDefault("200", endingAt(80)),
        valueOption(kEnd, "end", "K", {"end temperature, K, at least the start"}).byDefault("500", endingAt(80)),
        valueOption(kStep, "step", "K", {"temperature step between rows, K"}).byDefault("0.1", endingAt(79)),
        valueOption(kRate, "rate", "K/s", {"heating rate, K/s"}).byDefault("0.1", endingAt(79)),
        valueOption(kHeating, "heating", "PROGRAM",
                    {"a heating program instead of --start, --rate and --end:",
                     "ramps START:RATE:END (K, K/s, K; "
                     "a rate below 0",
                     "cools) and holds hold:SECONDS, joined by commas"}),
        valueOption(kThermalLag, "thermal-lag", "TAU",
                    {"the sample follows the heater with a first-order lag of", "TAU seconds (0 or more)"}),
        valueOption(kArea, "area", "CM2", {"electrode area, cm2"}).byDefault("1", endingAt(79)),
        valueOption(kTrap, "trap", "TRAP", {"one trap level; give one --trap per level"}).repeating(),
        valueOption(kDipole, "dipole", "DIPOLE", {"one dipole population (TSDC); one --dipole per population"})
            .repeating(),
        valueOption(
            kModel, "model", "FILE",
            {"interacting traps and centres from a TOML model file,", "instead of --trap and the heating options"})
            .completingFileNames(),
        valueOption(kThreads, "threads", "N", {"the rows computed on N threads at once"})
            .byDefault("cores", endingAt(79)),
        valueOption(kSignal, "signal", "tl|tsc",
                    {"with --model, the signal --summary describes: the TL", "or the current (tsc)"})
            .byDefault("tl", endingAt(79))
            .completingWords({"tl", "tsc"}),
        flagOption(kNoHeader, "no-header", {"no header line"}),
        valueOption(kSummary, "summary", "FILE",
                    {"after the run, a table of key, value and unit about the",
                     "total current (as tscsim-cli --summary); - prints only it"})
            .completingFileNames(),
        valueOption(kPlot, "plot", "FILE", {"a figure of the currents, PNG or SVG by the extension"})
            .completingFileNames(),
        plotSizeOption(kPlotSize),
        helpOption(),
    };
}

double parseNumberOption(const std::string& option, const std::string& text)
{
    const std::optional<double> value = readStrictNumber(text);
    if (!value)
        throw UsageError{"--" + option + " is not a number: '" + text + "'"};
    return *value;
}

double parseFractionOption(const std::string& option, const std::string& text, const std::string& what)
{
    const bool percent = !text.empty() && text.back() == '%';
    const std::optional<double> value = readStrictNumber(percent ? text.substr(0, text.size() - 1) : text);
    if (!value)
        throw UsageError{"--" + option + " takes a fraction " + what + ", not '" + text + "'"};
    return percent ? *value / 100 : *value;
}

double parsePositiveOption(const std::string& option, const std::string& text, const char* unit)
{
    const double value = parseNumberOption(option, text);
    if (!(value > 0))
        throw UsageError{"--" + option + " must be above 0 " + unit + ", not " + text};
    return value;
}

PlotRequest parsePlotRequest(const std::string& path, const std::string& option)
{
    const std::optional<PlotFormat> format = plotFormatOf(path);
    if (!format)
        throw UsageError{option + " takes a file name ending in .png or .svg"};
    return PlotRequest{path, *format};
}

PlotSize parsePlotSize(const std::string& text)
{
    int width = 0, height = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &end) != 2 || width < 200 || height < 150 ||
        width > 8000 || height > 8000 || text.find_first_not_of("0123456789x") != std::string::npos)
        throw UsageError{"--plot-size takes WIDTHxHEIGHT in pixels, from 200x150 to 8000x8000, not '" + text + "'"};
    return {width, height};
}

SimulateOptions parseSimulateOptions(const std::vector<std::string>& arguments)
{
    const std::vector<OptionDefinition> definitions = optionDefinitionsOf(simulateOptionDescriptions());
    SimulateOptions options;
    std::optional<std::string> endText;
    std::vector<std::string> notWithModel;  // what the model file gives
    bool startGiven = false, rateGiven = false, signalGiven = false;
    parseGnuOptions(arguments, definitions, [&](int id, const std::string& value) {
        for (const auto& [other, name] : {std::pair{kStart, "--start"},
                                          {kEnd, "--end"},
                                          {kStep, "--step"},
                                          {kRate, "--rate"},
                                          {kArea, "--area"},
                                          {kTrap, "--trap"},
                                          {kDipole, "--dipole"},
                                          {kHeating, "--heating"},
                                          {kThermalLag, "--thermal-lag"}})
            if (id == other)
                notWithModel.emplace_back(name);
        switch (id) {
        case kStart:
            options.start = parsePositiveOption("start", value, "K");
            startGiven = true;
            break;
        case kEnd:
            endText = value;
            if (const auto end = readStrictNumber(value))
                options.end = *end;
            else
                throw UsageError{"--end is not a number: '" + value + "'"};
            break;
        case kStep: options.step = parsePositiveOption("step", value, "K"); break;
        case kRate:
            options.rate = parsePositiveOption("rate", value, "K/s");
            rateGiven = true;
            break;
        case kArea: options.area = parsePositiveOption("area", value, "cm2"); break;
        case kTrap: options.traps.push_back(parseTrapOption(value, static_cast<int>(options.traps.size()) + 1)); break;
        case kDipole:
            options.dipoles.push_back(parseDipoleOption(value, static_cast<int>(options.dipoles.size()) + 1));
            break;
        case kSummary:
            if (value.empty())
                throw UsageError{"--summary takes a file name, or - for standard output"};
            options.summaryPath = value;
            break;
        case kNoHeader: options.header = false; break;
        case kThreads: options.threads = parseThreads(value); break;
        case kPlot: options.plot = parsePlotRequest(value); break;
        case kPlotSize: options.plotSize = parsePlotSize(value); break;
        case kModel:
            if (value.empty())
                throw UsageError{"--model takes a file name"};
            options.modelPath = value;
            break;
        case kHeating: try { options.heating = kinetics::parseHeatingText(value);
            } catch (const std::invalid_argument& e) {
                throw UsageError{"--heating: " + std::string(e.what())};
            }
            break;
        case kThermalLag:
            options.thermalLag = parseNumberOption("thermal-lag", value);
            if (!(*options.thermalLag >= 0) || !std::isfinite(*options.thermalLag))
                throw UsageError{"--thermal-lag must be 0 s or more, not " + value};
            break;
        case kSignal:
            if (value != "tl" && value != "tsc")
                throw UsageError{"--signal takes tl or tsc, not '" + value + "'"};
            options.modelSignal = value == "tl" ? ModelSignal::Tl : ModelSignal::Tsc;
            signalGiven = true;
            break;
        case kHelp: options.help = true; break;
        default: break;
        }
    });
    if (options.help)
        return options;
    refuseSharedOutputs({{"--plot", plotPathOf(options.plot)}, {"--summary", options.summaryPath}});
    if (options.modelPath) {
        if (!notWithModel.empty())
            throw UsageError{notWithModel.front() + " is not for --model: the model file holds the traps, the heating "
                                                    "and the area"};
        return options;
    }
    if (signalGiven)
        throw UsageError{"--signal is for --model: independent levels give only their current"};
    if (options.heating)
        for (const auto& [given, name] : {std::pair{startGiven, "--start"},
                                          {endText.has_value(), "--end"},
                                          {rateGiven, "--rate"},
                                          {options.summaryPath.has_value(), "--summary"}})
            if (given)
                throw UsageError{
                    std::string(name) + " is not for --heating: the program gives the temperatures" +
                    (std::string(name) == "--summary" ? " and times; the summary is of a single ramp" : "")};
    if (options.end < options.start)
        throw UsageError{"--end must be at least the start, " + shortestText(options.start) + " K, not " +
                         endText.value_or(shortestText(options.end))};
    if (options.traps.empty() && options.dipoles.empty())
        throw UsageError{"give at least one --trap, such as --trap E=0.8,nu=1e8,Nt=1e13, or --dipole"};
    if ((options.end - options.start) / options.step > kMostRows)
        throw UsageError{"--step " + shortestText(options.step) + " gives more than 10^15 rows"};
    if (options.thermalLag && !options.heating) {
        if (options.summaryPath)
            throw UsageError{"--summary is not for --thermal-lag: the summary is of the heater's single ramp"};
        if (!(options.end > options.start))
            throw UsageError{"--thermal-lag needs --end above the start"};
        options.heating.emplace(std::vector{kinetics::HeatingSegment::ramp(options.start, options.rate, options.end)});
    }
    if (options.heating && programRowEstimate(*options.heating, options.step) > kMostProgramRows)
        throw UsageError{"--step " + shortestText(options.step) + " gives more than 10^7 rows of --heating"};
    return options;
}

unsigned long long simulateRowCount(const SimulateOptions& options)
{
    return kinetics::temperatureCount(options.start, options.end, options.step);
}

namespace {

// "  kinetics=first|second|…" with its default, from the table of orders.
std::string kineticsLine()
{
    std::string line = "  kinetics=";
    for (const kinetics::KineticOrder& order : kinetics::kineticOrders())
        line += std::string(line.back() == '=' ? "" : "|") + order.name;
    line.resize(std::max<std::size_t>(line.size() + 1, 59), ' ');
    return line + "(default first)\n";
}

}  // namespace

std::string simulateUsageText()
{
    return "Usage: tscsim-cli simulate [OPTION]... --trap TRAP [--trap TRAP]...\n"
           "  or:  tscsim-cli simulate [OPTION]... --dipole DIPOLE [--trap TRAP]...\n"
           "  or:  tscsim-cli simulate [OPTION]... --model FILE\n"
           "Computes the thermally stimulated current of independent trap levels of the\n"
           "textbook kinetics, heated at a constant rate (or by a program of ramps and\n"
           "holds), and prints one tab-separated line per temperature: temperature (K),\n"
           "current (A), and with several traps each trap's current (A). SI units; k\n"
           "and q as CODATA 2018.\n"
           "\n" +
           optionLines(simulateOptionDescriptions()) +
           "\n"
           "TRAP is key=value pairs separated by commas:\n"
           "  E=eV, nu=1/s, Nt=cm-2    activation energy, frequency factor, filled traps\n"
           "                           at the start (all three required)\n" +
           kineticsLine() +
           "  b=        general order's b (required for general; b=1 is first order)\n"
           "  alpha=    mixed order's alpha, between 0 and 1 (required for mixed)\n"
           "  R=        OTOR's retrapping ratio An/Am, 0 or more (required for otor)\n"
           "  N=cm-2    all traps, at least Nt (second, general, otor; default Nt)\n"
           "  dist=gauss,sigma=eV      E spread as a Gaussian about E (cut at 8 sigma)\n"
           "  dist=exp,width=eV        E spread as exp(-(E'-E)/width) above E (cut at\n"
           "                           40 widths); first or general kinetics, a width\n"
           "                           from 1e-6 to 10 eV\n"
           "\n"
           "With --heating or --thermal-lag the rows are in time: time (s), the heater's\n"
           "temperature (K), with --thermal-lag the sample's (K), then the currents. The\n"
           "rows are every --step K on a ramp and every --step s on a hold, each join a\n"
           "row; the levels see the sample's temperature, and --plot draws against time.\n"
           "--threads computes the rows of a constant rate in blocks across N threads and\n"
           "prints them in order, byte for byte as one thread; rows in time and --model\n"
           "are computed on one thread.\n"
           "DIPOLE, key=value pairs too, is frozen-in polarisation relaxing as\n"
           "dP/dt = -P/tau, tau = tau0 exp(E/kT): the depolarisation current (TSDC)\n"
           "P/tau times the area, summed with the traps' and after them in the columns:\n"
           "  E=eV, tau0=s  activation energy and relaxation time's prefactor (required)\n"
           "  P0=C/cm2      polarisation at the start, 1e-40 to 1; or instead from poling\n"
           "  N=cm-3,mu=D,Ep=V/cm,Tp=K  dipole density, moment (debye), field and\n"
           "                temperature of the poling: P0 = N mu^2 Ep / (3 k Tp) (Debye)\n"
           "  sigma=eV      a Gaussian distribution of E about E (0 to E/8, at most 1;\n"
           "                default 0), by quadrature within 1e-11 of the peak\n"
           "  tscsim-cli simulate --dipole E=0.8,tau0=1e-12,P0=3e-9 --end 350 > tsdc.tsv\n"
           "\n"
           "With --model, the traps exchange electrons through the conduction band\n"
           "(retrapping, recombination centres), integrated by CVODE; the rows are\n"
           "temperature (K), time (s), TL (photons cm-3 s-1), current (A, with an\n"
           "[electrical] table), n_c and each trap's and centre's density (cm-3) and\n"
           "the deviation from charge neutrality, as the header names them; a row\n"
           "beyond 1e-6 of the charge fails the run. FILE - is standard input. The file\n"
           "(at most 1000 traps and centres):\n"
           "  [[trap]]   N, n0 (cm-3), E (eV), s (1/s), A (cm3/s, default 0)\n"
           "  [[centre]] M, m0 (cm-3), Am (cm3/s)\n"
           "  [heating]  start, end (K), rate (K/s), step (K, default 0.1); or program\n"
           "             (as --heating) and step; lag (s, as --thermal-lag). Either\n"
           "             gives rows in time: time_s, then as --heating heater_K and\n"
           "             sample_K with a lag, else temperature_K\n"
           "  [electrical] mobility (cm2/V/s), voltage (V), thickness (cm), area (cm2,\n"
           "             default 1); optional\n"
           "  [solver]   form = \"full\" or \"quasi-equilibrium\" (which needs sum m0 =\n"
           "             sum n0), rtol (1e-10), atol (1e-20 of the charge, sum m0);\n"
           "             optional\n"
           "--summary describes the TL (peak_current in cm-3 s-1, and the electrons that\n"
           "recombined) or with --signal tsc the current (and the charge it carried), on\n"
           "a single ramp; --plot draws the TL and, with [electrical], the current below.\n"
           "\n"
           "Examples:\n"
           "  tscsim-cli simulate --trap E=0.8,nu=1e8,Nt=1e13 --trap E=1.1,nu=1e11,Nt=5e12\n"
           "  tscsim-cli simulate --trap E=1.0,nu=1e10,Nt=1e12,kinetics=general,b=1.5 \\\n"
           "      --summary - --plot peak.png\n"
           "  tscsim-cli simulate --heating 300:1:350,hold:600,350:1:520 --step 1 \\\n"
           "      --trap E=0.9,nu=1e11,Nt=1e12 --trap E=1.1,nu=1e11,Nt=1e12 --plot hold.png\n"
           "\n"
           "  tscsim-cli simulate --model examples/two-traps.toml --summary - --plot tl.png\n"
           "\n"
           "Exit status: 0 done, 1 a file or stdout could not be written, a model file\n"
           "that cannot be read or holds a bad value, or the integration failed or lost\n"
           "charge; 2 bad usage (also --plot and --summary naming one file, --model\n"
           "with --trap, a bad heating program, --summary of a model file's program or\n"
           "lag, --signal tsc without [electrical]).\n";
}

}  // namespace tsc::cli
