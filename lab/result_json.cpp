// SPDX-License-Identifier: MIT
#include "lab/result_json.h"

#include <QJsonArray>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "fit/fit_option_fault.h"
#include "fit/free_covariance.h"
#include "fit/peak_block.h"
#include "lab/workspace_keys.h"

namespace tsc::lab {
namespace {

// Every entry goes through jsonNumber, so a NaN or infinite entry survives as text where JSON has
// no number for it.
QJsonArray numbersJson(const std::vector<double>& values)
{
    QJsonArray array;
    for (const double value : values)
        array.append(jsonNumber(value));
    return array;
}

std::vector<double> numbersAt(const QJsonObject& json, const char* key, const std::string& where)
{
    std::vector<double> values;
    const QJsonArray array = arrayAt(json, key, where);
    // numberAt reads a key of an object, so each entry is wrapped in an object with the one key
    // "x" and gets the same checks as any other number. The path handed on holds the list's key
    // and the entry's index, not the wrapper alone.
    for (qsizetype k = 0; k < array.size(); ++k)
        values.push_back(numberAt(QJsonObject{{"x", array[k]}}, "x", keyPath(keyPath(where, key), k)));
    return values;
}

// The objects of a list, each with its key path.
template <typename Read>
void eachObject(const QJsonObject& json, const char* key, const std::string& where, Read&& read)
{
    const QJsonArray array = arrayAt(json, key, where);
    const std::string path = keyPath(where, key);
    for (qsizetype k = 0; k < array.size(); ++k) {
        // Tested before toObject, which gives an empty object for any other type and would hide
        // what is really wrong behind a missing key.
        if (!array[k].isObject())
            refuseKey(keyPath(path, k), "is not an object");
        read(array[k].toObject(), keyPath(path, k));
    }
}

fit::Parameter parameterAt(const QJsonObject& json, const char* key, const std::string& where)
{
    // Parameters are stored by their enum number, 0 for the energy up to 5 for the width, so the
    // enum's order is part of the file format: a value inserted in the middle would change what
    // saved files mean. The range is checked before the cast because later code indexes arrays by
    // it. A parameter added after Width needs this limit and the message's "0 to 5" changed too.
    const int value = wholeAt(json, key, where);
    if (value < 0 || value > static_cast<int>(fit::Parameter::Width))
        refuseKey(keyPath(where, key), "takes a parameter from 0 to 5, not " + std::to_string(value));
    return static_cast<fit::Parameter>(value);
}

QJsonObject backgroundJson(const fit::CurveBackground& background)
{
    // Serves both the backgrounds and their deviations, which have the same five fields;
    // backgroundOf reads both back by these keys.
    return {{"intercept", jsonNumber(background.intercept)},
            {"slope", jsonNumber(background.slope)},
            {"amplitude", jsonNumber(background.amplitude)},
            {"scale", jsonNumber(background.scale)},
            {"reference", jsonNumber(background.reference)}};
}

fit::CurveBackground backgroundOf(const QJsonObject& json, const std::string& where)
{
    // Filled by position, so the order here must be that of CurveBackground's fields. All five are
    // plain numbers, and the compiler would not notice two of them swapped.
    return {numberAt(json, "intercept", where), numberAt(json, "slope", where), numberAt(json, "amplitude", where),
            numberAt(json, "scale", where), numberAt(json, "reference", where)};
}

QJsonObject estimateJson(const fit::PeakEstimate& peak)
{
    // Written as the enum's numbers, which parameterAt checks and casts when reading. A peak with
    // no value at a bound gets an empty list, not a missing key.
    QJsonArray atBound;
    for (const fit::Parameter parameter : peak.atBound)
        atBound.append(static_cast<int>(parameter));
    return {{"value", peakValuesJson(peak.value)},      {"sd", peakValuesJson(peak.sd)},
            {"Tm_K", jsonNumber(peak.peakTemperature)}, {"Im", jsonNumber(peak.peakCurrent)},
            {"charge_C", jsonNumber(peak.charge)},      {"at_bound", atBound}};
}

fit::PeakEstimate estimateOf(const QJsonObject& json, const std::string& where)
{
    // Mirrors estimateJson key by key, so a key added or renamed there must follow here. Whether a
    // parameter at its bound belongs to the fit's kinetics is not decided here, since that needs
    // the options; checkResult does it.
    fit::PeakEstimate peak;
    peak.value = peakValuesOf(objectAt(json, "value", where), keyPath(where, "value"));
    peak.sd = peakValuesOf(objectAt(json, "sd", where), keyPath(where, "sd"));
    peak.peakTemperature = numberAt(json, "Tm_K", where);
    peak.peakCurrent = numberAt(json, "Im", where);
    peak.charge = numberAt(json, "charge_C", where);
    const QJsonArray atBound = arrayAt(json, "at_bound", where);
    for (qsizetype k = 0; k < atBound.size(); ++k)
        peak.atBound.push_back(
            parameterAt(QJsonObject{{"x", atBound[k]}}, "x", keyPath(keyPath(where, "at_bound"), k)));
    return peak;
}

QJsonObject optionsJson(const fit::FitOptions& options)
{
    // The starts are written in peak order, and a fixed value names its peak by its index in that
    // order, so the list must not be sorted or thinned out on the way.
    QJsonArray start;
    for (const fit::PeakValues& values : options.start)
        start.append(peakValuesJson(values));
    QJsonArray fixed;
    for (const fit::FixedValue& value : options.fixed)
        fixed.append(QJsonObject{{"peak", value.peak},
                                 {"parameter", static_cast<int>(value.parameter)},
                                 {"value", jsonNumber(value.value)}});
    // The order, spread, background and weighting are written as names from the same lists
    // optionsOf looks them up in, unlike the parameters above, which are numbers. The signal
    // becomes one flag: true for counts, and false reads back as a current.
    return {{"kinetics", choiceName(orderChoices(), static_cast<int>(options.order))},
            {"distribution", choiceName(spreadChoices(), static_cast<int>(options.spread))},
            {"area_cm2", jsonNumber(options.area)},
            {"background", choiceName(backgroundChoices(), static_cast<int>(options.background))},
            {"start", start},
            {"fixed", fixed},
            {"max_iterations", options.maxIterations},
            {"weights", choiceName(weightingChoices(), static_cast<int>(options.weighting))},
            {"free_total", options.freeTotal},
            {"counts", options.signal == analysis::SignalKind::Counts}};
}

fit::FitOptions optionsOf(const QJsonObject& json, const std::string& where)
{
    fit::FitOptions options;
    options.order = static_cast<kinetics::Order>(choiceAt(json, "kinetics", where, orderChoices()));
    // The last argument is the fallback for a file without the key: such a fit had no spread of
    // depths.
    options.spread = static_cast<kinetics::Spread>(
        choiceAt(json, "distribution", where, spreadChoices(), static_cast<int>(kinetics::Spread::None)));
    options.area = numberAt(json, "area_cm2", where);
    options.background = static_cast<fit::BackgroundKind>(choiceAt(json, "background", where, backgroundChoices()));
    eachObject(json, "start", where, [&](const QJsonObject& values, const std::string& at) {
        options.start.push_back(peakValuesOf(values, at));
    });
    eachObject(json, "fixed", where, [&](const QJsonObject& value, const std::string& at) {
        // Filled by position: peak, parameter, value.
        options.fixed.push_back(
            {wholeAt(value, "peak", at), parameterAt(value, "parameter", at), numberAt(value, "value", at)});
    });
    options.maxIterations = wholeAt(json, "max_iterations", where);
    options.weighting = static_cast<fit::Weighting>(choiceAt(json, "weights", where, weightingChoices()));
    options.freeTotal = flagAt(json, "free_total", where);
    options.signal = flagAt(json, "counts", where) ? analysis::SignalKind::Counts : analysis::SignalKind::Current;
    // Asked once all options are read, so that the fit's own rules judge them together. A fault
    // here belongs to the options as a whole, so the message carries their path and a colon rather
    // than one key.
    if (const std::optional<fit::FitOptionFault> fault = fit::validate(options))
        refuseKey(where + ":", fit::describe(*fault));
    return options;
}

QJsonObject statisticsJson(const fit::FitResult& result)
{
    // Three of these may be NaN or infinite in one fit and finite in the next; each double goes
    // through jsonNumber, while counts and flags are written directly.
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

void readStatistics(const QJsonObject& json, const std::string& where, fit::FitResult& result)
{
    // Fills the caller's result in place, since these values are fields of FitResult itself,
    // beside its peaks and backgrounds. Only types are checked here; how points and
    // free_parameters relate is left to checkResult.
    result.fomPercent = numberAt(json, "FOM_percent", where);
    result.reducedChi2 = numberAt(json, "reduced_chi2", where);
    result.chiSquare = numberAt(json, "chi_square", where);
    result.r2 = numberAt(json, "R2", where);
    result.aic = numberAt(json, "AIC", where);
    result.bic = numberAt(json, "BIC", where);
    result.points = wholeAt(json, "points", where);
    result.freeParameters = wholeAt(json, "free_parameters", where);
    result.iterations = wholeAt(json, "iterations", where);
    result.successfulSteps = wholeAt(json, "successful_steps", where);
    result.converged = flagAt(json, "converged", where);
    result.reason = textAt(json, "reason", where).toStdString();
    result.deviationsKnown = flagAt(json, "deviations_known", where);
    result.solverMessage = textAt(json, "solver_message", where).toStdString();
}

// What a result's parts must agree on: a peak for each start, the
// backgrounds' parts one for each curve, the covariance's size, the chosen
// row one of the table's.
void checkResult(const LabResult& lab, const std::string& where)
{
    const fit::FitResult& result = lab.result;
    // Three peaks with two starts are refused: a peak and its start are matched by index.
    if (result.peaks.size() != lab.options.start.size())
        refuseKey(keyPath(where, "peaks"), "holds " + std::to_string(result.peaks.size()) + " peaks, not the " +
                                               std::to_string(lab.options.start.size()) + " of its options");
    // labResultJson walks the backgrounds and reads the deviations and bound lists at the same
    // index, so a shorter list let in here would be read past its end at the next save.
    if (result.backgroundDeviations.size() != result.backgrounds.size() ||
        result.backgroundAtBound.size() != result.backgrounds.size())
        refuseKey(keyPath(where, "background_sd"), "does not hold one entry for each of the backgrounds");
    try {
        // Called for its checks alone, its value dropped: it throws std::invalid_argument when the
        // covariance does not fit the result and options. The catch turns that into an error
        // naming the key, so callers meet one kind of failure.
        fit::freeCovarianceOf(result, lab.options);
    } catch (const std::invalid_argument& error) {
        refuseKey(keyPath(where, "covariance") + ":", error.what());
    }
    // A value at its bound is one the fit's kinetics has: the order's own
    // parameter, N and the spread's width only where the fit holds them.
    for (std::size_t p = 0; p < result.peaks.size(); ++p)
        for (const fit::Parameter parameter : result.peaks[p].atBound) {
            // Each line reads "another parameter, or the fit has this one", so energy, frequency
            // and filled traps pass in every fit. A width at its bound in a fit without a spread
            // fails the second line and is refused.
            const bool held =
                (parameter != fit::Parameter::OrderParameter || fit::hasOrderParameter(lab.options.order)) &&
                (parameter != fit::Parameter::Width || lab.options.spread != kinetics::Spread::None) &&
                (parameter != fit::Parameter::Total || fit::totalInBlock(lab.options));
            if (!held)
                refuseKey(keyPath(keyPath(keyPath(where, "peaks"), static_cast<qsizetype>(p)), "at_bound"),
                          "names a value the fit's kinetics does not have: " +
                              std::to_string(static_cast<int>(parameter)));
        }
    // One way only: backgrounds listed for a fit without one are let through.
    if (lab.options.background != fit::BackgroundKind::None && result.backgrounds.empty())
        refuseKey(keyPath(where, "backgrounds"), "is empty, but the fit has a background");
    // Equality is allowed: 12 free parameters on 12 points pass, 13 do not. The first two tests
    // keep negative counts out, which the third alone would not.
    if (result.points < 0 || result.freeParameters < 0 || result.freeParameters > result.points)
        refuseKey(keyPath(where, "statistics") + ":", "points and free_parameters must be 0 or more, the free ones not "
                                                      "more than the points");
    // -1 means no row was chosen and is the one value that passes with an empty table. The size is
    // cast to int because a comparison with the unsigned size would turn -1 into a huge number and
    // refuse it. With 4 rows, -1 to 3 pass.
    if (lab.chosenRow < -1 || lab.chosenRow >= static_cast<int>(lab.peakCounts.size()))
        refuseKey(keyPath(where, "chosen_row"), "is not a row of the " + std::to_string(lab.peakCounts.size()) +
                                                    " of peak_counts: " + std::to_string(lab.chosenRow));
}

}  // namespace

QJsonValue jsonNumber(double value)
{
    // NaN and the infinities are written as text because JSON has no numbers for them; numberOf
    // turns the same three words back.
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return value;
}

double numberOf(const QJsonValue& value)
{
    // Any text but the two infinities gives NaN, "nan" included. Nothing is refused here, so a
    // caller that must tell "nan" from a misspelt word has to look at the text itself.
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
    // Used for a peak's values, its deviations and the starts alike, so a change of key here
    // changes all three places in the file.
    return {{"E_eV", jsonNumber(values.energy)},       {"log10_nu", jsonNumber(values.log10Frequency)},
            {"n0_per_cm2", jsonNumber(values.filled)}, {"order_parameter", jsonNumber(values.orderParameter)},
            {"N_per_cm2", jsonNumber(values.total)},   {"width_eV", jsonNumber(values.width)}};
}

// Filled by position, in the order of PeakValues' fields. Only the width has a fallback; the other
// five keys are asked for without one. A width of 0 is later taken by startWidthOf as the fit's
// own starting width.
fit::PeakValues peakValuesOf(const QJsonObject& json, const std::string& where)
{
    // Files from before spread depths have no width: 0, the fit's own start.
    return {numberAt(json, "E_eV", where),       numberAt(json, "log10_nu", where),
            numberAt(json, "n0_per_cm2", where), numberAt(json, "order_parameter", where),
            numberAt(json, "N_per_cm2", where),  numberAt(json, "width_eV", where, 0.0)};
}

QJsonObject labResultJson(const LabResult& lab)
{
    const fit::FitResult& result = lab.result;
    QJsonArray peaks, backgrounds, deviations, atBound, counts;
    for (const fit::PeakEstimate& peak : result.peaks)
        peaks.append(estimateJson(peak));
    // One index runs through three lists, so the entry at c in each belongs to the same curve.
    // This needs the lists to be equally long, which checkResult makes sure of for a result read
    // from a file.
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

LabResult labResultOf(const QJsonObject& json, const std::string& where)
{
    LabResult lab;
    // The options are read and validated first, so a file with options the fit refuses fails
    // before any of its peaks are looked at.
    lab.options = optionsOf(objectAt(json, "options", where), keyPath(where, "options"));
    fit::FitResult& result = lab.result;
    eachObject(json, "peaks", where,
               [&](const QJsonObject& peak, const std::string& at) { result.peaks.push_back(estimateOf(peak, at)); });
    eachObject(json, "backgrounds", where, [&](const QJsonObject& background, const std::string& at) {
        result.backgrounds.push_back(backgroundOf(background, at));
    });
    eachObject(json, "background_sd", where, [&](const QJsonObject& background, const std::string& at) {
        result.backgroundDeviations.push_back(backgroundOf(background, at));
    });
    const QJsonArray atBound = arrayAt(json, "background_at_bound", where);
    for (qsizetype c = 0; c < atBound.size(); ++c) {
        const std::string at = keyPath(keyPath(where, "background_at_bound"), c);
        if (!atBound[c].isArray())
            refuseKey(at, "is not a list");
        // A list is added for every curve, even one with nothing at a bound; otherwise the lists
        // would shift against the backgrounds and checkResult would refuse the count. The loop
        // below fills it through back(), so it must exist first.
        result.backgroundAtBound.emplace_back();
        for (const QJsonValue key : atBound[c].toArray())
            result.backgroundAtBound.back().push_back(textAt(QJsonObject{{"x", key}}, "x", at).toStdString());
    }
    readStatistics(objectAt(json, "statistics", where), keyPath(where, "statistics"), result);
    result.covariance = numbersAt(json, "covariance", where);
    eachObject(json, "peak_counts", where, [&](const QJsonObject& row, const std::string& at) {
        lab.peakCounts.push_back({wholeAt(row, "peaks", at), numberAt(row, "FOM_percent", at), numberAt(row, "BIC", at),
                                  flagAt(row, "pinned", at)});
    });
    // A file without the key gets -1, no chosen row.
    lab.chosenRow = wholeAt(json, "chosen_row", where, -1);
    // Must stay last: it compares the parts with each other and with the options, so all of them
    // have to be in place. Until it has passed, the lists' lengths are unproven.
    checkResult(lab, where);
    return lab;
}

}  // namespace tsc::lab
