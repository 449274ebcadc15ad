// SPDX-License-Identifier: MIT
#pragma once
// A fit's options and result as JSON, for the workspace file: every double
// back bit for bit.

#include <QJsonObject>
#include <QJsonValue>

#include "lab/session_state.h"

namespace tsc::lab {

// A finite double as a JSON number (Qt writes the shortest text that reads
// back to it); NaN and the infinities as "nan", "inf", "-inf".
QJsonValue jsonNumber(double value);
double numberOf(const QJsonValue& value);

QJsonObject peakValuesJson(const fit::PeakValues& values);
fit::PeakValues peakValuesOf(const QJsonObject& json);

QJsonObject labResultJson(const LabResult& lab);
LabResult labResultOf(const QJsonObject& json);

}  // namespace tsc::lab
