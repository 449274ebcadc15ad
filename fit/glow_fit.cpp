// SPDX-License-Identifier: MIT
#include "fit/glow_fit.h"

#include <ceres/ceres.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "fit/parameter_text.h"
#include "kinetics/trap_curve.h"

namespace tsc::fit {
namespace {

using kinetics::Order;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each peak's parameter block, in the order of Parameter: E, log10(nu),
// log10(n0) and the order's own parameter where it has one. n0 is fitted as
// its log so that its step is relative, like the others'.
constexpr int kEnergyIndex = 0;
constexpr int kLog10FrequencyIndex = 1;
constexpr int kLog10FilledIndex = 2;
constexpr int kOrderParameterIndex = 3;

constexpr double kLowestLog10Filled = -10;
constexpr double kHighestLog10Filled = 40;

// Central differences of step 1e-6 relative (absolute below 1): the model is
// exact to rounding, so the truncation error, of order step^2, dominates.
constexpr double kRelativeStep = 1e-6;

bool hasOrderParameter(Order order) { return order == Order::General || order == Order::Mixed || order == Order::Otor; }

int blockSize(Order order) { return hasOrderParameter(order) ? 4 : 3; }

int indexOf(Parameter parameter) { return static_cast<int>(parameter); }

// The bounds of a block's coordinate: n0's as its log.
ParameterBounds internalBounds(Order order, int index)
{
    if (index == kLog10FilledIndex)
        return {kLowestLog10Filled, kHighestLog10Filled};
    return parameterBounds(order, static_cast<Parameter>(index));
}

double internalValue(Parameter parameter, double value)
{
    return parameter == Parameter::Filled ? std::log10(value) : value;
}

double valueOf(const PeakValues& values, Parameter parameter)
{
    switch (parameter) {
    case Parameter::Energy: return values.energy;
    case Parameter::Log10Frequency: return values.log10Frequency;
    case Parameter::Filled: return values.filled;
    case Parameter::OrderParameter: return values.orderParameter;
    }
    return kNaN;
}

void setValue(PeakValues& values, Parameter parameter, double value)
{
    switch (parameter) {
    case Parameter::Energy: values.energy = value; break;
    case Parameter::Log10Frequency: values.log10Frequency = value; break;
    case Parameter::Filled: values.filled = value; break;
    case Parameter::OrderParameter: values.orderParameter = value; break;
    }
}

kinetics::Trap trapOf(Order order, double energy, double frequency, double filled, double orderParameter)
{
    kinetics::Trap trap;
    trap.energy = energy;
    trap.frequency = frequency;
    trap.filled = filled;
    trap.total = filled;  // full at the start
    trap.order = order;
    if (order == Order::General)
        trap.b = orderParameter;
    else if (order == Order::Mixed)
        trap.alpha = orderParameter;
    else if (order == Order::Otor)
        trap.r = orderParameter;
    return trap;
}

kinetics::Trap trapOfBlock(Order order, const double* block)
{
    return trapOf(order, block[kEnergyIndex], std::pow(10.0, block[kLog10FrequencyIndex]),
                  std::pow(10.0, block[kLog10FilledIndex]), hasOrderParameter(order) ? block[kOrderParameterIndex] : 0);
}

kinetics::Heating heatingOf(const RatedCurve& curve) { return {curve.curve->temperatures.front(), curve.rate}; }

// One peak's current at every temperature; false if any is not finite.
bool peakCurrents(const kinetics::Trap& trap, const kinetics::Heating& heating, double area,
                  const std::vector<double>& temperatures, std::vector<double>& currents,
                  Interruption* interruption)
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

// A stop asked for while Ceres solves: Ceres knows no exceptions, so the
// model evaluation that learns of it fails, and so does every one after it
// at once; the step's end aborts the solver, and the fit throws the
// SilentAbort once Ceres has returned.
class SolverStop final : public ceres::IterationCallback, public Interruption {
public:
    explicit SolverStop(Interruption* interruption) : interruption_(interruption) {}

    bool stopRequested() override
    {
        stopped_ = stopped_ || (interruption_ != nullptr && interruption_->stopRequested());
        return stopped_;
    }

    ceres::CallbackReturnType operator()(const ceres::IterationSummary&) override
    {
        return stopRequested() ? ceres::SOLVER_ABORT : ceres::SOLVER_CONTINUE;
    }

    void throwIfStopped() const
    {
        if (stopped_)
            throw SilentAbort();
    }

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

BackgroundFrame backgroundFrame(const analysis::MeasuredCurve& curve)
{
    const double first = curve.temperatures.front();
    const double last = curve.temperatures.back();
    return {(first + last) / 2, last > first ? last - first : 1.0};
}

// The residuals of one curve, (y - f) / scale, over all its points: one
// residual block whose parameter blocks are every peak's, then the curve's
// background's if it has one. Derivatives by central differences, only for
// the perturbed peak (the others do not change) and for free coordinates;
// one-sided at a bound so that the model is never evaluated outside it.
class CurveCost final : public ceres::CostFunction {
public:
    CurveCost(const RatedCurve& curve, const FitOptions& options, std::vector<std::vector<bool>> fixed, double scale,
              SolverStop& stop)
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

    bool Evaluate(double const* const* parameters, double* residuals, double** jacobians) const override
    {
        if (stop_.stopRequested())
            return false;
        try {
            return evaluate(parameters, residuals, jacobians);
        } catch (const SilentAbort&) {
            return false;
        }
    }

private:
    bool evaluate(double const* const* parameters, double* residuals, double** jacobians) const
    {
        const std::size_t points = curve_.temperatures.size();
        std::vector<double> current(points);
        std::vector<double> model(points, 0.0);
        for (int k = 0; k < peaks_; ++k) {
            if (!peakCurrents(trapOfBlock(order_, parameters[k]), heating_, area_, curve_.temperatures, current,
                              &stop_))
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

        std::vector<double> plus(points);
        std::vector<double> minus(points);
        for (int k = 0; k < peaks_; ++k) {
            double* jacobian = jacobians[k];
            if (jacobian == nullptr)
                continue;
            std::vector<double> block(parameters[k], parameters[k] + blockSize_);
            for (int j = 0; j < blockSize_; ++j) {
                if (fixed_[k][j]) {
                    for (std::size_t i = 0; i < points; ++i)
                        jacobian[i * blockSize_ + j] = 0;
                    continue;
                }
                const double x = parameters[k][j];
                const ParameterBounds bounds = internalBounds(order_, j);
                const double step = kRelativeStep * std::max(std::abs(x), 1.0);
                const double high = std::min(x + step, bounds.upper);
                const double low = std::max(x - step, bounds.lower);
                block[j] = high;
                if (!peakCurrents(trapOfBlock(order_, block.data()), heating_, area_, curve_.temperatures, plus,
                                  &stop_))
                    return false;
                block[j] = low;
                if (!peakCurrents(trapOfBlock(order_, block.data()), heating_, area_, curve_.temperatures, minus,
                                  &stop_))
                    return false;
                block[j] = x;
                const double denominator = (high - low) * scale_;
                for (std::size_t i = 0; i < points; ++i)
                    jacobian[i * blockSize_ + j] = -(plus[i] - minus[i]) / denominator;
            }
        }
        if (background_ && jacobians[peaks_] != nullptr) {
            double* jacobian = jacobians[peaks_];
            for (std::size_t i = 0; i < points; ++i) {
                jacobian[2 * i] = -1;
                jacobian[2 * i + 1] = -relativeTemperature(i);
            }
        }
        return true;
    }

    double relativeTemperature(std::size_t i) const { return (curve_.temperatures[i] - frame_.middle) / frame_.span; }

    const analysis::MeasuredCurve& curve_;
    kinetics::Heating heating_;
    Order order_;
    double area_;
    int peaks_;
    int blockSize_;
    bool background_;
    BackgroundFrame frame_;
    std::vector<std::vector<bool>> fixed_;  // [peak][coordinate]
    double scale_;                          // A: the residuals' unit
    SolverStop& stop_;
};

void checkCurves(std::span<const RatedCurve> curves)
{
    if (curves.empty())
        throw std::invalid_argument("no curves to fit");
    for (const RatedCurve& rated : curves) {
        if (rated.curve == nullptr)
            throw std::invalid_argument("a curve is missing");
        if (!(rated.rate > 0) || !std::isfinite(rated.rate))
            throw std::invalid_argument("heating rates must be above 0 K/s");
        const analysis::MeasuredCurve& curve = *rated.curve;
        if (curve.temperatures.empty())
            throw std::invalid_argument("a curve has no points");
        if (curve.temperatures.size() != curve.currents.size())
            throw std::invalid_argument("a curve has not as many currents as temperatures");
        for (std::size_t i = 0; i < curve.temperatures.size(); ++i) {
            if (!(curve.temperatures[i] > 0) || !std::isfinite(curve.temperatures[i]))
                throw std::invalid_argument("temperatures must be finite and above 0 K");
            if (i > 0 && !(curve.temperatures[i] > curve.temperatures[i - 1]))
                throw std::invalid_argument("temperatures must increase");
            if (!std::isfinite(curve.currents[i]))
                throw std::invalid_argument("currents must be finite");
        }
    }
}

void checkValue(Order order, Parameter parameter, double value, int peak, const char* what)
{
    if (const std::optional<std::string> reason = outOfBoundsReason(order, parameter, value))
        throw std::invalid_argument(std::string(what) + " of peak " + std::to_string(peak + 1) + ": " + *reason);
}

}  // namespace

ParameterBounds parameterBounds(kinetics::Order order, Parameter parameter)
{
    switch (parameter) {
    case Parameter::Energy: return {0.05, 5};
    case Parameter::Log10Frequency: return {0, 25};
    case Parameter::Filled: return {std::pow(10.0, kLowestLog10Filled), std::pow(10.0, kHighestLog10Filled)};
    case Parameter::OrderParameter:
        switch (order) {
        case Order::General: return {0.5, 3};
        case Order::Mixed: return {0.001, 0.999};
        case Order::Otor: return {0, 1e3};
        case Order::First:
        case Order::Second: break;
        }
        break;
    }
    throw std::invalid_argument("the first and second orders have no order parameter");
}

FitResult fitGlowCurves(std::span<const RatedCurve> curves, const FitOptions& options, Interruption* interruption)
{
    const Order order = options.order;
    const int peaks = static_cast<int>(options.start.size());
    const int size = blockSize(order);
    if (peaks == 0)
        throw std::invalid_argument("no peaks to fit");
    if (!(options.area > 0) || !std::isfinite(options.area))
        throw std::invalid_argument("the area must be above 0 cm^2");
    if (options.maxIterations < 0)
        throw std::invalid_argument("the iteration cap must not be negative");
    checkCurves(curves);

    std::vector<Parameter> parameters = {Parameter::Energy, Parameter::Log10Frequency, Parameter::Filled};
    if (hasOrderParameter(order))
        parameters.push_back(Parameter::OrderParameter);

    // The starting point, with the fixed values in place of the start's.
    std::vector<PeakValues> values = options.start;
    std::vector<std::vector<bool>> fixed(peaks, std::vector<bool>(size, false));
    for (const FixedValue& held : options.fixed) {
        if (held.peak < 0 || held.peak >= peaks)
            throw std::invalid_argument("a fixed value names peak " + std::to_string(held.peak + 1) + " of " +
                                        std::to_string(peaks));
        if (held.parameter == Parameter::OrderParameter && !hasOrderParameter(order))
            throw std::invalid_argument("the first and second orders have no order parameter to fix");
        if (fixed[held.peak][indexOf(held.parameter)])
            throw std::invalid_argument("a parameter is fixed twice");
        checkValue(order, held.parameter, held.value, held.peak, "the fixed value");
        fixed[held.peak][indexOf(held.parameter)] = true;
        setValue(values[held.peak], held.parameter, held.value);
    }
    for (int k = 0; k < peaks; ++k)
        for (const Parameter parameter : parameters)
            checkValue(order, parameter, valueOf(values[k], parameter), k, "the start value");

    int freeParameters = 0;
    for (int k = 0; k < peaks; ++k)
        freeParameters += static_cast<int>(std::count(fixed[k].begin(), fixed[k].end(), false));
    if (options.linearBackground)
        freeParameters += 2 * static_cast<int>(curves.size());
    std::size_t points = 0;
    double largest = 0;
    for (const RatedCurve& rated : curves) {
        points += rated.curve->currents.size();
        for (const double current : rated.curve->currents)
            largest = std::max(largest, std::abs(current));
    }
    if (points <= static_cast<std::size_t>(freeParameters))
        throw std::invalid_argument(std::to_string(points) + " points are too few for " +
                                    std::to_string(freeParameters) + " free parameters");
    // Residuals in units of the largest current, so that Ceres' absolute
    // tolerances mean the same for picoamperes as for milliamperes.
    const double scale = largest > 0 ? largest : 1.0;

    std::vector<double> blocks(static_cast<std::size_t>(peaks * size));
    for (int k = 0; k < peaks; ++k)
        for (const Parameter parameter : parameters)
            blocks[k * size + indexOf(parameter)] = internalValue(parameter, valueOf(values[k], parameter));
    std::vector<double> lines(options.linearBackground ? 2 * curves.size() : 0, 0.0);

    SolverStop stop(interruption);  // outlives the problem, whose costs ask it
    ceres::Problem problem;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        std::vector<double*> used;
        for (int k = 0; k < peaks; ++k)
            used.push_back(&blocks[k * size]);
        if (options.linearBackground)
            used.push_back(&lines[2 * c]);
        problem.AddResidualBlock(new CurveCost(curves[c], options, fixed, scale, stop), nullptr, used);
    }
    for (int k = 0; k < peaks; ++k) {
        double* block = &blocks[k * size];
        std::vector<int> held;
        for (int j = 0; j < size; ++j) {
            const ParameterBounds bounds = internalBounds(order, j);
            problem.SetParameterLowerBound(block, j, bounds.lower);
            problem.SetParameterUpperBound(block, j, bounds.upper);
            if (fixed[k][j])
                held.push_back(j);
        }
        if (static_cast<int>(held.size()) == size)
            problem.SetParameterBlockConstant(block);
        else if (!held.empty())
            problem.SetManifold(block, new ceres::SubsetManifold(size, held));
    }

    ceres::Solver::Options solverOptions;
    solverOptions.minimizer_type = ceres::TRUST_REGION;
    solverOptions.trust_region_strategy_type = ceres::LEVENBERG_MARQUARDT;
    solverOptions.linear_solver_type = ceres::DENSE_QR;
    solverOptions.max_num_iterations = options.maxIterations;
    solverOptions.num_threads = 1;
    solverOptions.function_tolerance = 1e-10;
    solverOptions.gradient_tolerance = 1e-10;
    solverOptions.parameter_tolerance = 1e-10;
    solverOptions.logging_type = ceres::SILENT;
    solverOptions.minimizer_progress_to_stdout = false;
    solverOptions.callbacks.push_back(&stop);
    ceres::Solver::Summary summary;
    ceres::Solve(solverOptions, &problem, &summary);
    stop.throwIfStopped();
    if (!summary.IsSolutionUsable() || !std::isfinite(summary.final_cost))
        throw std::runtime_error("the fit found no finite result: " + summary.message);

    FitResult result;
    // The summary's iterations begin with the starting point.
    result.iterations = static_cast<int>(summary.iterations.size()) - 1;
    result.converged = summary.termination_type == ceres::CONVERGENCE;
    result.peaks.resize(peaks);
    for (int k = 0; k < peaks; ++k) {
        PeakValues& value = result.peaks[k].value;
        const double* block = &blocks[k * size];
        value.energy = block[kEnergyIndex];
        value.log10Frequency = block[kLog10FrequencyIndex];
        value.filled = std::pow(10.0, block[kLog10FilledIndex]);
        if (hasOrderParameter(order))
            value.orderParameter = block[kOrderParameterIndex];
        // A fixed n0 is given back as given, not through its log.
        for (const Parameter parameter : parameters)
            if (fixed[k][indexOf(parameter)])
                setValue(value, parameter, valueOf(values[k], parameter));
    }
    result.backgrounds.resize(curves.size());
    if (options.linearBackground) {
        for (std::size_t c = 0; c < curves.size(); ++c) {
            const BackgroundFrame frame = backgroundFrame(*curves[c].curve);
            const double slope = scale * lines[2 * c + 1] / frame.span;
            result.backgrounds[c] = {scale * lines[2 * c] - slope * frame.middle, slope};
        }
    }

    long double absoluteSum = 0;
    long double squareSum = 0;
    long double modelSum = 0;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const ModelCurve model = evaluateModel(result, options, curves[c], static_cast<int>(c), interruption);
        const analysis::MeasuredCurve& curve = *curves[c].curve;
        for (std::size_t i = 0; i < curve.currents.size(); ++i) {
            double f = model.background[i];
            for (const std::vector<double>& peak : model.peaks)
                f += peak[i];
            const long double residual = static_cast<long double>(curve.currents[i]) - f;
            absoluteSum += std::abs(residual);
            squareSum += residual * residual;
            modelSum += f;
        }
    }
    result.fomPercent = static_cast<double>(absoluteSum / modelSum * 100);
    result.reducedChi2 = static_cast<double>(squareSum / static_cast<long double>(points - freeParameters));
    for (const PeakEstimate& peak : result.peaks)
        for (const Parameter parameter : parameters)
            if (!std::isfinite(valueOf(peak.value, parameter)))
                throw std::runtime_error("the fit found no finite result");

    // Standard deviations: the inverse of J^T J of the scaled residuals,
    // times their variance (unweighted least squares).
    std::vector<std::pair<const double*, const double*>> wanted;
    for (int k = 0; k < peaks; ++k)
        if (!problem.IsParameterBlockConstant(&blocks[k * size]))
            wanted.emplace_back(&blocks[k * size], &blocks[k * size]);
    ceres::Covariance::Options covarianceOptions;
    covarianceOptions.algorithm_type = ceres::DENSE_SVD;
    covarianceOptions.num_threads = 1;
    ceres::Covariance covariance(covarianceOptions);
    const bool known = wanted.empty() || covariance.Compute(wanted, &problem);
    stop.throwIfStopped();
    result.deviationsKnown = known;
    const double variance = 2 * summary.final_cost / static_cast<double>(points - freeParameters);
    std::vector<double> matrix(static_cast<std::size_t>(size * size));
    for (int k = 0; k < peaks; ++k) {
        const double* block = &blocks[k * size];
        const bool constant = problem.IsParameterBlockConstant(block);
        if (!constant && known)
            covariance.GetCovarianceBlock(block, block, matrix.data());
        PeakEstimate& peak = result.peaks[k];
        for (const Parameter parameter : parameters) {
            const int j = indexOf(parameter);
            double sd = 0;
            if (!fixed[k][j])
                sd = known ? std::sqrt(std::max(matrix[j * size + j], 0.0) * variance) : kNaN;
            // n0 = 10^x: sd(n0) = n0 ln 10 sd(x).
            if (parameter == Parameter::Filled)
                sd *= peak.value.filled * std::log(10.0);
            setValue(peak.sd, parameter, sd);
        }
    }
    return result;
}

ModelCurve evaluateModel(const FitResult& result, const FitOptions& options, const RatedCurve& curve, int curveIndex,
                         Interruption* interruption)
{
    if (curve.curve == nullptr || curve.curve->temperatures.empty())
        throw std::invalid_argument("a curve without points has no model");
    if (curveIndex < 0 || curveIndex >= static_cast<int>(result.backgrounds.size()))
        throw std::invalid_argument("no background for curve " + std::to_string(curveIndex + 1));
    const std::vector<double>& temperatures = curve.curve->temperatures;
    const kinetics::Heating heating = heatingOf(curve);
    ModelCurve model;
    const CurveBackground& line = result.backgrounds[curveIndex];
    model.background.reserve(temperatures.size());
    for (const double temperature : temperatures)
        model.background.push_back(line.intercept + line.slope * temperature);
    for (const PeakEstimate& peak : result.peaks) {
        const PeakValues& v = peak.value;
        const kinetics::Trap trap =
            trapOf(options.order, v.energy, std::pow(10.0, v.log10Frequency), v.filled, v.orderParameter);
        std::vector<double> currents(temperatures.size());
        peakCurrents(trap, heating, options.area, temperatures, currents, interruption);
        model.peaks.push_back(std::move(currents));
    }
    return model;
}

}  // namespace tsc::fit
