// SPDX-License-Identifier: MIT
#include "cli/fit_command.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "analysis/peak_analysis.h"
#include "analysis/signal_kind.h"
#include "cli/cli_options.h"
#include "cli/command_frame.h"
#include "cli/covariance_table.h"
#include "cli/curve_operand.h"
#include "cli/each_curve.h"
#include "cli/figure_module_failure.h"
#include "cli/fit_start_values.h"
#include "cli/measured_figure.h"
#include "cli/option_faults.h"
#include "cli/option_parser.h"
#include "cli/output_paths.h"
#include "cli/record_curves.h"
#include "cli/simulate_options.h"
#include "cli/standard_output.h"
#include "cli/strict_number.h"
#include "files/file_failure.h"
#include "files/read_records.h"
#include "fit/fit_option_fault.h"
#include "fit/free_covariance.h"
#include "fit/glow_fit.h"
#include "fit/model_factors.h"
#include "fit/multi_start.h"
#include "fit/parameter_text.h"
#include "fit/peak_block.h"
#include "fit/peak_count_choice.h"
#include "fit/result_table.h"
#include "fit/start_values.h"
#include "fit/unaided_fit.h"
#include "kinetics/kinetic_orders.h"

namespace tsc::cli {
namespace {

enum OptionId : int {
    kHelp = 'h',
    kRate = 256,
    kArea,
    kPeaks,
    kKinetics,
    kStartValues,
    kSmooth,
    kProminence,
    kFix,
    kBackground,
    kColumns,
    kCurve,
    kCovariance,
    kMaxIterations,
    kPlot,
    kPlotSize,
    kSort,
    kCelsius,
    kStarts,
    kWeights,
    kSignal,
    kFree,
    kEach,
    kJobs,
    kRecords,
    kDistribution,
};

struct FitCommandOptions {
    std::vector<std::string> files;
    std::optional<double> rate;
    std::optional<int> peaks;                      // one number of peaks, or the least of peakRange
    std::optional<fit::PeakCountRange> peakRange;  // --peaks MIN-MAX or auto
    int starts = fit::kDefaultStarts;
    std::optional<std::string> startValues;
    double smoothing = analysis::AnalysisOptions{}.smoothing;  // K, for the start values
    double prominence = analysis::AnalysisOptions{}.prominence;
    std::vector<std::string> fixes;
    std::vector<std::string> fixTexts;  // the --fix text of each of fit.fixed
    analysis::ColumnChoice columns;
    std::optional<std::string> sigmaColumn;  // --weights column=NAME
    fit::FitOptions fit;
    std::optional<std::string> curvePath;
    std::optional<std::string> covariancePath;
    std::optional<PlotRequest> plot;
    PlotSize plotSize;
    std::optional<std::string> areaText;  // as given, for messages
    bool sort = false;
    bool celsius = false;
    std::optional<analysis::SignalKind> signal;  // by the files without --signal
    std::optional<std::string> recordType;       // --records
    bool help = false;
    bool each = false;
    std::optional<std::size_t> jobs;  // --jobs; the cores without it
};

// The kinetic orders' names, as --kinetics takes them.
std::vector<std::string> kineticOrderWords()
{
    std::vector<std::string> words;
    for (const kinetics::KineticOrder& order : kinetics::kineticOrders())
        words.emplace_back(order.name);
    return words;
}

kinetics::Order orderOf(const std::string& text)
{
    if (const kinetics::KineticOrder* row = kinetics::kineticOrderNamed(text))
        return row->order;
    throw UsageError{"--kinetics takes " + kinetics::kineticOrderNames() + ", not '" + text + "'"};
}

// "[PEAK:]KEY=VALUE": PEAK from 1, all peaks without it; KEY E, nu, n0,
// the order's parameter, for an order that reads it N, and a spread's sigma
// or width. The fit checks the bounds.
std::vector<fit::FixedValue> fixedValuesOf(const std::string& text, int peaks, kinetics::Order order,
                                           kinetics::Spread spread)
{
    const std::size_t equals = text.find('=');
    const std::size_t colon = text.find(':');
    if (equals == std::string::npos || (colon != std::string::npos && colon > equals))
        throw UsageError{"--fix takes [PEAK:]KEY=VALUE, such as 2:b=2 or E=0.8, not '" + text + "'"};
    int first = 1, last = peaks;
    if (colon != std::string::npos) {
        const std::optional<double> peak = readStrictNumber(text.substr(0, colon));
        if (!peak || *peak < 1 || *peak > peaks || *peak != std::floor(*peak))
            throw UsageError{"--fix " + text + ": " + fit::fixedPeakReason(peaks)};
        first = last = static_cast<int>(*peak);
    }
    const std::string key =
        text.substr(colon == std::string::npos ? 0 : colon + 1, equals - (colon == std::string::npos ? 0 : colon + 1));
    const std::optional<double> value = readStrictNumber(text.substr(equals + 1));
    if (!value)
        throw UsageError{"--fix " + text + ": the value is not a number"};
    fit::Parameter parameter;
    double stored = *value;
    const char* own = kinetics::orderParameterKey(order);
    const char* width = fit::widthKey(spread);
    if (key == "E") {
        parameter = fit::Parameter::Energy;
    } else if (key == "nu") {
        if (!(*value > 0))
            throw UsageError{"--fix " + text + ": nu must be above 0"};
        parameter = fit::Parameter::Log10Frequency;
        stored = std::log10(*value);
    } else if (key == "n0") {
        parameter = fit::Parameter::Filled;
    } else if (own && key == own) {
        parameter = fit::Parameter::OrderParameter;
    } else if (key == "N" && kinetics::kineticOrderOf(order).usesTotal) {
        parameter = fit::Parameter::Total;
    } else if (width && key == width) {
        parameter = fit::Parameter::Width;
    } else {
        throw UsageError{"--fix " + text + ": " + fit::fixedKeyReason(order) +
                         (width ? std::string(" or ") + width : "")};
    }
    std::vector<fit::FixedValue> fixed;
    for (int peak = first; peak <= last; ++peak)
        fixed.push_back({peak - 1, parameter, stored});
    return fixed;
}

// sigma from the temperature or the signal column itself would be no
// sigma at all: refused where the options name that column (a header name
// that turns out to be one is the file's, and read as such).
void refuseReadColumnAsSigma(const std::string& sigma, const analysis::ColumnChoice& columns)
{
    const std::string temperature = columns.temperature.empty() ? "1" : columns.temperature;
    const std::string signal = columns.current.empty() ? "2" : columns.current;
    if (sigma == temperature || sigma == signal)
        throw UsageError{"--weights column=" + sigma + " is the " + (sigma == temperature ? "temperature" : "signal") +
                         " column (--columns): sigma needs a column of its own"};
}

// gauss or exp: every peak's depth spread (kinetics/depth_distribution.h).
kinetics::Spread spreadOf(const std::string& text)
{
    if (text == "gauss")
        return kinetics::Spread::Gauss;
    if (text == "exp")
        return kinetics::Spread::Exponential;
    throw UsageError{"--distribution takes gauss or exp, not '" + text + "'"};
}

// none, poisson, relative, or column=NAME: sigma from each file's column.
void parseWeights(const std::string& text, FitCommandOptions& options)
{
    const std::string prefix = "column=";
    if (text.starts_with(prefix)) {
        if (text.size() == prefix.size())
            throw UsageError{"--weights column=NAME: give the sigma column's name or number"};
        options.sigmaColumn = text.substr(prefix.size());
        options.fit.weighting = fit::Weighting::Sigma;
        return;
    }
    const std::optional<fit::Weighting> weighting = fit::weightingNamed(text);
    if (!weighting)
        throw UsageError{"--weights " + fit::weightingReason(text, "column=NAME")};
    options.sigmaColumn.reset();
    options.fit.weighting = *weighting;
}

}  // namespace

std::vector<OptionDescription> fitOptionDescriptions()
{
    return {
        valueOption(kPeaks, "peaks", "N",
                    {"the number of peaks (required); MIN-MAX or auto: the", "one of lowest BIC"}),
        valueOption(kStarts, "starts", "K", {"fits from seeded nudged starts, the best kept"})
            .byDefault(std::to_string(fit::kDefaultStarts)),
        valueOption(kKinetics, "kinetics", "ORDER", {kinetics::kineticOrderNames()})
            .byDefault("first")
            .completingWords(kineticOrderWords()),
        valueOption(kDistribution, "distribution", "KIND",
                    {"spread each peak's depth (first, general): gauss, sigma",
                     "about E; exp, width w above E; fitted as sigma or width"})
            .completingWords({"gauss", "exp"}),
        valueOption(kRate, "rate", "K/s", {"the heating rate of every file without its own @RATE"}),
        valueOption(kArea, "area", "CM2", {"electrode area, cm2, for n0"}).byDefault("1", endingAt(76)),
        valueOption(kBackground, "background", "KIND",
                    {"none, linear or exponential (A + B exp((T - Tlast)/C))", "fitted with the peaks"})
            .byDefault("none")
            .completingWords({"none", "linear", "exponential"}),
        valueOption(kStartValues, "start-values", "FILE",
                    {"a TSV of this command's columns, or of Tm_K, Im and E_eV,",
                     "to start from; without it, analyze's peaks and then", "where the residual is highest"})
            .completingFileNames(),
        valueOption(kSmooth, "smooth", "K",
                    {"window of the local quadratics that find", "peaks, K (5 points at least)"})
            .byDefault("2"),
        valueOption(kProminence, "prominence", "F", {"least prominence of a maximum, a fraction of its height"})
            .byDefault("25%"),
        valueOption(kFix, "fix", "[PEAK:]KEY=V",
                    {"hold a parameter: KEY E, nu, n0, b, alpha, R, N, sigma or", "width; PEAK",
                     "from 1, every peak without it (2:b=2); may repeat"})
            .repeating(),
        valueOption(kFree, "free", "N",
                    {"fit each peak's N >= n0 too (second, general, otor);", "N = n0 without it or --fix N=V"}),
        valueOption(kWeights, "weights", "KIND",
                    {"residuals (y - f)/sigma: none; poisson (with --signal",
                     "counts), sigma^2 = max(y,1); poisson-ml (with --signal",
                     "counts), Poisson likelihood, sigma^2 = max(f,1)",
                     "reweighted until settled; relative, sigma ~ |y|;",
                     "column=NAME, sigma in each file's column NAME (or", "number, not 1 or 2)"})
            .byDefault("none")
            .completingWords({"none", "poisson", "poisson-ml", "relative", "column="}),
        valueOption(kColumns, "columns", "T,I", {"the temperature and current columns"}).byDefault("1,2"),
        valueOption(kSignal, "signal", "KIND",
                    {"current (A), or counts per channel: Im, area and the",
                     "fitted curves in counts, no n0 column; by default", "counts for records, current for text files"})
            .completingWords({"current", "counts"}),
        valueOption(kRecords, "records", "TYPE",
                    {"every record of TYPE (TL, ...) of each reader's file",
                     "given without #N; without it, its one TL record"}),
        valueOption(kCurve, "curve", "OUT.tsv", {"temperature, measured, fitted total and each peak"})
            .completingFileNames(),
        valueOption(kCovariance, "covariance", "OUT.tsv",
                    {"the free parameters' covariance and correlation, named", "rows and columns"})
            .completingFileNames(),
        valueOption(kPlot, "plot", "FILE",
                    {"measured points under the fit, each peak, the background;", "residuals below"})
            .completingFileNames(),
        plotSizeOption(kPlotSize),
        eachOption(kEach),
        jobsOption(kJobs),
        valueOption(kMaxIterations, "max-iterations", "N", {"the solver's cap"}).byDefault("200"),
        flagOption(kSort, "sort",
                   {"take points in any order: sort them by temperature and",
                    "average those of equal temperature (sum them for counts)"}),
        flagOption(kCelsius, "celsius",
                   {"the temperatures are degrees Celsius, each taken as",
                    "T + 273.15 K (as a header naming T_C says itself)"}),
        helpOption(),
    };
}

namespace {

// "auto" or "MIN-MAX"; nothing for a single number.
std::optional<fit::PeakCountRange> peakRangeOf(const std::string& text)
{
    if (text == "auto")
        return fit::PeakCountRange{1, fit::kMostPeaks, true};
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string::npos)
        return std::nullopt;
    const std::optional<double> least = readStrictNumber(text.substr(0, dash));
    const std::optional<double> most = readStrictNumber(text.substr(dash + 1));
    if (!least || !most || *least != std::floor(*least) || *most != std::floor(*most) || std::abs(*least) > 1e9 ||
        std::abs(*most) > 1e9)
        throw UsageError{"--peaks takes N, MIN-MAX or auto, not '" + text + "'"};
    return fit::PeakCountRange{static_cast<int>(*least), static_cast<int>(*most), false};
}

// The numbers of peaks validate() checks.
fit::PeakCountRange rangeOf(const FitCommandOptions& options)
{
    const int peaks = options.peaks.value_or(1);
    return options.peakRange.value_or(fit::PeakCountRange{peaks, peaks, false});
}

UsageError missingRateError(const std::string& file)
{
    return UsageError{"the heating rate of '" + file + "' is missing: give FILE@RATE (K/s) or --rate"};
}

// Whether the operand may name a text file, whose rate must be given
// before anything is read: a reader's file states its records' rates, and
// FILE#N is found to be one or not as it is read. The file is read here
// only where no rate is given, which is bad usage for a text file.
bool mayBeTextFile(const std::string& operand)
{
    const std::string path = parseCurveOperand(operand).path;
    if (path == "-")
        return true;
    if (hasRecordSuffix(path))
        return false;
    try {
        return files::recordFileKind(inputFileText(path, kLargestCurveFile)) == files::RecordFileKind::Text;
    } catch (const InputError&) {
        return true;  // bad usage, as before it is read
    }
}

// The fit's options as far as they are known before the files are read:
// without --signal, records are counts, so what counts allow is let
// through here and checked again once the files have told (signalKnown).
fit::FitOptions beforeReading(const FitCommandOptions& options)
{
    fit::FitOptions fit = options.fit;
    fit.signal = options.signal.value_or(analysis::SignalKind::Counts);
    return fit;
}

// Once the files have told the signal: the fit's options checked with it.
// Throws UsageError.
void signalKnown(FitCommandOptions& options, analysis::SignalKind signal)
{
    options.signal = signal;
    options.fit.signal = signal;
    if (const std::optional<fit::FitOptionFault> fault = fit::validate(options.fit, rangeOf(options), options.starts))
        throw usageErrorOf(*fault, options.fixTexts);
}

FitCommandOptions parseFitOptions(const std::vector<std::string>& arguments)
{
    const std::vector<OptionDefinition> definitions = optionDefinitionsOf(fitOptionDescriptions());
    FitCommandOptions options;
    // A whole number; the fit checks the range.
    const auto count = [](const std::string& option, const std::string& text, int most) {
        const std::optional<double> value = readStrictNumber(text);
        if (!value || *value != std::floor(*value) || std::abs(*value) > 1e9)
            throw UsageError{"--" + option + " takes a whole number from 1 to " + std::to_string(most) + ", not '" +
                             text + "'"};
        return static_cast<int>(*value);
    };
    options.files = parseGnuOptionsAndOperands(arguments, definitions, [&](int id, const std::string& value) {
        switch (id) {
        case kRate: options.rate = parseNumberOption("rate", value); break;
        case kArea:
            options.fit.area = parseNumberOption("area", value);
            options.areaText = value;
            break;
        case kPeaks:
            options.peakRange = peakRangeOf(value);
            options.peaks =
                options.peakRange ? std::nullopt : std::optional<int>(count("peaks", value, fit::kMostPeaks));
            break;
        case kStarts: options.starts = count("starts", value, fit::kMostStarts); break;
        case kKinetics: options.fit.order = orderOf(value); break;
        case kDistribution: options.fit.spread = spreadOf(value); break;
        case kStartValues: options.startValues = value; break;
        case kSmooth: options.smoothing = parseNumberOption("smooth", value); break;
        case kProminence:
            options.prominence = parseFractionOption("prominence", value, "of the peak's height, such as 0.25 or 25%");
            break;
        case kFix: options.fixes.push_back(value); break;
        case kBackground: {
            const std::optional<fit::BackgroundKind> kind = fit::backgroundKindNamed(value);
            if (!kind)
                throw UsageError{"--background takes none, linear or exponential, not '" + value + "'"};
            options.fit.background = *kind;
            break;
        }
        case kColumns: options.columns = parseColumnChoice(value); break;
        case kWeights: parseWeights(value, options); break;
        case kFree:
            if (value != "N")
                throw UsageError{"--free takes N, not '" + value + "'"};
            options.fit.freeTotal = true;
            break;
        case kCurve: options.curvePath = value; break;
        case kCovariance: options.covariancePath = value; break;
        case kMaxIterations: options.fit.maxIterations = count("max-iterations", value, fit::kMostIterations); break;
        case kPlot: options.plot = parsePlotRequest(value); break;
        case kPlotSize: options.plotSize = parsePlotSize(value); break;
        case kSort: options.sort = true; break;
        case kCelsius: options.celsius = true; break;
        case kSignal: {
            const std::optional<analysis::SignalKind> signal = analysis::signalKindNamed(value);
            if (!signal)
                throw UsageError{"--signal takes current or counts, not '" + value + "'"};
            options.signal = *signal;
            options.fit.signal = *signal;
            break;
        }
        case kEach: options.each = true; break;
        case kJobs: options.jobs = parseJobs(value); break;
        case kRecords: options.recordType = recordTypeOption(value); break;
        case kHelp: options.help = true; break;
        default: break;
        }
    });
    // The ranges, as the analysis that finds the starts and the fit see
    // them; the fixed values, which need the number of peaks, come later.
    analysis::AnalysisOptions analysis;
    analysis.rate = options.rate;
    analysis.smoothing = options.smoothing;
    analysis.prominence = options.prominence;
    if (const std::optional<analysis::AnalysisOptionFault> fault = analysis::validate(analysis))
        throw usageErrorOf(*fault);
    const fit::PeakCountRange range = rangeOf(options);
    if (const std::optional<fit::FitOptionFault> fault = fit::validate(beforeReading(options), range, options.starts))
        throw usageErrorOf(*fault, options.fixTexts);
    if (options.help)
        return options;
    refuseSharedOutputs({{"--curve", options.curvePath},
                         {"--covariance", options.covariancePath},
                         {"--plot", plotPathOf(options.plot)}});
    if (!options.peaks && !options.peakRange)
        throw UsageError{"give the number of peaks: --peaks N"};
    // Written per curve they would be thousands of files: the table says what they would.
    for (const auto& [name, given] : {std::pair{"--curve", options.curvePath.has_value()},
                                      {"--covariance", options.covariancePath.has_value()},
                                      {"--plot", options.plot.has_value()}})
        if (options.each && given)
            throw UsageError{std::string("--each prints a table of each curve's fit: not with ") + name};
    if (options.jobs && !options.each)
        throw UsageError{"--jobs fits the curves of --each at once: give --each"};
    if (options.sigmaColumn)
        refuseReadColumnAsSigma(*options.sigmaColumn, options.columns);
    if (options.sigmaColumn && options.sort)
        throw UsageError{"--weights column=NAME reads each file's lines in their order: not with --sort"};
    if (options.peakRange && options.startValues)
        throw UsageError{"--start-values gives the number of peaks: --peaks N, not a range"};
    if (options.files.empty())
        throw UsageError{"give at least one measured curve: FILE@RATE, or FILE with --rate"};
    for (const std::string& file : options.files)
        if (!parseCurveOperand(file).rate && !options.rate && mayBeTextFile(file))
            throw missingRateError(file);
    for (const std::string& fix : options.fixes)
        for (const fit::FixedValue& value : fixedValuesOf(fix, range.least, options.fit.order, options.fit.spread)) {
            options.fit.fixed.push_back(value);
            options.fixTexts.push_back(fix);
        }
    if (const std::optional<fit::FitOptionFault> fault = fit::validate(beforeReading(options), range, options.starts))
        throw usageErrorOf(*fault, options.fixTexts);
    return options;
}

std::string usageText()
{
    return "Usage: tscsim-cli fit [OPTION]... --peaks N|MIN-MAX|auto FILE[#N][@RATE]...\n"
           "Deconvolves measured curves into N peaks of a kinetic model by bounded\n"
           "least squares (Ceres Solver): E, nu and n0 of each peak, and b, alpha or R\n"
           "where the order has one; several files are fitted together, one parameter\n"
           "set for all, each file at its own heating rate RATE (K/s). Without start\n"
           "values, it starts from analyze's peaks and adds each missing one where the\n"
           "residual is highest; MIN-MAX fits each number of peaks so and keeps the one\n"
           "of lowest BIC = sum over the files of n ln(RSS/n), plus k ln n; auto tries\n"
           "1 to 2 more than analyze finds, and on while the best is one of the last\n"
           "two.\n\n" +
           readerFilesHelp() + "\n" + optionLines(fitOptionDescriptions()) +
           "\n"
           "Output: with MIN-MAX or auto first a table, peaks FOM_percent BIC pinned\n"
           "(yes: a peak's E or nu on a bound; chosen only if all are), a row per\n"
           "number of peaks tried, and an empty line; then a header and a\n"
           "tab-separated row per peak:\n"
           "  peak E_eV E_sd nu_per_s log10_nu_sd n0_per_cm2 n0_sd [b|alpha|R, _sd]\n"
           "  [N_per_cm2 N_sd] [sigma_eV sigma_sd_eV | width_eV width_sd_eV] Tm_K Im_A\n"
           "  area_C at_bound\n"
           "(sigma or width with --distribution gauss or exp: the spread of each peak's\n"
           "depth; each peak's maximum on the first file, its charge over that file's\n"
           "range, and its free parameters at a bound, E,nu or -), then an empty line and\n"
           "FOM_percent, reduced_chi2 (sum ((y - f)/sigma)^2 / (points - free_parameters):\n"
           "A^2 unweighted, else without a unit; relative weights count only the points\n"
           "above their floor of 1e-3 of the file's largest |I|), points (those\n"
           "reduced_chi2 is over), free_parameters, R2 (1 - sum w (y - f)^2 / sum w\n"
           "(y - ybar_w)^2, w = 1/sigma^2, ybar_w each file's weighted mean), AIC and BIC\n"
           "(sum over the files of n ln(RSS/n), plus 2k and k ln n, as MIN-MAX's BIC;\n"
           "chi^2 + 2k and chi^2 + k ln n where sigma is trusted; n every point, the\n"
           "relative weights' below their floor too), weights, each file N's background,\n"
           "a line per value and one per deviation: with --background linear\n"
           "background_intercept_N_A,\n"
           "background_intercept_sd_N_A, background_slope_N_A_per_K and\n"
           "background_slope_sd_N_A_per_K; with exponential background_A_N_A,\n"
           "background_A_sd_N_A, background_B_N_A, ..._sd, background_C_N_K, ..._sd\n"
           "(A + B exp((T - Tlast)/C), B >= 0, C 1 to 1000 K) and background_at_bound_N\n"
           "(B: no incandescence, C's sd then nan; C; or -), then iterations and\n"
           "converged: yes only when the solver converged, no parameter is at a bound\n"
           "(B at 0 aside), the deviations exist and\n"
           "the result is plausible (FOM at most 25 %, each peak at least 1e-4 of the\n"
           "largest current and its maximum inside some file's range; where sigma is\n"
           "trusted reduced_chi2 at most what noise gives, the larger of 1.5 and the\n"
           "upper 1e-6 quantile of chi^2_nu/nu by Wilson and Hilferty's approximation);\n"
           "else no, and a reason line says why. Standard deviations come from the\n"
           "covariance at the optimum: (J^T W J)^-1 as it is where sigma is trusted\n"
           "(poisson, poisson-ml, column=NAME), times reduced_chi2 otherwise (none,\n"
           "relative: as if\n"
           "every point had noise of one size, or of one share of its current); the BIC of\n"
           "MIN-MAX is chi^2 + k ln n where sigma is trusted. --covariance writes the\n"
           "covariance of the free E, log10 nu, log10 n0 (and b, alpha or R, sigma or\n"
           "width) as the fit moves them, E_1, log10_nu_1, ... (peaks from 1;\n"
           "log10_N_over_n0_1 where N is free; sigma_1 or width_1), then\n"
           "background_intercept_N and background_slope_N, or background_A_N,\n"
           "background_B_N and background_C_N, in the units of their lines, then an\n"
           "empty line and their correlation.\n"
           "\n"
           "N: the second, general and OTOR orders start each peak's traps full, N = n0,\n"
           "unless --fix N=V holds N (cm-2; at least n0, whose bound V then is) or --free N\n"
           "fits it as well (as log10(N/n0) >= 0); the table then has N_per_cm2 and N_sd.\n"
           "With N = n0 the fitted nu and R are those of the trap with N = n0 that draws\n"
           "the same curve as one of frequency factor s with N traps: for the second and\n"
           "general orders nu = s (n0/N)^(b-1) (b = 2 for second), s only when N = n0; for\n"
           "OTOR R = Rt c/(Rt c + 1 - Rt) and nu = s/(Rt c + 1 - Rt), c = N/n0 and Rt the\n"
           "trap's An/Am. One filling does not tell N from nu: --free N finds N only with\n"
           "nu held (--fix nu=V); else converged is no, the deviations unknown.\n"
           "With --signal counts the files hold counts per channel, one count per carrier\n"
           "released (the efficiency is in n0): a channel's counts are I(T) w / (q beta),\n"
           "I the peak's current, w the channel's width in K ((T next - T before)/2, the\n"
           "one-sided step at the ends) and beta its file's rate, so that they do not grow\n"
           "with the rate and n0 S is the number of photons the peak gives in full.\n"
           "Im_counts and area_counts replace Im_A and area_C: the counts per channel at\n"
           "the maximum and the photons the peak gives over the first file's range (its\n"
           "charge there over q); no n0_per_cm2 and n0_sd (n0 S in full is area_counts\n"
           "where the range holds the whole peak); counts for A in reduced_chi2 and the\n"
           "backgrounds' lines (background_A_N_counts, background_intercept_N_counts,\n"
           "...), and --curve's measured_counts, fitted_counts, .... poisson and\n"
           "poisson-ml weights take counts only.\n"
           "\n"
           "Batch: with --each, each curve is fitted on its own (not one parameter set\n"
           "for all), --jobs at once (the machine's cores by default), and printed as\n"
           "soon as it and all before it are done, in the files' order whatever the\n"
           "jobs: one table, source (the file) first, then the peak table's columns,\n"
           "the curve's FOM_percent, reduced_chi2 and converged, and error last, - for\n"
           "a good curve. A fit that did not converge keeps its rows with \"not\n"
           "converged: \" and the reason as their error; a curve that cannot be read or\n"
           "has no finite result gives one row of - and nan with its reason; the others\n"
           "go on. MIN-MAX and auto print the chosen fit's rows only; not with --curve,\n"
           "--covariance or --plot.\n"
           "\n"
           "Example:\n"
           "  tscsim-cli fit --peaks 2 examples/two-peaks.tsv@0.1 --plot fit.png\n"
           "  tscsim-cli fit --peaks 1-4 examples/two-peaks.tsv@0.1\n"
           "  tscsim-cli fit --each --peaks 2 --rate 0.1 curves/*.tsv > fits.tsv\n"
           "\n"
           "Exit status: 0 done (also when the fit did not converge), 1 a file could not\n"
           "be read or written or no finite result, or with --each a curve failed or did\n"
           "not converge (the others are printed), 2 bad usage (also a --fix value out\n"
           "of the fit's bounds, or two of --curve, --covariance and --plot naming one\n"
           "file).\n";
}

// The numbers of peaks tried: a header, a row each, an empty line.
void printPeakCountTable(const fit::PeakCountChoice& choice) { writeOutput(fit::peakCountTable(choice.rows) + "\n"); }

void printResult(const fit::FitResult& result, const fit::FitOptions& options, const FitCommandOptions& command)
{
    writeOutput(
        fit::resultTable(result, options, fit::weightsText(options.weighting, command.sigmaColumn.value_or(""))));
}

// --curve's table, each curve named as the command was given it.
std::string curveTable(const std::vector<LoadedCurve>& curves, const std::vector<fit::RatedCurve>& rated,
                       const std::vector<fit::ModelCurve>& models, const fit::FitOptions& options)
{
    std::vector<std::string> names;
    for (const LoadedCurve& curve : curves)
        names.push_back(curve.name);
    return fit::fittedCurveTable(rated, names, models, options);
}

// Measured as small markers under the fitted line (black), the first
// file's peaks in colour and its background where fitted; residuals below
// as markers. Several files: each file's measured and fitted curves, the
// markers in a light tint of the file's line, in both panels.
std::vector<FigurePanel> figureOf(const std::vector<LoadedCurve>& curves, const std::vector<fit::ModelCurve>& models,
                                  bool background, analysis::SignalKind signal)
{
    FigurePanel main;
    FigurePanel residuals;
    residuals.yTitle = "y − fit";
    if (signal == analysis::SignalKind::Counts) {
        // Tick labels as plain numbers, no SI prefix.
        main.yTitle = "Counts";
        main.yUnit.clear();
        residuals.yUnit.clear();
    }
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const analysis::MeasuredCurve& curve = curves[c].curve;
        const std::string suffix = curves.size() > 1 ? " " + curves[c].name : "";
        std::vector<double> fitted(models[c].background);
        for (const std::vector<double>& peak : models[c].peaks)
            for (std::size_t i = 0; i < fitted.size(); ++i)
                fitted[i] += peak[i];
        std::vector<double> residual(curve.currents.size());
        for (std::size_t i = 0; i < residual.size(); ++i)
            residual[i] = curve.currents[i] - fitted[i];
        main.lines.push_back({"fitted" + suffix, curve.temperatures, fitted, true, false});
        // The fitted lines take the colours in turn, one per file.
        const int colour = static_cast<int>(c);
        main.lines.push_back(
            {"measured" + suffix, curve.temperatures, curve.currents, false, false, false, true, colour});
        residuals.lines.push_back(
            {"measured - fitted" + suffix, curve.temperatures, residual, false, false, false, true, colour});
    }
    for (std::size_t p = 0; p < models.front().peaks.size(); ++p)
        main.lines.push_back({"peak " + std::to_string(p + 1), curves.front().curve.temperatures,
                              models.front().peaks[p], false, false});
    if (background)
        main.lines.push_back({"background", curves.front().curve.temperatures, models.front().background, false, true});
    return {main, residuals};
}

// The densities the analysis finds are the peaks' charges over q times the
// area: out of the fit's range, the area (if given) or the currents' unit
// is to blame, not a start value the user never wrote.
void checkDensities(const std::vector<fit::PeakValues>& starts, const FitCommandOptions& options)
{
    for (std::size_t p = 0; p < starts.size(); ++p) {
        if (!fit::outOfBoundsReason(options.fit.order, fit::Parameter::Filled, starts[p].filled))
            continue;
        const bool counts = options.fit.signal == analysis::SignalKind::Counts;
        const std::string found =
            "the " + std::string(counts ? "counts" : "charge") + " of peak " + std::to_string(p + 1) + " give" +
            (counts ? "" : "s") + " n0 = " + shortestText(starts[p].filled) + (counts ? " photons per cm²" : " cm⁻²") +
            ", outside the fit's " + fit::userBoundsText(options.fit.order, fit::Parameter::Filled, options.fit.signal);
        // Found in what the file holds: a fault of its contents, whichever is to blame.
        if (options.areaText)
            throw InputError{"--area " + *options.areaText + ": " + found + " (is the area in cm2?)"};
        throw InputError{found + (options.signal == analysis::SignalKind::Counts ? " (are these counts per channel?)"
                                                                                 : " (are the currents in A?)")};
    }
}

// A fit and the options it ended with (its start among them).
struct FitDone {
    fit::FitResult result;
    fit::FitOptions options;
    std::optional<fit::PeakCountChoice> choice;  // with --peaks MIN-MAX or auto
};

// A start file is a few lines.
constexpr std::size_t kLargestStartFile = 1 << 20;

// The fit of `curves` (`rated` points at them) as the options ask, from
// `startText` (--start-values' file) where given. Throws InputError,
// std::exception.
FitDone fitLoaded(const FitCommandOptions& options, const std::vector<LoadedCurve>& curves,
                  const std::vector<fit::RatedCurve>& rated, const std::optional<std::string>& startText)
{
    FitDone done;
    done.options = options.fit;
    fit::FitOptions& fitOptions = done.options;
    fit::UnaidedOptions unaided;
    unaided.peaks = options.peaks.value_or(1);
    unaided.starts = options.starts;
    unaided.smoothing = options.smoothing;
    unaided.prominence = options.prominence;
    if (startText) {
        const fit::MaximumFrame frame{rated.front().rate, rated.front().curve->temperatures.front(), fitOptions.area};
        fitOptions.start = readStartValues(*startText, "'" + *options.startValues + "'", *options.peaks,
                                           fitOptions.order, frame, rated.front(), fitOptions.signal);
        done.result = fit::fitFromStarts(rated, fitOptions, options.starts).result;
        return done;
    }
    checkDensities(fit::startValuesFromAnalysis(fit::asCurrents(rated.front(), fitOptions.signal), *curves.front().rate,
                                                fitOptions.area, options.peaks.value_or(1), fitOptions.order,
                                                options.smoothing, options.prominence),
                   options);
    if (options.peakRange) {
        done.choice = fit::choosePeakCount(rated, fitOptions, *options.peakRange, unaided);
        fitOptions.start = done.choice->fit.start;
        done.result = std::move(done.choice->fit.result);
    } else {
        fit::MultiStartFit fit = fit::fitUnaided(rated, fitOptions, unaided);
        fitOptions.start = fit.start;
        done.result = std::move(fit.result);
    }
    return done;
}

// --each: a row per peak of each curve, fitted on its own, with the
// curve's FOM_percent, reduced_chi2 and converged; a fit that did not
// converge keeps its rows, the reason as their error, and counts as failed.
int runEach(const FitCommandOptions& given)
{
    const auto curvesOf = [&](const std::string& operand) {
        return loadCurves({operand}, given.columns, given.rate, given.sort, given.sigmaColumn, given.celsius,
                          given.recordType, given.signal);
    };
    FitCommandOptions options = given;
    signalKnown(options, eachSignal(given.files, given.signal, curvesOf));
    std::optional<std::string> startText;
    try {
        if (options.startValues)
            startText = inputFileText(*options.startValues, kLargestStartFile);
    } catch (const InputError& e) {
        printToStandardError("tscsim-cli fit: " + e.message);
        return 1;
    }
    const kinetics::Order order = options.fit.order;
    const bool total = fit::totalInBlock(options.fit);  // N not n0 for some peak
    EachCurveTable table;
    table.columns = fit::peakColumns(options.fit, *options.signal) + "\tFOM_percent\treduced_chi2\tconverged";
    // peak, E_eV to area_C, at_bound, FOM_percent and reduced_chi2, converged.
    const int numbers = 7 + (*options.signal == analysis::SignalKind::Counts ? 0 : 2) +
                        (kinetics::orderParameterKey(order) ? 2 : 0) + (total ? 2 : 0) +
                        (options.fit.spread != kinetics::Spread::None ? 2 : 0);
    table.failedFields = "-";
    for (int i = 0; i < numbers; ++i)
        table.failedFields += "\tnan";
    table.failedFields += "\t-\tnan\tnan\t-";
    table.curvesOf = curvesOf;
    table.rowsOf = [&](const LoadedCurve& curve) {
        checkEachSignal(curve, given.signal, *options.signal);
        if (!curve.rate)
            throw InputError{"'" + curve.name + "' states no heating rate: give " + curve.name +
                             "@RATE (K/s) or --rate"};
        const std::vector<LoadedCurve> curves{curve};
        const std::vector<fit::RatedCurve> rated{{&curves.front().curve, *curve.rate, &curves.front().sigma}};
        const FitDone done = fitLoaded(options, curves, rated, startText);
        const fit::FitResult& result = done.result;
        const std::string goodness = "\t" + shortestText(result.fomPercent) + "\t" + shortestText(result.reducedChi2) +
                                     (result.converged ? "\tyes" : "\tno");
        CurveRows rows;
        for (std::size_t p = 0; p < result.peaks.size(); ++p)
            rows.rows.push_back(fit::peakFields(result, p, options.fit, *options.signal) + goodness);
        if (!result.converged)
            rows.error = "not converged: " + result.reason;
        return rows;
    };
    return printEachCurve(options.files, table, options.jobs.value_or(0));
}

// Every curve's rate, where only reading told: a record's own, or a text
// file named like a record (a#1).
void checkRates(const std::vector<LoadedCurve>& curves)
{
    for (const LoadedCurve& curve : curves) {
        if (curve.rate)
            continue;
        if (!curve.record)
            throw InputError{missingRateError(curve.name).reason};
        throw InputError{"'" + curve.name + "' states no heating rate: give " + curve.name + "@RATE (K/s) or --rate"};
    }
}

int run(const FitCommandOptions& given)
{
    if (given.each)
        return runEach(given);
    FitCommandOptions options = given;
    std::vector<LoadedCurve> curves;
    try {
        curves = loadCurves(options.files, options.columns, options.rate, options.sort, options.sigmaColumn,
                            options.celsius, options.recordType, given.signal);
        checkRates(curves);
        signalKnown(options, signalOfCurves(curves, given.signal));
    } catch (const InputError& e) {
        printToStandardError("tscsim-cli fit: " + e.message);
        return 1;
    }
    std::vector<fit::RatedCurve> rated;
    for (const LoadedCurve& curve : curves)
        rated.push_back({&curve.curve, *curve.rate, &curve.sigma});
    FitDone done;
    try {
        const std::optional<std::string> startText =
            options.startValues ? std::optional(inputFileText(*options.startValues, kLargestStartFile)) : std::nullopt;
        done = fitLoaded(options, curves, rated, startText);
    } catch (const InputError& e) {
        printToStandardError("tscsim-cli fit: " + e.message);
        return 1;
    } catch (const std::exception& e) {
        printToStandardError(std::string("tscsim-cli fit: ") + e.what());
        return 1;
    }
    if (done.choice)
        printPeakCountTable(*done.choice);
    const fit::FitResult& result = done.result;
    const fit::FitOptions& fitOptions = done.options;
    printResult(result, fitOptions, options);
    flushOutput();
    if (!result.deviationsKnown)
        printToStandardError("tscsim-cli fit: the data do not determine every parameter (their covariance is "
                             "singular): the deviations are nan");

    std::vector<fit::ModelCurve> models;
    for (std::size_t c = 0; c < rated.size(); ++c)
        models.push_back(fit::evaluateModel(result, fitOptions, rated[c], static_cast<int>(c)));
    int status = 0;
    if (options.curvePath && !deliverTable(*options.curvePath, curveTable(curves, rated, models, fitOptions), "曲線"))
        status = 1;
    if (options.covariancePath &&
        !deliverTable(*options.covariancePath,
                      covarianceTable(fit::freeCovarianceOf(result, fitOptions), fitOptions.background,
                                      fit::signalUnit(*options.signal)),
                      "共分散"))
        status = 1;
    if (options.plot) {
        try {
            writeMeasuredFigure(
                *options.plot,
                figureOf(curves, models, fitOptions.background != fit::BackgroundKind::None, *options.signal),
                options.plotSize.width, options.plotSize.height);
        } catch (const FileFailure& failure) {
            reportUnwritten(options.plot->path, "ぐらふ", failure);
            status = 1;
        } catch (const FigureModuleFailure& failure) {
            reportUndrawn(options.plot->path, failure);
            status = 1;
        }
    }
    return status;
}

}  // namespace

int runFitCommand(const std::vector<std::string>& arguments)
{
    return runCommand<FitCommandOptions>(
        "fit", [&] { return parseFitOptions(arguments); }, measuredFiguresAvailable(), usageText(), run);
}

}  // namespace tsc::cli
