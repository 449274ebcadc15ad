// SPDX-License-Identifier: MIT
#include "cli/analyze_command.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "analysis/composite_peak.h"
#include "analysis/peak_analysis.h"
#include "analysis/signal_kind.h"
#include "cli/arrhenius_figure.h"
#include "cli/bucci_fieschi_figure.h"
#include "cli/cli_options.h"
#include "cli/command_frame.h"
#include "cli/curve_operand.h"
#include "cli/each_curve.h"
#include "cli/figure_module_failure.h"
#include "cli/measured_figure.h"
#include "cli/option_faults.h"
#include "cli/option_parser.h"
#include "cli/output_paths.h"
#include "cli/record_curves.h"
#include "cli/simulate_options.h"
#include "cli/standard_output.h"
#include "cli/strict_number.h"
#include "kinetics/trap.h"

namespace tsc::cli {
namespace {

// The ids from kRate on count up from 256, past the value of a one-byte character, so they cannot
// meet kHelp's 'h'. A new id needs an entry in analyzeOptionDescriptions and a case in
// parseAnalyzeOptions, whose default case drops an unknown id without a word.
enum OptionId : int {
    kHelp = 'h',
    kRate = 256,
    kArea,
    kBackground,
    kSmooth,
    kMinHeight,
    kProminence,
    kInitialRise,
    kColumns,
    kVerbose,
    kPlot,
    kPlotSize,
    kSort,
    kCelsius,
    kSignal,
    kPlotArrhenius,
    kEach,
    kJobs,
    kRecords,
    kBucciFieschi,
    kBucciFieschiRange,
    kPlotBucciFieschi,
};

// The command line as typed, with defaults for what was not given; an empty optional means the
// option was absent. run and runEach take it as const and work on a copy, so that the signal the
// user typed stays apart from the one settled from the files.
struct AnalyzeOptions {
    std::vector<std::string> files;
    // The common rate, passed to the loader with the files. The analysis does not read it from
    // here: it gets the rate that the loaded curve carries.
    std::optional<double> rate;
    // Enters only the trap density column of --verbose, as a divisor, which is why
    // parseAnalyzeOptions refuses a value not above zero.
    double area = 1;
    analysis::ColumnChoice columns;
    analysis::AnalysisOptions analysis;
    bool verbose = false;
    bool bucciFieschi = false;  // --bucci-fieschi: its three columns last
    bool sort = false;
    bool celsius = false;
    // Must be filled in before peakColumns or peakFields runs. Both compare it with Counts, so an
    // empty one would silently give the columns of a current.
    std::optional<analysis::SignalKind> signal;  // by the files without --signal
    std::optional<std::string> recordType;       // --records
    bool help = false;
    std::optional<PlotRequest> plot;
    std::optional<PlotRequest> arrheniusPlot;
    std::optional<PlotRequest> bucciFieschiPlot;
    PlotSize plotSize;
    bool each = false;
    std::optional<std::size_t> jobs;  // --jobs; the cores without it
};

// Turns the lookup's empty result into a usage error that quotes the text as typed, so callers get
// a valid background or an exception.
analysis::Background backgroundOf(const std::string& text)
{
    if (const std::optional<analysis::Background> background = analysis::backgroundNamed(text))
        return *background;
    throw UsageError{"--background takes none, linear or exponential, not '" + text + "'"};
}

analysis::SignalKind signalOf(const std::string& text)
{
    if (const std::optional<analysis::SignalKind> signal = analysis::signalKindNamed(text))
        return *signal;
    throw UsageError{"--signal takes current or counts, not '" + text + "'"};
}

// "LOW,HIGH" of --OPTION, each "1%" or 0.01 of the peak's height, `example`
// in the message; 0 < LOW < HIGH <= 1 checked as typed.
std::pair<double, double> parseHeightRange(const std::string& option, const std::string& text, const char* example)
{
    // Exactly one comma is accepted. "0.01" has none and "1%,5%,10%" has a second one after the
    // first, so both are refused before any number is parsed.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos)
        throw UsageError{"--" + option + " takes LOW,HIGH, fractions of the peak's height such as " + example +
                         ", not '" + text + "'"};
    const std::string what = "of the peak's height, such as 0.01 or 1%";
    // For "1%,10%" the comma is at index 2, so the parts are "1%" and "10%", read as 0.01 and 0.1.
    // An empty part, as in ",10%", also goes to the number parser as it is.
    const double lowest = parseFractionOption(option, text.substr(0, comma), what);
    const double highest = parseFractionOption(option, text.substr(comma + 1), what);
    // The range as typed: "1%,10" read back as 0.01,10 is not what was given.
    if (!(lowest > 0 && lowest < highest && highest <= 1))
        throw UsageError{"--" + option +
                         " takes fractions of the peak's height LOW,HIGH with 0 < LOW < HIGH <= 1, not '" + text + "'"};
    // Reached only when every comparison above held. The test is written as a negated conjunction
    // so that a NaN bound, for which the comparisons are false, is refused too.
    return {lowest, highest};
}

}  // namespace

// The single table behind both the parser and the help: parseAnalyzeOptions turns it into
// definitions and usageText prints it. The defaults here are texts for the reader; the 1 of --area
// stands again as a number in AnalyzeOptions, so a change to one needs the other.
std::vector<OptionDescription> analyzeOptionDescriptions()
{
    return {
        valueOption(kRate, "rate", "K/s", {"the heating rate of every file without its own @RATE"}),
        valueOption(kArea, "area", "CM2", {"electrode area, cm2, for the trap density in --verbose"}).byDefault("1"),
        valueOption(kBackground, "background", "KIND",
                    {"none, linear or exponential, fitted to the first and", "last 5 % of the points and subtracted"})
            .byDefault("none")
            .completingWords({"none", "linear", "exponential"}),
        valueOption(kSmooth, "smooth", "K",
                    {"window of the local quadratics that find", "peaks, K (5 points at least)"})
            .byDefault("2"),
        valueOption(kMinHeight, "min-height", "F", {"smallest peak, a fraction of the largest"}).byDefault("5%"),
        valueOption(kProminence, "prominence", "F",
                    {"how far a maximum must rise above the higher valley", "beside it, a fraction of its height"})
            .byDefault("25%"),
        valueOption(kInitialRise, "initial-rise", "F,F",
                    {"the initial rise's points LOW,HIGH, fractions of", "the peak's height: 0 < LOW < HIGH <= 1"})
            .byDefault("1%,10%"),
        valueOption(kColumns, "columns", "T,I",
                    {"the temperature and current columns, by number from 1", "or by header name"})
            .byDefault("1,2", endingAt(71)),
        valueOption(kSignal, "signal", "KIND",
                    {"current (A), or counts per channel: Im and the area",
                     "in counts, no trap density; by default counts for", "records, current for text files"})
            .completingWords({"current", "counts"}),
        valueOption(kRecords, "records", "TYPE",
                    {"every record of TYPE (TL, ...) of each reader's file",
                     "given without #N; without it, its one TL record"}),
        flagOption(kBucciFieschi, "bucci-fieschi",
                   {"also each maximum's E and tau0 by the Bucci-Fieschi",
                    "method (dipoles' TSDC; a trap's frequency factor is", "1/tau0)"}),
        valueOption(kBucciFieschiRange, "bucci-fieschi-range", "F,F",
                    {"--bucci-fieschi from the points LOW to HIGH of the", "low side, fractions of the peak's height",
                     "(0 < LOW < HIGH <= 1)"})
            .byDefault("5%,100%"),
        flagOption(
            kVerbose, "verbose",
            {"also Chen's tau and delta energies and the trap density", "(the density not with --signal counts)"}),
        valueOption(
            kPlot, "plot", "FILE",
            {"a figure of the curves, their backgrounds and markers", "at Tm, T1 and T2, PNG or SVG by the extension"})
            .completingFileNames(),
        valueOption(kPlotArrhenius, "plot-arrhenius", "FILE",
                    {"ln I against 1000/T with each maximum's initial-rise",
                     "line; with several heating rates also ln(Tm^2/beta)",
                     "against 1000/Tm with the heating-rate method's line;", "PNG or SVG by the extension"})
            .completingFileNames(),
        valueOption(
            kPlotBucciFieschi, "plot-bucci-fieschi", "FILE",
            {"ln tau = ln(Q/I) against 1000/T with each maximum's", "Bucci-Fieschi line; PNG or SVG by the extension"})
            .completingFileNames(),
        plotSizeOption(kPlotSize),
        eachOption(kEach),
        jobsOption(kJobs),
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

// Works in two stages: the callback stores the values one at a time, then the checks that involve
// several options run on the finished set. The order in which options are typed therefore does not
// matter to those checks. Bad usage leaves as an exception before a curve is read.
AnalyzeOptions parseAnalyzeOptions(const std::vector<std::string>& arguments)
{
    const std::vector<OptionDefinition> definitions = optionDefinitionsOf(analyzeOptionDescriptions());
    AnalyzeOptions options;
    // The callback gets the id from the table and the value as text; what the parser returns are
    // the operands, here the files. The cases assign rather than collect, so a later value
    // replaces an earlier one.
    options.files = parseGnuOptionsAndOperands(arguments, definitions, [&](int id, const std::string& value) {
        switch (id) {
        case kRate: options.rate = parseNumberOption("rate", value); break;
        case kArea: options.area = parseNumberOption("area", value); break;
        case kBackground: options.analysis.background = backgroundOf(value); break;
        case kSmooth: options.analysis.smoothing = parseNumberOption("smooth", value); break;
        // "5%" or 0.05; the analysis checks the ranges.
        case kMinHeight:
            options.analysis.minHeight =
                parseFractionOption("min-height", value, "of the largest peak, such as 0.05 or 5%");
            break;
        case kProminence:
            options.analysis.prominence =
                parseFractionOption("prominence", value, "of the peak's height, such as 0.25 or 25%");
            break;
        case kInitialRise:
            // The pair is unpacked straight into the two bounds, so both change together or, when
            // parseHeightRange throws, neither does.
            std::tie(options.analysis.riseLowest, options.analysis.riseHighest) =
                parseHeightRange("initial-rise", value, "0.01,0.10");
            break;
        case kColumns: options.columns = parseColumnChoice(value); break;
        case kVerbose: options.verbose = true; break;
        case kBucciFieschi: options.bucciFieschi = true; break;
        case kBucciFieschiRange: {
            const auto [lowest, highest] = parseHeightRange("bucci-fieschi-range", value, "0.05,1");
            options.analysis.bucciFieschiRange = {lowest, highest};
            // The range alone switches the three columns on, and --bucci-fieschi leaves the range
            // untouched, so the two options may come in either order.
            options.bucciFieschi = true;
            break;
        }
        case kPlot: options.plot = parsePlotRequest(value); break;
        case kPlotArrhenius: options.arrheniusPlot = parsePlotRequest(value, "--plot-arrhenius"); break;
        case kPlotBucciFieschi: options.bucciFieschiPlot = parsePlotRequest(value, "--plot-bucci-fieschi"); break;
        case kPlotSize: options.plotSize = parsePlotSize(value); break;
        case kSort: options.sort = true; break;
        case kCelsius: options.celsius = true; break;
        case kSignal: options.signal = signalOf(value); break;
        case kEach: options.each = true; break;
        case kJobs: options.jobs = parseJobs(value); break;
        case kRecords: options.recordType = recordTypeOption(value); break;
        case kHelp: options.help = true; break;
        default: break;
        }
    });
    // The ranges, as the analysis sees them (its rate per file, the common one here).
    analysis::AnalysisOptions checked = options.analysis;
    // Only the copy receives the common rate. options.analysis stays as parsed, and run and
    // runEach set the curve's own rate in a further copy just before they analyse it.
    checked.rate = options.rate;
    if (const std::optional<analysis::AnalysisOptionFault> fault = analysis::validate(checked))
        throw usageErrorOf(*fault);
    // The area is not part of the analysis options, so validate above does not see it. It is
    // checked even without --verbose, where it would not be used: --area 0 is bad usage either
    // way.
    if (const std::optional<std::string> reason = analysis::notAboveZeroReason(options.area, "cm2"))
        throw UsageError{"--area " + *reason};
    refuseSharedOutputs({{"--plot", plotPathOf(options.plot)},
                         {"--plot-arrhenius", plotPathOf(options.arrheniusPlot)},
                         {"--plot-bucci-fieschi", plotPathOf(options.bucciFieschiPlot)}});
    // A figure of thousands of curves, or one per curve, helps nobody.
    if (options.each && (options.plot || options.arrheniusPlot || options.bucciFieschiPlot))
        throw UsageError{std::string("--each prints a table of each curve: not with ") +
                         (options.plot            ? "--plot"
                          : options.arrheniusPlot ? "--plot-arrhenius"
                                                  : "--plot-bucci-fieschi")};
    // run never looks at jobs, so without this check the option would be ignored in silence.
    if (options.jobs && !options.each)
        throw UsageError{"--jobs computes the curves of --each at once: give --each"};
    // Asked before the curves are read, so that a long analysis is not done for a figure that
    // cannot be drawn.
    if ((options.arrheniusPlot || options.bucciFieschiPlot) && !measuredFiguresAvailable())
        throw UsageError{"this build draws no figures (it has no window)"};
    // A call with --help passes without files, as it needs none.
    if (!options.help && options.files.empty())
        throw UsageError{"give at least one measured curve: FILE or FILE@RATE (K/s)"};
    // The result is dropped on purpose: the call is made for its exception. The files stay as
    // typed, and loadCurves is given the same operand texts later.
    for (const std::string& file : options.files)
        parseCurveOperand(file);  // a bad "@RATE" is bad usage before anything is read
    return options;
}

// The option list and the symmetry limits are taken from the code, so they follow a change there.
// The column names, their order and the exit statuses are plain text and must be kept in step by
// hand with peakColumns, printHeatingRateMethod and run.
std::string usageText()
{
    return "Usage: tscsim-cli analyze [OPTION]... FILE[#N][@RATE]...\n"
           "Finds the peaks of measured curves, maxima and shoulders, and reads from each\n"
           "maximum its position, width, symmetry, trap depth (initial rise; Chen's peak\n"
           "shape), kinetic order and charge; from a shoulder its position and height.\n"
           "A FILE has temperature (K, or degrees Celsius with --celsius or under a header\n"
           "such as T_C) and current (A), or counts with --signal counts, in columns\n"
           "separated by a tab, commas or blanks ('.' is the decimal point: a comma\n"
           "always separates); '#' starts a comment; one header line of names may come\n"
           "first; - reads standard input. RATE is the file's heating rate, K/s. A file\n"
           "name may not hold a tab or a line break.\n\n" +
           readerFilesHelp() + "\n" + optionLines(analyzeOptionDescriptions()) +
           "\n"
           "Output: a header and one tab-separated row per peak:\n"
           "  file peak kind Tm_K Im_A T1_K T2_K fwhm_K symmetry E_initial_rise_eV\n"
           "  E_initial_rise_sd_eV E_peak_shape_eV E_peak_shape_sd_eV order_estimate\n"
           "  charge_C composite\n"
           "kind is maximum or shoulder; a shoulder's T1 to charge are nan (its\n"
           "maximum's charge holds it). E_initial_rise_sd_eV is k times the standard\n"
           "error of the slope of ln I against 1/T; E_peak_shape_sd_eV the standard\n"
           "deviation of Chen's tau, delta and omega energies. composite is yes for a\n"
           "shoulder, and for a maximum with a shoulder in its span or a symmetry\n"
           "outside " +
           shortestText(analysis::kSingleSymmetryLeast) + " to " + shortestText(analysis::kSingleSymmetryMost) +
           ", the range of single peaks (general order, b 0.5 to 3).\n"
           "With --signal counts, Im_counts and area_counts for Im_A and charge_C: the\n"
           "sum of the counts less the background over the channels of the peak's\n"
           "span, the photons on any grid, which needs no rate; --verbose then leaves\n"
           "n0_per_cm2 out.\n"
           "With --bucci-fieschi, three columns last: E_bucci_fieschi_eV,\n"
           "E_bucci_fieschi_sd_eV and tau0_s, from the least-squares line of\n"
           "ln tau = ln(Q/I) against 1/T, Q the charge still to come (I less the\n"
           "background, integrated from T to the end of the peak's span, over beta),\n"
           "over the low side from 5 % of Im to the top, or from LOW to HIGH of Im with\n"
           "--bucci-fieschi-range (which gives the columns too; HIGH 1 takes the top):\n"
           "E = k slope, tau0 = exp(intercept); tau0 needs a rate. For a first-order\n"
           "trap peak the frequency factor is 1/tau0. A neighbour's tail in the span\n"
           "adds to Q.\n"
           "With files at two or more heating rates, then an empty line and the heating-\n"
           "rate method for each file's largest peak: E_heating_rate_eV,\n"
           "nu_heating_rate_per_s and, from three rates, E_heating_rate_sd_eV.\n"
           "\n"
           "Batch: with --each, each curve is analysed on its own, --jobs at once (the\n"
           "machine's cores by default), and printed as soon as it and all before it\n"
           "are done, in the files' order whatever the jobs: source (the file) first,\n"
           "then the columns above and error last, - for a good curve; a curve that\n"
           "cannot be read or has no peak gives one row of - and nan with its reason,\n"
           "and the others go on. No heating-rate method, no figures.\n"
           "\n"
           "Example:\n"
           "  tscsim-cli analyze --rate 0.1 examples/two-peaks.tsv --plot peaks.png\n"
           "  tscsim-cli analyze examples/rate-0.1.tsv@0.1 examples/rate-1.tsv@1 \\\n"
           "      --plot-arrhenius arrhenius.svg\n"
           "  tscsim-cli analyze --each --rate 0.1 --jobs 2 curves/*.tsv > peaks.tsv\n"
           "\n"
           "Exit status: 0 done, 1 a file could not be read or written, the heating-\n"
           "rate method had no result or --plot-arrhenius no initial rise to draw (the\n"
           "peak table is printed), or with --each a curve failed (the others are\n"
           "printed), 2 bad usage.\n";
}

// The names of a peak's columns, after the file's.
std::string peakColumns(const AnalyzeOptions& options)
{
    // Needs the settled signal: an optional without a value compares unequal to Counts and so
    // would count as current.
    const bool counts = options.signal == analysis::SignalKind::Counts;
    // The order is a contract with peakFields, which writes its values in the same sequence, and
    // with the placeholder row in runEach. The fixed part is 15 columns: peak and kind, twelve
    // numbers from Tm_K to the charge or area, and composite.
    std::string header = std::string("peak\tkind\tTm_K\t") + (counts ? "Im_counts" : "Im_A") +
                         "\tT1_K\tT2_K\tfwhm_K\tsymmetry\tE_initial_rise_eV\tE_initial_rise_sd_eV\t"
                         "E_peak_shape_eV\tE_peak_shape_sd_eV\torder_estimate\t" +
                         (counts ? "area_counts" : "charge_C") + "\tcomposite";
    // Two more columns for counts and three for current, as a number of counts gives no charge to
    // divide. runEach repeats this choice in verboseNumbers.
    if (options.verbose)
        header += counts ? "\tE_tau_eV\tE_delta_eV" : "\tE_tau_eV\tE_delta_eV\tn0_per_cm2";
    if (options.bucciFieschi)
        header += "\tE_bucci_fieschi_eV\tE_bucci_fieschi_sd_eV\ttau0_s";
    return header;
}

// A peak's fields, after the file's, tab-separated; `number` from 1.
std::string peakFields(const AnalyzeOptions& options, const analysis::PeakReport& peak, int number)
{
    const bool counts = options.signal == analysis::SignalKind::Counts;
    // The row starts without the file's name, because printPeaks puts it in front itself and
    // runEach leaves the source column to the batch table.
    std::string row = std::to_string(number) + "\t" + analysis::peakKindName(peak.kind);
    // Counts need no rate: the photons are the channels' sum.
    const double amount = counts ? peak.channelSum : peak.charge;
    // Twelve values in the order of the header. E_peak_shape_eV is the omega energy; the tau and
    // delta energies of the same method follow under --verbose.
    for (const double value : {peak.peakTemperature, peak.peakCurrent, peak.halfMaxLow, peak.halfMaxHigh, peak.fwhm,
                               peak.symmetryFactor, peak.energyInitialRise, peak.energyInitialRiseSd,
                               peak.energyPeakShape.omega, peak.energyPeakShapeSd, peak.orderEstimate, amount})
        row += "\t" + shortestText(value);
    row += peak.composite ? "\tyes" : "\tno";
    if (options.verbose)
        row += "\t" + shortestText(peak.energyPeakShape.tau) + "\t" + shortestText(peak.energyPeakShape.delta);
    // Coulombs over coulombs per electron times cm2 give carriers per cm2. With an area of 1 cm2,
    // a charge of about 1.6e-10 C comes out near 1e9.
    if (options.verbose && !counts)
        row += "\t" + shortestText(peak.charge / (kinetics::kElementaryCharge * options.area));
    // Last in the row, after the --verbose fields, just as peakColumns appends the names last.
    if (options.bucciFieschi)
        for (const double value : {peak.bucciFieschi.energy, peak.bucciFieschi.energySd, peak.bucciFieschi.tau0})
            row += "\t" + shortestText(value);
    return row;
}

// curves and analyses run in parallel: analyses[c] belongs to curves[c]. A curve without peaks
// simply adds no row here, whereas --each reports it as failed.
void printPeaks(const AnalyzeOptions& options, const std::vector<LoadedCurve>& curves,
                const std::vector<analysis::CurveAnalysis>& analyses)
{
    writeOutput("file\t" + peakColumns(options) + "\n");
    for (std::size_t c = 0; c < curves.size(); ++c) {
        // Set back for every curve, so the numbers start at 1 again in each file's rows.
        int number = 0;
        for (const analysis::PeakReport& peak : analyses[c].peaks)
            writeOutput(curves[c].name + "\t" + peakFields(options, peak, ++number) + "\n");
    }
}

// --each: a row per peak of each curve, analysed on its own; a curve
// without a peak is a failed one.
int runEach(const AnalyzeOptions& given)
{
    // Loads one operand at a time, so that a curve which cannot be read does not stop the others.
    // It passes on the signal as typed, since the settled one is itself found with the help of
    // this function.
    const auto curvesOf = [&](const std::string& operand) {
        return loadCurves({operand}, given.columns, given.rate, given.sort, std::nullopt, given.celsius,
                          given.recordType, given.signal);
    };
    // One header serves the whole batch, so the signal has to be settled for all files before
    // peakColumns is called. given keeps the typed choice, which checkEachSignal needs beside the
    // settled one.
    AnalyzeOptions options = given;
    options.signal = eachSignal(given.files, given.signal, curvesOf);
    EachCurveTable table;
    table.columns = peakColumns(options);
    // peak and kind, Tm_K to charge_C, composite, and --verbose's energies and density.
    const int verboseNumbers = !options.verbose ? 0 : options.signal == analysis::SignalKind::Counts ? 2 : 3;
    // The placeholder fields must match the header one for one. With --signal counts, --verbose
    // and --bucci-fieschi that is 2 dashes, 12 nan, 1 dash and then 2 + 3 nan, 20 fields in all;
    // with current there is one nan more.
    table.failedFields = "-\t-";
    for (int i = 0; i < 12; ++i)
        table.failedFields += "\tnan";
    table.failedFields += "\t-";
    for (int i = 0; i < verboseNumbers + (options.bucciFieschi ? 3 : 0); ++i)
        table.failedFields += "\tnan";
    table.curvesOf = curvesOf;
    // Several curves may be computed at once, so this function changes nothing but its own locals:
    // the options are read, and the rate goes into a copy. The captured references hold because
    // printEachCurve is called before runEach returns.
    table.rowsOf = [&](const LoadedCurve& curve) {
        checkEachSignal(curve, given.signal, *options.signal);
        analysis::AnalysisOptions perCurve = options.analysis;
        perCurve.rate = curve.rate;
        const analysis::CurveAnalysis analysed = analysis::analyzeCurve(curve.curve, perCurve);
        CurveRows rows;
        int number = 0;
        for (const analysis::PeakReport& peak : analysed.peaks)
            rows.rows.push_back(peakFields(options, peak, ++number));
        // An analysis without peaks throws nothing, so the failure has to be put into words here;
        // otherwise the curve would leave no trace in the table.
        if (rows.rows.empty())
            rows.error = "no peak found";
        return rows;
    };
    // 0 stands for a missing --jobs and leaves the number to the machine's cores.
    return printEachCurve(options.files, table, options.jobs.value_or(0));
}

// The heating-rate method over each file's largest peak, where the files
// have two or more distinct rates; none where they have not. Throws
// std::invalid_argument where their peaks give the method no result.
std::optional<HeatingRatePeaks> heatingRatePeaks(const std::vector<LoadedCurve>& curves,
                                                 const std::vector<analysis::CurveAnalysis>& analyses)
{
    std::vector<double> peakTemperatures;
    std::vector<double> rates;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const std::vector<analysis::PeakReport>& peaks = analyses[c].peaks;
        // One file without a rate or without a peak rules the method out for the whole set, rather
        // than fitting the line through the remaining files.
        if (!curves[c].rate || peaks.empty())
            return std::nullopt;
        // Of the maxima: a shoulder's Tm is where its bend is, not its peak.
        const analysis::PeakReport* largest = nullptr;
        // The comparison is strict, so of two maxima of equal height the first one is kept.
        for (const analysis::PeakReport& peak : peaks)
            if (peak.kind == analysis::PeakKind::Maximum && (!largest || peak.peakCurrent > largest->peakCurrent))
                largest = &peak;
        // A curve with nothing but shoulders has no Tm to offer, and again the method is dropped
        // for the whole set.
        if (!largest)
            return std::nullopt;
        peakTemperatures.push_back(largest->peakTemperature);
        rates.push_back(*curves[c].rate);
    }
    bool distinct = false;
    // Comparing with the first rate is enough: if none differs from it, they are all equal. Rates
    // of 0.1, 0.1 and 1 count as distinct because of the third, though two files share a rate.
    for (const double rate : rates)
        distinct = distinct || rate != rates.front();
    if (curves.size() < 2 || !distinct)
        return std::nullopt;
    // May throw std::invalid_argument, which is let through here and becomes a message in
    // printHeatingRateMethod.
    const analysis::HeatingRateResult result = analysis::heatingRateMethod(peakTemperatures, rates);
    // The temperatures and rates travel with the result, since --plot-arrhenius is handed this
    // same object and draws the points as well as the line.
    return HeatingRatePeaks{peakTemperatures, rates, result};
}

// The heating-rate method's lines, after the peak table. Returns false, after
// one line saying why, where the files' peaks give the method no result.
bool printHeatingRateMethod(const std::vector<LoadedCurve>& curves,
                            const std::vector<analysis::CurveAnalysis>& analyses,
                            std::optional<HeatingRatePeaks>& peaks)
{
    try {
        // When the call throws, the assignment does not happen and peaks stays empty, so run later
        // sees no heating-rate result to draw.
        peaks = heatingRatePeaks(curves, analyses);
    } catch (const std::invalid_argument& e) {
        printToStandardError(std::string("tscsim-cli analyze: the heating-rate method has no result: ") + e.what());
        return false;
    }
    // A set of files the method does not apply to is no failure: nothing is printed and the exit
    // status stays 0.
    if (!peaks)
        return true;
    const analysis::HeatingRateResult& result = peaks->result;
    // The leading line break makes the empty line that parts these rows from the peak table.
    std::string lines = "\nE_heating_rate_eV\t" + shortestText(result.energy) + "\n" + "nu_heating_rate_per_s\t" +
                        shortestText(result.frequency) + "\n";
    // A straight line passes exactly through two points, which leaves no scatter to estimate an
    // error from; a third file is the least that does.
    if (curves.size() >= 3)
        lines += "E_heating_rate_sd_eV\t" + shortestText(result.energySd) + "\n";
    writeOutput(lines);
    return true;
}

// Builds one panel: the curves in the order of the files, each followed by its background if there
// is one, and the markers of all curves together as the last line.
FigurePanel figureOf(const std::vector<LoadedCurve>& curves, const std::vector<analysis::CurveAnalysis>& analyses,
                     bool withBackground, analysis::SignalKind signal)
{
    FigurePanel panel;
    // For a current the panel keeps the title and unit it is created with.
    if (signal == analysis::SignalKind::Counts) {
        panel.yTitle = "Counts";
        panel.yUnit.clear();  // tick labels as plain numbers, no SI prefix
    }
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const analysis::MeasuredCurve& curve = curves[c].curve;
        panel.lines.push_back({curves[c].name, curve.temperatures, curve.currents, c == 0, false});
        if (withBackground)
            panel.lines.push_back(
                {curves[c].name + " background", curve.temperatures, analyses[c].background, false, true});
    }
    // Markers: a vertical stroke up to Im at Tm, to Im/2 at T1 and T2.
    FigureLine markers{"Tm, T1, T2", {}, {}, false, true};
    // Adds three points, from the axis up to top and then a NaN that separates this stroke from
    // the next, so that one line can hold them all. A peak at 400 K with 2e-9 A gives x 400, 400,
    // 400 and y 0, 2e-9, NaN; x is repeated to keep both lists equally long.
    const auto stroke = [&](double x, double top) {
        markers.x.insert(markers.x.end(), {x, x, x});
        markers.y.insert(markers.y.end(), {0.0, top, std::nan("")});
    };
    for (const analysis::CurveAnalysis& analysis : analyses)
        for (const analysis::PeakReport& peak : analysis.peaks) {
            stroke(peak.peakTemperature, peak.peakCurrent);
            // A shoulder has no half-height temperatures, its T1 and T2 being nan, so it gets the
            // stroke at Tm alone.
            if (peak.kind == analysis::PeakKind::Maximum) {
                stroke(peak.halfMaxLow, peak.peakCurrent / 2);
                stroke(peak.halfMaxHigh, peak.peakCurrent / 2);
            }
        }
    panel.lines.push_back(markers);
    return panel;
}

// Returns false, after one line naming the file, where it cannot be written.
bool writeFigure(const PlotRequest& request, const std::vector<FigurePanel>& panels, PlotSize size)
{
    // The two failures caught here end as false instead of an exception, which lets run go on to
    // the next figure and merely raise the exit status. Other exceptions pass through.
    try {
        writeMeasuredFigure(request, panels, size.width, size.height);
    } catch (const FileFailure& failure) {
        reportUnwritten(request.path, "ぐらふ", failure);
        return false;
    } catch (const FigureModuleFailure& failure) {
        reportUndrawn(request.path, failure);
        return false;
    }
    return true;
}

// Loads and analyses every file first and prints afterwards, so one bad file means no table at
// all, unlike with --each. Once the table is out, a later failure only turns the status to 1 and
// the remaining steps still run.
int run(const AnalyzeOptions& given)
{
    if (given.each)
        return runEach(given);
    AnalyzeOptions options = given;
    std::vector<LoadedCurve> curves;
    std::vector<analysis::CurveAnalysis> analyses;
    try {
        curves = loadCurves(options.files, options.columns, options.rate, options.sort, std::nullopt, options.celsius,
                            options.recordType, given.signal);
        // Settled from the loaded curves, and before printPeaks, whose columns depend on it. The
        // figures below also dereference it without a check.
        options.signal = signalOfCurves(curves, given.signal);
        for (const LoadedCurve& curve : curves) {
            analysis::AnalysisOptions perCurve = options.analysis;
            perCurve.rate = curve.rate;
            // Appended in the order of the curves, which is what lets the functions below pair the
            // two vectors by index.
            analyses.push_back(analysis::analyzeCurve(curve.curve, perCurve));
        }
    } catch (const InputError& e) {
        // Loading and analysis report through different exception types, so both are caught.
        // Nothing has gone to standard output by then.
        printToStandardError("tscsim-cli analyze: " + e.message);
        return 1;
    } catch (const std::invalid_argument& e) {
        printToStandardError(std::string("tscsim-cli analyze: ") + e.what());
        return 1;
    }
    printPeaks(options, curves, analyses);
    std::optional<HeatingRatePeaks> heatingRate;
    // Also fills heatingRate, which the Arrhenius figure uses further down, so this call has to
    // come before it.
    int status = printHeatingRateMethod(curves, analyses, heatingRate) ? 0 : 1;
    // Sends the tables off before any drawing starts, so they do not wait for the figures.
    flushOutput();
    const bool background = options.analysis.background != analysis::Background::None;
    if (options.plot &&
        !writeFigure(*options.plot, {figureOf(curves, analyses, background, *options.signal)}, options.plotSize))
        status = 1;
    if (options.arrheniusPlot && !anyInitialRise(analyses)) {
        // Empty axes would pass for a figure: a computation without a
        // result, as the heating-rate method's is (status 1). With several
        // rates, the heating-rate panel is still worth its figure.
        printToStandardError("tscsim-cli analyze: --plot-arrhenius: no maximum had an initial rise (" +
                             std::to_string(analysis::kFewestRiseRows) + " points or more within --initial-rise)");
        status = 1;
    }
    // With several rates but no initial rise the figure is still written for the heating-rate
    // panel, while the status stays at the 1 set above.
    if (options.arrheniusPlot && (anyInitialRise(analyses) || heatingRate) &&
        !writeFigure(*options.arrheniusPlot, arrheniusPanels(curves, analyses, heatingRate, *options.signal),
                     options.plotSize))
        status = 1;
    // Does not ask for --bucci-fieschi: that flag only adds columns to the table, while the figure
    // takes its lines from the analyses.
    if (options.bucciFieschiPlot &&
        !writeFigure(*options.bucciFieschiPlot, bucciFieschiPanels(curves, analyses), options.plotSize))
        status = 1;
    return status;
}

}  // namespace

// Parsing is handed over as a function, so that a UsageError arises inside runCommand and not
// here. The reference to arguments holds, as runCommand is done with it before this function
// returns.
int runAnalyzeCommand(const std::vector<std::string>& arguments)
{
    return runCommand<AnalyzeOptions>(
        "analyze", [&] { return parseAnalyzeOptions(arguments); }, measuredFiguresAvailable(), usageText(), run);
}

}  // namespace tsc::cli
