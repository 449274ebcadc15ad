// SPDX-License-Identifier: MIT
#include "fit/start_perturbation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tsc::fit {

// The margin is a thousandth of the range at each end. The filled density is clamped in its
// logarithm: bounds of 1 and 1e10 would leave 0.01 decade free at each end, where a linear margin
// would lift the lower limit to 1e7. A value of 0 has a logarithm of minus infinity and lands on
// the lower limit.
double insideBounds(kinetics::Order order, Parameter parameter, double value)
{
    const ParameterBounds bounds = parameterBounds(order, parameter);
    if (parameter == Parameter::Filled) {
        const double low = std::log10(bounds.lower);
        const double high = std::log10(bounds.upper);
        const double margin = (high - low) * 1e-3;
        return std::pow(10.0, std::clamp(std::log10(value), low + margin, high - margin));
    }
    const double margin = (bounds.upper - bounds.lower) * 1e-3;
    return std::clamp(value, bounds.lower + margin, bounds.upper - margin);
}

std::vector<PeakValues> perturbedStart(const std::vector<PeakValues>& start, const MaximumFrame& frame,
                                       kinetics::Order order, UniformSource& uniform, const PerturbationRanges& ranges)
{
    std::vector<PeakValues> nudged;
    for (const PeakValues& peak : start) {
        // Drawn whether used or not, so that one peak does not shift the
        // others' numbers.
        const double shift = uniform.symmetric();
        const double energyStep = uniform.symmetric();
        const double currentStep = uniform.symmetric();
        PeakMaximum maximum{};
        try {
            maximum = peakMaximumOf(peak, frame);
        } catch (const std::domain_error&) {
            nudged.push_back(peak);  // no maximum on the curve to move
            continue;
        }
        const double width = firstOrderWidth(maximum.energy, maximum.temperature);
        // The width comes from the maximum before any nudge. With a width of 40 K, a share of 0.3
        // and a shift of -0.5, Tm drops by 6 K; the floor keeps it just above the heating's start.
        maximum.temperature =
            std::max(maximum.temperature + shift * ranges.widthShare * width, frame.start + 1e-3 * width);
        // A step in [-1, 1) as exponent gives factors from 0.8 to 1.25 by default. Bounded before
        // the conversion, so that frequency and density are worked out for the energy really used.
        maximum.energy =
            insideBounds(order, Parameter::Energy, maximum.energy * std::pow(ranges.energyFactor, energyStep));
        maximum.current *= std::pow(ranges.currentFactor, currentStep);
        PeakValues moved = peakValuesOf(maximum, frame);
        moved.log10Frequency = insideBounds(order, Parameter::Log10Frequency, moved.log10Frequency);
        moved.filled = insideBounds(order, Parameter::Filled, moved.filled);
        // The conversion sees only the maximum and the frame, so the order parameter has to be
        // carried over by hand.
        moved.orderParameter = peak.orderParameter;
        nudged.push_back(moved);
    }
    return nudged;
}

}  // namespace tsc::fit
