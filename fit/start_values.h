// SPDX-License-Identifier: MIT
#pragma once
// Where a fit starts when no start values are given: from the peaks
// analyze finds.

#include <vector>

#include "analysis/measured_curve.h"
#include "analysis/peak_analysis.h"
#include "fit/glow_fit.h"
#include "fit/peak_maximum.h"
#include "model/interruption.h"

namespace tsc::fit {

// One start per peak from analyze on `curve` at `rate`, with its smoothing
// and prominence (analysis::AnalysisOptions): E by the peak shape (else the
// initial rise; a shoulder's from its width, analysis/peak_candidates.h),
// nu from the first-order peak condition beta E / (k Tm^2) = nu exp(-E / k
// Tm), n0 from the peak's charge (a shoulder's from its height and width).
// The `peaks` largest of the maxima and shoulders are taken; where there
// are fewer, the missing ones are spread over the gaps of the curve's
// range. Values are kept inside the fit's bounds.
// The analysis asks `interruption` (analysis::analyzeCurve). Throws
// std::invalid_argument for peaks outside 1 to kMostPeaks and for what
// analysis::analyzeCurve refuses.
std::vector<PeakValues> startValuesFromAnalysis(const analysis::MeasuredCurve& curve, double rate, double area,
                                                int peaks, kinetics::Order order, double smoothing, double prominence,
                                                Interruption* interruption = nullptr);

// Only what analyze finds, at most `peaks` of its maxima and shoulders, the
// largest first: their Tm and Im, and E as above; none when it finds none.
std::vector<PeakMaximum> foundPeakMaxima(const analysis::MeasuredCurve& curve, double rate, int peaks, double smoothing,
                                         double prominence, Interruption* interruption = nullptr);

}  // namespace tsc::fit
