// SPDX-License-Identifier: MIT
#pragma once
// What the standard methods read from a measured curve: its background, its
// peaks, and for each peak its position, width, symmetry, trap depth by the
// initial rise and by Chen's peak-shape method, kinetic order and charge.

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/bucci_fieschi.h"
#include "analysis/curve_summary.h"
#include "analysis/measured_curve.h"
#include "model/interruption.h"

namespace tsc::analysis {

enum class Background { None, Linear, Exponential };

// "none", "linear" or "exponential"; nothing for any other name.
std::optional<Background> backgroundNamed(std::string_view name);

struct AnalysisOptions {
    Background background = Background::None;  // fitted to the first and last 5 % of the points
    double smoothing = 2;                      // K: the local quadratics' window (5 points at least)
    double minHeight = 0.05;                   // of the largest smoothed value
    // Of a maximum's height: how far it must stand above the higher of the
    // valleys that part it from higher ground. A quarter, so that two
    // peaks with a valley at two thirds of the lower one's height are two.
    double prominence = 0.25;
    std::optional<double> rate;  // K/s: for the charge; none gives NaN
    // The initial rise's points, fractions of Im: 0 < lowest < highest <= 1.
    double riseLowest = kRiseLowest;
    double riseHighest = kRiseHighest;
    BucciFieschiRange bucciFieschiRange;  // the Bucci-Fieschi line's points
};

// A maximum of the smoothed curve, or a shoulder: a peak that shows only as
// a bend of the curve downward (analysis/shoulder_finding.h).
enum class PeakKind { Maximum, Shoulder };

// "maximum" or "shoulder".
const char* peakKindName(PeakKind kind);

// Chen's peak-shape energies with the coefficients that depend on mu_g.
struct PeakShapeEnergies {
    double tau;    // from Tm - T1, eV
    double delta;  // from T2 - Tm, eV
    double omega;  // from T2 - T1, eV (the one reported)
};

// The straight line of the initial rise, for a figure of it: the points it
// was fitted to, ln I against 1/T (I less the background), and the line
// ln I = intercept + slope / T. No points, and slope and intercept NaN, where
// the rise had too few of them.
struct InitialRiseLine {
    std::vector<double> inverseTemperatures;                      // 1/K
    std::vector<double> logCurrents;                              // ln(I / A)
    double slope = std::numeric_limits<double>::quiet_NaN();      // K: -E/k
    double intercept = std::numeric_limits<double>::quiet_NaN();  // ln(I / A) where 1/T is 0
};

// A shoulder has Tm (the lowest curvature) and Im (the smoothed curve
// there); the rest, which needs a peak of its own, is NaN.
struct PeakReport {
    PeakKind kind;
    double peakTemperature;    // Tm, K: analysis/peak_top.h
    double peakCurrent;        // Im, A
    double halfMaxLow;         // T1, K, from the top outward; NaN if not crossed
    double halfMaxHigh;        // T2, K
    double fwhm;               // T2 - T1, K
    double symmetryFactor;     // mu_g = (T2 - Tm) / (T2 - T1)
    double energyInitialRise;  // eV: ln I against 1/T from riseLowest to riseHighest of Im on the low side
    // eV: k times the standard error of that slope.
    double energyInitialRiseSd;
    PeakShapeEnergies energyPeakShape;
    // eV: the sample standard deviation of tau, delta and omega.
    double energyPeakShapeSd;
    double orderEstimate;  // b from mu_g (0.42 first order, 0.52 second)
    double integral;       // A K (counts K for counts): I dT by the trapezoid rule over the peak's span
    double charge;         // C: integral / beta; NaN without a rate
    // For counts, the photons: the sum over the channels of the span of
    // their counts less the background, a channel at the border of two
    // spans the later one's (NaN for a shoulder). On any grid of channels.
    double channelSum;
    // More than one peak: a shoulder in the span, or a symmetry no single
    // peak has (analysis/composite_peak.h). A shoulder is part of one.
    bool composite;
    // The peak's span, K: from the lowest smoothed point between it and the
    // maximum before (or the curve's start) to the one between it and the
    // maximum after (or the curve's end). T1, T2, the initial rise and the
    // charge look no further. A shoulder lies in its maximum's span, and
    // that maximum's charge holds it.
    double spanLow;
    double spanHigh;
    InitialRiseLine initialRise;  // what energyInitialRise was read from
    BucciFieschi bucciFieschi;    // E and tau0 of a depolarisation peak; NaN for a shoulder
};

struct CurveAnalysis {
    std::vector<double> background;  // A, at each point (zeros for none)
    std::vector<PeakReport> peaks;   // maxima and shoulders, in order of temperature
};

// Throws std::invalid_argument for fewer than kFewestPoints points, columns
// of different lengths, temperatures that do not increase strictly, values
// that are not finite, options validate() refuses (with its reason, see
// analysis/analysis_option_fault.h), or an exponential background that
// cannot be fitted (see analysis/peak_background.h). Asks `interruption` every so
// many points (SilentAbort when it says stop).
CurveAnalysis analyzeCurve(const MeasuredCurve& curve, const AnalysisOptions& options,
                           Interruption* interruption = nullptr);

// The heating-rate method over several curves of one sample: the straight
// line ln(Tm^2 / beta) = E / (k Tm) + ln(E / (k nu)).
struct HeatingRateResult {
    double energy;     // eV
    double frequency;  // 1/s
    double energySd;   // eV; NaN for fewer than three rates
    // The fitted line ln(Tm^2 / beta) = intercept + slope / Tm, for a figure of it.
    double slope;      // K
    double intercept;  // ln(K s)
};

// `peakTemperatures[i]` is Tm (K) at `rates[i]` (K/s); at least two
// distinct rates (else std::invalid_argument, as for columns of different
// lengths, values that are not positive and finite, or rates whose peaks all
// lie at one temperature). The standard deviation comes from the slope's
// standard error with three or more points.
HeatingRateResult heatingRateMethod(const std::vector<double>& peakTemperatures, const std::vector<double>& rates);

}  // namespace tsc::analysis
