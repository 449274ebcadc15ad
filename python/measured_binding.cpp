// SPDX-License-Identifier: MIT
// tscsim.analyze: a measured curve as numpy arrays, its peaks keyed by the
// command line's column names.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analysis_option_fault.h"
#include "analysis/peak_analysis.h"
#include "python/bindings.h"
#include "python/curve_batch.h"
#include "python/floating_point_guard.h"
#include "python/measured_values.h"
#include "python/python_values.h"
#include "python/signal_check.h"

namespace tsc::python {
namespace {

// Turns Python arguments into checked curves and analysis options, runs the peak analysis with the
// GIL released and builds dicts from what it returns. Both entry points create the
// FloatingPointGuard first, so the argument checks, the analysis and the building of results come
// under it. They share one path for options and one for dicts, which keeps their checks and keys
// alike. A single curve's error leaves as a Python exception, while a batch puts each failed
// curve's error at that curve's place in the list. Python objects are read before the GIL is
// released and created after it is held again, so the analysis lambdas work on C++ values alone.
analysis::Background backgroundOf(const std::string& text)
{
    if (const std::optional<analysis::Background> background = analysis::backgroundNamed(text))
        return *background;
    // The rejected text is quoted back, so an empty string still shows up in the message, as ''.
    throw py::value_error("background takes none, linear or exponential, not '" + text + "'");
}

// Whether analyze gives the Bucci-Fieschi keys, and over which points.
struct BucciFieschiChoice {
    // Decides whether peakDicts adds the three Bucci-Fieschi keys; the range below goes into the
    // options whatever it says.
    bool wanted = false;
    // Keeps its default for True and False alike, so the options' validation always has a range to
    // look at.
    analysis::BucciFieschiRange range;
};

// bucci_fieschi: False, True (5 % of Im to the top) or (low, high) as
// --bucci-fieschi-range takes it, which asks for the keys too.
BucciFieschiChoice bucciFieschiOf(const py::object& value)
{
    // Bools are taken first because True or False is no sequence: the pair cast below would refuse
    // it and end in the TypeError.
    if (py::isinstance<py::bool_>(value))
        return {value.cast<bool>(), {}};
    try {
        // The cast takes any sequence of two numbers, so [0.05, 0.5] works as well as (0.05, 0.5),
        // and integers become doubles. Order and limits are not checked here; that is left to
        // analysis::validate in analysisOptionsOf.
        const auto [lowest, highest] = value.cast<std::pair<double, double>>();
        return {true, {lowest, highest}};
    } catch (const py::cast_error&) {
        // pybind11 would turn an escaping cast_error into a RuntimeError, so it is replaced by the
        // TypeError the docstring promises.
        throw py::type_error("bucci_fieschi takes True, False or (low, high), fractions of the peak's height");
    }
}

// The options of analyze and analyze_many, checked.
analysis::AnalysisOptions analysisOptionsOf(const std::optional<double>& rate, const std::string& background,
                                            double smooth, double minHeight, double prominence,
                                            std::pair<double, double> initialRise, double area,
                                            const BucciFieschiChoice& bucciFieschi)
{
    analysis::AnalysisOptions options;
    options.bucciFieschiRange = bucciFieschi.range;
    // May be empty, meaning no rate was given; analyzeMany also replaces it curve by curve in its
    // own copies.
    options.rate = rate;
    options.background = backgroundOf(background);
    options.smoothing = smooth;
    options.minHeight = minHeight;
    options.prominence = prominence;
    options.riseLowest = initialRise.first;
    options.riseHighest = initialRise.second;
    // Runs after every field above is set, since it judges the options as a whole. It hands back
    // at most one fault, and valueErrorOf puts the Python keyword in front of its reason.
    if (const std::optional<analysis::AnalysisOptionFault> fault = analysis::validate(options))
        throw valueErrorOf(*fault);
    // The area is no field of AnalysisOptions, so validate cannot see it. It is checked here
    // because peakDicts divides by it.
    if (const std::optional<std::string> reason = analysis::notAboveZeroReason(area, "cm2"))
        throw py::value_error("area " + *reason);
    return options;
}

// One dict per peak, keyed by analyze's columns.
py::list peakDicts(const analysis::CurveAnalysis& analysed, bool counts, double area, bool bucciFieschi = false)
{
    // Python dicts keep insertion order, so the order of the assignments below is the order of
    // keys a caller sees.
    py::list peaks;
    for (const analysis::PeakReport& peak : analysed.peaks) {
        py::dict row;
        row["kind"] = analysis::peakKindName(peak.kind);
        row["Tm_K"] = peak.peakTemperature;
        // The unit is part of the key, so code that expects amperes fails with a KeyError on a
        // counts curve instead of misreading the number.
        row[counts ? "Im_counts" : "Im_A"] = peak.peakCurrent;
        row["T1_K"] = peak.halfMaxLow;
        row["T2_K"] = peak.halfMaxHigh;
        row["fwhm_K"] = peak.fwhm;
        row["symmetry"] = peak.symmetryFactor;
        row["E_initial_rise_eV"] = peak.energyInitialRise;
        row["E_initial_rise_sd_eV"] = peak.energyInitialRiseSd;
        row["E_peak_shape_eV"] = peak.energyPeakShape.omega;
        row["E_peak_shape_sd_eV"] = peak.energyPeakShapeSd;
        row["order_estimate"] = peak.orderEstimate;
        if (counts)
            row["area_counts"] = peak.channelSum;
        else
            row["charge_C"] = peak.charge;
        row["composite"] = peak.composite;
        row["E_tau_eV"] = peak.energyPeakShape.tau;
        row["E_delta_eV"] = peak.energyPeakShape.delta;
        // Charge over the elementary charge gives carriers, and over the area carriers per cm2:
        // 1.602e-9 C on 2 cm2 is about 1e10 carriers, so 5e9 per cm2. A NaN charge, as without a
        // rate, carries through to NaN. Counts have no charge to divide, so the key is left out.
        if (!counts)
            row["n0_per_cm2"] = peak.charge / (kinetics::kElementaryCharge * area);
        // Without the choice the keys are absent, not NaN, so a caller can tell "not asked for"
        // from "could not be read".
        if (bucciFieschi) {
            row["E_bucci_fieschi_eV"] = peak.bucciFieschi.energy;
            row["E_bucci_fieschi_sd_eV"] = peak.bucciFieschi.energySd;
            row["tau0_s"] = peak.bucciFieschi.tau0;
        }
        peaks.append(row);
    }
    return peaks;
}

// Converts and checks everything with the GIL held, analyses without it, then builds the dicts
// with it again. The guard is declared first and so destroyed last, which gives the caller's
// floating-point environment back on a normal return and on any exception.
py::list analyze(const py::object& temperature, const py::object& current, const py::object& rate,
                 const std::string& background, double smooth, double minHeight, double prominence,
                 std::pair<double, double> initialRise, double area, bool sort, bool celsius, const std::string& signal,
                 const py::object& bucciFieschi)
{
    // The checks too: a comparison with NaN raises a flag.
    const FloatingPointGuard guard;
    // The empty name leaves error messages without a curve prefix. signalKindOf is evaluated as an
    // argument, so an unknown signal is reported before any fault in the arrays.
    const analysis::MeasuredCurve curve = measuredCurve(temperature, current, "", sort, celsius, signalKindOf(signal));
    const std::optional<double> curveRate = rateOf(rate, "rate");
    const bool counts = signalKindOf(signal) == analysis::SignalKind::Counts;
    const BucciFieschiChoice choice = bucciFieschiOf(bucciFieschi);
    const analysis::AnalysisOptions options =
        analysisOptionsOf(curveRate, background, smooth, minHeight, prominence, initialRise, area, choice);

    // Declared outside the lambda so that the result outlives it; the lambda fills it by
    // reference.
    analysis::CurveAnalysis analysed;
    SignalCheck signals(guard);
    SignalCheck::run([&] {
        // Scoped to the lambda: the GIL is taken back as the lambda ends, by return or by
        // exception, before anything here touches a Python object again.
        const py::gil_scoped_release released;
        analysed = analysis::analyzeCurve(curve, options, &signals);
    });
    return peakDicts(analysed, counts, area, choice.wanted);
}

// Each curve analysed on its own on several threads: its list of peak
// dicts, or a BatchError in its place.
py::list analyzeMany(const py::object& curves, const py::object& rate, const std::string& background, double smooth,
                     double minHeight, double prominence, std::pair<double, double> initialRise, double area, bool sort,
                     bool celsius, const std::string& signal, const py::object& bucciFieschi, const py::object& threads)
{
    const FloatingPointGuard guard;
    const bool counts = signalKindOf(signal) == analysis::SignalKind::Counts;
    const BucciFieschiChoice choice = bucciFieschiOf(bucciFieschi);
    // Built and checked once, before any curve is read, so a bad option raises for the whole call
    // instead of failing each curve in turn.
    const analysis::AnalysisOptions common =
        analysisOptionsOf(rateOf(rate, "rate"), background, smooth, minHeight, prominence, initialRise, area, choice);
    const std::size_t threadCount = batchThreadsOf(threads);
    // Reading needs the GIL, so all curves are converted before the threads start. The common rate
    // goes in here, and each entry comes back with the rate to use and, if its values were
    // refused, an error text.
    const std::vector<BatchCurve> read = batchCurvesOf(guard, curves, common.rate, sort, celsius, signalKindOf(signal));
    const auto outcomes = runWithoutGil<analysis::CurveAnalysis>(
        guard, read.size(), threadCount, [&](std::size_t index, Interruption* interruption) {
            // A refused curve keeps its index and fails inside its own task, so the others go on
            // and the results stay aligned with the input. The exception is a plain C++ one
            // because the task runs without the GIL.
            if (!read[index].error.empty())
                throw std::invalid_argument(read[index].error);
            // The tasks share `common` by reference across threads, so each changes the rate in a
            // copy of its own.
            analysis::AnalysisOptions options = common;
            options.rate = read[index].rate;
            return analysis::analyzeCurve(read[index].curve, options, interruption);
        });
    // The GIL is held again from here on, as lists and dicts are created.
    py::list results;
    ListSignalCheck checkSignals(guard);
    for (const analysis::BatchOutcome<analysis::CurveAnalysis>& outcome : outcomes) {
        // Checked once per outcome, because building the dicts of a long batch takes time too and
        // Ctrl+C should not wait for the end of it.
        checkSignals();
        // Exactly one entry is appended per outcome, so the list is as long as the outcomes. The
        // explicit py::object gives both branches of the conditional one type.
        results.append(outcome.result ? py::object(peakDicts(*outcome.result, counts, area, choice.wanted))
                                      : batchError(outcome.index, outcome.error));
    }
    return results;
}

}  // namespace

void bindMeasured(py::module_& module)
{
    // The py::arg entries match the parameters of analyze by position, so the two must be
    // reordered together. Everything after kw_only must be named: a fifth positional argument is a
    // TypeError. Defaults are converted to Python objects once, when the module is loaded.
    module.def("analyze", &analyze, py::arg("temperature"), py::arg("current"), py::arg("rate") = py::none(),
               py::arg("background") = "none", py::kw_only(), py::arg("smooth") = 2.0, py::arg("min_height") = 0.05,
               py::arg("prominence") = 0.25,
               py::arg("initial_rise") = std::pair{analysis::kRiseLowest, analysis::kRiseHighest},
               py::arg("area") = 1.0, py::arg("sort") = false, py::arg("celsius") = false,
               py::arg("signal") = "current", py::arg("bucci_fieschi") = false,
               R"(The peaks of a measured curve, as `tscsim-cli analyze` finds them.

temperature (K, strictly increasing unless sort) and current (A, or
counts per channel with signal="counts"):
one-dimensional sequences of real numbers of one length, at least 10
points, all finite. sort: take the points in any order, sorted by
temperature and those of equal temperature averaged, summed for counts (--sort).
celsius: the temperatures are in degrees Celsius, each taken as
t + 273.15 K (--celsius); the results stay in K.
rate: the heating rate, K/s, for the charge (None: charge is NaN).
background: "none", "linear" or "exponential", fitted to the first and last
5 % of the points and subtracted. smooth: the window of the local
quadratics that smooth the curve, K. min_height: the smallest peak, a
fraction of the largest. prominence: how far a maximum must rise above the
higher valley beside it, a fraction of its height. initial_rise: (low,
high), the initial rise's points from low to high of the peak's height,
0 < low < high <= 1 (--initial-rise). area: the electrode area, cm2, for
n0_per_cm2. signal: "current" or "counts" (--signal): with counts,
Im_counts and area_counts take the place of Im_A and charge_C, and
n0_per_cm2 is left out; area_counts is the sum of the counts less the
background over the channels of the peak's span, the photons on any grid,
and needs no rate.
bucci_fieschi: True for also E_bucci_fieschi_eV, E_bucci_fieschi_sd_eV and
tau0_s, a depolarisation peak's E and tau0 by the Bucci-Fieschi method
(--bucci-fieschi; tau0 NaN without a rate; for a first-order trap peak the
frequency factor is 1/tau0), from 5 % of the peak's height on the low side
to the top; or (low, high), those keys from the points from low to high of
the peak's height, 0 < low < high <= 1 (--bucci-fieschi-range).

Returns one dict per peak, maxima and shoulders, in order of temperature,
keyed by analyze's columns: kind ("maximum" or "shoulder"), Tm_K, Im_A,
T1_K, T2_K, fwhm_K, symmetry, E_initial_rise_eV, E_initial_rise_sd_eV,
E_peak_shape_eV, E_peak_shape_sd_eV, order_estimate, charge_C, composite
(a bool), and E_tau_eV, E_delta_eV, n0_per_cm2 of --verbose. Values that
cannot be read are NaN (a shoulder's from T1_K on).
TypeError for arrays that are not real numbers and values of the wrong
type; ValueError for other bad input: a curve `tscsim-cli analyze` refuses
in a file (exit 1), with its message and the point named by its index (NaN,
temperatures below 0 K or that step back, too few points), or an
option value it refuses (exit 2), with its reason after the keyword's name
("smooth must be above 0 K, not 0"). KeyboardInterrupt for Ctrl+C.)");

    // Repeats the option defaults of analyze, so a default changed in one place must be changed in
    // both or the two functions give different peaks for the same curve. With one argument for the
    // curves, rate is the second positional argument here and the third there.
    module.def("analyze_many", &analyzeMany, py::arg("curves"), py::arg("rate") = py::none(),
               py::arg("background") = "none", py::kw_only(), py::arg("smooth") = 2.0, py::arg("min_height") = 0.05,
               py::arg("prominence") = 0.25,
               py::arg("initial_rise") = std::pair{analysis::kRiseLowest, analysis::kRiseHighest},
               py::arg("area") = 1.0, py::arg("sort") = false, py::arg("celsius") = false,
               py::arg("signal") = "current", py::arg("bucci_fieschi") = false, py::arg("threads") = py::none(),
               R"(Many curves, each analysed on its own as analyze does, on several threads
without the GIL (`tscsim-cli analyze --each --jobs`).

curves: a list of (temperature, current) or (temperature, current, rate)
tuples; rate: the heating rate of every curve without its own. The other
options are analyze's, for every curve. threads: how many curves are
analysed at once, None for the machine's cores; the results do not depend
on it.

Returns a list, one entry per curve in order: analyze's list of peak dicts,
or, for a curve that failed (values analyze refuses, a failure of the
analysis), a tscsim.BatchError with its index and message in its place;
the other curves go on. Raised before any curve is analysed: TypeError for
a list of the wrong shape and for a curve's values of the wrong type (not
real numbers, a rate that is no number), ValueError for an option value
analyze refuses. KeyboardInterrupt for Ctrl+C.)");
}

}  // namespace tsc::python
