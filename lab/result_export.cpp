// SPDX-License-Identifier: MIT
#include "lab/result_export.h"

#include "fit/result_table.h"
#include "lab/session_fit.h"

namespace tsc::lab {
namespace {

// The sigma column weights by column name, as --weights column=NAME: the
// first included curve's.
std::string sigmaColumnOf(const SessionState& state)
{
    // The session's order decides: the first included curve gives the name even if a later one has
    // another column. With no curve included the name is empty.
    for (const LabCurve& curve : state.curves)
        if (curve.included)
            return curve.sigmaColumn;
    return {};
}

}  // namespace

std::string resultTable(const SessionState& state, const LabResult& lab)
{
    return fit::resultTable(lab.result, lab.options, fit::weightsText(lab.options.weighting, sigmaColumnOf(state)));
}

std::string fittedCurveTable(const SessionState& state, const LabResult& lab)
{
    // ratedCurves throws when no curve is included. It skips the same curves as the loop over the
    // names below, so entry k of both lists is the same curve; a filter changed in one alone would
    // put names on the wrong columns.
    const std::vector<fit::RatedCurve> rated = ratedCurves(state);
    std::vector<std::string> names;
    for (const LabCurve& curve : state.curves)
        if (curve.included)
            names.push_back(curve.path.toStdString());
    std::vector<fit::ModelCurve> models;
    // c counts the included curves: with the first of three left out, c = 0 is the session's
    // second curve.
    for (std::size_t c = 0; c < rated.size(); ++c)
        models.push_back(fit::evaluateModel(lab.result, lab.options, rated[c], static_cast<int>(c)));
    return fit::fittedCurveTable(rated, names, models, lab.options);
}

std::string peakCountTable(const LabResult& result)
{
    return result.peakCounts.empty() ? std::string() : fit::peakCountTable(result.peakCounts);
}

}  // namespace tsc::lab
