// SPDX-License-Identifier: MIT
#pragma once
// How many peaks a curve holds, by the Bayesian information criterion
// BIC = sum over the curves of n_c ln(RSS_c / n_c) + k ln n (or chi^2 +
// k ln n where sigma is trusted, see chiSquareInformation), n_c the points
// and RSS_c the residual sum of squares of curve c, n all points, k the
// free parameters (each curve with a noise of its own size: curves at
// other rates differ manyfold in current, and one pooled sum would let the
// largest decide alone): each number of peaks fitted unaided (fit/unaided_fit.h), the
// lowest BIC chosen among the fits that pin no peak's E or nu at a bound of
// the fit (a peak the data do not want, which the unweighted sum of squares
// of 1 % noise can still reward), or among all where every fit does.

#include <span>
#include <vector>

#include "fit/glow_fit.h"
#include "fit/unaided_fit.h"
#include "model/interruption.h"

namespace tsc::fit {

// The numbers of peaks to try: least to most; `automatic`: from 1 to the
// number of peaks analyze finds on the first curve plus 2, and on while the
// chosen or the lowest BIC is at one of the last two tried, up to
// kMostPeaks.
struct PeakCountRange {
    int least = 1;
    int most = 1;
    bool automatic = false;
};

struct PeakCountRow {
    int peaks;
    double fomPercent;
    double bic;
    bool pinned;  // a peak's E or log10(nu) on a bound of the fit
};

struct PeakCountChoice {
    std::vector<PeakCountRow> rows;  // one per number of peaks tried, rising
    int chosen = 0;                  // which row
    MultiStartFit fit;               // the chosen number's
};

// One curve's share of the fit: its points and residual sum of squares,
// of (y - f) / sigma under the fit's weighting (fit/point_weights.h).
struct CurveResiduals {
    std::size_t points;
    double squareSum;  // A^2 unweighted
};

// sum n_c ln(RSS_c / n_c) + k ln n: the noise's size unknown, each curve's
// its own.
double bayesianInformation(std::span<const CurveResiduals> curves, int freeParameters);

// chi^2 + k ln n, chi^2 the sum of every curve's squareSum: sigma trusted
// (fit::absoluteSigma), the likelihood known up to a constant.
double chiSquareInformation(std::span<const CurveResiduals> curves, int freeParameters);

// Akaike's criterion in the same two forms: sum n_c ln(RSS_c / n_c) + 2k,
// and chi^2 + 2k where sigma is trusted.
double akaikeInformation(std::span<const CurveResiduals> curves, int freeParameters);
double chiSquareAkaike(std::span<const CurveResiduals> curves, int freeParameters);

// Throws as fitUnaided does; std::invalid_argument for a range outside 1
// to kMostPeaks or upside down. unaided.peaks is not looked at. Tells
// `progress` each start done out of all the numbers' tried so far and the
// rest of the range: automatic trying that goes on adds one number's.
PeakCountChoice choosePeakCount(std::span<const RatedCurve> curves, const FitOptions& options,
                                const PeakCountRange& range, const UnaidedOptions& unaided,
                                Interruption* interruption = nullptr, FitProgress* progress = nullptr);

}  // namespace tsc::fit
