// SPDX-License-Identifier: MIT
#pragma once
// Whether a fit's result can be trusted, and if not why, in plain words:
// the solver converged, no free parameter ended at a bound, the deviations
// exist and none of E, nu and n0 is wider than the parameter's whole range,
// the fit moved or explains the curve, and each peak has its maximum
// inside the measured range.

#include <string>
#include <vector>

#include "fit/glow_fit.h"

namespace tsc::fit {

struct FitFacts {
    bool solverConverged = false;
    std::string solverMessage;
    int successfulSteps = 0;
    double fomPercent = 0;
    bool deviationsKnown = true;
    std::vector<int> undeterminedPeaks;  // from 0, where the deviations are not known
    bool backgroundUndetermined = false;
    double firstTemperature = 0;  // of the first curve, K
    double lastTemperature = 0;
};

// Above this figure of merit the model explains nothing of the curve: the
// residuals outweigh it.
inline constexpr double kMostPlausibleFomPercent = 100;

// Why the result is not to be trusted, one clause per doubt joined by "; "
// ("peak 1 has E at its bound (0.05 to 5 eV)"); empty when it is.
// `peaks` with their atBound and peakTemperature filled in.
std::string doubtsAbout(const FitFacts& facts, const std::vector<PeakEstimate>& peaks, kinetics::Order order);

}  // namespace tsc::fit
