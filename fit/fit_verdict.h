// SPDX-License-Identifier: MIT
#pragma once
// Whether a fit's result can be trusted, and if not why, in plain words:
// the solver converged, the fit explains the curve and most of it, no free
// parameter ended at a bound, the deviations exist and none of E, nu and n0
// is wider than the parameter's whole range, each peak carries some of the
// curve and has its maximum inside at least one curve's measured range,
// and with trusted sigma the residuals are no larger than noise makes them.

#include <string>
#include <vector>

#include "fit/component_peak.h"
#include "fit/glow_fit.h"

namespace tsc::fit {

struct CurveFacts {
    double firstTemperature = 0;  // K
    double lastTemperature = 0;
    double largestCurrent = 0;  // the largest |I| measured, A (counts where the signal is)
};

struct FitFacts {
    bool solverConverged = false;
    bool reweightingSettled = true;  // Poisson likelihood's rounds (fit/poisson_reweighting.h)
    std::string solverMessage;
    int successfulSteps = 0;
    double fomPercent = 0;
    double modelSum = 0;  // the model's currents summed over every point, A
    double dataSum = 0;   // the measured currents likewise
    bool deviationsKnown = true;
    std::vector<int> undeterminedPeaks;  // from 0, where the deviations are not known
    bool backgroundUndetermined = false;
    std::vector<int> backgroundScalesAtBound;  // curves from 0 whose exponential's C ended at a bound
    std::vector<CurveFacts> curves;
    analysis::SignalKind signal = analysis::SignalKind::Current;  // the messages' words and units
    // Each peak's own maximum on each curve, at that curve's rate: [peak][curve].
    std::vector<std::vector<ComponentPeak>> peakShapes;
    // Where sigma is trusted (absoluteSigma), the reduced chi-square and
    // its degrees of freedom, which noise alone keeps near 1.
    // Each peak's N where it is held, cm^-2 (its n0's most), else 0; empty:
    // none held.
    std::vector<double> heldTotals;
    // The peaks' own bounds (FitOptions::bounds), which a value at a bound
    // is named by rather than the fit's whole range.
    std::vector<PeakBound> ownBounds;
    bool sigmaTrusted = false;
    double reducedChi2 = 0;
    int degrees = 0;
};

// The largest reduced chi-square noise gives with `degrees` degrees of
// freedom and trusted sigma: the upper 1e-6 quantile of chi^2_nu / nu by
// Wilson and Hilferty's cube of a normal, (1 - 2/(9 nu) + z sqrt(2/(9 nu)))^3
// with z = 4.753, close for the tens of points and more a glow curve has,
// and at least kLeastImplausibleReducedChi2. Beyond it sigma or the
// model is wrong.
inline constexpr double kLeastImplausibleReducedChi2 = 1.5;
double mostPlausibleReducedChi2(int degrees);

// At or above this figure of merit the model explains nothing of the curve:
// the residuals outweigh it (a model of zero has 100 %).
inline constexpr double kMostPlausibleFomPercent = 100;
// Above this one it leaves much of the curve unexplained: one peak fitted
// to two has about 100 %, while noise alone gives a FOM of about 0.8 times
// its relative size (the mean of |N(0,1)|), so a curve with 20 % noise
// still fits below it.
inline constexpr double kMostExplainingFomPercent = 25;
// A peak whose maximum is below this fraction of the curve's largest
// current carries almost nothing of it: a ghost the fit keeps.
inline constexpr double kLeastPeakShare = 1e-4;

// Why the result is not to be trusted, one clause per doubt joined by "; "
// ("peak 1 has E at its bound (0.05 to 5 eV)", "peak 2 has E at its bound
// (0.9 eV of its own 0.5 to 0.9 eV)"); empty when it is.
// `peaks` with their atBound filled in.
std::string doubtsAbout(const FitFacts& facts, const std::vector<PeakEstimate>& peaks, kinetics::Order order);

}  // namespace tsc::fit
