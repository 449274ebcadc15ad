// SPDX-License-Identifier: MIT
#include "lab/workspace_file.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <cstring>
#include <limits>

#include "files/file_failure.h"
#include "files/replace_file.h"
#include "lab/curve_file.h"
#include "lab/result_json.h"

namespace tsc::lab {
namespace {

constexpr int kVersion = 1;

QJsonObject settingsJson(const LabSettings& settings)
{
    return {{"kinetics", static_cast<int>(settings.order)},
            {"background", static_cast<int>(settings.background)},
            {"weights", static_cast<int>(settings.weighting)},
            {"peaks", settings.peaks},
            {"automatic_peaks", settings.automaticPeaks},
            {"starts", settings.starts},
            {"smoothing_K", jsonNumber(settings.smoothing)},
            {"prominence", jsonNumber(settings.prominence)},
            {"area_cm2", jsonNumber(settings.area)},
            {"max_iterations", settings.maxIterations},
            {"distribution", static_cast<int>(settings.spread)}};
}

LabSettings settingsOf(const QJsonObject& json)
{
    LabSettings settings;
    settings.order = static_cast<kinetics::Order>(json["kinetics"].toInt());
    settings.spread = static_cast<kinetics::Spread>(json["distribution"].toInt());
    settings.background = static_cast<fit::BackgroundKind>(json["background"].toInt());
    settings.weighting = static_cast<fit::Weighting>(json["weights"].toInt());
    settings.peaks = json["peaks"].toInt(1);
    settings.automaticPeaks = json["automatic_peaks"].toBool();
    settings.starts = json["starts"].toInt(fit::kDefaultStarts);
    settings.smoothing = numberOf(json["smoothing_K"]);
    settings.prominence = numberOf(json["prominence"]);
    settings.area = numberOf(json["area_cm2"]);
    settings.maxIterations = json["max_iterations"].toInt(200);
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

// The curve's points from its file, which must be the one saved.
LabCurve curveOf(const QJsonObject& json, std::size_t record)
{
    const QString path = json["path"].toString();
    CurveReading reading;
    reading.celsius = json["celsius"].toBool();
    reading.rate = numberOf(json["rate_K_per_s"]);
    // Workspaces from before sorting and sigma columns read the file as it is.
    reading.sort = json["sorted"].toBool();
    reading.sigmaColumn = json["sigma_column"].toString().toStdString();
    std::vector<LabCurve> curves;
    try {
        curves = readCurveFile(path, reading);
    } catch (const CurveFileError& error) {
        throw WorkspaceError(error.what());
    }
    if (curves.front().sha256 != json["sha256"].toString())
        throw WorkspaceError("'" + path.toStdString() +
                             "' has changed since the workspace was saved (its SHA-256 differs)");
    if (record >= curves.size())
        throw WorkspaceError("'" + path.toStdString() + "' holds fewer curves than the workspace names");
    LabCurve curve = curves[record];
    curve.rate = reading.rate;
    curve.included = json["included"].toBool(true);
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

LabPeak peakOf(const QJsonObject& json)
{
    LabPeak peak;
    peak.start = peakValuesOf(json["start"].toObject());
    const QJsonArray fixed = json["fixed"].toArray();
    for (std::size_t k = 0; k < peak.fixed.size() && k < static_cast<std::size_t>(fixed.size()); ++k)
        peak.fixed[k] = fixed[static_cast<qsizetype>(k)].toBool();
    const QJsonArray bounds = json["bounds"].toArray();
    for (std::size_t k = 0; k < peak.bounds.size() && k < static_cast<std::size_t>(bounds.size()); ++k)
        if (const QJsonArray range = bounds[static_cast<qsizetype>(k)].toArray(); range.size() == 2)
            peak.bounds[k] = fit::ParameterBounds{range[0].toDouble(), range[1].toDouble()};
    return peak;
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

SessionState stateOfJson(const QJsonObject& json)
{
    if (json["tscsim_lab_workspace"].toInt() != kVersion)
        throw WorkspaceError("not a workspace of tscsim-lab (version 1)");
    SessionState state;
    for (const QJsonValue curve : json["curves"].toArray())
        state.curves.push_back(curveOf(curve.toObject(), static_cast<std::size_t>(curve.toObject()["record"].toInt())));
    state.settings = settingsOf(json["settings"].toObject());
    for (const QJsonValue peak : json["peaks"].toArray())
        state.peaks.push_back(peakOf(peak.toObject()));
    if (json.contains("result"))
        state.result = labResultOf(json["result"].toObject());
    return state;
}

void saveWorkspace(const QString& path, const SessionState& state)
{
    const QByteArray bytes = QJsonDocument(workspaceJson(state)).toJson(QJsonDocument::Indented);
    try {
        replaceFile(path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const FileFailure& failure) {
        const int error = failure.error();
        throw WorkspaceError("cannot write '" + path.toStdString() +
                             "': " + (error == kNotRegularFile ? "not a regular file" : std::strerror(error)));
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
        return stateOfJson(document.object());
    } catch (const WorkspaceError& error) {
        throw WorkspaceError("'" + path.toStdString() + "': " + error.what());
    }
}

}  // namespace tsc::lab
