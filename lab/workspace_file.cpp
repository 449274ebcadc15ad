// SPDX-License-Identifier: MIT
#include "lab/workspace_file.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>

#include "analysis/analysis_option_fault.h"
#include "files/file_failure.h"
#include "files/replace_file.h"
#include "fit/fit_option_fault.h"
#include "fit/parameter_text.h"
#include "fit/peak_block.h"
#include "lab/curve_file.h"
#include "lab/result_json.h"
#include "lab/session_fit.h"
#include "lab/workspace_keys.h"
#include "lab/write_failure.h"

namespace tsc::lab {
namespace {

constexpr int kVersion = 1;

QJsonObject settingsJson(const LabSettings& settings)
{
    return {{"kinetics", choiceName(orderChoices(), static_cast<int>(settings.order))},
            {"background", choiceName(backgroundChoices(), static_cast<int>(settings.background))},
            {"weights", choiceName(weightingChoices(), static_cast<int>(settings.weighting))},
            {"peaks", settings.peaks},
            {"automatic_peaks", settings.automaticPeaks},
            {"starts", settings.starts},
            {"smoothing_K", jsonNumber(settings.smoothing)},
            {"prominence", jsonNumber(settings.prominence)},
            {"area_cm2", jsonNumber(settings.area)},
            {"max_iterations", settings.maxIterations},
            {"distribution", choiceName(spreadChoices(), static_cast<int>(settings.spread))}};
}

// Each setting of its type and choices; their ranges are checkState's.
LabSettings settingsOf(const QJsonObject& json)
{
    const std::string where = "settings";
    LabSettings settings;
    settings.order = static_cast<kinetics::Order>(choiceAt(json, "kinetics", where, orderChoices()));
    // Workspaces from before depth spreads have none.
    settings.spread = static_cast<kinetics::Spread>(
        choiceAt(json, "distribution", where, spreadChoices(), static_cast<int>(kinetics::Spread::None)));
    settings.background = static_cast<fit::BackgroundKind>(choiceAt(json, "background", where, backgroundChoices()));
    settings.weighting = static_cast<fit::Weighting>(choiceAt(json, "weights", where, weightingChoices()));
    settings.peaks = wholeAt(json, "peaks", where);
    if (const std::optional<std::string> reason = fit::peakCountReason(settings.peaks))
        refuseKey("settings.peaks", *reason);
    settings.automaticPeaks = flagAt(json, "automatic_peaks", where);
    settings.starts = wholeAt(json, "starts", where);
    settings.smoothing = finiteAt(json, "smoothing_K", where);
    settings.prominence = finiteAt(json, "prominence", where);
    settings.area = finiteAt(json, "area_cm2", where);
    settings.maxIterations = wholeAt(json, "max_iterations", where);
    analysis::AnalysisOptions analysis;
    analysis.smoothing = settings.smoothing;
    analysis.prominence = settings.prominence;
    if (const std::optional<analysis::AnalysisOptionFault> fault = analysis::validate(analysis))
        refuseKey(fault->option == analysis::AnalysisOption::Smoothing ? "settings.smoothing_K" : "settings.prominence",
                  fault->reason);
    return settings;
}

QJsonObject curveJson(const LabCurve& curve)
{
    return {{"path", curve.path},
            {"sha256", curve.sha256},
            {"rate_K_per_s", jsonNumber(curve.rate)},
            {"counts", curve.signal == analysis::SignalKind::Counts},
            {"celsius", curve.celsius},
            {"included", curve.included},
            {"sorted", curve.sorted},
            {"sigma_column", QString::fromStdString(curve.sigmaColumn)}};
}

// The curve's points from its file, which must be the one saved; a
// relative path is the workspace folder's.
LabCurve curveOf(const QJsonObject& json, const std::string& where, const QString& folder)
{
    QString path = textAt(json, "path", where);
    if (QFileInfo(path).isRelative() && !folder.isEmpty())
        path = QDir(folder).filePath(path);
    const QString sha256 = textAt(json, "sha256", where);
    const int record = wholeAt(json, "record", where, 0);
    if (record < 0)
        refuseKey(keyPath(where, "record"), "is below 0: " + std::to_string(record));
    CurveReading reading;
    reading.celsius = flagAt(json, "celsius", where);
    reading.rate = finiteAt(json, "rate_K_per_s", where);
    if (const std::optional<std::string> reason = analysis::notAboveZeroReason(reading.rate, "K/s"))
        refuseKey(keyPath(where, "rate_K_per_s"), *reason);
    // Workspaces from before sorting and sigma columns read the file as it is.
    reading.sort = flagAt(json, "sorted", where, false);
    reading.sigmaColumn = textAt(json, "sigma_column", where, QString()).toStdString();
    std::vector<LabCurve> curves;
    try {
        curves = readCurveFile(path, reading);
    } catch (const CurveFileError& error) {
        throw WorkspaceError(error.what());
    }
    if (curves.front().sha256 != sha256)
        throw WorkspaceError("'" + path.toStdString() +
                             "' has changed since the workspace was saved (its SHA-256 differs)");
    if (static_cast<std::size_t>(record) >= curves.size())
        throw WorkspaceError("'" + path.toStdString() + "' holds fewer curves than the workspace names");
    LabCurve curve = curves[static_cast<std::size_t>(record)];
    curve.rate = reading.rate;
    curve.included = flagAt(json, "included", where, true);
    return curve;
}

QJsonObject peakJson(const LabPeak& peak)
{
    QJsonArray fixed;
    for (const bool flag : peak.fixed)
        fixed.append(flag);
    // Each value's own range as [least, most], null for the fit's.
    QJsonArray bounds;
    for (const std::optional<fit::ParameterBounds>& range : peak.bounds)
        bounds.append(range ? QJsonValue(QJsonArray{range->lower, range->upper}) : QJsonValue());
    return {{"start", peakValuesJson(peak.start)}, {"fixed", fixed}, {"bounds", bounds}};
}

// A start value no session holds: not a number, or E, nu or n0 outside
// the fit's bounds (no edit leaves them there). The order's own parameter,
// N and the width may be left from other kinetics or be 0, the fit's own
// start: only numbers, not below 0 where a range of them is.
void checkStart(const fit::PeakValues& start, kinetics::Order order, const std::string& where)
{
    const std::pair<const char*, fit::Parameter> keys[] = {
        {"E_eV", fit::Parameter::Energy},       {"log10_nu", fit::Parameter::Log10Frequency},
        {"n0_per_cm2", fit::Parameter::Filled}, {"order_parameter", fit::Parameter::OrderParameter},
        {"N_per_cm2", fit::Parameter::Total},   {"width_eV", fit::Parameter::Width}};
    for (const auto& [key, parameter] : keys) {
        const double value = fit::valueOf(start, parameter);
        if (!std::isfinite(value))
            refuseKey(keyPath(where, key), std::isnan(value) ? "is not a number" : "is not finite");
        if ((parameter == fit::Parameter::Total || parameter == fit::Parameter::Width) && value < 0)
            refuseKey(keyPath(where, key), "is below 0");
        const bool bounded = parameter == fit::Parameter::Energy || parameter == fit::Parameter::Log10Frequency ||
                             parameter == fit::Parameter::Filled;
        if (bounded)
            if (const std::optional<std::string> reason = fit::outOfBoundsReason(order, parameter, value))
                refuseKey(keyPath(where, key) + ":", *reason);
    }
}

LabPeak peakOf(const QJsonObject& json, const std::string& where, kinetics::Order order)
{
    LabPeak peak;
    peak.start = peakValuesOf(objectAt(json, "start", where), keyPath(where, "start"));
    checkStart(peak.start, order, keyPath(where, "start"));
    const QJsonArray fixed = arrayAt(json, "fixed", where);
    // Older workspaces hold fewer (before N and the spread's width): the
    // rest are free. More than there are values is no workspace of ours.
    if (static_cast<std::size_t>(fixed.size()) > peak.fixed.size())
        refuseKey(keyPath(where, "fixed"), "holds " + std::to_string(fixed.size()) + " flags, more than the " +
                                               std::to_string(peak.fixed.size()) + " values of a peak");
    for (std::size_t k = 0; k < peak.fixed.size() && k < static_cast<std::size_t>(fixed.size()); ++k)
        peak.fixed[k] = flagAt(QJsonObject{{"x", fixed[static_cast<qsizetype>(k)]}}, "x",
                               keyPath(keyPath(where, "fixed"), static_cast<qsizetype>(k)));
    // Workspaces from before own ranges have none.
    const QJsonArray bounds = json.contains("bounds") ? arrayAt(json, "bounds", where) : QJsonArray();
    if (static_cast<std::size_t>(bounds.size()) > peak.bounds.size())
        refuseKey(keyPath(where, "bounds"), "holds " + std::to_string(bounds.size()) + " ranges, more than the " +
                                                std::to_string(peak.bounds.size()) + " a peak may bound");
    for (std::size_t k = 0; k < peak.bounds.size() && k < static_cast<std::size_t>(bounds.size()); ++k) {
        const QJsonValue range = bounds[static_cast<qsizetype>(k)];
        const std::string at = keyPath(keyPath(where, "bounds"), static_cast<qsizetype>(k));
        if (range.isNull())
            continue;
        if (!range.isArray() || range.toArray().size() != 2)
            refuseKey(at, "is neither null nor [least, most]");
        const QJsonObject ends{{"least", range.toArray()[0]}, {"most", range.toArray()[1]}};
        peak.bounds[k] = fit::ParameterBounds{finiteAt(ends, "least", at), finiteAt(ends, "most", at)};
    }
    return peak;
}

// The key of the workspace the fit's fault is in.
std::string faultKey(const fit::FitOptionFault& fault, const fit::FitOptions& options, bool peaks)
{
    switch (fault.option) {
    case fit::FitOption::Peaks: return peaks ? "peaks" : "settings.peaks";
    case fit::FitOption::Area: return "settings.area_cm2";
    case fit::FitOption::MaxIterations: return "settings.max_iterations";
    case fit::FitOption::Starts: return "settings.starts";
    case fit::FitOption::Weights: return "settings.weights";
    case fit::FitOption::Spread: return "settings.distribution";
    case fit::FitOption::Fixed:
        if (fault.index < options.fixed.size())
            return keyPath(keyPath("peaks", options.fixed[fault.index].peak), "fixed");
        break;
    case fit::FitOption::Bound:
        if (fault.index < options.bounds.size())
            return keyPath(keyPath("peaks", options.bounds[fault.index].peak), "bounds");
        break;
    case fit::FitOption::FreeTotal: break;
    }
    return "peaks";
}

// What Fit would refuse is refused at open, by the fit's own checks: the
// ranges of the settings, the peaks' number, their fixed values and bounds.
void checkState(const SessionState& state)
{
    const fit::FitOptions options = fitOptionsOf(state);
    const bool peaks = !state.peaks.empty();
    const int count = peaks ? static_cast<int>(state.peaks.size()) : state.settings.peaks;
    const fit::PeakCountRange range = !peaks && state.settings.automaticPeaks
                                          ? fit::PeakCountRange{1, fit::kMostPeaks, true}
                                          : fit::PeakCountRange{count, count, false};
    if (const std::optional<fit::FitOptionFault> fault = fit::validate(options, range, state.settings.starts)) {
        const bool value = fault->option == fit::FitOption::Fixed || fault->option == fit::FitOption::Bound;
        refuseKey(faultKey(*fault, options, peaks) + (value ? ":" : ""), fault->reason);
    }
}

}  // namespace

QJsonObject workspaceJson(const SessionState& state)
{
    QJsonArray curves;
    // A reader's file gives several curves: each keeps its place among them.
    for (std::size_t c = 0; c < state.curves.size(); ++c) {
        QJsonObject curve = curveJson(state.curves[c]);
        int record = 0;
        for (std::size_t d = 0; d < c; ++d)
            record += state.curves[d].path == state.curves[c].path ? 1 : 0;
        curve["record"] = record;
        curves.append(curve);
    }
    QJsonArray peaks;
    for (const LabPeak& peak : state.peaks)
        peaks.append(peakJson(peak));
    QJsonObject json{{"tscsim_lab_workspace", kVersion},
                     {"curves", curves},
                     {"settings", settingsJson(state.settings)},
                     {"peaks", peaks}};
    if (state.result)
        json["result"] = labResultJson(*state.result);
    return json;
}

SessionState stateOfJson(const QJsonObject& json, const QString& folder)
{
    if (json["tscsim_lab_workspace"].toInt() != kVersion)
        throw WorkspaceError("not a workspace of tscsim-lab (version 1)");
    SessionState state;
    // The settings first: the peaks' values are checked against their kinetics.
    state.settings = settingsOf(objectAt(json, "settings", {}));
    const QJsonArray curves = arrayAt(json, "curves", {});
    for (qsizetype c = 0; c < curves.size(); ++c) {
        if (!curves[c].isObject())
            refuseKey(keyPath("curves", c), "is not an object");
        state.curves.push_back(curveOf(curves[c].toObject(), keyPath("curves", c), folder));
    }
    const QJsonArray peaks = arrayAt(json, "peaks", {});
    for (qsizetype p = 0; p < peaks.size(); ++p) {
        if (!peaks[p].isObject())
            refuseKey(keyPath("peaks", p), "is not an object");
        state.peaks.push_back(peakOf(peaks[p].toObject(), keyPath("peaks", p), state.settings.order));
    }
    checkState(state);
    if (json.contains("result"))
        state.result = labResultOf(objectAt(json, "result", {}), "result");
    return state;
}

void saveWorkspace(const QString& path, const SessionState& state)
{
    const QByteArray bytes = QJsonDocument(workspaceJson(state)).toJson(QJsonDocument::Indented);
    try {
        replaceFile(path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const FileFailure& failure) {
        throw WorkspaceError(writeFailureText(failure));
    }
}

SessionState openWorkspace(const QString& path)
{
    std::string bytes;
    try {
        bytes = fileBytes(path);
    } catch (const CurveFileError& error) {
        throw WorkspaceError(error.what());
    }
    QJsonParseError parse{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject())
        throw WorkspaceError("'" + path.toStdString() + "' is no workspace: " + parse.errorString().toStdString());
    try {
        return stateOfJson(document.object(), QFileInfo(path).absolutePath());
    } catch (const WorkspaceError& error) {
        throw WorkspaceError("'" + path.toStdString() + "': " + error.what());
    }
}

}  // namespace tsc::lab
