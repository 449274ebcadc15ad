// SPDX-License-Identifier: MIT
#include "fit/component_peak.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "fit/spread_curve.h"
#include "kinetics/physical_constants.h"
#include "kinetics/trap_curve.h"

namespace tsc::fit {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The golden section stops at this fraction of the curve's range, far
// below any temperature a user reads, but never below a few steps of the
// doubles there (a range of a millikelvin at 360 K has few of them), and
// after at most so many steps: each narrows by 0.618, so 200 go from any
// bracket to the doubles' spacing.
constexpr double kSectionTolerance = 1e-10;
constexpr double kSectionUlps = 4;
constexpr int kMostSectionSteps = 200;
// How far past the last point a still rising peak is followed: doublings of
// the range.
constexpr int kMostDoublings = 12;

struct Maximum {
    double temperature;
    double current;
};

double sectionTolerance(double low, double high)
{
    const double spacing = std::nextafter(high, std::numeric_limits<double>::infinity()) - high;
    return std::max(kSectionTolerance * (high - low), kSectionUlps * spacing);
}

// The maximum of a unimodal current on [low, high].
template <class Curve>
Maximum goldenSection(const Curve& curve, double low, double high, Interruption* interruption)
{
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    const double tolerance = sectionTolerance(low, high);
    double a = low;
    double b = high;
    double c = b - ratio * (b - a);
    double d = a + ratio * (b - a);
    double fc = curve.currentAt(c);
    double fd = curve.currentAt(d);
    for (int step = 0; step < kMostSectionSteps && b - a > tolerance; ++step) {
        stopIfRequestedAt(static_cast<std::size_t>(step), interruption);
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
// point's; none when it still has not after kMostDoublings.
template <class Curve>
std::optional<double> bracketBeyond(const Curve& curve, double last, double span, double lastCurrent)
{
    double upper = last + span;
    for (int k = 0; k < kMostDoublings; ++k) {
        if (curve.currentAt(upper) < lastCurrent)
            return upper;
        upper = last + span * std::pow(2.0, k + 1);
    }
    return std::nullopt;
}

// A single depth's (kinetics::TrapCurve) or a spread one's (SpreadCurve).
template <class Curve>
ComponentPeak peakOf(const Curve& curve, double area, const std::vector<double>& temperatures,
                     Interruption* interruption)
{
    const double first = temperatures.front();
    const double last = temperatures.back();
    const double span = last - first;
    ComponentPeak peak;
    // From the emptied share, not n(first) - n(last): a peak that releases
    // little would lose its digits.
    peak.charge = kinetics::kElementaryCharge * area * (curve.releasedAt(last) - curve.releasedAt(first));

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
    std::optional<double> high;
    if (highest + 1 < temperatures.size())
        high = temperatures[highest + 1];
    else
        high = bracketBeyond(curve, last, span, highestCurrent);
    if (!high) {
        peak.temperature = kNaN;
        peak.current = kNaN;
        return peak;
    }
    const Maximum maximum = goldenSection(curve, low, *high, interruption);
    peak.temperature = maximum.temperature;
    peak.current = maximum.current;
    return peak;
}

}  // namespace

ComponentPeak componentPeak(const kinetics::Trap& trap, const kinetics::Heating& heating, double area,
                            const std::vector<double>& temperatures, Interruption* interruption)
{
    if (trap.spread != kinetics::Spread::None)
        return peakOf(SpreadCurve(trap, heating, area), area, temperatures, interruption);
    return peakOf(kinetics::TrapCurve(trap, heating, area), area, temperatures, interruption);
}

}  // namespace tsc::fit
