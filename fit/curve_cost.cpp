// SPDX-License-Identifier: MIT
#include "fit/curve_cost.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <stdexcept>
#include <utility>

#include "fit/model_factors.h"
#include "fit/peak_block.h"
#include "fit/spread_curve.h"
#include "kinetics/trap_curve.h"

namespace tsc::fit {
namespace {

// The order parameter's central differences: step 1e-6 relative (absolute
// below 1); the model is exact to rounding, so the truncation error, of
// order step^2, dominates.
constexpr double kRelativeStep = 1e-6;

// compute(temperatures, values) on stretches of kRowsBetweenStopChecks
// points, `interruption` asked before each: the block form between
// questions.
template <class Value, class Compute>
void inStretches(std::span<const double> temperatures, std::span<Value> values, Interruption* interruption,
                 Compute compute)
{
    for (std::size_t first = 0; first < temperatures.size(); first += kRowsBetweenStopChecks) {
        stopIfRequested(interruption);
        const std::size_t count = std::min(kRowsBetweenStopChecks, temperatures.size() - first);
        compute(temperatures.subspan(first, count), values.subspan(first, count));
    }
}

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

int backgroundCoordinates(BackgroundKind kind)
{
    switch (kind) {
    case BackgroundKind::None: return 0;
    case BackgroundKind::Linear: return 2;
    case BackgroundKind::Exponential: return 3;
    }
    return 0;
}

kinetics::Heating heatingOf(const RatedCurve& curve) { return {curve.curve->temperatures.front(), curve.rate}; }

namespace {

// A spread depth row by row: each row is its own quadrature over E.
bool curveCurrents(const SpreadCurve& curve, const std::vector<double>& temperatures, std::vector<double>& currents,
                   Interruption* interruption)
{
    bool finite = true;
    for (std::size_t i = 0; i < temperatures.size(); ++i) {
        stopIfRequestedAt(i, interruption);
        currents[i] = curve.currentAt(temperatures[i]);
        finite = finite && std::isfinite(currents[i]);
    }
    return finite;
}

// A single depth in its block form: E2 and exp(-E/kT) of many rows in one loop.
bool curveCurrents(const kinetics::TrapCurve& curve, const std::vector<double>& temperatures,
                   std::vector<double>& currents, Interruption* interruption)
{
    inStretches(std::span<const double>(temperatures), std::span<double>(currents), interruption,
                [&](std::span<const double> at, std::span<double> into) { curve.currentsAt(at, into); });
    return std::all_of(currents.begin(), currents.end(), [](double current) { return std::isfinite(current); });
}

}  // namespace

bool peakCurrents(const kinetics::Trap& trap, const kinetics::Heating& heating, double area,
                  const std::vector<double>& temperatures, std::vector<double>& currents, Interruption* interruption)
{
    if (trap.spread != kinetics::Spread::None)
        return curveCurrents(SpreadCurve(trap, heating, area), temperatures, currents, interruption);
    return curveCurrents(kinetics::TrapCurve(trap, heating, area), temperatures, currents, interruption);
}

CurveCost::CurveCost(const RatedCurve& curve, const FitOptions& options, std::vector<std::vector<bool>> fixed,
                     double scale, std::vector<double> scales, SolverStop& stop)
    : curve_(*curve.curve),
      heating_(heatingOf(curve)),
      order_(options.order),
      spread_(options.spread),
      area_(options.area),
      peaks_(static_cast<int>(options.start.size())),
      blockSize_(blockSize(options)),
      background_(options.background),
      frame_(backgroundFrame(*curve.curve)),
      fixed_(std::move(fixed)),
      totals_(totalRules(options, peaks_)),
      scale_(scale),
      scales_(std::move(scales)),
      factors_(modelFactors(curve, options.signal)),
      stop_(stop),
      gradients_(static_cast<std::size_t>(peaks_),
                 {{}, std::vector<kinetics::CurrentGradient>(curve_.temperatures.size()), {}}),
      model_(curve_.temperatures.size()),
      plus_(curve_.temperatures.size()),
      minus_(curve_.temperatures.size())
{
    if (scales_.size() != curve_.temperatures.size())
        throw std::invalid_argument("a curve's residuals need one scale per point");
    set_num_residuals(static_cast<int>(curve_.temperatures.size()));
    for (int k = 0; k < peaks_; ++k)
        mutable_parameter_block_sizes()->push_back(blockSize_);
    if (background_ != BackgroundKind::None)
        mutable_parameter_block_sizes()->push_back(backgroundCoordinates(background_));
}

void CurveCost::setScales(std::vector<double> scales)
{
    if (scales.size() != scales_.size())
        throw std::invalid_argument("a curve's residuals need one scale per point");
    scales_ = std::move(scales);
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
    std::fill(model_.begin(), model_.end(), 0.0);
    for (int k = 0; k < peaks_; ++k)
        if (!addPeak(k, parameters[k], jacobians == nullptr ? nullptr : jacobians[k]))
            return false;
    if (background_ != BackgroundKind::None)
        for (std::size_t i = 0; i < points; ++i)
            model_[i] += backgroundAt(parameters[peaks_], i);
    for (std::size_t i = 0; i < points; ++i) {
        residuals[i] = (curve_.currents[i] - model_[i]) / scales_[i];
        if (!std::isfinite(residuals[i]))
            return false;
    }
    if (jacobians == nullptr)
        return true;
    if (hasOrderParameter(order_))
        for (int k = 0; k < peaks_; ++k)
            if (jacobians[k] != nullptr && !fixed_[k][kOrderParameterIndex] &&
                !orderParameterColumn(k, parameters[k], jacobians[k]))
                return false;
    for (int k = 0; k < peaks_; ++k)
        if (jacobians[k] != nullptr && totals_[static_cast<std::size_t>(k)].kind != TotalKind::Filled &&
            !totalColumn(k, parameters[k], jacobians[k]))
            return false;
    if (background_ != BackgroundKind::None && jacobians[peaks_] != nullptr)
        backgroundJacobian(parameters[peaks_], jacobians[peaks_]);
    return true;
}

// The peak's current and derivatives at every point, computed anew only
// where its block has moved since the last time.
const std::vector<kinetics::CurrentGradient>& CurveCost::peakGradients(int peak, const double* parameters) const
{
    PeakGradients& cache = gradients_[static_cast<std::size_t>(peak)];
    if (!cache.block.empty() && std::equal(cache.block.begin(), cache.block.end(), parameters))
        return cache.points;
    cache.block.clear();  // not valid until every point is done: a stop may come between
    const kinetics::Trap trap = trapAt(peak, parameters);
    if (spread_ == kinetics::Spread::None) {
        const kinetics::TrapCurve trapCurve(trap, heating_, area_);
        inStretches(std::span<const double>(curve_.temperatures), std::span<kinetics::CurrentGradient>(cache.points),
                    &stop_, [&](std::span<const double> at, std::span<kinetics::CurrentGradient> into) {
                        trapCurve.currentGradientsAt(at, into);
                    });
    } else {
        const SpreadCurve spreadCurve(trap, heating_, area_);
        cache.byWidth.resize(cache.points.size());
        for (std::size_t i = 0; i < cache.points.size(); ++i) {
            stopIfRequestedAt(i, &stop_);
            const SpreadGradient gradient = spreadCurve.gradientAt(curve_.temperatures[i]);
            cache.points[i] = {gradient.current, gradient.byEnergy, gradient.byLogFrequency};
            cache.byWidth[i] = gradient.byWidth;
        }
    }
    cache.block.assign(parameters, parameters + blockSize_);
    return cache.points;
}

// Adds the peak's current to the model and, where `jacobian` is given,
// writes its columns of E, log10(nu) and log10(n0) (-dI/dx / scale), both
// through the point's factor to the data.
bool CurveCost::addPeak(int peak, const double* parameters, double* jacobian) const
{
    const std::vector<kinetics::CurrentGradient>& gradients = peakGradients(peak, parameters);
    const std::vector<bool>& fixed = fixed_[peak];
    for (std::size_t i = 0; i < gradients.size(); ++i) {
        const kinetics::CurrentGradient& gradient = gradients[i];
        const double scale = scales_[i] / factors_[i];
        const double perDecade = -std::log(10.0) / scale;  // d/dlog10 x = ln 10 d/dln x
        model_[i] += factors_[i] * gradient.current;
        if (!std::isfinite(gradient.current))
            return false;
        if (jacobian == nullptr)
            continue;
        double* row = jacobian + i * static_cast<std::size_t>(blockSize_);
        row[kEnergyIndex] = fixed[kEnergyIndex] ? 0 : -gradient.byEnergy / scale;
        row[kLog10FrequencyIndex] = fixed[kLog10FrequencyIndex] ? 0 : perDecade * gradient.byLogFrequency;
        row[kLog10FilledIndex] = fixed[kLog10FilledIndex] ? 0 : perDecade * gradient.current;
        for (int j = kOrderParameterIndex; j < blockSize_; ++j)
            row[j] = 0;  // orderParameterColumn's and totalColumn's, where free
        if (spread_ != kinetics::Spread::None && !fixed[static_cast<std::size_t>(blockSize_ - 1)])
            row[blockSize_ - 1] = -gradients_[static_cast<std::size_t>(peak)].byWidth[i] / scale;
        if (!std::isfinite(row[kEnergyIndex]) || !std::isfinite(row[kLog10FrequencyIndex]))
            return false;
    }
    return true;
}

bool CurveCost::orderParameterColumn(int peak, const double* parameters, double* jacobian) const
{
    std::array<double, 6> block{};
    std::copy(parameters, parameters + blockSize_, block.begin());
    const double x = parameters[kOrderParameterIndex];
    const ParameterBounds bounds = blockBounds(order_, kOrderParameterIndex);
    const double step = kRelativeStep * std::max(std::abs(x), 1.0);
    const double high = std::min(x + step, bounds.upper);
    const double low = std::max(x - step, bounds.lower);
    block[kOrderParameterIndex] = high;
    if (!peakCurrents(trapAt(peak, block.data()), heating_, area_, curve_.temperatures, plus_, &stop_))
        return false;
    block[kOrderParameterIndex] = low;
    if (!peakCurrents(trapAt(peak, block.data()), heating_, area_, curve_.temperatures, minus_, &stop_))
        return false;
    for (std::size_t i = 0; i < curve_.temperatures.size(); ++i)
        jacobian[i * static_cast<std::size_t>(blockSize_) + kOrderParameterIndex] =
            -factors_[i] * (plus_[i] - minus_[i]) / ((high - low) * scales_[i]);
    return true;
}

// -dI/dlog10(N / n0) / scale at n0 as it is, by central differences of N
// alone: a fitted ratio's column; for a held N, n0's column at that N is
// n0's at a fixed ratio less this one (log10(N / n0) falls as n0 rises).
bool CurveCost::totalColumn(int peak, const double* parameters, double* jacobian) const
{
    const TotalRule& total = totals_[static_cast<std::size_t>(peak)];
    const std::vector<bool>& fixed = fixed_[static_cast<std::size_t>(peak)];
    const int index = blockSize(order_);
    if (total.kind == TotalKind::Held ? fixed[kLog10FilledIndex] : fixed[static_cast<std::size_t>(index)])
        return true;
    kinetics::Trap trap = trapAt(peak, parameters);
    const double filled = trap.filled;
    const double ratio = std::max(std::log10(trap.total / filled), 0.0);
    const double step = kRelativeStep * std::max(ratio, 1.0);
    const double high = std::min(ratio + step, kMostLog10TotalRatio);
    const double low = std::max(ratio - step, 0.0);
    trap.total = filled * std::pow(10.0, high);
    if (!peakCurrents(trap, heating_, area_, curve_.temperatures, plus_, &stop_))
        return false;
    trap.total = filled * std::pow(10.0, low);
    if (!peakCurrents(trap, heating_, area_, curve_.temperatures, minus_, &stop_))
        return false;
    for (std::size_t i = 0; i < curve_.temperatures.size(); ++i) {
        const double column = -factors_[i] * (plus_[i] - minus_[i]) / ((high - low) * scales_[i]);
        double* row = jacobian + i * static_cast<std::size_t>(blockSize_);
        if (total.kind == TotalKind::Fitted)
            row[index] = column;
        else
            row[kLog10FilledIndex] -= column;
    }
    return true;
}

double CurveCost::backgroundAt(const double* coordinates, std::size_t i) const
{
    if (background_ == BackgroundKind::Linear)
        return scale_ * (coordinates[0] + coordinates[1] * relativeTemperature(i));
    const double below = curve_.temperatures[i] - curve_.temperatures.back();
    return scale_ * (coordinates[0] + coordinates[1] * std::exp(below / coordinates[2]));
}

void CurveCost::backgroundJacobian(const double* coordinates, double* jacobian) const
{
    for (std::size_t i = 0; i < curve_.temperatures.size(); ++i) {
        const double weight = scale_ / scales_[i];
        if (background_ == BackgroundKind::Linear) {
            jacobian[2 * i] = -weight;
            jacobian[2 * i + 1] = -relativeTemperature(i) * weight;
            continue;
        }
        // d/dC of b' exp(u / C) is -b' exp(u / C) u / C^2, u = T - Tlast.
        const double below = curve_.temperatures[i] - curve_.temperatures.back();
        const double scale = coordinates[2];
        const double rise = std::exp(below / scale);
        jacobian[3 * i] = -weight;
        jacobian[3 * i + 1] = -rise * weight;
        jacobian[3 * i + 2] = coordinates[1] * rise * below / (scale * scale) * weight;
    }
}

double CurveCost::relativeTemperature(std::size_t i) const
{
    return (curve_.temperatures[i] - frame_.middle) / frame_.span;
}

// The peak's trap at a block, its depth spread where the fit spreads it.
kinetics::Trap CurveCost::trapAt(int peak, const double* block) const
{
    const kinetics::Trap trap = trapOfBlock(order_, block, totals_[static_cast<std::size_t>(peak)]);
    return spreadTrap(trap, spread_, spread_ == kinetics::Spread::None ? 0 : block[blockSize_ - 1]);
}

}  // namespace tsc::fit
