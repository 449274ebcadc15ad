// SPDX-License-Identifier: MIT
#pragma once
// The peaks a deconvolution may start from: maxima and shoulders alike,
// each with a position, a height, a width and an energy to start from.

#include <vector>

#include "analysis/peak_analysis.h"

namespace tsc::analysis {

struct PeakCandidate {
    PeakKind kind;
    double temperature;  // Tm, K
    double height;       // Im, A
    // K: T2 - T1; for a shoulder, which has none, the median of the
    // maxima's (NaN without one).
    double width;
    // eV: Chen's peak-shape energy, else the initial rise; for a shoulder,
    // the first-order peak-shape energy of its width at its Tm.
    double energy;
    double charge;         // C; NaN without a rate and for a shoulder
    double orderEstimate;  // b from the symmetry; NaN for a shoulder
};

// One candidate per peak of `analysis`, in order of temperature.
std::vector<PeakCandidate> peakCandidates(const CurveAnalysis& analysis);

}  // namespace tsc::analysis
