// SPDX-License-Identifier: MIT
// tscsim.fit and its result: measured curves as numpy arrays, peaks keyed
// by the command line's column names.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/analysis_option_fault.h"
#include "fit/fit_option_fault.h"
#include "fit/fit_report.h"
#include "fit/free_covariance.h"
#include "fit/glow_fit.h"
#include "fit/model_factors.h"
#include "fit/multi_start.h"
#include "fit/parameter_text.h"
#include "fit/peak_block.h"
#include "fit/peak_count_choice.h"
#include "fit/start_values.h"
#include "fit/unaided_fit.h"
#include "kinetics/kinetic_orders.h"
#include "kinetics/trap.h"
#include "python/bindings.h"
#include "python/curve_batch.h"
#include "python/floating_point_guard.h"
#include "python/measured_values.h"
#include "python/python_values.h"
#include "python/signal_check.h"

namespace tsc::python {
namespace {

using kinetics::Order;

struct PythonFitResult {
    py::list peaks;
    double fomPercent = 0;
    double reducedChi2 = 0;
    double r2 = 0;
    double aic = 0;
    double bic = 0;
    py::array_t<double> covariance;  // the free parameters', named by parameterNames
    py::array_t<double> correlation;
    py::list parameterNames;
    int points = 0;
    int freeParameters = 0;
    int iterations = 0;
    bool converged = false;
    std::string reason;
    std::string message;              // the solver's own
    py::array_t<double> temperature;  // the rows' temperatures, as fitted (sorted where asked)
    py::array_t<double> components;
    py::array_t<double> background;
    py::array_t<double> bestFit;  // the peaks and the background, on the same rows
    py::array_t<double> residual;
    std::string report;
    py::list backgroundParameters;  // one dict per curve
    py::list peakCountChoice;       // one dict per number of peaks tried
};

Order orderOf(const std::string& text)
{
    if (const kinetics::KineticOrder* row = kinetics::kineticOrderNamed(text))
        return row->order;
    throw py::value_error("kinetics takes " + kinetics::kineticOrderNames() + ", not '" + text + "'");
}

// None, "gauss" or "exp": every peak's depth spread, as --distribution.
kinetics::Spread spreadOf(const py::object& distribution)
{
    if (distribution.is_none())
        return kinetics::Spread::None;
    if (!py::isinstance<py::str>(distribution))
        throw py::type_error("distribution must be \"gauss\", \"exp\" or None");
    const std::string text = distribution.cast<std::string>();
    if (text == "gauss")
        return kinetics::Spread::Gauss;
    if (text == "exp")
        return kinetics::Spread::Exponential;
    throw py::value_error("distribution takes gauss or exp, not '" + text + "'");
}

// The curves of `data` and their rates; the caller points at them.
struct RatedData {
    std::vector<analysis::MeasuredCurve> curves;
    std::vector<double> rates;
    bool oneCurve = false;  // fit(temperature, y, ...): its sigma one array, named sigma
};

RatedData dataOf(const py::object& data, bool sort, bool celsius, analysis::SignalKind signal)
{
    const char* oneCurve = "; one curve is fit(temperature, y, rate=K/s, peaks=N)";
    if (!py::isinstance<py::list>(data) && !py::isinstance<py::tuple>(data))
        throw py::type_error(std::string("data must be a list of (temperature, current, rate) tuples") + oneCurve);
    RatedData read;
    std::size_t index = 0;
    for (const py::handle item : data) {
        const std::string name = "data[" + std::to_string(index++) + "]";
        if (realNumber(item))
            throw py::type_error("data holds numbers, not (temperature, current, rate) tuples" + std::string(oneCurve));
        if ((!py::isinstance<py::tuple>(item) && !py::isinstance<py::list>(item)) || py::len(item) != 3)
            throw py::type_error(name + " must be a (temperature, current, rate) tuple");
        const py::sequence triple = py::reinterpret_borrow<py::sequence>(item);
        read.curves.push_back(measuredCurve(triple[0], triple[1], name, sort, celsius, signal));
        const std::optional<double> rate = rateOf(py::reinterpret_borrow<py::object>(triple[2]), name + ": rate");
        if (!rate)
            throw py::type_error(name + ": rate must be a number of K/s");
        read.rates.push_back(*rate);
    }
    if (read.curves.empty())
        throw py::value_error("data must hold at least one (temperature, current, rate) tuple");
    return read;
}

double numberIn(const py::dict& values, const char* key, const std::string& where)
{
    if (!values.contains(key))
        throw py::value_error(where + ": " + key + " is required");
    const std::optional<double> value = realNumber(values[key]);
    if (!value || !std::isfinite(*value))
        throw py::value_error(where + ": " + key + " is not a number: '" + std::string(py::str(values[key])) + "'");
    return *value;
}

// One dict per peak with E, nu, n0 and the order's b, alpha or R; other
// keys are passed over, so the peaks of an earlier fit will do.
std::vector<fit::PeakValues> startOf(const py::object& start, int peaks, Order order, kinetics::Spread spread)
{
    if (!py::isinstance<py::list>(start) && !py::isinstance<py::tuple>(start))
        throw py::type_error("start must be a list of dicts, one per peak");
    if (py::len(start) != static_cast<std::size_t>(peaks))
        throw py::value_error("start has " + std::to_string(py::len(start)) + " dicts for " + std::to_string(peaks) +
                              " peaks");
    std::vector<fit::PeakValues> values;
    for (const py::handle item : start) {
        const std::string where = "start of peak " + std::to_string(values.size() + 1);
        if (!py::isinstance<py::dict>(item))
            throw py::type_error(where + " must be a dict");
        const py::dict peak = py::reinterpret_borrow<py::dict>(item);
        fit::PeakValues value;
        value.energy = numberIn(peak, "E", where);
        const double frequency = numberIn(peak, "nu", where);
        if (!(frequency > 0))
            throw py::value_error(where + ": nu must be above 0 /s, not " + numberText(frequency));
        value.log10Frequency = std::log10(frequency);
        value.filled = numberIn(peak, "n0", where);
        if (const char* own = kinetics::orderParameterKey(order))
            value.orderParameter = numberIn(peak, own, where);
        // Where a free N starts, as an earlier fit's peaks give it.
        if (kinetics::kineticOrderOf(order).usesTotal && peak.contains("N"))
            value.total = numberIn(peak, "N", where);
        // A spread's sigma or width likewise; without it the fit's own start.
        if (const char* width = fit::widthKey(spread); width && peak.contains(width))
            value.width = numberIn(peak, width, where);
        values.push_back(value);
    }
    return values;
}

// {key: value} holds the parameter of every peak, {(peak, key): value} one
// peak's (from 1); key E, nu, n0, the order's b, alpha or R, N, or a
// spread's sigma or width. The fit checks the bounds; `keys` gets each fixed
// value's key as repr() writes it.
std::vector<fit::FixedValue> fixedOf(const py::object& fix, int peaks, Order order, kinetics::Spread spread,
                                     std::vector<std::string>& keys)
{
    if (!py::isinstance<py::dict>(fix))
        throw py::type_error("fix must be a dict such as {'E': 0.8} or {(2, 'b'): 2.0}");
    std::vector<fit::FixedValue> fixed;
    for (const auto& [key, value] : py::reinterpret_borrow<py::dict>(fix)) {
        const std::string written = py::repr(key);
        int first = 1, last = peaks;
        py::handle name = key;
        if (py::isinstance<py::tuple>(key) && py::len(key) == 2) {
            const py::tuple pair = py::reinterpret_borrow<py::tuple>(key);
            const py::handle peak = pair[0];
            if (!PyLong_Check(peak.ptr()) || PyBool_Check(peak.ptr()))
                throw py::value_error("fix " + written + ": " + fit::fixedPeakReason(peaks));
            const long number = PyLong_AsLong(peak.ptr());
            if (number == -1 && PyErr_Occurred())
                PyErr_Clear();
            if (number < 1 || number > peaks)
                throw py::value_error("fix " + written + ": " + fit::fixedPeakReason(peaks));
            first = last = static_cast<int>(number);
            name = pair[1];
        }
        const char* own = kinetics::orderParameterKey(order);
        const char* width = fit::widthKey(spread);
        const std::string keyText = py::isinstance<py::str>(name) ? std::string(py::str(name)) : std::string();
        fit::Parameter parameter;
        if (keyText == "E")
            parameter = fit::Parameter::Energy;
        else if (keyText == "nu")
            parameter = fit::Parameter::Log10Frequency;
        else if (keyText == "n0")
            parameter = fit::Parameter::Filled;
        else if (own && keyText == own)
            parameter = fit::Parameter::OrderParameter;
        else if (keyText == "N" && kinetics::kineticOrderOf(order).usesTotal)
            parameter = fit::Parameter::Total;
        else if (width && keyText == width)
            parameter = fit::Parameter::Width;
        else
            throw py::value_error("fix " + written + ": " + fit::fixedKeyReason(order) +
                                  (width ? std::string(" or ") + width : ""));
        const std::optional<double> number = realNumber(value);
        if (!number || !std::isfinite(*number))
            throw py::value_error("fix " + written + ": the value is not a number");
        double stored = *number;
        if (parameter == fit::Parameter::Log10Frequency) {
            if (!(stored > 0))
                throw py::value_error("fix " + written + ": nu must be above 0");
            stored = std::log10(stored);
        }
        for (int peak = first; peak <= last; ++peak) {
            fixed.push_back({peak - 1, parameter, stored});
            keys.push_back(written);
        }
    }
    return fixed;
}

// free=["N"]: each peak's N fitted too, as --free N; None or [] for none.
bool freeTotalOf(const py::object& free)
{
    if (free.is_none())
        return false;
    if (!py::isinstance<py::list>(free) && !py::isinstance<py::tuple>(free))
        throw py::type_error("free must be a list such as ['N']");
    bool total = false;
    for (const py::handle key : free) {
        if (!py::isinstance<py::str>(key) || std::string(py::str(key)) != "N")
            throw py::value_error("free takes ['N'], not " + std::string(py::repr(free)));
        total = true;
    }
    return total;
}

// A Python int (not a bool) as an int, beyond int's range at its ends.
int wholeNumberOf(const py::handle& value, const char* what)
{
    if (!py::isinstance<py::int_>(value) || py::isinstance<py::bool_>(value))
        throw py::type_error(std::string(what) + " must be a whole number, (MIN, MAX) or \"auto\"");
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
    if (overflow != 0)
        return overflow > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return static_cast<int>(
        std::clamp<long long>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// peaks: a whole number, "auto", or a (least, most) pair.
fit::PeakCountRange peakRangeOf(const py::object& peaks)
{
    if (py::isinstance<py::str>(peaks)) {
        const std::string text = peaks.cast<std::string>();
        if (text != "auto")
            throw py::value_error("peaks takes a whole number, (MIN, MAX) or \"auto\", not '" + text + "'");
        return {1, fit::kMostPeaks, true};
    }
    if (py::isinstance<py::tuple>(peaks) || py::isinstance<py::list>(peaks)) {
        const py::sequence pair = py::reinterpret_borrow<py::sequence>(peaks);
        if (py::len(pair) != 2)
            throw py::type_error("peaks as (MIN, MAX) must hold two whole numbers");
        return {wholeNumberOf(pair[0], "peaks"), wholeNumberOf(pair[1], "peaks"), false};
    }
    const int count = wholeNumberOf(peaks, "peaks");
    return {count, count, false};
}

// The numbers of peaks tried, as dicts.
py::list peakCountRows(const fit::PeakCountChoice& choice)
{
    py::list rows;
    for (const fit::PeakCountRow& row : choice.rows) {
        py::dict entry;
        entry["peaks"] = row.peaks;
        entry["fom_percent"] = row.fomPercent;
        entry["bic"] = row.bic;
        entry["pinned"] = row.pinned;
        rows.append(entry);
    }
    return rows;
}

// A RuntimeWarning; an error when the caller's filters turn warnings into
// errors.
void warnAtRuntime(const char* message)
{
    if (PyErr_WarnEx(PyExc_RuntimeWarning, message, 1) != 0)
        throw py::error_already_set();
}

// The weighting of weights and sigma: sigma, one array per curve, makes it
// Weighting::Sigma with weights left out or "sigma".
fit::Weighting weightingOf(const std::string& weights, const py::object& sigma, bool sort)
{
    if (sigma.is_none()) {
        if (weights == "sigma")
            throw py::value_error("weights sigma needs sigma, one array per curve");
        if (const std::optional<fit::Weighting> weighting = fit::weightingNamed(weights))
            return *weighting;
        throw py::value_error("weights " + fit::weightingReason(weights, "sigma"));
    }
    if (weights != "none" && weights != "sigma")
        throw py::value_error("weights must be sigma or left out with sigma given, not '" + weights + "'");
    if (sort)
        throw py::value_error("sigma follows the points as given: not with sort=True");
    return fit::Weighting::Sigma;
}

// Each curve's sigma as given, checked against its points.
std::vector<std::vector<double>> sigmasOf(const py::object& sigma, const RatedData& read)
{
    std::vector<std::vector<double>> sigmas;
    if (sigma.is_none())
        return sigmas;
    if (!py::isinstance<py::list>(sigma) && !py::isinstance<py::tuple>(sigma))
        throw py::type_error("sigma must be a list of arrays, one per curve of data");
    if (py::len(sigma) != read.curves.size())
        throw py::value_error("sigma must hold one array per curve of data (" + std::to_string(read.curves.size()) +
                              "), not " + std::to_string(py::len(sigma)));
    std::size_t c = 0;
    for (const py::handle item : sigma) {
        const std::string name = read.oneCurve ? std::string("sigma") : "sigma[" + std::to_string(c) + "]";
        std::vector<double> values = realColumn(item, name);
        const std::size_t points = read.curves[c].currents.size();
        if (values.size() != points)
            throw py::value_error(name + " must hold one value per point (" + std::to_string(points) + "), not " +
                                  std::to_string(values.size()));
        for (std::size_t i = 0; i < points; ++i)
            if (!std::isfinite(values[i]) || values[i] <= 0)
                throw py::value_error(name + "[" + std::to_string(i) + "] is " + numberText(values[i]) +
                                      ": it must be finite and above 0");
        sigmas.push_back(std::move(values));
        ++c;
    }
    return sigmas;
}

// Each curve's background as fitted: {} without one, intercept (A) and
// slope (A/K) for a line, A, B (A) and C (K) for A + B exp((T - T_ref) / C)
// and T_ref (K); each with its _sd, as the peaks', and an exponential's
// at_bound.
py::list backgroundParametersOf(const fit::FitResult& result, fit::BackgroundKind kind)
{
    py::list list;
    for (std::size_t c = 0; c < result.backgrounds.size(); ++c) {
        const fit::CurveBackground& background = result.backgrounds[c];
        const fit::CurveBackground& sd = result.backgroundDeviations[c];
        py::dict values;
        if (kind == fit::BackgroundKind::Linear) {
            values["intercept"] = background.intercept;
            values["intercept_sd"] = sd.intercept;
            values["slope"] = background.slope;
            values["slope_sd"] = sd.slope;
        } else if (kind == fit::BackgroundKind::Exponential) {
            values["A"] = background.intercept;
            values["A_sd"] = sd.intercept;
            values["B"] = background.amplitude;
            values["B_sd"] = sd.amplitude;
            values["C"] = background.scale;
            values["C_sd"] = sd.scale;
            values["T_ref"] = background.reference;
            py::list atBound;
            for (const std::string& key : result.backgroundAtBound[c])
                atBound.append(key);
            values["at_bound"] = atBound;
        }
        list.append(values);
    }
    return list;
}

PythonFitResult resultOf(const fit::FitResult& result, const fit::FitOptions& options, const RatedData& read,
                         const std::vector<fit::ModelCurve>& models, const fit::PeakCountChoice& choice,
                         analysis::SignalKind signal);

// What the fit's keywords ask, checked.
struct FitSettings {
    fit::FitOptions options;
    fit::PeakCountRange range;
    bool oneCount = true;  // one number of peaks, not a range or auto
    int starts = fit::kDefaultStarts;
    double smoothing = 0;
    double prominence = 0;
    analysis::SignalKind signal = analysis::SignalKind::Current;
};

FitSettings settingsOf(const py::object& peakCount, const std::string& kinetics, double area,
                       const std::string& background, const py::object& start, const py::object& fix,
                       const py::object& free, int maxIterations, double smooth, double prominence, int starts,
                       fit::Weighting weighting, const std::string& signal, const py::object& distribution)
{
    FitSettings settings;
    settings.signal = signalKindOf(signal);
    settings.range = peakRangeOf(peakCount);
    const int peaks = settings.range.least;
    fit::FitOptions& options = settings.options;
    options.area = area;
    options.maxIterations = maxIterations;
    options.weighting = weighting;
    options.signal = settings.signal;
    // The fixed values, which need the number of peaks, come later.
    if (const std::optional<fit::FitOptionFault> fault = fit::validate(options, settings.range, starts))
        throw valueErrorOf(*fault, {});
    options.order = orderOf(kinetics);
    options.spread = spreadOf(distribution);
    const std::optional<fit::BackgroundKind> kind = fit::backgroundKindNamed(background);
    if (!kind)
        throw py::value_error("background takes none, linear or exponential, not '" + background + "'");
    options.background = *kind;
    analysis::AnalysisOptions analysis;
    analysis.smoothing = smooth;
    analysis.prominence = prominence;
    if (const std::optional<analysis::AnalysisOptionFault> fault = analysis::validate(analysis))
        throw valueErrorOf(*fault);
    settings.smoothing = smooth;
    settings.prominence = prominence;
    settings.starts = starts;
    settings.oneCount = !settings.range.automatic && settings.range.least == settings.range.most;
    if (!start.is_none() && !settings.oneCount)
        throw py::value_error("start gives the number of peaks: peaks=N, not a range");
    if (!start.is_none())
        options.start = startOf(start, peaks, options.order, options.spread);
    std::vector<std::string> fixKeys;
    if (!fix.is_none())
        options.fixed = fixedOf(fix, peaks, options.order, options.spread, fixKeys);
    options.freeTotal = freeTotalOf(free);
    if (const std::optional<fit::FitOptionFault> fault = fit::validate(options, settings.range, starts))
        throw valueErrorOf(*fault, fixKeys);
    return settings;
}

// A fit done, without the GIL: the result, the options with the start it
// ended with, the numbers of peaks tried and the model on each curve.
struct FitComputed {
    fit::FitResult result;
    fit::FitOptions options;
    fit::PeakCountChoice choice;
    std::vector<fit::ModelCurve> models;
};

FitComputed computeFit(const FitSettings& settings, const std::vector<fit::RatedCurve>& rated,
                       Interruption* interruption)
{
    FitComputed computed;
    computed.options = settings.options;
    fit::UnaidedOptions unaided;
    unaided.peaks = settings.range.least;
    unaided.starts = settings.starts;
    unaided.smoothing = settings.smoothing;
    unaided.prominence = settings.prominence;
    fit::MultiStartFit fit;
    if (!settings.options.start.empty())
        fit = fit::fitFromStarts(rated, settings.options, settings.starts, fit::kStartSeed, interruption);
    else if (settings.oneCount)
        fit = fit::fitUnaided(rated, settings.options, unaided, interruption);
    else {
        computed.choice = fit::choosePeakCount(rated, settings.options, settings.range, unaided, interruption);
        fit = computed.choice.fit;
    }
    computed.options.start = fit.start;
    computed.result = std::move(fit.result);
    for (std::size_t c = 0; c < rated.size(); ++c)
        computed.models.push_back(
            fit::evaluateModel(computed.result, computed.options, rated[c], static_cast<int>(c), interruption));
    return computed;
}

// The fit of curves read; `guard` has been set before they were.
PythonFitResult fitRated(const FloatingPointGuard& guard, const RatedData& read, const py::object& peakCount,
                         const std::string& kinetics, double area, const std::string& background,
                         const py::object& start, const py::object& fix, const py::object& free, int maxIterations,
                         double smooth, double prominence, bool sort, int starts, const std::string& weights,
                         const py::object& sigma, const std::string& signal, const py::object& distribution)
{
    const analysis::SignalKind signalKind = signalKindOf(signal);
    const fit::Weighting weighting = weightingOf(weights, sigma, sort);
    const std::vector<std::vector<double>> sigmas = sigmasOf(sigma, read);
    const FitSettings settings = settingsOf(peakCount, kinetics, area, background, start, fix, free, maxIterations,
                                            smooth, prominence, starts, weighting, signal, distribution);
    std::vector<fit::RatedCurve> rated;
    for (std::size_t c = 0; c < read.curves.size(); ++c)
        rated.push_back({&read.curves[c], read.rates[c], sigmas.empty() ? nullptr : &sigmas[c]});
    FitComputed computed;
    SignalCheck signals(guard);
    SignalCheck::run([&] {
        const py::gil_scoped_release released;
        computed = computeFit(settings, rated, &signals);
    });

    // What the solver's own log would have said, in the module's words.
    if (!computed.result.deviationsKnown)
        warnAtRuntime("the data do not determine every parameter (their covariance is singular): the deviations "
                      "are nan");
    return resultOf(computed.result, computed.options, read, computed.models, computed.choice, signalKind);
}

PythonFitResult resultOf(const fit::FitResult& result, const fit::FitOptions& options, const RatedData& read,
                         const std::vector<fit::ModelCurve>& models, const fit::PeakCountChoice& choice,
                         analysis::SignalKind signal)
{
    PythonFitResult out;
    const char* own = kinetics::orderParameterKey(options.order);
    for (const fit::PeakEstimate& peak : result.peaks) {
        py::dict row;
        row["E"] = peak.value.energy;
        row["E_sd"] = peak.sd.energy;
        row["nu"] = std::pow(10.0, peak.value.log10Frequency);
        row["log10_nu_sd"] = peak.sd.log10Frequency;
        row["n0"] = peak.value.filled;
        row["n0_sd"] = peak.sd.filled;
        if (own) {
            row[own] = peak.value.orderParameter;
            row[(std::string(own) + "_sd").c_str()] = peak.sd.orderParameter;
        }
        if (fit::totalInBlock(options)) {
            row["N"] = peak.value.total;
            row["N_sd"] = peak.sd.total;
        }
        if (const char* width = fit::widthKey(options.spread)) {
            row[width] = peak.value.width;
            row[(std::string(width) + "_sd").c_str()] = peak.sd.width;
        }
        row["Tm"] = peak.peakTemperature;
        row["Im"] = peak.peakCurrent;
        row["area"] = fit::peakAmount(peak, signal);
        py::list atBound;
        for (const fit::Parameter parameter : peak.atBound)
            atBound.append(parameter == fit::Parameter::Width ? std::string(fit::widthKey(options.spread))
                                                              : fit::userParameterName(options.order, parameter));
        row["at_bound"] = atBound;
        out.peaks.append(row);
    }
    out.reason = result.reason;
    out.fomPercent = result.fomPercent;
    out.reducedChi2 = result.reducedChi2;
    out.r2 = result.r2;
    out.aic = result.aic;
    out.bic = result.bic;
    const fit::FreeCovariance free = fit::freeCovarianceOf(result, options);
    out.covariance = toArray(free.covariance, free.names.size(), free.names.size());
    out.correlation = toArray(free.correlation, free.names.size(), free.names.size());
    for (const std::string& name : free.names)
        out.parameterNames.append(name);
    out.points = result.points;
    out.freeParameters = result.freeParameters;
    out.iterations = result.iterations;
    out.converged = result.converged;
    std::size_t points = 0;
    for (const analysis::MeasuredCurve& curve : read.curves)
        points += curve.temperatures.size();
    const std::size_t columns = result.peaks.size();
    std::vector<double> components(points * columns);
    std::vector<double> backgrounds(points);
    std::vector<double> temperatures;
    temperatures.reserve(points);
    for (const analysis::MeasuredCurve& curve : read.curves)
        temperatures.insert(temperatures.end(), curve.temperatures.begin(), curve.temperatures.end());
    std::size_t row = 0;
    for (const fit::ModelCurve& model : models)
        for (std::size_t i = 0; i < model.background.size(); ++i, ++row) {
            backgrounds[row] = model.background[i];
            for (std::size_t p = 0; p < columns; ++p)
                components[row * columns + p] = model.peaks[p][i];
        }
    // Peaks left to right, then the background: components.sum(axis=1) +
    // background to the bit.
    std::vector<double> bestFit(points);
    std::vector<double> residual(points);
    row = 0;
    for (const analysis::MeasuredCurve& curve : read.curves)
        for (const double measured : curve.currents) {
            double total = 0;
            for (std::size_t p = 0; p < columns; ++p)
                total += components[row * columns + p];
            bestFit[row] = total + backgrounds[row];
            residual[row] = measured - bestFit[row];
            ++row;
        }
    out.temperature = toArray(temperatures);
    out.components = toArray(components, points, columns);
    out.background = toArray(backgrounds);
    out.bestFit = toArray(bestFit);
    out.residual = toArray(residual);
    out.message = result.solverMessage;
    out.report = fit::fitReportOf(result, options, free);
    out.backgroundParameters = backgroundParametersOf(result, options.background);
    out.peakCountChoice = peakCountRows(choice);
    return out;
}

PythonFitResult fitCurves(const py::object& data, const py::object& peakCount, const std::string& kinetics, double area,
                          const std::string& background, const py::object& start, const py::object& fix,
                          const py::object& free, int maxIterations, double smooth, double prominence, bool sort,
                          int starts, const std::string& weights, const py::object& sigma, bool celsius,
                          const std::string& signal, const py::object& distribution)
{
    // The checks too: a comparison with NaN raises a flag.
    const FloatingPointGuard guard;
    const RatedData read = dataOf(data, sort, celsius, signalKindOf(signal));
    return fitRated(guard, read, peakCount, kinetics, area, background, start, fix, free, maxIterations, smooth,
                    prominence, sort, starts, weights, sigma, signal, distribution);
}

// fit(temperature, y, rate=..., peaks=...), as scipy's fits take one
// curve: the list form's fit of [(temperature, y, rate)], sigma one array.
PythonFitResult fitOneCurve(const py::object& temperature, const py::object& y, const py::object& rate,
                            const py::object& peakCount, const std::string& kinetics, double area,
                            const std::string& background, const py::object& start, const py::object& fix,
                            const py::object& free, int maxIterations, double smooth, double prominence, bool sort,
                            int starts, const std::string& weights, const py::object& sigma, bool celsius,
                            const std::string& signal, const py::object& distribution)
{
    const char* form = "fit(temperature, y, rate=K/s, peaks=N)";
    if ((py::isinstance<py::list>(temperature) || py::isinstance<py::tuple>(temperature)) && py::len(temperature) > 0 &&
        !realNumber(py::reinterpret_borrow<py::sequence>(temperature)[0]))
        throw py::type_error(std::string(form) + ": temperature must be numbers; a list of (temperature, current, "
                                                 "rate) tuples is fit(data, peaks)");
    if (rate.is_none())
        throw py::type_error(std::string(form) + " needs rate, the heating rate in K/s");
    if (peakCount.is_none())
        throw py::type_error(std::string(form) + " needs peaks, a whole number, (MIN, MAX) or \"auto\"");
    if (!realNumber(rate))
        throw py::type_error("rate must be a number of K/s");
    const FloatingPointGuard guard;
    RatedData read;
    read.curves.push_back(measuredCurve(temperature, y, "", sort, celsius, signalKindOf(signal)));
    read.rates.push_back(*rateOf(rate, "rate"));
    read.oneCurve = true;
    const py::object sigmas = sigma.is_none() ? sigma : py::object(py::make_tuple(sigma));
    return fitRated(guard, read, peakCount, kinetics, area, background, start, fix, free, maxIterations, smooth,
                    prominence, sort, starts, weights, sigmas, signal, distribution);
}

// Each curve fitted on its own on several threads: its FitResult, or a
// BatchError in its place.
py::list fitMany(const py::object& curves, const py::object& peakCount, const std::string& kinetics,
                 const py::object& rate, double area, const std::string& background, const py::object& start,
                 const py::object& fix, const py::object& free, int maxIterations, double smooth, double prominence,
                 bool sort, int starts, const std::string& weights, bool celsius, const std::string& signal,
                 const py::object& threads, const py::object& distribution)
{
    const FloatingPointGuard guard;
    const fit::Weighting weighting = weightingOf(weights, py::none(), sort);
    const FitSettings settings = settingsOf(peakCount, kinetics, area, background, start, fix, free, maxIterations,
                                            smooth, prominence, starts, weighting, signal, distribution);
    const std::size_t threadCount = batchThreadsOf(threads);
    const std::vector<BatchCurve> read =
        batchCurvesOf(guard, curves, rateOf(rate, "rate"), sort, celsius, settings.signal);
    for (std::size_t c = 0; c < read.size(); ++c)
        if (read[c].error.empty() && !read[c].rate)
            throw py::type_error("curves[" + std::to_string(c) +
                                 "] has no rate: give (temperature, y, rate) or rate=K/s");
    const auto outcomes =
        runWithoutGil<FitComputed>(guard, read.size(), threadCount, [&](std::size_t index, Interruption* interruption) {
            if (!read[index].error.empty())
                throw std::invalid_argument(read[index].error);
            const std::vector<fit::RatedCurve> rated{{&read[index].curve, *read[index].rate, nullptr}};
            return computeFit(settings, rated, interruption);
        });
    py::list results;
    ListSignalCheck checkSignals(guard);
    for (const analysis::BatchOutcome<FitComputed>& outcome : outcomes) {
        checkSignals();
        if (!outcome.result) {
            results.append(batchError(outcome.index, outcome.error));
            continue;
        }
        const FitComputed& computed = *outcome.result;
        if (!computed.result.deviationsKnown)
            warnAtRuntime(("curves[" + std::to_string(outcome.index) +
                           "]: the data do not determine every parameter (their covariance is singular): the "
                           "deviations are nan")
                              .c_str());
        const RatedData one{{read[outcome.index].curve}, {*read[outcome.index].rate}};
        results.append(py::cast(
            resultOf(computed.result, computed.options, one, computed.models, computed.choice, settings.signal)));
    }
    return results;
}

}  // namespace

void bindFit(py::module_& module)
{
    py::class_<PythonFitResult>(module, "FitResult", "The result of fit.")
        .def_readonly("peaks", &PythonFitResult::peaks,
                      "One dict per peak: E (eV), E_sd, nu (1/s), log10_nu_sd, n0 (cm-2), n0_sd, and b, "
                      "alpha or R with its _sd where the kinetics has one, N (cm-2) and N_sd where N is held or "
                      "free (fix={'N': ...}, free=['N']); Tm (K) and Im (A), the peak's maximum "
                      "on the first curve, area (C), its charge over that curve's range (with signal=\"counts\" "
                      "Im in counts per channel, area the photons the peak gives over that range and n0 the "
                      "photons it gives in full, per cm2 of area), and at_bound, the "
                      "names of its free parameters that ended at a bound (a list, empty for none); with "
                      "distribution=\"gauss\" sigma (eV) and sigma_sd, with \"exp\" width (eV) and width_sd.")
        .def_readonly("fom_percent", &PythonFitResult::fomPercent,
                      "Figure of merit, %: sum |y - f| / sum f * 100 over all curves.")
        .def_readonly("reduced_chi2", &PythonFitResult::reducedChi2,
                      "sum ((y - f) / sigma)^2 / (points - free_parameters): A^2 unweighted, else without a unit.")
        .def_readonly("r2", &PythonFitResult::r2,
                      "1 - sum w (y - f)^2 / sum w (y - ybar_w)^2 over every point, w = 1/sigma^2, ybar_w each "
                      "curve's weighted mean: 1 for a perfect model, 0 for the mean; NaN without spread.")
        .def_readonly("aic", &PythonFitResult::aic,
                      "Akaike's criterion: the sum over the curves of n ln(RSS/n), plus 2k, or chi^2 + 2k where "
                      "sigma is trusted.")
        .def_readonly("bic", &PythonFitResult::bic,
                      "The Bayesian information criterion, as peak_count_choice's bic: the sum over the curves of "
                      "n ln(RSS/n), plus k ln n, or chi^2 + k ln n where sigma is trusted.")
        .def_readonly(
            "covariance", &PythonFitResult::covariance,
            "The covariance of the free parameters as the fit moves them (E, log10 nu, log10 n0 and b, "
            "alpha or R, and sigma or width per peak, the fixed ones left out; then each curve's background's in "
            "background_parameters' units), a square array in the order of parameter_names, scaled as "
            "the deviations are; NaN where not known.")
        .def_readonly("correlation", &PythonFitResult::correlation,
                      "covariance normalised: c_ij / sqrt(c_ii c_jj); NaN where not known.")
        .def_readonly("parameter_names", &PythonFitResult::parameterNames,
                      "The rows and columns of covariance: E_1, log10_nu_1, log10_n0_1, b_1 (alpha_1, R_1), "
                      "log10_N_over_n0_1 (with free=['N']), sigma_1 or width_1 (with distribution), ... with peaks "
                      "from 1, then background_intercept_1 and "
                      "background_slope_1, or background_A_1, background_B_1 and background_C_1, ... with curves "
                      "from 1.")
        .def_readonly("points", &PythonFitResult::points,
                      "The points reduced_chi2 is over: all, or with relative weights those above their floor.")
        .def_readonly("free_parameters", &PythonFitResult::freeParameters,
                      "The free parameters, the backgrounds' among them.")
        .def_readonly("iterations", &PythonFitResult::iterations, "The solver's steps, successful or not.")
        .def_readonly("converged", &PythonFitResult::converged,
                      "Whether the result can be trusted: the solver converged, no free parameter is at a bound, the "
                      "deviations exist and the fit is plausible (as fit's converged).")
        .def_readonly("reason", &PythonFitResult::reason, "Why not converged, in plain words; empty when converged.")
        .def_readonly("message", &PythonFitResult::message,
                      "Why the solver stopped, in its own words (Ceres' termination message).")
        .def_readonly("temperature", &PythonFitResult::temperature,
                      "The temperature of each row, K: the points of the curves of data in order, as fitted (with "
                      "sort=True sorted and equal temperatures merged, so fewer rows than given).")
        .def_readonly("components", &PythonFitResult::components,
                      "Each peak's fitted current, A: one row per point of the curves of data in order (as "
                      "temperature: sorted and merged with sort=True), one column per peak.")
        .def_readonly("background", &PythonFitResult::background,
                      "The fitted background, A, on the same rows (zeros without one).")
        .def_readonly("best_fit", &PythonFitResult::bestFit,
                      "The fitted total, A, on the same rows: the peaks left to right, then the background "
                      "(components.sum(axis=1) + background).")
        .def_readonly("residual", &PythonFitResult::residual,
                      "measured - best_fit, A, on the same rows (the measured as fitted: sorted and merged with "
                      "sort=True).")
        .def(
            "fit_report", [](const PythonFitResult& r) { return r.report; },
            "The fit as text, laid out as lmfit's fit_report(): [[Fit Statistics]] (points, free parameters, "
            "chi-square, reduced chi-square, AIC, BIC, R-squared, converged, the reason when not, the solver's "
            "message), [[Variables]] (each peak's E, nu, n0, b, alpha or R, N where held or free and sigma or "
            "width with distribution, then "
            "each curve's background, 7 digits, +/- the deviation and "
            "its relative %, or (fixed); nu's deviation ln(10) nu log10_nu_sd) and [[Correlations]] (the pairs of "
            "parameter_names with |r| > 0.1, largest first). ASCII only.")
        .def_readonly("background_parameters", &PythonFitResult::backgroundParameters,
                      "One dict per curve of data: {} without a background, intercept (A) and slope (A/K) for "
                      "\"linear\", A, B (A), C (K) and T_ref (K, the curve's last temperature) for \"exponential\", "
                      "A + B exp((T - T_ref) / C); each value with its deviation, intercept_sd, ..., C_sd (C_sd "
                      "NaN where B is 0), and for \"exponential\" at_bound, [\"B\"] where B ended at 0 (no "
                      "incandescence, no doubt about the fit) or [\"C\"] at 1 or 1000 K (a doubt).")
        .def_readonly("peak_count_choice", &PythonFitResult::peakCountChoice,
                      "With peaks=(MIN, MAX) or \"auto\": one dict per number of peaks tried, rising, with peaks, "
                      "fom_percent, bic (the sum over the curves of n ln(RSS/n), plus k ln n, or chi^2 + k ln n "
                      "where sigma is trusted) and pinned (a peak's E or nu on a bound); the lowest bic "
                      "of the unpinned chosen; empty for one number.")
        .def("__repr__", [](const PythonFitResult& r) {
            return "FitResult(peaks=" + std::to_string(py::len(r.peaks)) + ", fom_percent=" + numberText(r.fomPercent) +
                   ", converged=" + (r.converged ? "True" : "False") + ")";
        });

    module.def("fit", &fitCurves, py::arg("data"), py::arg("peaks"), py::arg("kinetics") = "first", py::kw_only(),
               py::arg("area") = 1.0, py::arg("background") = "none", py::arg("start") = py::none(),
               py::arg("fix") = py::none(), py::arg("free") = py::none(), py::arg("max_iterations") = 200,
               py::arg("smooth") = 2.0, py::arg("prominence") = 0.25, py::arg("sort") = false,
               py::arg("starts") = fit::kDefaultStarts, py::arg("weights") = "none", py::arg("sigma") = py::none(),
               py::arg("celsius") = false, py::arg("signal") = "current", py::arg("distribution") = py::none(),
               R"(Deconvolves measured curves into peaks of one kinetic order, as `tscsim-cli fit`.

data: a list of (temperature, current, rate) tuples, temperature in K
(strictly increasing unless sort), current in A, rate the heating rate in
K/s (sort: points in any order, sorted and equal temperatures averaged, summed for counts; the
result's rows then follow the sorted points, whose temperatures it gives as
FitResult.temperature, in K); celsius: every curve's temperatures are in
degrees Celsius, each taken as t + 273.15 K (--celsius); one parameter set is fitted to all curves. peaks: the number of peaks, 1 to 20;
(MIN, MAX) or "auto" fits each number without start values and keeps the
one of lowest BIC (auto: 1 to 2 more than analyze finds, and on while the
best is one of the last two), listed in peak_count_choice.
kinetics: "first", "second", "general", "mixed" or "otor". area: the
electrode area, cm2, for n0. background: "none", "linear" or "exponential"
(A + B exp((T - T_ref) / C), T_ref the curve's last temperature, B >= 0, C
1 to 1000 K) fitted with the peaks for each curve. start: one dict per peak with E (eV), nu (1/s), n0
(cm-2) and b, alpha or R where the kinetics has one (the peaks of an
earlier fit will do); without it, the starts come from the peaks analyze
finds on the first curve, maxima and shoulders, with its smooth (K) and
prominence (a fraction of a maximum's height), and each missing peak goes
where the residual of the others is highest. starts: fits from the start
and from seeded nudges of it, the best kept. fix:
parameters held, {"E": 0.8} for every peak or {(2, "b"): 2.0} for peak 2
(from 1); "N" (cm-2, at least n0) holds N for second, general and otor.
free: ["N"] fits each peak's N >= n0 as well (as log10(N/n0)); without it
or a held N, N = n0, and nu is then the effective s (n0/N)^(b-1) of a trap
of N traps (b = 2 for second; OTOR's R and nu as `tscsim-cli fit --help`
says); N is found only with nu held. max_iterations: the solver's cap. weights: the residuals
(y - f) / sigma, "none" (sigma 1), "poisson" (signal="counts" only,
sigma^2 = max(y, 1)), "poisson-ml" (signal="counts" only, Poisson maximum
likelihood: sigma^2 = max(f, 1) of the fitted model, reweighted until the
parameters settle) or "relative"
(sigma = max(|y|, 1e-3 of the curve's largest |y|)); sigma: one array of
each point's sigma per curve of data (weights then "sigma"; not with sort).
With poisson, poisson-ml or sigma the deviations are (J^T W J)^-1 as it
is (sigma trusted), else scaled by reduced_chi2. signal: "current" or
"counts" (--signal): with counts the curves hold counts per channel, one
count per carrier released: a channel's counts are I(T) w / (q rate), w
its width in K ((T[i+1] - T[i-1]) / 2, the one-sided step at the ends), so
n0: the photons the peak gives in full, per cm2 of area; each peak's Im is
in counts per channel and its area the photons it gives over the first
curve's range (its charge there over q); components, background, best_fit
and residual are in counts. distribution: "gauss" or "exp" (first and
general kinetics, --distribution) spreads each peak's depth, a Gaussian of
width sigma about E or an exponential of width w above E, its sigma (or
width) fitted within 1e-4 to 0.5 eV from 0.02 eV unless start gives one,
held by fix={"sigma": V} (or "width"), and in each peak's dict with its
_sd; None for single depths.

Returns a FitResult, with a RuntimeWarning when the data do not determine
every parameter (their deviations are then nan). TypeError for values of
the wrong type; ValueError for a curve `tscsim-cli fit` refuses in a file
(exit 1), with its message after "data[i]: ", and for an option value it
refuses (exit 2), with its reason after the keyword's name ("peaks takes a
whole number from 1 to 20, not 0", "fix (2, 'E'): E 9 is outside 0.05 to 5
eV"); RuntimeError when the fit finds no finite result, KeyboardInterrupt
for Ctrl+C.)");

    module.def("fit", &fitOneCurve, py::arg("temperature"), py::arg("y"), py::kw_only(), py::arg("rate") = py::none(),
               py::arg("peaks") = py::none(), py::arg("kinetics") = "first", py::arg("area") = 1.0,
               py::arg("background") = "none", py::arg("start") = py::none(), py::arg("fix") = py::none(),
               py::arg("free") = py::none(), py::arg("max_iterations") = 200, py::arg("smooth") = 2.0,
               py::arg("prominence") = 0.25, py::arg("sort") = false, py::arg("starts") = fit::kDefaultStarts,
               py::arg("weights") = "none", py::arg("sigma") = py::none(), py::arg("celsius") = false,
               py::arg("signal") = "current", py::arg("distribution") = py::none(),
               R"(One curve, as scipy's fits take it: fit(temperature, y, rate=K/s, peaks=N, **options)
is fit([(temperature, y, rate)], peaks, **options) to the bit, with sigma
one array of the points' sigma. rate and peaks are required keywords (TypeError
without them); curve faults are ValueErrors without the "data[0]: " prefix.)");

    module.def("fit_many", &fitMany, py::arg("curves"), py::arg("peaks"), py::arg("kinetics") = "first", py::kw_only(),
               py::arg("rate") = py::none(), py::arg("area") = 1.0, py::arg("background") = "none",
               py::arg("start") = py::none(), py::arg("fix") = py::none(), py::arg("free") = py::none(),
               py::arg("max_iterations") = 200, py::arg("smooth") = 2.0, py::arg("prominence") = 0.25,
               py::arg("sort") = false, py::arg("starts") = fit::kDefaultStarts, py::arg("weights") = "none",
               py::arg("celsius") = false, py::arg("signal") = "current", py::arg("threads") = py::none(),
               py::arg("distribution") = py::none(),
               R"(Many curves, each fitted on its own as fit(temperature, y, rate=..., peaks=...)
fits it, on several threads without the GIL (`tscsim-cli fit --each --jobs`).

curves: a list of (temperature, y) or (temperature, y, rate) tuples; rate:
the heating rate of every curve without its own (TypeError for a curve with
neither). The other options are fit's, for every curve (weights "none",
"poisson" or "relative": no sigma). threads: how many curves are fitted at
once, None for the machine's cores; the results do not depend on it.

Returns a list, one entry per curve in order: its FitResult (converged
False where the fit did not converge, as fit gives it), or, for a curve
that failed (values fit refuses, no finite result), a tscsim.BatchError
with its index and message in its place; the other curves go on. A
RuntimeWarning "curves[i]: ..." for each curve whose data do not determine
every parameter. Raised before any curve is fitted: TypeError for a list
of the wrong shape and for a curve's values of the wrong type (not real
numbers, a rate that is no number), TypeError and ValueError for option
values as fit raises them. KeyboardInterrupt for Ctrl+C.)");
}

}  // namespace tsc::python
