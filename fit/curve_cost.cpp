// SPDX-License-Identifier: MIT
#include "fit/curve_cost.h"

#include <algorithm>
#include <cmath>

#include "fit/peak_block.h"
#include "kinetics/trap_curve.h"

namespace tsc::fit {
namespace {

// Central differences of step 1e-6 relative (absolute below 1): the model is
// exact to rounding, so the truncation error, of order step^2, dominates.
constexpr double kRelativeStep = 1e-6;

}  // namespace

bool SolverStop::stopRequested()
{
    stopped_ = stopped_ || (interruption_ != nullptr && interruption_->stopRequested());
    return stopped_;
}

ceres::CallbackReturnType SolverStop::operator()(const ceres::IterationSummary&)
{
    return stopRequested() ? ceres::SOLVER_ABORT : ceres::SOLVER_CONTINUE;
}

void SolverStop::throwIfStopped() const
{
    if (stopped_)
        throw SilentAbort();
}

BackgroundFrame backgroundFrame(const analysis::MeasuredCurve& curve)
{
    const double first = curve.temperatures.front();
    const double last = curve.temperatures.back();
    return {(first + last) / 2, last > first ? last - first : 1.0};
}

kinetics::Heating heatingOf(const RatedCurve& curve) { return {curve.curve->temperatures.front(), curve.rate}; }

bool peakCurrents(const kinetics::Trap& trap, const kinetics::Heating& heating, double area,
                  const std::vector<double>& temperatures, std::vector<double>& currents, Interruption* interruption)
{
    const kinetics::TrapCurve trapCurve(trap, heating, area);
    bool finite = true;
    for (std::size_t i = 0; i < temperatures.size(); ++i) {
        stopIfRequestedAt(i, interruption);
        currents[i] = trapCurve.currentAt(temperatures[i]);
        finite = finite && std::isfinite(currents[i]);
    }
    return finite;
}

CurveCost::CurveCost(const RatedCurve& curve, const FitOptions& options, std::vector<std::vector<bool>> fixed,
                     double scale, SolverStop& stop)
    : curve_(*curve.curve),
      heating_(heatingOf(curve)),
      order_(options.order),
      area_(options.area),
      peaks_(static_cast<int>(options.start.size())),
      blockSize_(blockSize(options.order)),
      background_(options.linearBackground),
      frame_(backgroundFrame(*curve.curve)),
      fixed_(std::move(fixed)),
      scale_(scale),
      stop_(stop)
{
    set_num_residuals(static_cast<int>(curve_.temperatures.size()));
    for (int k = 0; k < peaks_; ++k)
        mutable_parameter_block_sizes()->push_back(blockSize_);
    if (background_)
        mutable_parameter_block_sizes()->push_back(2);
}

bool CurveCost::Evaluate(double const* const* parameters, double* residuals, double** jacobians) const
{
    if (stop_.stopRequested())
        return false;
    try {
        return evaluate(parameters, residuals, jacobians);
    } catch (const SilentAbort&) {
        return false;
    }
}

bool CurveCost::evaluate(double const* const* parameters, double* residuals, double** jacobians) const
{
    const std::size_t points = curve_.temperatures.size();
    std::vector<double> current(points);
    std::vector<double> model(points, 0.0);
    for (int k = 0; k < peaks_; ++k) {
        if (!peakCurrents(trapOfBlock(order_, parameters[k]), heating_, area_, curve_.temperatures, current, &stop_))
            return false;
        for (std::size_t i = 0; i < points; ++i)
            model[i] += current[i];
    }
    if (background_) {
        const double* line = parameters[peaks_];
        for (std::size_t i = 0; i < points; ++i)
            model[i] += scale_ * (line[0] + line[1] * relativeTemperature(i));
    }
    for (std::size_t i = 0; i < points; ++i) {
        residuals[i] = (curve_.currents[i] - model[i]) / scale_;
        if (!std::isfinite(residuals[i]))
            return false;
    }
    if (jacobians == nullptr)
        return true;
    for (int k = 0; k < peaks_; ++k)
        if (jacobians[k] != nullptr && !peakJacobian(k, parameters[k], jacobians[k]))
            return false;
    if (background_ && jacobians[peaks_] != nullptr)
        backgroundJacobian(jacobians[peaks_]);
    return true;
}

bool CurveCost::peakJacobian(int peak, const double* parameters, double* jacobian) const
{
    const std::size_t points = curve_.temperatures.size();
    std::vector<double> plus(points);
    std::vector<double> minus(points);
    std::vector<double> block(parameters, parameters + blockSize_);
    for (int j = 0; j < blockSize_; ++j) {
        if (fixed_[peak][j]) {
            for (std::size_t i = 0; i < points; ++i)
                jacobian[i * blockSize_ + j] = 0;
            continue;
        }
        const double x = parameters[j];
        const ParameterBounds bounds = blockBounds(order_, j);
        const double step = kRelativeStep * std::max(std::abs(x), 1.0);
        const double high = std::min(x + step, bounds.upper);
        const double low = std::max(x - step, bounds.lower);
        block[j] = high;
        if (!peakCurrents(trapOfBlock(order_, block.data()), heating_, area_, curve_.temperatures, plus, &stop_))
            return false;
        block[j] = low;
        if (!peakCurrents(trapOfBlock(order_, block.data()), heating_, area_, curve_.temperatures, minus, &stop_))
            return false;
        block[j] = x;
        const double denominator = (high - low) * scale_;
        for (std::size_t i = 0; i < points; ++i)
            jacobian[i * blockSize_ + j] = -(plus[i] - minus[i]) / denominator;
    }
    return true;
}

void CurveCost::backgroundJacobian(double* jacobian) const
{
    for (std::size_t i = 0; i < curve_.temperatures.size(); ++i) {
        jacobian[2 * i] = -1;
        jacobian[2 * i + 1] = -relativeTemperature(i);
    }
}

double CurveCost::relativeTemperature(std::size_t i) const
{
    return (curve_.temperatures[i] - frame_.middle) / frame_.span;
}

}  // namespace tsc::fit
