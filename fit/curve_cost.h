// SPDX-License-Identifier: MIT
#pragma once
// What the solver minimises for one curve: its residuals (y - f) / scale
// over all its points, with every peak's block and the curve's background
// (if it has one) as parameters, and a stop the caller may ask for.

#include <ceres/ceres.h>

#include <vector>

#include "fit/glow_fit.h"
#include "kinetics/trap.h"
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

kinetics::Heating heatingOf(const RatedCurve& curve);

// One peak's current at every temperature; false if any is not finite.
bool peakCurrents(const kinetics::Trap& trap, const kinetics::Heating& heating, double area,
                  const std::vector<double>& temperatures, std::vector<double>& currents, Interruption* interruption);

// Derivatives by central differences, only for the perturbed peak (the
// others do not change) and for free coordinates; one-sided at a bound so
// that the model is never evaluated outside it.
class CurveCost final : public ceres::CostFunction {
public:
    // `fixed`: [peak][coordinate]; `scale`: the residuals' unit, A.
    CurveCost(const RatedCurve& curve, const FitOptions& options, std::vector<std::vector<bool>> fixed, double scale,
              SolverStop& stop);

    bool Evaluate(double const* const* parameters, double* residuals, double** jacobians) const override;

private:
    bool evaluate(double const* const* parameters, double* residuals, double** jacobians) const;
    bool peakJacobian(int peak, const double* parameters, double* jacobian) const;
    void backgroundJacobian(double* jacobian) const;
    double relativeTemperature(std::size_t i) const;

    const analysis::MeasuredCurve& curve_;
    kinetics::Heating heating_;
    kinetics::Order order_;
    double area_;
    int peaks_;
    int blockSize_;
    bool background_;
    BackgroundFrame frame_;
    std::vector<std::vector<bool>> fixed_;
    double scale_;
    SolverStop& stop_;
};

}  // namespace tsc::fit
