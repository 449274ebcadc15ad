// SPDX-License-Identifier: MIT
#pragma once
// Deconvolution of measured glow curves into peaks of one kinetic order by
// bounded nonlinear least squares: E, log10(nu) and n0 of each peak (and b,
// alpha or R where the order has one), one parameter set for all curves of
// a sample, each curve at its own heating rate, optionally with a background
// of its own: a straight line, or a constant and an exponential rising at
// the high-temperature end (incandescence).
//
// Each curve's heating starts at its first temperature, with the traps of
// every peak full there: N = n0 for the orders that have N, unless N is
// held (FixedValue of Parameter::Total) or fitted (FitOptions::freeTotal).
// With N = n0 the second and general orders' nu is the effective
// s (n0/N)^(b-1) of a trap with N traps, equal to its s only when N = n0.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/measured_curve.h"
#include "analysis/signal_kind.h"
#include "kinetics/trap.h"
#include "model/interruption.h"

namespace tsc::fit {

struct RatedCurve {
    const analysis::MeasuredCurve* curve;
    double rate;  // K/s
    // One standard deviation of each current, A, for Weighting::Sigma; not
    // looked at otherwise.
    const std::vector<double>* sigma = nullptr;
};

// How the residuals are weighted: (y - f) / sigma.
// - None: sigma 1 (unweighted); the deviations scaled by the residual
//   variance.
// - Poisson: the currents are counts, sigma^2 = max(y, 1); sigma trusted,
//   the deviations unscaled.
// - Relative: sigma = max(|y|, kRelativeFloor times the curve's largest
//   |y|), known up to a factor; the deviations scaled by the reduced
//   chi-square, which counts only the points above the floor.
// - Sigma: each curve's own RatedCurve::sigma, trusted as Poisson.
// - PoissonLikelihood: counts by Poisson maximum likelihood, Poisson's
//   sigma^2 = max(y, 1) reweighted to max(f, 1) of the fitted model until
//   the parameters settle (fit/poisson_reweighting.h); sigma trusted.
enum class Weighting { None, Poisson, Relative, Sigma, PoissonLikelihood };

// Relative weights: the least sigma, as a fraction of the curve's largest
// |y|, so that points near zero do not take all the weight.
inline constexpr double kRelativeFloor = 1e-3;

// Whether the weighting gives sigma in the data's own units (trusted), not
// up to a factor.
bool absoluteSigma(Weighting weighting);

// Which parameter of a peak: its energy, log10 of its frequency factor, its
// filled density, its order's own parameter (b, alpha or R), or its total
// density N (second, general and OTOR orders), or the spread of its depth
// (sigma or w, FitOptions::spread).
enum class Parameter { Energy, Log10Frequency, Filled, OrderParameter, Total, Width };

struct PeakValues {
    double energy = 0;          // eV
    double log10Frequency = 0;  // log10(nu / (1/s))
    double filled = 0;          // n0, cm^-2
    double orderParameter = 0;  // b, alpha or R; unused for first and second order
    double total = 0;           // N, cm^-2; 0: N = n0 (the traps full at the start)
    double width = 0;           // the depth's sigma or w, eV (0: starts at kStartWidth); unused without a spread
};

// Where a spread's width starts without a value of its own, eV: a spread
// of the order of kT, which the data widen or narrow.
inline constexpr double kStartWidth = 0.02;

// The closed range the fit keeps a parameter in: E 0.05 to 5 eV, log10(nu)
// 0 to 25, n0 1e-10 to 1e40 cm^-2 (fitted as its log10), b 0.5 to 3, alpha
// 0.001 to 0.999, R 0 to 1000, N as n0 (and at least n0, so that a peak's
// n0 is then at most its N), a spread's sigma or w 1e-4 to 0.5 eV. Start and fixed values must lie in it.
// Throws std::invalid_argument for the order parameter of the first and
// second orders, which have none.
struct ParameterBounds {
    double lower;
    double upper;
};
ParameterBounds parameterBounds(kinetics::Order order, Parameter parameter);

struct FixedValue {
    int peak;  // from 0
    Parameter parameter;
    double value;
};

// A narrower range for one peak's free E, log10(nu), n0 or order parameter,
// in PeakValues' units, within parameterBounds (lower < upper). A start
// outside it starts just inside its nearer end; at_bound means its ends.
struct PeakBound {
    int peak;  // from 0
    Parameter parameter;
    ParameterBounds range;
};

// Each curve's background, fitted with the peaks:
// - Linear: A + s T.
// - Exponential: A + B exp((T - Tref) / C), Tref the curve's last
//   temperature, so B is the exponential's value there; B >= 0 and C within
//   kExponentialScaleBounds. It starts at A = 0, B the last point's current
//   (0 if negative) and C from a straight line through ln(y - min) over the
//   last 10 % of the points (fit/exponential_start.h).
enum class BackgroundKind { None, Linear, Exponential };

// "none", "linear" or "exponential"; nullopt for any other word.
std::optional<BackgroundKind> backgroundKindNamed(std::string_view name);

// The exponential background's C, K.
inline constexpr double kExponentialScaleLower = 1;
inline constexpr double kExponentialScaleUpper = 1000;

struct FitOptions {
    kinetics::Order order = kinetics::Order::First;
    double area = 1;  // cm^2
    BackgroundKind background = BackgroundKind::None;
    std::vector<PeakValues> start;  // one per peak: the number of peaks
    std::vector<FixedValue> fixed;
    std::vector<PeakBound> bounds;  // at most one per peak and parameter, none for a fixed one
    int maxIterations = 200;
    Weighting weighting = Weighting::None;
    // N a free parameter of every peak whose N is not held, fitted as
    // log10(N / n0) >= 0; only for the orders that read N.
    bool freeTotal = false;
    // What the curves hold: currents, or counts per channel, which the
    // peaks' currents give as fit/model_factors.h says (n0 S then the
    // photons a peak gives in full; the backgrounds and every model in
    // counts).
    analysis::SignalKind signal = analysis::SignalKind::Current;
    // Every peak's depth spread (first and general order only): a Gaussian
    // about E of width sigma or an exponential above E of width w
    // (kinetics/depth_distribution.h), the width fitted as the block's last
    // coordinate (fit/spread_curve.h: how the fit computes it).
    kinetics::Spread spread = kinetics::Spread::None;
};

struct PeakEstimate {
    PeakValues value;
    // One standard deviation from the covariance at the optimum, scaled by
    // the reduced chi-square unless sigma is trusted (absoluteSigma); 0 for a fixed value; NaN where the data do not
    // determine the parameters (a singular covariance).
    PeakValues sd;
    // The peak's own curve on the first curve: the temperature (K) and
    // current (A) of its maximum, read between the points (beyond the last
    // where the peak still rises there; NaN without a positive current or
    // where it still rises far beyond; with counts the counts per channel
    // there, through the factor between the points, fit/model_factors.h),
    // and the charge it releases from the first temperature to the last, C
    // (fit/component_peak.h; with counts q times its photons there).
    double peakTemperature = 0;
    double peakCurrent = 0;
    double charge = 0;
    // The free parameters that ended within kBoundMargin of the width of
    // their range from one of its ends, in the order of Parameter.
    std::vector<Parameter> atBound;
};

// How close to a bound a free parameter is at it: this fraction of its
// range (n0's as its log).
inline constexpr double kBoundMargin = 1e-6;

// A linear background is intercept + slope T; an exponential one intercept
// + amplitude exp((T - reference) / scale), slope 0.
struct CurveBackground {
    double intercept = 0;  // A
    double slope = 0;      // A/K
    double amplitude = 0;  // A, the exponential at `reference`
    double scale = 0;      // K, the exponential's; 0 without one
    double reference = 0;  // K, the curve's last temperature
};

// The background's current at T, A.
double backgroundAt(const CurveBackground& background, double temperature);

struct FitResult {
    std::vector<PeakEstimate> peaks;
    std::vector<CurveBackground> backgrounds;  // one per curve (zeros without a background)
    // One standard deviation of each curve's intercept and slope, or A
    // (intercept), B (amplitude) and C (scale), from the covariance as the
    // peaks' (reference 0; zeros without a background); NaN where not known,
    // and C's where B ended at 0: without the exponential C is not seen.
    std::vector<CurveBackground> backgroundDeviations;
    // Each curve's background coordinates that ended at a bound, as
    // PeakEstimate::atBound: "B" at 0 (no incandescence: a result, no doubt
    // about the fit) or "C" within kBoundMargin of 1 or 1000 K (a doubt).
    std::vector<std::vector<std::string>> backgroundAtBound;
    double fomPercent = 0;  // sum |y - f| / sum f * 100, over all curves
    // sum ((y - f) / sigma)^2 / (points - free parameters): A^2 unweighted,
    // else without a unit.
    double reducedChi2 = 0;
    // sum ((y - f) / sigma)^2 over every point: what the fit minimises, by
    // which fits of one problem from other starts compare (relative
    // weights' points below their floor among them).
    double chiSquare = 0;
    // 1 - sum w (y - f)^2 / sum w (y - ybar_w)^2 over every point, w =
    // 1 / sigma^2 and ybar_w each curve's weighted mean
    // (fit/coefficient_of_determination.h); NaN without spread.
    double r2 = 0;
    // Akaike's and the Bayesian information criterion of the fit, as the
    // choice of the number of peaks computes the BIC (fit/peak_count_choice.h):
    // chi^2 + 2k and chi^2 + k ln n where sigma is trusted, else
    // sum n_c ln(RSS_c / n_c) + 2k and + k ln n, over every point.
    double aic = 0;
    double bic = 0;
    int points = 0;           // over all curves
    int freeParameters = 0;   // the backgrounds' among them
    int iterations = 0;       // steps tried, successful or not
    int successfulSteps = 0;  // steps the solver took
    // Whether the result can be trusted: the solver met a tolerance (not
    // the iteration cap), no free parameter is at a bound, the deviations
    // are known, and the fit is plausible: it explains the curve and most
    // of it (a figure of merit at most 25 %), and each peak carries some
    // of it and has its maximum inside at least one curve's range
    // (fit/fit_verdict.h).
    bool converged = false;
    // Why not, in plain words, one clause per doubt joined by "; "; empty
    // when converged.
    std::string reason;
    // False where the covariance is singular: the data do not determine the
    // free parameters, whose deviations are then NaN.
    bool deviationsKnown = true;
    // Why the solver stopped, in its own words.
    std::string solverMessage;
    // The covariance of the peaks' coordinates as the fit moves them (per
    // peak E, log10(nu), log10(n0), the order's parameter where it has
    // one and log10(N / n0) where N is held or free; peak after peak),
    // then each curve's background's in the result's units (intercept A and
    // slope A/K, or A and B in A and C in K; curve after curve), row-major,
    // scaled as the deviations are; rows and columns of fixed coordinates
    // 0, of C where B ended at 0 NaN; every entry NaN where not known.
    // From the singular value decomposition of the Jacobian at the optimum
    // (fit/jacobian_covariance.h).
    std::vector<double> covariance;
};

// Throws std::invalid_argument for inputs it cannot fit (options validate()
// refuses, with its reason, see fit/fit_option_fault.h; a start value out
// of its bounds, no more points than free parameters, a curve without
// points or with a rate not above 0) and
// std::runtime_error when no finite result exists. Deterministic: the same
// input gives the same result bit for bit. Asks `interruption` every so many
// points and at every solver step (SilentAbort when it says stop).
FitResult fitGlowCurves(std::span<const RatedCurve> curves, const FitOptions& options,
                        Interruption* interruption = nullptr);

// The fitted model on a curve's temperatures: each peak's current (A, or
// its counts per channel with counts), and the background.
struct ModelCurve {
    std::vector<double> background;
    std::vector<std::vector<double>> peaks;  // [peak][point]
};
ModelCurve evaluateModel(const FitResult& result, const FitOptions& options, const RatedCurve& curve, int curveIndex,
                         Interruption* interruption = nullptr);

}  // namespace tsc::fit
