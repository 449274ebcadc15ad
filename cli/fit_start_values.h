#pragma once
// Where a fit starts: from the peaks analyze finds, or from a file.

#include <string>
#include <vector>

#include "analysis/measured_curve.h"
#include "fit/glow_fit.h"

namespace tsc::cli {

// One start per peak from analyze on `curve` at `rate`: E by the peak
// shape (else the initial rise), nu from the first-order peak condition
// beta E / (k Tm^2) = nu exp(-E / k Tm), n0 from the peak's charge. The
// `peaks` largest peaks are taken; missing ones (a shoulder) are spread over
// the gaps of the curve's range. Values are kept inside the fit's bounds.
std::vector<fit::PeakValues> startValuesFromAnalysis(const analysis::MeasuredCurve& curve, double rate, double area,
                                                     int peaks, kinetics::Order order);

// A TSV with a header naming E_eV, nu_per_s, n0_per_cm2 and, for the
// orders that have one, b, alpha or R, one row per peak (the fit's own
// output will do). Throws UsageError naming the file, line and column.
std::vector<fit::PeakValues> readStartValues(const std::string& text, const std::string& name, int peaks,
                                             kinetics::Order order);

}  // namespace tsc::cli
