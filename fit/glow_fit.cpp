// SPDX-License-Identifier: MIT
#include "fit/glow_fit.h"

#include <ceres/ceres.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "fit/background_deviations.h"
#include "fit/coefficient_of_determination.h"
#include "fit/component_peak.h"
#include "fit/curve_cost.h"
#include "fit/exponential_start.h"
#include "fit/fit_option_fault.h"
#include "fit/fit_verdict.h"
#include "fit/jacobian_covariance.h"
#include "fit/model_factors.h"
#include "fit/parameter_text.h"
#include "fit/peak_block.h"
#include "fit/peak_count_choice.h"
#include "fit/point_weights.h"
#include "fit/poisson_reweighting.h"

namespace tsc::fit {
namespace {

using kinetics::Order;

// Marks a deviation or covariance entry that is not known, which keeps it apart from the 0 that a
// held coordinate gets.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Refuses input that later steps could not use. Those steps dereference the curve pointers, call
// front() and back() on the temperatures and index temperatures and currents with the same
// counter, all without asking again, so this has to run first; startingPoint calls it before it
// counts points.
void checkCurves(std::span<const RatedCurve> curves)
{
    if (curves.empty())
        throw std::invalid_argument("no curves to fit");
    for (const RatedCurve& rated : curves) {
        if (rated.curve == nullptr)
            throw std::invalid_argument("a curve is missing");
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused together with 0 and negative rates; infinity passes the comparison and needs the
        // second test.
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
            // Strictly increasing: 300, 301, 301 is refused at the third point. The first point
            // has no predecessor to compare with. Because of this order front() and back() are the
            // lowest and highest temperature, which curveFactsOf and the exponential background's
            // reference use.
            if (i > 0 && !(curve.temperatures[i] > curve.temperatures[i - 1]))
                throw std::invalid_argument("temperatures must increase");
            // Negative and zero currents pass; only NaN and the infinities are refused, since a
            // single one would spoil the sums over the points.
            if (!std::isfinite(curve.currents[i]))
                throw std::invalid_argument("currents must be finite");
        }
    }
}

// Throws where the value lies outside what the order allows for the parameter. Peaks are counted
// from 0 in the code and from 1 in messages, so index 0 is reported as peak 1.
void checkValue(Order order, Parameter parameter, double value, int peak, const char* what)
{
    if (const std::optional<std::string> reason = outOfBoundsReason(order, parameter, value))
        throw std::invalid_argument(std::string(what) + " of peak " + std::to_string(peak + 1) + ": " + *reason);
}

// Points over the whole set of curves, which is the number of residuals and so the number of the
// Jacobian's rows. Counts currents and dereferences the curve pointers, so checkCurves must have
// passed.
std::size_t pointCount(std::span<const RatedCurve> curves)
{
    std::size_t points = 0;
    for (const RatedCurve& rated : curves)
        points += rated.curve->currents.size();
    return points;
}

// Residuals in units of the largest current, so that Ceres' absolute
// tolerances mean the same for picoamperes as for milliamperes.
double residualScale(std::span<const RatedCurve> curves)
{
    double largest = 0;
    for (const RatedCurve& rated : curves)
        for (const double current : rated.curve->currents)
            largest = std::max(largest, std::abs(current));
    // Curves whose currents are all 0 would give a scale of 0 and a division by it in the
    // residuals; 1 leaves such residuals as they are.
    return largest > 0 ? largest : 1.0;
}

// Each point's sigma, curve after curve, and the largest of all, which
// the residuals' scale is divided among the points by: each residual is
// (y - f) / (scale sigma / largest), so unweighted it is as it was.
// Relative weights count in the reduced chi-square only the points above
// their floor: those below carry no measure of the relative noise (a
// curve's dead tail would pull it towards 0).
struct Weights {
    std::vector<std::vector<double>> sigmas;
    std::vector<std::vector<bool>> counted;  // in the reduced chi-square
    double largest = 1;
};

// Collects sigmas and counted flags in step, both indexed [curve][point], and finds the largest
// sigma over the whole set, so that one common divisor keeps the curves' weights comparable with
// one another.
Weights weightsOf(std::span<const RatedCurve> curves, Weighting weighting)
{
    Weights weights;
    // The member's default of 1 must go first: with sigmas around 1e-12 the maximum would
    // otherwise stay at 1 and not be one of the sigmas.
    weights.largest = 0;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        weights.sigmas.push_back(pointSigmas(curves[c], weighting, static_cast<int>(c)));
        const std::vector<double>& currents = curves[c].curve->currents;
        std::vector<bool>& counted = weights.counted.emplace_back(currents.size(), true);
        for (std::size_t i = 0; i < currents.size(); ++i) {
            const double sigma = weights.sigmas.back()[i];
            weights.largest = std::max(weights.largest, sigma);
            // Outside relative weighting the flag is true for every point. With relative weights a
            // point of 2e-12 A and a sigma of 5e-12 A is not counted, while one of 8e-12 A with a
            // sigma of 1e-12 A is. Uncounted points still take part in the fit itself.
            counted[i] = weighting != Weighting::Relative || std::abs(currents[i]) >= sigma;
        }
    }
    return weights;
}

// The divisor of each residual of one curve. With scale 8, largest 4 and sigmas 1, 2 and 4 the
// divisors are 2, 4 and 8, so the point with the smallest sigma weighs most. Equal sigmas all give
// the plain scale.
std::vector<double> residualScales(const std::vector<double>& sigmas, double scale, double largest)
{
    std::vector<double> scales;
    scales.reserve(sigmas.size());
    for (const double sigma : sigmas)
        scales.push_back(scale * (sigma / largest));
    return scales;
}

// Where the fit starts: the start values with the fixed ones in their
// place, which coordinates are held, and how many are free.
struct StartingPoint {
    std::vector<PeakValues> values;
    std::vector<std::vector<bool>> fixed;  // [peak][coordinate]
    std::vector<TotalRule> totals;         // [peak]
    int freeParameters = 0;
};

// Where a free N starts: twice n0, inside its range so that the solver may
// move it either way.
constexpr double kStartLog10TotalRatio = 0.30103;

// A coordinate's bounds for one peak: a held N is also its n0's most, and
// the options' own bounds of the peak narrow them.
ParameterBounds peakBounds(const FitOptions& options, const TotalRule& total, int peak, int index)
{
    ParameterBounds bounds = blockBounds(options, index);
    // n0 cannot exceed N, so a held N of 1e15 caps the coordinate log10(n0) at 15. An upper bound
    // that is already lower stays.
    if (index == kLog10FilledIndex && total.kind == TotalKind::Held)
        bounds.upper = std::min(bounds.upper, std::log10(total.held));
    // Bounds only narrow: the larger lower and the smaller upper limit win. A bound on N is passed
    // over because the block's coordinate is log10(N / n0), which a range of N itself does not
    // limit directly.
    for (const PeakBound& bound : options.bounds)
        if (bound.peak == peak && bound.parameter != Parameter::Total && indexOf(options, bound.parameter) == index) {
            bounds.lower = std::max(bounds.lower, blockValue(bound.parameter, bound.range.lower));
            bounds.upper = std::min(bounds.upper, blockValue(bound.parameter, bound.range.upper));
        }
    return bounds;
}

// How far inside its bound a start outside it starts: this share of the
// range, so that the solver can move it either way.
constexpr double kBoundInset = 1e-3;

// The start values moved inside the options' bounds of their peaks.
void moveInsideBounds(std::vector<PeakValues>& values, const FitOptions& options)
{
    for (const PeakBound& bound : options.bounds) {
        PeakValues& value = values[static_cast<std::size_t>(bound.peak)];
        // The comparison is made in the solver's coordinates, where n0 is a logarithm, so the
        // inset is a share of the range the solver sees. For a range of 0.8 to 1.2 the inset is
        // 0.0004: a start at 0.5 moves to 0.8004, one at 1.0 stays.
        const double lower = blockValue(bound.parameter, bound.range.lower);
        const double upper = blockValue(bound.parameter, bound.range.upper);
        const double inset = kBoundInset * (upper - lower);
        const double at = blockValue(bound.parameter, valueOf(value, bound.parameter));
        // A start already well inside is left untouched, which also spares n0 the rounding of a
        // trip through its logarithm and back.
        if (at >= lower + inset && at <= upper - inset)
            continue;
        const double moved = std::clamp(at, lower + inset, upper - inset);
        // setValue takes n0 itself while the clamped value is its log10, hence the power of ten
        // for this parameter alone.
        setValue(value, bound.parameter, bound.parameter == Parameter::Filled ? std::pow(10.0, moved) : moved);
    }
}

// Turns the options into start values, held flags and rules for N, and throws invalid_argument on
// input it cannot fit. The order counts: validation comes before peak numbers from the options are
// used as indices, fixed values replace the starts before N's rule and the bounds act on them, and
// the range checks come last so that they see the final values.
StartingPoint startingPoint(std::span<const RatedCurve> curves, const FitOptions& options)
{
    const Order order = options.order;
    if (const std::optional<FitOptionFault> fault = validate(options))
        throw std::invalid_argument(describe(*fault));
    const int peaks = static_cast<int>(options.start.size());
    checkCurves(curves);

    StartingPoint start{options.start, std::vector<std::vector<bool>>(peaks, std::vector<bool>(blockSize(options))),
                        totalRules(options, peaks), 0};
    // Runs before the fixed values are written, so that only an unset start width is replaced and
    // a width deliberately held at 0 stays 0.
    if (options.spread != kinetics::Spread::None)
        for (PeakValues& value : start.values)
            if (value.width == 0)
                value.width = kStartWidth;
    // The flag holds the coordinate during the solve; the value is kept here as given, and
    // resultAt copies it back from here rather than from the solver's block.
    for (const FixedValue& held : options.fixed) {
        start.fixed[held.peak][indexOf(options, held.parameter)] = true;
        setValue(start.values[held.peak], held.parameter, held.value);
    }
    for (int k = 0; k < peaks; ++k) {
        const TotalRule& total = start.totals[static_cast<std::size_t>(k)];
        // With N = n0 the coordinate log10(N / n0) is 0 and must not move, so it is marked as held
        // and does not count as a free parameter.
        if (totalInBlock(options) && total.kind == TotalKind::Filled)
            start.fixed[k][indexOf(order, Parameter::Total)] = true;  // N = n0
        // A start n0 above the held N would lie outside the upper bound that peakBounds sets; it
        // is lowered to N.
        if (total.kind == TotalKind::Held)
            start.values[k].filled = std::min(start.values[k].filled, total.held);
    }
    moveInsideBounds(start.values, options);
    // Held values are checked along with the free ones, so the message says start value for both.
    for (int k = 0; k < peaks; ++k)
        for (const Parameter parameter : parametersOf(order))
            checkValue(order, parameter, valueOf(start.values[k], parameter), k, "the start value");
    if (options.spread != kinetics::Spread::None)
        for (int k = 0; k < peaks; ++k)
            checkValue(order, Parameter::Width, start.values[k].width, k, "the start value");

    // Held flags are false where a coordinate is free. Two peaks of 3 coordinates with one held
    // give 5; two curves with 3 background coordinates each add 6, which makes 11.
    for (int k = 0; k < peaks; ++k)
        start.freeParameters += static_cast<int>(std::count(start.fixed[k].begin(), start.fixed[k].end(), false));
    start.freeParameters += backgroundCoordinates(options.background) * static_cast<int>(curves.size());
    const std::size_t points = pointCount(curves);
    // There must be at least one point more than free parameters, because the residual variance is
    // divided by the difference: 11 points for 11 parameters are refused, 12 are accepted.
    if (points <= static_cast<std::size_t>(start.freeParameters))
        throw std::invalid_argument(std::to_string(points) + " points are too few for " +
                                    std::to_string(start.freeParameters) + " free parameters");
    return start;
}

// What the solver moves: each peak's block, then each curve's background
// (backgroundSize coordinates) where there is one.
struct Variables {
    // Flat storage in which the accessors find a block by its offset: with 4 coordinates per peak,
    // peak 2 begins at element 8. The solver keeps raw pointers into both vectors and writes its
    // result there, so neither may be resized once the problem is built.
    int blockSize = 0;
    std::vector<double> blocks;
    std::size_t backgroundSize = 0;
    std::vector<double> backgrounds;

    // Call this only where backgroundSize is above 0; without a background the vector is empty and
    // has no element to point at.
    double* background(std::size_t curve) { return &backgrounds[curve * backgroundSize]; }
    const double* background(std::size_t curve) const { return &backgrounds[curve * backgroundSize]; }

    double* block(int peak) { return &blocks[blockStart(peak)]; }
    const double* block(int peak) const { return &blocks[blockStart(peak)]; }
    std::size_t blockStart(int peak) const
    {
        return static_cast<std::size_t>(peak) * static_cast<std::size_t>(blockSize);
    }
};

// Translates the start values into the solver's coordinates: n0 as a logarithm, N as log10(N /
// n0), and the background's currents in units of the residual scale. resultAt makes the way back,
// so a change to a coordinate here needs its counterpart there.
Variables variablesAt(const StartingPoint& start, const FitOptions& options, std::span<const RatedCurve> curves,
                      double scale)
{
    Variables variables;
    variables.blockSize = blockSize(options);
    variables.blocks.resize(start.values.size() * static_cast<std::size_t>(variables.blockSize));
    for (std::size_t k = 0; k < start.values.size(); ++k)
        for (const Parameter parameter : parametersOf(options.order))
            variables.block(static_cast<int>(k))[indexOf(parameter)] =
                blockValue(parameter, valueOf(start.values[k], parameter));
    if (totalInBlock(options))
        for (std::size_t k = 0; k < start.values.size(); ++k) {
            const PeakValues& value = start.values[k];
            const bool fitted = start.totals[k].kind == TotalKind::Fitted;
            // Three cases: an N that is not fitted puts 0 here; a given start above n0 gives the
            // logarithm of the ratio, so N = 1e15 over n0 = 1e14 gives 1, capped at the largest
            // ratio allowed; a start at or below n0 falls back to twice n0.
            variables.block(static_cast<int>(k))[indexOf(options.order, Parameter::Total)] =
                !fitted                      ? 0
                : value.total > value.filled ? std::min(std::log10(value.total / value.filled), kMostLog10TotalRatio)
                                             : kStartLog10TotalRatio;
        }
    if (options.spread != kinetics::Spread::None)
        for (std::size_t k = 0; k < start.values.size(); ++k)
            variables.block(static_cast<int>(k))[indexOf(options, Parameter::Width)] = start.values[k].width;
    variables.backgroundSize = static_cast<std::size_t>(backgroundCoordinates(options.background));
    // Constant and slope start at 0, so a linear background begins as no background at all.
    variables.backgrounds.assign(variables.backgroundSize * curves.size(), 0.0);
    // An exponential needs a start taken from the data. Its amplitude is a current and is divided
    // by the residual scale; its coordinate 2 is a temperature width and goes in unscaled, to be
    // kept within its own bounds.
    if (options.background == BackgroundKind::Exponential)
        for (std::size_t c = 0; c < curves.size(); ++c) {
            const ExponentialStart exponential = exponentialStart(*curves[c].curve);
            variables.background(c)[1] = exponential.amplitude / scale;
            variables.background(c)[2] = exponential.scale;
        }
    return variables;
}

// One residual block per curve over every peak's block; each coordinate
// kept within its bounds, the fixed ones held. The costs, which the
// problem owns, for the Jacobian at the optimum.
std::vector<CurveCost*> buildProblem(ceres::Problem& problem, Variables& variables, std::span<const RatedCurve> curves,
                                     const FitOptions& options, const StartingPoint& start, double scale,
                                     const Weights& weights, SolverStop& stop)
{
    const int peaks = static_cast<int>(start.values.size());
    const int size = variables.blockSize;
    std::vector<CurveCost*> costs;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        // The order of these pointers is the order in which the cost reads its parameter blocks:
        // peaks first, then this curve's background. addCurveRows and weighByModel build the same
        // list by hand and must agree with it. Every curve shares the peaks' blocks, which is what
        // ties the curves into one fit.
        std::vector<double*> used;
        for (int k = 0; k < peaks; ++k)
            used.push_back(variables.block(k));
        if (variables.backgroundSize > 0)
            used.push_back(variables.background(c));
        // The problem takes over the cost with AddResidualBlock, by Ceres' default ownership. The
        // raw pointers returned are therefore valid only while the problem lives and must not be
        // deleted by the caller.
        auto* cost = new CurveCost(curves[c], options, start.fixed, scale,
                                   residualScales(weights.sigmas[c], scale, weights.largest), stop);
        costs.push_back(cost);
        // No loss function: the plain sum of squares is minimised, which the later variance and
        // covariance formulas rely on.
        problem.AddResidualBlock(cost, nullptr, used);
        // Incandescence does not fall: B >= 0; C within its range.
        if (options.background == BackgroundKind::Exponential) {
            problem.SetParameterLowerBound(variables.background(c), 1, 0);
            problem.SetParameterLowerBound(variables.background(c), 2, kExponentialScaleLower);
            problem.SetParameterUpperBound(variables.background(c), 2, kExponentialScaleUpper);
        }
    }
    for (int k = 0; k < peaks; ++k) {
        double* block = variables.block(k);
        std::vector<int> held;
        for (int j = 0; j < size; ++j) {
            // The same bounds that addPeakShapes asks for later to tell whether a peak ended at
            // one, so both must come from peakBounds.
            const ParameterBounds bounds = peakBounds(options, start.totals[static_cast<std::size_t>(k)], k, j);
            problem.SetParameterLowerBound(block, j, bounds.lower);
            problem.SetParameterUpperBound(block, j, bounds.upper);
            if (start.fixed[k][j])
                held.push_back(j);
        }
        // A block held throughout is made constant as a whole. A partly held one gets a manifold
        // that leaves out the held coordinates: of 3 with number 1 held, the solver moves 0 and 2.
        // A fully free block needs neither.
        if (static_cast<int>(held.size()) == size)
            problem.SetParameterBlockConstant(block);
        else if (!held.empty())
            problem.SetManifold(block, new ceres::SubsetManifold(size, held));
    }
    return costs;
}

// Levenberg-Marquardt, single-threaded so that the result is the same bit
// for bit on every run.
ceres::Solver::Summary solve(ceres::Problem& problem, int maxIterations, SolverStop& stop)
{
    ceres::Solver::Options solverOptions;
    solverOptions.minimizer_type = ceres::TRUST_REGION;
    solverOptions.trust_region_strategy_type = ceres::LEVENBERG_MARQUARDT;
    solverOptions.linear_solver_type = ceres::DENSE_QR;
    solverOptions.max_num_iterations = maxIterations;
    solverOptions.num_threads = 1;
    solverOptions.function_tolerance = 1e-10;
    solverOptions.gradient_tolerance = 1e-10;
    solverOptions.parameter_tolerance = 1e-10;
    solverOptions.logging_type = ceres::SILENT;
    solverOptions.minimizer_progress_to_stdout = false;
    // Lets an interruption end the solve between iterations; the costs hold the same object and
    // can ask it during an evaluation.
    solverOptions.callbacks.push_back(&stop);
    ceres::Solver::Summary summary;
    ceres::Solve(solverOptions, &problem, &summary);
    // Asked before the summary is judged, so that an interrupted solve is not reported as a fit
    // without a finite result.
    stop.throwIfStopped();
    // Ceres also calls a solution usable when the iterations ran out. Such a result goes on from
    // here, and addVerdict records that the solver did not converge.
    if (!summary.IsSolutionUsable() || !std::isfinite(summary.final_cost))
        throw std::runtime_error("the fit found no finite result: " + summary.message);
    return summary;
}

// The values the solver ended at, fixed ones as given, and each curve's
// background in A and A/K.
FitResult resultAt(const Variables& variables, const StartingPoint& start, const FitOptions& options,
                   std::span<const RatedCurve> curves, double scale, const ceres::Solver::Summary& summary)
{
    const Order order = options.order;
    FitResult result;
    // The summary's iterations begin with the starting point; with every
    // parameter fixed there is none at all.
    result.iterations = std::max(static_cast<int>(summary.iterations.size()) - 1, 0);
    result.solverMessage = summary.message;
    result.peaks.resize(start.values.size());
    for (std::size_t k = 0; k < start.values.size(); ++k) {
        PeakValues& value = result.peaks[k].value;
        const double* block = variables.block(static_cast<int>(k));
        value.energy = block[kEnergyIndex];
        value.log10Frequency = block[kLog10FrequencyIndex];
        value.filled = std::pow(10.0, block[kLog10FilledIndex]);
        if (hasOrderParameter(order))
            value.orderParameter = block[kOrderParameterIndex];
        // The block holds only log10(N / n0), so N is worked out together with n0 and the peak's
        // rule.
        if (totalInBlock(options))
            value.total = trapOfBlock(order, block, start.totals[k]).total;
        if (options.spread != kinetics::Spread::None) {
            const int width = indexOf(options, Parameter::Width);
            // The width is treated apart from the loops below, which go over the order's own
            // parameters. A held one comes from the start values unchanged.
            value.width = start.fixed[k][static_cast<std::size_t>(width)] ? start.values[k].width : block[width];
            if (!std::isfinite(value.width))
                throw std::runtime_error("the fit found no finite result");
        }
        // A fixed n0 is given back as given, not through its log.
        for (const Parameter parameter : parametersOf(order))
            if (start.fixed[k][indexOf(parameter)])
                setValue(value, parameter, valueOf(start.values[k], parameter));
        // Has to follow the loop above: where N = n0, N must copy the n0 that is finally reported,
        // including a fixed one restored to its given value. A held N is likewise reported exactly
        // as given.
        if (start.totals[k].kind == TotalKind::Held)
            value.total = start.totals[k].held;
        else if (totalInBlock(options) && start.totals[k].kind == TotalKind::Filled)
            value.total = value.filled;
        // Last check before the result is used: a large log10(n0), for instance, can overflow to
        // infinity in the power of ten although the coordinate itself is finite.
        for (const Parameter parameter : parametersOf(order))
            if (!std::isfinite(valueOf(value, parameter)))
                throw std::runtime_error("the fit found no finite result");
    }
    result.backgrounds.resize(curves.size());
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const double* coordinates = variables.backgroundSize > 0 ? variables.background(c) : nullptr;
        if (options.background == BackgroundKind::Linear) {
            // The solver's line runs over (T - middle) / span in units of the scale; this rewrites
            // it as intercept + slope T. With scale 1e-9, coordinates 0.1 and 0.2, middle 350 K
            // and span 100 K the slope is 2e-12 A/K and the intercept 1e-10 - 7e-10 = -6e-10 A,
            // which gives 1e-10 A at 350 K again.
            const BackgroundFrame frame = backgroundFrame(*curves[c].curve);
            const double slope = scale * coordinates[1] / frame.span;
            result.backgrounds[c] = {scale * coordinates[0] - slope * frame.middle, slope};
        } else if (options.background == BackgroundKind::Exponential) {
            // The slope is 0 and the reference is the curve's last temperature, so the amplitude
            // is the exponential's current at the hot end of the curve.
            result.backgrounds[c] = {scale * coordinates[0], 0, scale * coordinates[1], coordinates[2],
                                     curves[c].curve->temperatures.back()};
        }
    }
    return result;
}

// The model's and the data's currents summed over every point, A.
struct CurrentSums {
    double model = 0;
    double data = 0;
};

// R^2 and the information criteria from each curve's weighted residuals.
void addInformation(FitResult& result, const std::vector<WeightedCurve>& curves, Weighting weighting)
{
    // Takes in every point, also those that relative weighting leaves out of the reduced
    // chi-square. result.freeParameters must be set beforehand, as addGoodness does.
    std::vector<CurveResiduals> residuals;
    for (const WeightedCurve& curve : curves) {
        long double squareSum = 0;
        for (std::size_t i = 0; i < curve.measured.size(); ++i) {
            const long double weighted =
                (static_cast<long double>(curve.measured[i]) - curve.fitted[i]) / curve.sigmas[i];
            squareSum += weighted * weighted;
        }
        residuals.push_back({curve.measured.size(), static_cast<double>(squareSum)});
    }
    // With absolute sigmas the chi-square is meaningful in itself and the criteria use it
    // directly; otherwise the variants that do not presuppose a known noise level are used.
    const bool trusted = absoluteSigma(weighting);
    result.r2 = coefficientOfDetermination(curves);
    result.aic = trusted ? chiSquareAkaike(residuals, result.freeParameters)
                         : akaikeInformation(residuals, result.freeParameters);
    result.bic = trusted ? chiSquareInformation(residuals, result.freeParameters)
                         : bayesianInformation(residuals, result.freeParameters);
}

// The figure of merit, the reduced chi-square, R^2 and the information
// criteria over every curve's points.
CurrentSums addGoodness(FitResult& result, std::span<const RatedCurve> curves, const FitOptions& options,
                        const Weights& weights, int freeParameters, Interruption* interruption)
{
    long double absoluteSum = 0;
    long double squareSum = 0;
    long double chiSquare = 0;
    std::size_t counted = 0;
    long double modelSum = 0;
    long double dataSum = 0;
    std::vector<std::vector<double>> fitted(curves.size());
    for (std::size_t c = 0; c < curves.size(); ++c) {
        // The model is computed from the reported result, not from the solver's variables, so
        // these figures describe exactly what the caller receives. That is why resultAt has to run
        // first.
        const ModelCurve model = evaluateModel(result, options, curves[c], static_cast<int>(c), interruption);
        const analysis::MeasuredCurve& curve = *curves[c].curve;
        for (std::size_t i = 0; i < curve.currents.size(); ++i) {
            double f = model.background[i];
            for (const std::vector<double>& peak : model.peaks)
                f += peak[i];
            fitted[c].push_back(f);
            const long double residual = static_cast<long double>(curve.currents[i]) - f;
            absoluteSum += std::abs(residual);
            const long double weighted = residual / weights.sigmas[c][i];
            // Two sums are kept: chiSquare over every point, and squareSum over the counted ones
            // alone, whose number goes with it into the reduced chi-square.
            chiSquare += weighted * weighted;
            if (weights.counted[c][i]) {
                squareSum += weighted * weighted;
                ++counted;
            }
            modelSum += f;
            dataSum += curve.currents[i];
        }
    }
    // Absolute deviations as a percentage of the model's total current: deviations summing to 2
    // under a model summing to 100 give 2 percent.
    result.fomPercent = static_cast<double>(absoluteSum / modelSum * 100);
    // startingPoint compared all points with the free parameters, but relative weighting may have
    // left fewer that count. The test must stand before the subtraction below, which is unsigned
    // and would wrap round to a huge number.
    if (counted <= static_cast<std::size_t>(freeParameters))
        throw std::invalid_argument(std::to_string(counted) +
                                    " points above the relative weights' floor are too few for " +
                                    std::to_string(freeParameters) + " free parameters");
    result.reducedChi2 = static_cast<double>(squareSum / static_cast<long double>(counted - freeParameters));
    result.chiSquare = static_cast<double>(chiSquare);
    result.points = static_cast<int>(counted);
    result.freeParameters = freeParameters;
    std::vector<WeightedCurve> weighted;
    for (std::size_t c = 0; c < curves.size(); ++c)
        weighted.push_back({curves[c].curve->currents, fitted[c], weights.sigmas[c]});
    addInformation(result, weighted, options.weighting);
    return {static_cast<double>(modelSum), static_cast<double>(dataSum)};
}

// The variance of one scaled residual, (y - f) / sigma times `unit`:
// unit^2 where sigma is trusted, that times the reduced chi-square for
// relative sigma, and unweighted the residuals' own mean square.
double residualVariance(Weighting weighting, double unit, double reducedChi2, double squareSum, std::size_t degrees)
{
    // The unit is largest / scale, because a scaled residual is (y - f) / (scale sigma / largest).
    // With largest 4 and scale 8 the unit is 0.5, and a trusted sigma gives a variance of 0.25.
    if (absoluteSigma(weighting))
        return unit * unit;
    if (weighting == Weighting::Relative)
        return unit * unit * reducedChi2;
    // The degrees of freedom are above 0 here because startingPoint demands more points than free
    // parameters.
    return squareSum / static_cast<double>(degrees);
}

// Whether a curve's exponential background ended with B at 0, its lower
// bound: no incandescence, a result of its own, whose C the residuals then
// do not depend on.
bool withoutExponential(const Variables& variables, const FitOptions& options, std::size_t curve)
{
    // The kind is tested first, since only an exponential background is known to have this
    // coordinate; without any background there is no element to read.
    return options.background == BackgroundKind::Exponential && variables.background(curve)[1] <= kBoundMargin;
}

// The free coordinates in the order of the Jacobian's columns: each peak's
// that are not held, peak after peak, then each curve's background's, but
// C where B is 0.
struct FreeColumns {
    std::vector<std::pair<int, int>> peakCoordinates;                        // (peak, coordinate)
    std::vector<std::pair<std::size_t, std::size_t>> backgroundCoordinates;  // (curve, coordinate)
    std::size_t count() const { return peakCoordinates.size() + backgroundCoordinates.size(); }
};

// Fixes the column order that jacobianAt, freeValues and addCovariance all follow, so a matrix and
// the columns it was built with belong together. With 3 coordinates per peak and number 1 of peak
// 0 held, the columns begin (0,0), (0,2), (1,0).
FreeColumns freeColumnsOf(const StartingPoint& start, const FitOptions& options, const Variables& variables,
                          std::size_t curves)
{
    FreeColumns columns;
    for (std::size_t k = 0; k < start.fixed.size(); ++k)
        for (std::size_t j = 0; j < start.fixed[k].size(); ++j)
            if (!start.fixed[k][j])
                columns.peakCoordinates.emplace_back(static_cast<int>(k), static_cast<int>(j));
    for (std::size_t c = 0; c < curves; ++c)
        for (std::size_t j = 0; j < variables.backgroundSize; ++j)
            if (j != 2 || !withoutExponential(variables, options, c))
                columns.backgroundCoordinates.emplace_back(c, j);
    return columns;
}

// One curve's rows of the Jacobian, from its cost at the solver's optimum.
void addCurveRows(DenseJacobian& jacobian, std::size_t firstRow, const CurveCost& cost, const Variables& variables,
                  std::size_t curve, std::size_t points, const FreeColumns& columns, SolverStop& stop)
{
    const int peaks = static_cast<int>(variables.blocks.size()) / variables.blockSize;
    const std::size_t size = static_cast<std::size_t>(variables.blockSize);
    const std::size_t width = variables.backgroundSize;
    const bool background = width > 0;
    std::vector<const double*> parameters;
    std::vector<std::vector<double>> blocks;
    for (int k = 0; k < peaks; ++k) {
        parameters.push_back(variables.block(k));
        // One row-major matrix per parameter block, points by coordinates, as Ceres' cost
        // functions fill them. Held coordinates have room here as well, because the cost knows
        // nothing of the problem's manifolds; they are dropped when the rows are copied.
        blocks.emplace_back(points * size);
    }
    if (background) {
        parameters.push_back(variables.background(curve));
        blocks.emplace_back(points * width);
    }
    std::vector<double*> blockJacobians;
    for (std::vector<double>& block : blocks)
        blockJacobians.push_back(block.data());
    std::vector<double> residuals(points);
    const bool evaluated = cost.Evaluate(parameters.data(), residuals.data(), blockJacobians.data());
    stop.throwIfStopped();
    if (!evaluated)
        throw std::runtime_error("the fit found no finite derivatives at its result");
    const std::size_t rowWidth = jacobian.columns;
    // With no free column the value array is empty, and even forming the address of a row would
    // reach outside it.
    for (std::size_t i = 0; rowWidth > 0 && i < points; ++i) {  // none free: no columns to fill
        double* row = &jacobian.values[(firstRow + i) * rowWidth];
        for (std::size_t m = 0; m < columns.peakCoordinates.size(); ++m) {
            const auto [peak, coordinate] = columns.peakCoordinates[m];
            row[m] = blocks[static_cast<std::size_t>(peak)][i * size + static_cast<std::size_t>(coordinate)];
        }
        for (std::size_t m = 0; background && m < columns.backgroundCoordinates.size(); ++m) {
            const auto [owner, coordinate] = columns.backgroundCoordinates[m];
            // A curve depends on its own background alone. The columns of other curves'
            // backgrounds keep the 0 that jacobianAt filled in.
            if (owner == curve)
                row[columns.peakCoordinates.size() + m] = blocks.back()[width * i + coordinate];
        }
    }
}

// Stacks the curves' rows in their given order, with every entry starting at 0. It evaluates the
// costs with the scales they carry at the moment, so any reweighting has to be finished before the
// call.
DenseJacobian jacobianAt(const std::vector<CurveCost*>& costs, const Variables& variables,
                         std::span<const RatedCurve> curves, const FreeColumns& columns, SolverStop& stop)
{
    DenseJacobian jacobian;
    jacobian.rows = pointCount(curves);
    jacobian.columns = columns.count();
    jacobian.values.assign(jacobian.rows * jacobian.columns, 0.0);
    for (const auto& coordinate : columns.peakCoordinates)
        jacobian.owners.push_back(coordinate.first);
    // Pads the owners with -1 for the background columns, which belong to no peak. Two free
    // coordinates in each of two peaks and two of a background give 0, 0, 1, 1, -1, -1.
    jacobian.owners.resize(jacobian.columns, -1);
    std::size_t firstRow = 0;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const std::size_t points = curves[c].curve->currents.size();
        addCurveRows(jacobian, firstRow, *costs[c], variables, c, points, columns, stop);
        firstRow += points;
    }
    return jacobian;
}

// The free coordinates' values in the order of the Jacobian's columns.
std::vector<double> freeValues(const Variables& variables, const FreeColumns& columns)
{
    std::vector<double> values;
    for (const auto& [peak, coordinate] : columns.peakCoordinates)
        values.push_back(variables.block(peak)[coordinate]);
    for (const auto& [curve, coordinate] : columns.backgroundCoordinates)
        values.push_back(variables.background(curve)[coordinate]);
    return values;
}

// Each curve's residuals weighed anew by its model at the variables as they
// are (Poisson likelihood's sigma^2 = max(f, 1)): for the next round, and
// after the last for the goodness and the deviations (the Fisher
// information).
void weighByModel(const std::vector<CurveCost*>& costs, const Variables& variables, Weights& weights, double scale,
                  SolverStop& stop)
{
    const std::size_t peaks = variables.blocks.size() / static_cast<std::size_t>(variables.blockSize);
    for (std::size_t c = 0; c < costs.size(); ++c) {
        std::vector<const double*> parameters;
        for (std::size_t k = 0; k < peaks; ++k)
            parameters.push_back(variables.block(static_cast<int>(k)));
        if (variables.backgroundSize > 0)
            parameters.push_back(variables.background(c));
        std::vector<double> residuals(weights.sigmas[c].size());
        // Null Jacobians ask for the residuals alone. The residuals are not used; the evaluation
        // is needed because it leaves the model at these variables in the cost, to be read below.
        const bool evaluated = costs[c]->Evaluate(parameters.data(), residuals.data(), nullptr);
        stop.throwIfStopped();
        if (!evaluated)
            throw std::runtime_error("the fit found no finite model to weigh its counts by");
        // Must follow the evaluation, as model() would otherwise describe whichever variables the
        // cost saw last.
        weights.sigmas[c] = likelihoodSigmas(costs[c]->model());
        // weights.largest is deliberately not recomputed, although a new sigma may exceed it: it
        // stays a common factor, so the unit largest / scale is the same in each round and still
        // holds when fitGlowCurves computes the variance.
        costs[c]->setScales(residualScales(weights.sigmas[c], scale, weights.largest));
    }
}

// What the solver did over every round.
struct Solving {
    ceres::Solver::Summary last;
    int iterations = 0;  // steps tried, over every round
    int successfulSteps = 0;
    bool settled = true;
};

// Steps tried in one solve, without the entry for the starting point: 12 entries mean 11 steps,
// and an empty list gives 0 rather than -1.
int iterationsOf(const ceres::Solver::Summary& summary)
{
    // The summary's iterations begin with the starting point; with every
    // parameter fixed there is none at all.
    return std::max(static_cast<int>(summary.iterations.size()) - 1, 0);
}

// The solve, and for Poisson likelihood the rounds after it until every
// free coordinate settles by the first round's deviations
// (fit/poisson_reweighting.h), the weights then at the last optimum's model.
Solving solveRounds(ceres::Problem& problem, Variables& variables, const std::vector<CurveCost*>& costs,
                    Weights& weights, std::span<const RatedCurve> curves, const FitOptions& options,
                    const StartingPoint& start, double scale, SolverStop& stop)
{
    Solving solving;
    solving.last = solve(problem, options.maxIterations, stop);
    solving.iterations = iterationsOf(solving.last);
    solving.successfulSteps = solving.last.num_successful_steps;
    // Other weightings depend only on the data and need a single solve; settled keeps its default
    // of true, so no doubt arises from it.
    if (options.weighting != Weighting::PoissonLikelihood)
        return solving;
    // Chosen once, at the first optimum, so that the values before and after a round and the
    // deviations stay aligned even if a background coordinate reaches its bound later.
    // fitGlowCurves chooses the columns anew for the final covariance.
    const FreeColumns columns = freeColumnsOf(start, options, variables, curves.size());
    const double unit = weights.largest / scale;
    const JacobianCovariance first =
        jacobianCovariance(jacobianAt(costs, variables, curves, columns, stop), unit * unit);
    std::vector<double> deviations(columns.count(), kNaN);
    // Steps along the diagonal: in a 3 by 3 matrix the elements 0, 4 and 8. Rounding can leave a
    // variance slightly below 0, which counts as 0. Without a known covariance the deviations stay
    // NaN.
    for (std::size_t j = 0; first.known && j < deviations.size(); ++j)
        deviations[j] = std::sqrt(std::max(first.matrix[j * (deviations.size() + 1)], 0.0));
    solving.settled = false;
    // A round copies the values, weighs by the model at them and solves again from there. The copy
    // must come first because the solver overwrites the variables in place. The loop ends when the
    // values have settled or the rounds are used up, in which case settled stays false and reaches
    // the verdict.
    for (int round = 0; round < kMostReweightings && !solving.settled; ++round) {
        const std::vector<double> before = freeValues(variables, columns);
        weighByModel(costs, variables, weights, scale, stop);
        solving.last = solve(problem, options.maxIterations, stop);
        solving.iterations += iterationsOf(solving.last);
        solving.successfulSteps += solving.last.num_successful_steps;
        solving.settled = reweightingSettled(before, freeValues(variables, columns), deviations);
    }
    // The last solve moved the variables after the weights were set, so they are brought up to
    // date once more; the goodness and the Jacobian are computed with these.
    weighByModel(costs, variables, weights, scale, stop);
    return solving;
}

// N = 10^(x + t), x = log10(n0) and t = log10(N / n0) the block's
// coordinate `at` (0 and held where N = n0): sd(N) = N ln 10 sd(x + t).
double totalDeviation(const std::vector<double>& covariance, std::size_t n, std::size_t first, std::size_t at,
                      double total)
{
    const std::size_t x = first + kLog10FilledIndex;
    const std::size_t t = first + at;
    // The variance of a sum, with the covariance counted twice, since x and t are usually
    // correlated. For variances of 1e-4 each and a covariance of -0.5e-4 it is 1e-4, so sd(x + t)
    // is 0.01 and N = 1e15 gets about 2.3e13.
    const double variance = covariance[x * n + x] + covariance[t * n + t] + 2 * covariance[x * n + t];
    return total * std::log(10.0) * std::sqrt(std::max(variance, 0.0));
}

// The covariance of every coordinate, the peaks' as the solver moves them
// (blocks of `blockSize`) and each curve's background's in the units the
// result gives it: held ones 0, an exponential's C without the exponential
// (B 0) NaN.
void addCovariance(FitResult& result, const JacobianCovariance& covariance, const FreeColumns& columns,
                   std::size_t blockSize, std::span<const RatedCurve> curves, const FitOptions& options, double scale)
{
    const std::size_t first = result.peaks.size() * blockSize;  // the backgrounds'
    const auto width = static_cast<std::size_t>(backgroundCoordinates(options.background));
    const std::size_t n = first + width * curves.size();
    // The matrix is n by n over held and free coordinates alike. Entries not overwritten below
    // stay 0, which is right for held ones; if the covariance is unknown the whole matrix is NaN.
    result.covariance.assign(n * n, covariance.known ? 0.0 : kNaN);
    std::vector<std::size_t> indices;
    // Maps a Jacobian column to its place in the full matrix: with blocks of 3, coordinate 2 of
    // peak 1 goes to row and column 5. The columns must be the ones the covariance was computed
    // with.
    for (const auto& [peak, coordinate] : columns.peakCoordinates)
        indices.push_back(static_cast<std::size_t>(peak) * blockSize + static_cast<std::size_t>(coordinate));
    for (const auto& [curve, coordinate] : columns.backgroundCoordinates)
        indices.push_back(first + curve * width + coordinate);
    const std::size_t free = indices.size();
    for (std::size_t a = 0; covariance.known && a < free; ++a)
        for (std::size_t b = 0; b < free; ++b)
            result.covariance[indices[a] * n + indices[b]] = covariance.matrix[a * free + b];
    std::vector<std::vector<double>> units;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        units.push_back(backgroundUnits(options.background, backgroundFrame(*curves[c].curve), scale));
        const std::size_t at = first + c * width + 2;  // C
        // C has no column exactly where freeColumnsOf left it out. Its whole row and column become
        // NaN, because 0 would claim that it was held.
        if (options.background == BackgroundKind::Exponential &&
            std::find(indices.begin(), indices.end(), at) == indices.end())
            for (std::size_t j = 0; j < n; ++j)
                result.covariance[at * n + j] = result.covariance[j * n + at] = kNaN;
    }
    // Runs after the entries are in place and before the deviations are read, which are thus in
    // the units of the reported background.
    toReportedUnits(result.covariance, n, first, units);
    result.backgroundDeviations.clear();
    for (std::size_t c = 0; c < curves.size(); ++c)
        result.backgroundDeviations.push_back(
            backgroundDeviation(options.background, result.covariance, n, first + c * width));
}

// Standard deviations: (J^T J)^-1 of the scaled residuals at the optimum,
// times their variance (the reduced chi-square in the residuals' unit, or
// the unit's square where sigma is trusted); the whole matrix is kept.
JacobianCovariance addDeviations(FitResult& result, const DenseJacobian& jacobian, const FreeColumns& columns,
                                 const StartingPoint& start, const FitOptions& options, double variance,
                                 std::span<const RatedCurve> curves, double scale)
{
    const std::vector<Parameter> parameters = parametersOf(options);
    JacobianCovariance covariance = jacobianCovariance(jacobian, variance);
    const bool known = covariance.known;
    result.deviationsKnown = known;
    const std::size_t size = parameters.size();
    addCovariance(result, covariance, columns, size, curves, options, scale);
    const std::size_t n = start.values.size() * size +
                          static_cast<std::size_t>(backgroundCoordinates(options.background)) * curves.size();
    for (std::size_t k = 0; k < start.values.size(); ++k) {
        PeakEstimate& peak = result.peaks[k];
        for (std::size_t j = 0; j < size; ++j) {
            // The diagonal element of coordinate j of peak k: in a matrix of n = 8 with blocks of
            // 3, coordinate 1 of peak 1 is row 4, element 4 * 9 = 36.
            const std::size_t diagonal = (k * size + j) * (n + 1);
            double sd = start.fixed[k][j] ? 0 : std::sqrt(std::max(result.covariance[diagonal], 0.0));
            // A held value has a deviation of 0 even when the covariance is unknown; only the free
            // ones become NaN.
            if (!known && !start.fixed[k][j])
                sd = kNaN;
            const Parameter parameter = parameters[j];
            // n0 = 10^x: sd(n0) = n0 ln 10 sd(x).
            if (parameter == Parameter::Filled)
                sd *= peak.value.filled * std::log(10.0);
            // The Total coordinate's deviation is that of log10(N / n0), not of N, so it is not
            // stored; totalDeviation below combines it with that of n0.
            if (parameter != Parameter::Total)
                setValue(peak.sd, parameter, sd);
        }
        // A held N is exact and is passed over. Where N = n0 the second coordinate has variance 0,
        // and the result is simply the deviation of n0.
        if (start.totals[k].kind != TotalKind::Held && totalInBlock(options))
            peak.sd.total =
                totalDeviation(result.covariance, n, k * size,
                               static_cast<std::size_t>(indexOf(options.order, Parameter::Total)), peak.value.total);
    }
    return covariance;
}

// Each peak's maximum (in the data's unit) and charge on every curve, at its own rate,
// [peak][curve]; the first curve's in the result, with the free
// coordinates each peak ended at a bound with.
std::vector<std::vector<ComponentPeak>> addPeakShapes(FitResult& result, const Variables& variables,
                                                      const StartingPoint& start, const FitOptions& options,
                                                      std::span<const RatedCurve> curves, Interruption* interruption)
{
    std::vector<std::vector<ComponentPeak>> shapes(result.peaks.size());
    for (std::size_t k = 0; k < result.peaks.size(); ++k) {
        PeakEstimate& peak = result.peaks[k];
        for (const RatedCurve& curve : curves) {
            const std::vector<double>& temperatures = curve.curve->temperatures;
            ComponentPeak shape =
                componentPeak(trapOf(options, peak.value), heatingOf(curve), options.area, temperatures, interruption);
            // componentPeak gives the current of the bare model; the factor at the peak's
            // temperature brings it to the unit of the measured data. The position of the maximum
            // is taken before the factor is applied.
            shape.current *= factorAt(modelFactors(curve, options.signal), temperatures, shape.temperature);
            shapes[k].push_back(shape);
        }
        // front() exists because checkCurves refuses an empty set of curves. The shapes on the
        // other curves go only into the facts for the verdict.
        peak.peakTemperature = shapes[k].front().temperature;
        peak.peakCurrent = shapes[k].front().current;
        peak.charge = shapes[k].front().charge;
        const double* block = variables.block(static_cast<int>(k));
        for (const Parameter parameter : parametersOf(options)) {
            const int j = indexOf(options, parameter);
            const ParameterBounds bounds = peakBounds(options, start.totals[k], static_cast<int>(k), j);
            // The margin is a share of the coordinate's range, since the solver may stop just
            // short of a bound. Bounds and block are both in the solver's coordinates, so n0 is
            // compared as a logarithm. Held coordinates are not reported, as they did not end
            // anywhere.
            const double margin = kBoundMargin * (bounds.upper - bounds.lower);
            if (!start.fixed[k][static_cast<std::size_t>(j)] &&
                (block[j] <= bounds.lower + margin || block[j] >= bounds.upper - margin))
                peak.atBound.push_back(parameter);
        }
    }
    return shapes;
}

// Each curve's exponential background's B at 0 and C at a bound; the
// curves whose C is (from 0), which casts doubt on the fit: B at 0 is no
// exponential, and its C meaningless.
std::vector<int> addBackgroundBounds(FitResult& result, const Variables& variables, const FitOptions& options,
                                     std::size_t curves)
{
    std::vector<int> scalesAtBound;
    result.backgroundAtBound.assign(curves, {});
    for (std::size_t c = 0; options.background == BackgroundKind::Exponential && c < curves; ++c) {
        const double scale = variables.background(c)[2];
        const double margin = kBoundMargin * (kExponentialScaleUpper - kExponentialScaleLower);
        // B is asked first: once it is 0 the residuals no longer depend on C, and a C resting at
        // its bound then says nothing. Only C at a bound is returned as a doubt, while both are
        // noted in the result.
        if (withoutExponential(variables, options, c)) {
            result.backgroundAtBound[c].emplace_back("B");
        } else if (scale <= kExponentialScaleLower + margin || scale >= kExponentialScaleUpper - margin) {
            result.backgroundAtBound[c].emplace_back("C");
            scalesAtBound.push_back(static_cast<int>(c));
        }
    }
    return scalesAtBound;
}

// The temperature range and largest absolute current of each curve, for the verdict. Relies on the
// points being present and in increasing order, which checkCurves ensures.
std::vector<CurveFacts> curveFactsOf(std::span<const RatedCurve> curves)
{
    std::vector<CurveFacts> facts;
    for (const RatedCurve& rated : curves) {
        const analysis::MeasuredCurve& curve = *rated.curve;
        double largest = 0;
        for (const double current : curve.currents)
            largest = std::max(largest, std::abs(current));
        facts.push_back({curve.temperatures.front(), curve.temperatures.back(), largest});
    }
    return facts;
}

// The verdict on the result: converged only where nothing casts doubt on it.
void addVerdict(FitResult& result, const ceres::Solver::Summary& summary, const JacobianCovariance& covariance,
                FitFacts facts, kinetics::Order order)
{
    // The solver's own convergence is only one fact among several. The result counts as converged
    // when doubtsAbout returns no reason, so a solver that stopped properly can still yield an
    // unconverged fit. The caller fills in the remaining facts beforehand.
    facts.solverConverged = summary.termination_type == ceres::CONVERGENCE;
    facts.solverMessage = summary.message;
    facts.successfulSteps = summary.num_successful_steps;
    facts.fomPercent = result.fomPercent;
    facts.deviationsKnown = result.deviationsKnown;
    facts.undeterminedPeaks = covariance.undeterminedPeaks;
    facts.backgroundUndetermined = covariance.othersUndetermined;
    result.successfulSteps = summary.num_successful_steps;
    result.reason = doubtsAbout(facts, result.peaks, order);
    result.converged = result.reason.empty();
}

}  // namespace

// The match is exact and case-sensitive: "linear" is found, "Linear" and an empty name give
// nullopt, and it is left to the caller to report them.
std::optional<BackgroundKind> backgroundKindNamed(std::string_view name)
{
    if (name == "none")
        return BackgroundKind::None;
    if (name == "linear")
        return BackgroundKind::Linear;
    if (name == "exponential")
        return BackgroundKind::Exponential;
    return std::nullopt;
}

// The one formula for a reported background of whichever kind, as unused terms are 0. At the
// reference temperature the exponential equals its amplitude; one scale below, it has fallen to
// about 0.37 of it.
double backgroundAt(const CurveBackground& background, double temperature)
{
    double value = background.intercept + background.slope * temperature;
    // A scale of 0 means there is no exponential, and the test also prevents a division by it.
    if (background.scale > 0)
        value += background.amplitude * std::exp((temperature - background.reference) / background.scale);
    return value;
}

// Fits the peaks to all curves at once. Start values and weights become a Ceres problem, the
// solver moves the variables in place, and the result is then filled in stages: values, goodness,
// deviations, peak shapes, verdict. Later stages read what earlier ones wrote, so their order
// matters. Unusable input throws invalid_argument and a solve without a finite result
// runtime_error; a doubtful fit is returned with its reasons instead.
FitResult fitGlowCurves(std::span<const RatedCurve> curves, const FitOptions& options, Interruption* interruption)
{
    const StartingPoint start = startingPoint(curves, options);
    const double scale = residualScale(curves);
    Weights weights = weightsOf(curves, options.weighting);
    Variables variables = variablesAt(start, options, curves, scale);
    SolverStop stop(interruption);  // outlives the problem, whose costs ask it
    ceres::Problem problem;
    const std::vector<CurveCost*> costs =
        buildProblem(problem, variables, curves, options, start, scale, weights, stop);
    Solving solving = solveRounds(problem, variables, costs, weights, curves, options, start, scale, stop);
    ceres::Solver::Summary& summary = solving.last;
    // The summary describes the last round only. Its count of successful steps is replaced by that
    // of all rounds, so that a short final round does not look to addVerdict like a solver that
    // hardly moved.
    summary.num_successful_steps = solving.successfulSteps;
    FitResult result = resultAt(variables, start, options, curves, scale, summary);
    // Replaces the number resultAt took from the last round's summary.
    result.iterations = solving.iterations;
    const CurrentSums sums = addGoodness(result, curves, options, weights, start.freeParameters, interruption);
    // Ceres' final cost is half the sum of squares, hence the factor 2. Only the unweighted case
    // uses that sum; the others work from the unit and the reduced chi-square, which addGoodness
    // must already have set.
    const double variance = residualVariance(options.weighting, weights.largest / scale, result.reducedChi2,
                                             2 * summary.final_cost, pointCount(curves) - start.freeParameters);
    // Taken at the final variables, where an exponential may have vanished that was still there
    // after the first round.
    const FreeColumns columns = freeColumnsOf(start, options, variables, curves.size());
    const DenseJacobian jacobian = jacobianAt(costs, variables, curves, columns, stop);
    const JacobianCovariance covariance =
        addDeviations(result, jacobian, columns, start, options, variance, curves, scale);
    FitFacts facts;
    facts.modelSum = sums.model;
    facts.dataSum = sums.data;
    facts.curves = curveFactsOf(curves);
    facts.signal = options.signal;
    facts.peakShapes = addPeakShapes(result, variables, start, options, curves, interruption);
    facts.backgroundScalesAtBound = addBackgroundBounds(result, variables, options, curves.size());
    facts.reweightingSettled = solving.settled;
    // One entry per peak, with 0 standing for an N that is not held.
    for (const TotalRule& total : start.totals)
        facts.heldTotals.push_back(total.kind == TotalKind::Held ? total.held : 0);
    facts.ownBounds = options.bounds;
    facts.sigmaTrusted = absoluteSigma(options.weighting);
    facts.reducedChi2 = result.reducedChi2;
    facts.degrees = result.points - result.freeParameters;
    addVerdict(result, summary, covariance, std::move(facts), options.order);
    return result;
}

// Computes the background and every peak's current at the curve's own temperatures, kept apart so
// that a caller can show the components; their sum is the fitted curve. addGoodness uses it too,
// so the goodness and a curve drawn later agree. curveIndex selects the background and counts from
// 0, and an index without a background throws.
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
    const CurveBackground& background = result.backgrounds[curveIndex];
    model.background.reserve(temperatures.size());
    for (const double temperature : temperatures)
        model.background.push_back(backgroundAt(background, temperature));
    // One factor per temperature, applied to the peaks only. The background was fitted in the
    // data's unit and is not multiplied.
    const std::vector<double> factors = modelFactors(curve, options.signal);
    for (const PeakEstimate& peak : result.peaks) {
        const kinetics::Trap trap = trapOf(options, peak.value);
        std::vector<double> currents(temperatures.size());
        peakCurrents(trap, heating, options.area, temperatures, currents, interruption);
        for (std::size_t i = 0; i < currents.size(); ++i)
            currents[i] *= factors[i];
        model.peaks.push_back(std::move(currents));
    }
    return model;
}

}  // namespace tsc::fit
