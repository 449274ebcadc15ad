// SPDX-License-Identifier: MIT
#pragma once
// A fit's options and result as JSON, for the workspace file: every double
// back bit for bit.

#include <QJsonObject>
#include <QJsonValue>

#include <string>

#include "lab/session_state.h"

namespace tsc::lab {

// A finite double as a JSON number (Qt writes the shortest text that reads
// back to it); NaN and the infinities as "nan", "inf", "-inf".
QJsonValue jsonNumber(double value);
double numberOf(const QJsonValue& value);

QJsonObject peakValuesJson(const fit::PeakValues& values);
// Each key a number (or "nan", "inf", "-inf"); throws WorkspaceError
// naming the key (`where` the object's path) for one that is not.
fit::PeakValues peakValuesOf(const QJsonObject& json, const std::string& where);

QJsonObject labResultJson(const LabResult& lab);
// Throws WorkspaceError, naming the key, for a result whose keys are not
// of their type and choices, whose options fit::validate refuses or whose
// parts do not agree (the covariance's size, the chosen row).
LabResult labResultOf(const QJsonObject& json, const std::string& where);

}  // namespace tsc::lab
