#pragma once
// Deconvolution of measured glow curves into peaks of one kinetic order by
// bounded nonlinear least squares: E, log10(nu) and n0 of each peak (and b,
// alpha or R where the order has one), one parameter set for all curves of
// a sample, each curve at its own heating rate, optionally with a straight
// background of its own.

#include <optional>
#include <span>
#include <vector>

#include "analysis/measured_curve.h"
#include "kinetics/trap.h"

namespace tsc::fit {

struct RatedCurve {
    const analysis::MeasuredCurve* curve;
    double rate;  // K/s
};

// Which parameter of a peak: its energy, log10 of its frequency factor, its
// filled density, or its order's own parameter (b, alpha or R).
enum class Parameter { Energy, Log10Frequency, Filled, OrderParameter };

struct PeakValues {
    double energy = 0;          // eV
    double log10Frequency = 0;  // log10(nu / (1/s))
    double filled = 0;          // n0, cm^-2
    double orderParameter = 0;  // b, alpha or R; unused for first and second order
};

struct FixedValue {
    int peak;  // from 0
    Parameter parameter;
    double value;
};

struct FitOptions {
    kinetics::Order order = kinetics::Order::First;
    double area = 1;  // cm^2
    bool linearBackground = false;
    std::vector<PeakValues> start;  // one per peak: the number of peaks
    std::vector<FixedValue> fixed;
    int maxIterations = 200;
};

struct PeakEstimate {
    PeakValues value;
    PeakValues sd;  // from the covariance at the optimum; 0 for a fixed value
};

struct CurveBackground {
    double intercept = 0;  // A
    double slope = 0;      // A/K
};

struct FitResult {
    std::vector<PeakEstimate> peaks;
    std::vector<CurveBackground> backgrounds;  // one per curve (zeros without a background)
    double fomPercent = 0;   // sum |y - f| / sum f * 100, over all curves
    double reducedChi2 = 0;  // sum (y - f)^2 / (points - free parameters), A^2
    int iterations = 0;
    bool converged = false;
};

// Throws std::invalid_argument for inputs it cannot fit (no peaks, a start
// value out of its bounds, fewer points than free parameters) and
// std::runtime_error when no finite result exists. Deterministic: the same
// input gives the same result bit for bit.
FitResult fitGlowCurves(std::span<const RatedCurve> curves, const FitOptions& options);

// The fitted model on a curve's temperatures: each peak's current (A), and
// the background.
struct ModelCurve {
    std::vector<double> background;
    std::vector<std::vector<double>> peaks;  // [peak][point]
};
ModelCurve evaluateModel(const FitResult& result, const FitOptions& options, const RatedCurve& curve, int curveIndex);

}  // namespace tsc::fit
