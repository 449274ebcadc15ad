// SPDX-License-Identifier: MIT
#pragma once
// What the solver minimises for one curve: its residuals (y - f) / scale_i
// over all its points (scale_i the fit's unit times the point's weighting,
// fit/point_weights.h), with every peak's block and the curve's background
// (if it has one) as parameters, and a stop the caller may ask for.

#include <ceres/ceres.h>

#include <vector>

#include "fit/glow_fit.h"
#include "fit/peak_block.h"
#include "kinetics/trap.h"
#include "kinetics/trap_curve.h"
#include "model/interruption.h"

namespace tsc::fit {

// A stop asked for while Ceres solves: Ceres knows no exceptions, so the
// model evaluation that learns of it fails, and so does every one after it
// at once; the step's end aborts the solver, and the fit throws the
// SilentAbort once Ceres has returned.
class SolverStop final : public ceres::IterationCallback, public Interruption {
public:
    explicit SolverStop(Interruption* interruption) : interruption_(interruption) {}

    bool stopRequested() override;
    ceres::CallbackReturnType operator()(const ceres::IterationSummary&) override;
    void throwIfStopped() const;

private:
    Interruption* interruption_;
    bool stopped_ = false;
};

// The straight background of a curve is fitted as a' + s' (T - Tmid) / Tspan
// in units of the residuals' scale, so both coordinates are of order 1.
struct BackgroundFrame {
    double middle;
    double span;
};
BackgroundFrame backgroundFrame(const analysis::MeasuredCurve& curve);

// The exponential background is fitted as a' + b' exp((T - Tlast) / C), a'
// and b' in units of the residuals' scale and C in K: A and B then are of
// order 1 at most, and C's range is known.
// How many coordinates a curve's background has: 0, 2 or 3.
int backgroundCoordinates(BackgroundKind kind);

kinetics::Heating heatingOf(const RatedCurve& curve);

// One peak's current at every temperature (a spread depth's by
// fit/spread_curve.h); false if any is not finite.
bool peakCurrents(const kinetics::Trap& trap, const kinetics::Heating& heating, double area,
                  const std::vector<double>& temperatures, std::vector<double>& currents, Interruption* interruption);

// Derivatives by E, log10(nu) and log10(n0) analytic for every order, from
// the same evaluation as the current (kinetics::TrapCurve's gradient; the
// current is proportional to n0, as every peak's traps are full at the
// start). The order's own parameter (general b, mixed alpha, OTOR R) by
// central differences of its peak alone, one-sided at a bound so that the
// model is never evaluated outside it; log10(N / n0) likewise, which for a
// held N also turns n0's column into the derivative at that N. Fixed
// coordinates have zero columns. A spread depth's width analytic as E's
// (fit/spread_curve.h).
//
// Each peak's currents and derivatives are kept with the block they were
// computed at: the solver asks for the Jacobian at the point whose residuals
// it has just had, and then it costs no kinetics. Evaluate reuses these
// buffers, allocated once: the solver calls it from one thread (the fit
// runs Ceres single-threaded).
class CurveCost final : public ceres::CostFunction {
public:
    // `fixed`: [peak][coordinate]; `scale`: the background's unit, A;
    // `scales`: each residual's, A (all `scale` unweighted).
    CurveCost(const RatedCurve& curve, const FitOptions& options, std::vector<std::vector<bool>> fixed, double scale,
              std::vector<double> scales, SolverStop& stop);

    bool Evaluate(double const* const* parameters, double* residuals, double** jacobians) const override;

    // Each residual's scale anew, A: Poisson likelihood's next round
    // (fit/poisson_reweighting.h). The peaks' currents kept stay valid.
    void setScales(std::vector<double> scales);
    // The model of the last evaluation at every point, in the data's unit:
    // peaks and background.
    const std::vector<double>& model() const { return model_; }

private:
    bool evaluate(double const* const* parameters, double* residuals, double** jacobians) const;
    bool addPeak(int peak, const double* parameters, double* jacobian) const;
    const std::vector<kinetics::CurrentGradient>& peakGradients(int peak, const double* parameters) const;
    bool orderParameterColumn(int peak, const double* parameters, double* jacobian) const;
    bool totalColumn(int peak, const double* parameters, double* jacobian) const;
    double backgroundAt(const double* coordinates, std::size_t i) const;
    void backgroundJacobian(const double* coordinates, double* jacobian) const;
    double relativeTemperature(std::size_t i) const;
    kinetics::Trap trapAt(int peak, const double* block) const;

    const analysis::MeasuredCurve& curve_;
    kinetics::Heating heating_;
    kinetics::Order order_;
    kinetics::Spread spread_;
    double area_;
    int peaks_;
    int blockSize_;
    BackgroundKind background_;
    BackgroundFrame frame_;
    std::vector<std::vector<bool>> fixed_;
    std::vector<TotalRule> totals_;  // one per peak
    double scale_;
    std::vector<double> scales_;
    std::vector<double> factors_;  // from a peak's current to the data (fit/model_factors.h)
    SolverStop& stop_;
    struct PeakGradients {
        std::vector<double> block;  // where they were computed; empty: not yet
        std::vector<kinetics::CurrentGradient> points;
        std::vector<double> byWidth;  // dI/dwidth, A/eV, with a spread
    };
    mutable std::vector<PeakGradients> gradients_;  // one per peak
    mutable std::vector<double> model_;             // the sum of the peaks, A
    mutable std::vector<double> plus_;              // one peak at a shifted order parameter
    mutable std::vector<double> minus_;
};

}  // namespace tsc::fit
