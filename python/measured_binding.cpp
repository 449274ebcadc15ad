// SPDX-License-Identifier: MIT
// tscsim.analyze: a measured curve as numpy arrays, its peaks keyed by the
// command line's column names.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analysis_option_fault.h"
#include "analysis/peak_analysis.h"
#include "python/bindings.h"
#include "python/floating_point_guard.h"
#include "python/measured_values.h"
#include "python/python_values.h"
#include "python/signal_check.h"

namespace tsc::python {
namespace {

analysis::Background backgroundOf(const std::string& text)
{
    if (const std::optional<analysis::Background> background = analysis::backgroundNamed(text))
        return *background;
    throw py::value_error("background takes none, linear or exponential, not '" + text + "'");
}

py::list analyze(const py::object& temperature, const py::object& current, const py::object& rate,
                 const std::string& background, double smooth, double minHeight, double prominence,
                 std::pair<double, double> initialRise, double area, bool sort, bool celsius, const std::string& signal)
{
    // The checks too: a comparison with NaN raises a flag.
    const FloatingPointGuard guard;
    const analysis::MeasuredCurve curve = measuredCurve(temperature, current, "", sort, celsius, signalKindOf(signal));
    analysis::AnalysisOptions options;
    options.rate = rateOf(rate, "rate");
    options.background = backgroundOf(background);
    options.smoothing = smooth;
    options.minHeight = minHeight;
    options.prominence = prominence;
    const bool counts = signalKindOf(signal) == analysis::SignalKind::Counts;
    options.riseLowest = initialRise.first;
    options.riseHighest = initialRise.second;
    if (const std::optional<analysis::AnalysisOptionFault> fault = analysis::validate(options))
        throw valueErrorOf(*fault);
    if (const std::optional<std::string> reason = analysis::notAboveZeroReason(area, "cm2"))
        throw py::value_error("area " + *reason);

    analysis::CurveAnalysis analysed;
    SignalCheck signals(guard);
    SignalCheck::run([&] {
        const py::gil_scoped_release released;
        analysed = analysis::analyzeCurve(curve, options, &signals);
    });
    py::list peaks;
    for (const analysis::PeakReport& peak : analysed.peaks) {
        py::dict row;
        row["kind"] = analysis::peakKindName(peak.kind);
        row["Tm_K"] = peak.peakTemperature;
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
        if (!counts)
            row["n0_per_cm2"] = peak.charge / (kinetics::kElementaryCharge * area);
        peaks.append(row);
    }
    return peaks;
}

}  // namespace

void bindMeasured(py::module_& module)
{
    module.def("analyze", &analyze, py::arg("temperature"), py::arg("current"), py::arg("rate") = py::none(),
               py::arg("background") = "none", py::kw_only(), py::arg("smooth") = 2.0, py::arg("min_height") = 0.05,
               py::arg("prominence") = 0.25,
               py::arg("initial_rise") = std::pair{analysis::kRiseLowest, analysis::kRiseHighest},
               py::arg("area") = 1.0, py::arg("sort") = false, py::arg("celsius") = false,
               py::arg("signal") = "current",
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
}

}  // namespace tsc::python
