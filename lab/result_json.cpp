// SPDX-License-Identifier: MIT
#include "lab/result_json.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace tsc::lab {
namespace {

QJsonArray numbersJson(const std::vector<double>& values)
{
    QJsonArray array;
    for (const double value : values)
        array.append(jsonNumber(value));
    return array;
}

std::vector<double> numbersOf(const QJsonValue& json)
{
    std::vector<double> values;
    for (const QJsonValue value : json.toArray())
        values.push_back(numberOf(value));
    return values;
}

QJsonObject backgroundJson(const fit::CurveBackground& background)
{
    return {{"intercept", jsonNumber(background.intercept)},
            {"slope", jsonNumber(background.slope)},
            {"amplitude", jsonNumber(background.amplitude)},
            {"scale", jsonNumber(background.scale)},
            {"reference", jsonNumber(background.reference)}};
}

fit::CurveBackground backgroundOf(const QJsonObject& json)
{
    return {numberOf(json["intercept"]), numberOf(json["slope"]), numberOf(json["amplitude"]), numberOf(json["scale"]),
            numberOf(json["reference"])};
}

QJsonObject estimateJson(const fit::PeakEstimate& peak)
{
    QJsonArray atBound;
    for (const fit::Parameter parameter : peak.atBound)
        atBound.append(static_cast<int>(parameter));
    return {{"value", peakValuesJson(peak.value)},      {"sd", peakValuesJson(peak.sd)},
            {"Tm_K", jsonNumber(peak.peakTemperature)}, {"Im", jsonNumber(peak.peakCurrent)},
            {"charge_C", jsonNumber(peak.charge)},      {"at_bound", atBound}};
}

fit::PeakEstimate estimateOf(const QJsonObject& json)
{
    fit::PeakEstimate peak;
    peak.value = peakValuesOf(json["value"].toObject());
    peak.sd = peakValuesOf(json["sd"].toObject());
    peak.peakTemperature = numberOf(json["Tm_K"]);
    peak.peakCurrent = numberOf(json["Im"]);
    peak.charge = numberOf(json["charge_C"]);
    for (const QJsonValue parameter : json["at_bound"].toArray())
        peak.atBound.push_back(static_cast<fit::Parameter>(parameter.toInt()));
    return peak;
}

QJsonObject optionsJson(const fit::FitOptions& options)
{
    QJsonArray start;
    for (const fit::PeakValues& values : options.start)
        start.append(peakValuesJson(values));
    QJsonArray fixed;
    for (const fit::FixedValue& value : options.fixed)
        fixed.append(QJsonObject{{"peak", value.peak},
                                 {"parameter", static_cast<int>(value.parameter)},
                                 {"value", jsonNumber(value.value)}});
    return {{"kinetics", static_cast<int>(options.order)},
            {"distribution", static_cast<int>(options.spread)},
            {"area_cm2", jsonNumber(options.area)},
            {"background", static_cast<int>(options.background)},
            {"start", start},
            {"fixed", fixed},
            {"max_iterations", options.maxIterations},
            {"weights", static_cast<int>(options.weighting)},
            {"free_total", options.freeTotal},
            {"counts", options.signal == analysis::SignalKind::Counts}};
}

fit::FitOptions optionsOf(const QJsonObject& json)
{
    fit::FitOptions options;
    options.order = static_cast<kinetics::Order>(json["kinetics"].toInt());
    options.spread = static_cast<kinetics::Spread>(json["distribution"].toInt());
    options.area = numberOf(json["area_cm2"]);
    options.background = static_cast<fit::BackgroundKind>(json["background"].toInt());
    for (const QJsonValue values : json["start"].toArray())
        options.start.push_back(peakValuesOf(values.toObject()));
    for (const QJsonValue value : json["fixed"].toArray())
        options.fixed.push_back(
            {value["peak"].toInt(), static_cast<fit::Parameter>(value["parameter"].toInt()), numberOf(value["value"])});
    options.maxIterations = json["max_iterations"].toInt(200);
    options.weighting = static_cast<fit::Weighting>(json["weights"].toInt());
    options.freeTotal = json["free_total"].toBool();
    options.signal = json["counts"].toBool() ? analysis::SignalKind::Counts : analysis::SignalKind::Current;
    return options;
}

QJsonObject statisticsJson(const fit::FitResult& result)
{
    return {{"FOM_percent", jsonNumber(result.fomPercent)},
            {"reduced_chi2", jsonNumber(result.reducedChi2)},
            {"chi_square", jsonNumber(result.chiSquare)},
            {"R2", jsonNumber(result.r2)},
            {"AIC", jsonNumber(result.aic)},
            {"BIC", jsonNumber(result.bic)},
            {"points", result.points},
            {"free_parameters", result.freeParameters},
            {"iterations", result.iterations},
            {"successful_steps", result.successfulSteps},
            {"converged", result.converged},
            {"reason", QString::fromStdString(result.reason)},
            {"deviations_known", result.deviationsKnown},
            {"solver_message", QString::fromStdString(result.solverMessage)}};
}

void readStatistics(const QJsonObject& json, fit::FitResult& result)
{
    result.fomPercent = numberOf(json["FOM_percent"]);
    result.reducedChi2 = numberOf(json["reduced_chi2"]);
    result.chiSquare = numberOf(json["chi_square"]);
    result.r2 = numberOf(json["R2"]);
    result.aic = numberOf(json["AIC"]);
    result.bic = numberOf(json["BIC"]);
    result.points = json["points"].toInt();
    result.freeParameters = json["free_parameters"].toInt();
    result.iterations = json["iterations"].toInt();
    result.successfulSteps = json["successful_steps"].toInt();
    result.converged = json["converged"].toBool();
    result.reason = json["reason"].toString().toStdString();
    result.deviationsKnown = json["deviations_known"].toBool();
    result.solverMessage = json["solver_message"].toString().toStdString();
}

}  // namespace

QJsonValue jsonNumber(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return value;
}

double numberOf(const QJsonValue& value)
{
    if (value.isString()) {
        const QString text = value.toString();
        if (text == QLatin1String("inf"))
            return std::numeric_limits<double>::infinity();
        if (text == QLatin1String("-inf"))
            return -std::numeric_limits<double>::infinity();
        return std::numeric_limits<double>::quiet_NaN();
    }
    return value.toDouble(std::numeric_limits<double>::quiet_NaN());
}

QJsonObject peakValuesJson(const fit::PeakValues& values)
{
    return {{"E_eV", jsonNumber(values.energy)},       {"log10_nu", jsonNumber(values.log10Frequency)},
            {"n0_per_cm2", jsonNumber(values.filled)}, {"order_parameter", jsonNumber(values.orderParameter)},
            {"N_per_cm2", jsonNumber(values.total)},   {"width_eV", jsonNumber(values.width)}};
}

fit::PeakValues peakValuesOf(const QJsonObject& json)
{
    // Files from before spread depths have no width: 0, the fit's own start.
    return {numberOf(json["E_eV"]),       numberOf(json["log10_nu"]),
            numberOf(json["n0_per_cm2"]), numberOf(json["order_parameter"]),
            numberOf(json["N_per_cm2"]),  json.contains("width_eV") ? numberOf(json["width_eV"]) : 0.0};
}

QJsonObject labResultJson(const LabResult& lab)
{
    const fit::FitResult& result = lab.result;
    QJsonArray peaks, backgrounds, deviations, atBound, counts;
    for (const fit::PeakEstimate& peak : result.peaks)
        peaks.append(estimateJson(peak));
    for (std::size_t c = 0; c < result.backgrounds.size(); ++c) {
        backgrounds.append(backgroundJson(result.backgrounds[c]));
        deviations.append(backgroundJson(result.backgroundDeviations[c]));
        QJsonArray keys;
        for (const std::string& key : result.backgroundAtBound[c])
            keys.append(QString::fromStdString(key));
        atBound.append(keys);
    }
    for (const fit::PeakCountRow& row : lab.peakCounts)
        counts.append(QJsonObject{{"peaks", row.peaks},
                                  {"FOM_percent", jsonNumber(row.fomPercent)},
                                  {"BIC", jsonNumber(row.bic)},
                                  {"pinned", row.pinned}});
    return {{"options", optionsJson(lab.options)},
            {"peaks", peaks},
            {"backgrounds", backgrounds},
            {"background_sd", deviations},
            {"background_at_bound", atBound},
            {"statistics", statisticsJson(result)},
            {"covariance", numbersJson(result.covariance)},
            {"peak_counts", counts},
            {"chosen_row", lab.chosenRow}};
}

LabResult labResultOf(const QJsonObject& json)
{
    LabResult lab;
    lab.options = optionsOf(json["options"].toObject());
    fit::FitResult& result = lab.result;
    for (const QJsonValue peak : json["peaks"].toArray())
        result.peaks.push_back(estimateOf(peak.toObject()));
    for (const QJsonValue background : json["backgrounds"].toArray())
        result.backgrounds.push_back(backgroundOf(background.toObject()));
    for (const QJsonValue background : json["background_sd"].toArray())
        result.backgroundDeviations.push_back(backgroundOf(background.toObject()));
    for (const QJsonValue keys : json["background_at_bound"].toArray()) {
        result.backgroundAtBound.emplace_back();
        for (const QJsonValue key : keys.toArray())
            result.backgroundAtBound.back().push_back(key.toString().toStdString());
    }
    readStatistics(json["statistics"].toObject(), result);
    result.covariance = numbersOf(json["covariance"]);
    for (const QJsonValue row : json["peak_counts"].toArray())
        lab.peakCounts.push_back(
            {row["peaks"].toInt(), numberOf(row["FOM_percent"]), numberOf(row["BIC"]), row["pinned"].toBool()});
    lab.chosenRow = json["chosen_row"].toInt(-1);
    return lab;
}

}  // namespace tsc::lab
