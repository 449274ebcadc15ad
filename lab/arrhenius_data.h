// SPDX-License-Identifier: MIT
#pragma once
// What the workbench's Arrhenius views show, as plain values: the initial
// rise of one peak of the first included curve (ln I against 1000/T) and
// the heating-rate method across the included curves (ln(Tm²/β) against
// 1000/Tm), each with its straight line and what it gives, as
// tscsim-cli analyze computes them.

#include <QString>

#include <limits>
#include <vector>

#include "lab/session_state.h"

namespace tsc::lab {

struct ArrheniusLine {
    std::vector<double> x;  // 1000/T, 1/kK
    std::vector<double> y;  // ln(I / A), or ln(Tm² / β / (K s))
    // The line y = intercept + slope x; NaN without one.
    double slope = std::numeric_limits<double>::quiet_NaN();
    double intercept = std::numeric_limits<double>::quiet_NaN();
    double energy = std::numeric_limits<double>::quiet_NaN();           // eV
    double energySd = std::numeric_limits<double>::quiet_NaN();         // eV; NaN where not known
    double frequency = std::numeric_limits<double>::quiet_NaN();        // 1/s; the heating-rate method's only
    double peakTemperature = std::numeric_limits<double>::quiet_NaN();  // K: the initial rise's peak
    QString missing;  // why there is no line; empty where there is one
};

// The maximum of analyze's peaks on the first included curve nearest the
// session's peak `peak` (its fitted Tm where the last result has it, else
// its start's); the first maximum for no such peak.
ArrheniusLine initialRiseOf(const SessionState& state, int peak);

// The heating-rate method over each included curve's largest maximum.
ArrheniusLine heatingRateOf(const SessionState& state);

}  // namespace tsc::lab
