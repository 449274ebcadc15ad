// SPDX-License-Identifier: MIT
#include "fit/component_peak.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kinetics/physical_constants.h"
#include "kinetics/trap_curve.h"

namespace tsc::fit {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The golden section stops at this fraction of the curve's range, far
// below any temperature a user reads.
constexpr double kSectionTolerance = 1e-10;
// How far past the last point a still rising peak is followed: doublings of
// the range.
constexpr int kMostDoublings = 12;

struct Maximum {
    double temperature;
    double current;
};

// The maximum of a unimodal current on [low, high].
Maximum goldenSection(const kinetics::TrapCurve& curve, double low, double high, double tolerance)
{
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double a = low;
    double b = high;
    double c = b - ratio * (b - a);
    double d = a + ratio * (b - a);
    double fc = curve.currentAt(c);
    double fd = curve.currentAt(d);
    while (b - a > tolerance) {
        if (fc >= fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - ratio * (b - a);
            fc = curve.currentAt(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + ratio * (b - a);
            fd = curve.currentAt(d);
        }
    }
    // The ends count too: the maximum of a falling current is at the start.
    Maximum best = fc >= fd ? Maximum{c, fc} : Maximum{d, fd};
    for (const double end : {low, high}) {
        const double current = curve.currentAt(end);
        if (current > best.current)
            best = {end, current};
    }
    return best;
}

// The upper end of a bracket past the last point: the first temperature,
// doubling the distance, where the current has fallen below the last
// point's; the farthest tried when it never does.
double bracketBeyond(const kinetics::TrapCurve& curve, double last, double span, double lastCurrent)
{
    double upper = last + span;
    for (int k = 0; k < kMostDoublings && curve.currentAt(upper) >= lastCurrent; ++k)
        upper = last + span * std::pow(2.0, k + 1);
    return upper;
}

}  // namespace

ComponentPeak componentPeak(const kinetics::Trap& trap, const kinetics::Heating& heating, double area,
                            const std::vector<double>& temperatures, Interruption* interruption)
{
    const kinetics::TrapCurve curve(trap, heating, area);
    const double first = temperatures.front();
    const double last = temperatures.back();
    const double span = last - first;
    ComponentPeak peak;
    peak.charge = kinetics::kElementaryCharge * area * (curve.filledAt(first) - curve.filledAt(last));

    std::size_t highest = 0;
    double highestCurrent = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < temperatures.size(); ++i) {
        stopIfRequestedAt(i, interruption);
        const double current = curve.currentAt(temperatures[i]);
        if (current > highestCurrent) {
            highest = i;
            highestCurrent = current;
        }
    }
    if (!(highestCurrent > 0) || !std::isfinite(highestCurrent)) {
        peak.temperature = kNaN;
        peak.current = kNaN;
        return peak;
    }
    const double low = temperatures[highest == 0 ? 0 : highest - 1];
    const double high = highest + 1 < temperatures.size() ? temperatures[highest + 1]
                                                          : bracketBeyond(curve, last, span, highestCurrent);
    const Maximum maximum = goldenSection(curve, low, high, kSectionTolerance * span);
    peak.temperature = maximum.temperature;
    peak.current = maximum.current;
    return peak;
}

}  // namespace tsc::fit
