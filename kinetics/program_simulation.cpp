// SPDX-License-Identifier: MIT
#include "kinetics/program_simulation.h"

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "kinetics/depth_quadrature.h"
#include "kinetics/exponential_integral.h"
#include "kinetics/trap_curve.h"

namespace tsc::kinetics {
namespace {

constexpr long double kQuadratureTolerance = 1e-12L;
constexpr unsigned kQuadratureDepth = 40;

// E2(x)/x at x = a/T, 0 where exp(-x) is: the antiderivative's term of
// F(T) = integral of exp(-a/T') dT' = a E2(x)/x + constant.
double e2OverX(double energyOverK, double temperature)
{
    const double x = energyOverK / temperature;
    const double expMinusX = std::exp(-x);
    return expMinusX == 0 ? 0 : expMinusX * scaledE2(x) / x;
}

// P(t) of one depth, kept at each segment's start up to `lastSegment`'s.
class LevelProgress {
public:
    LevelProgress(double frequency, double energy, const LaggedHeating& heating, std::size_t lastSegment)
        : frequency_(frequency), energyOverK_(energy / kBoltzmannEv), heating_(heating)
    {
        const PiecewiseHeating& heater = heating.heater();
        atStarts_.push_back(0);
        for (std::size_t i = 0; i < lastSegment; ++i)
            atStarts_.push_back(atStarts_.back() + within(i, heater.segments()[i].end, heater.startTime(i + 1)));
    }

    // At a point of a segment up to the last one.
    double at(const ProgramPoint& point) const
    {
        return atStarts_[point.segment] + within(point.segment, point.heater, point.time);
    }

private:
    // From segment i's start to the heater at `heater` K, `time` s.
    double within(std::size_t i, double heater, double time) const
    {
        const HeatingSegment& s = heating_.heater().segments()[i];
        const double begin = heating_.heater().startTime(i);
        if (time <= begin)
            return 0;
        if (heating_.lag() > 0)
            return quadrature(begin, time);
        if (s.isHold())
            return frequency_ * std::exp(-energyOverK_ / s.start) * (time - begin);
        const double growth = e2OverX(energyOverK_, heater) - e2OverX(energyOverK_, s.start);
        return growth == 0 ? 0 : frequency_ / s.rate * energyOverK_ * growth;
    }

    double quadrature(double from, double to) const
    {
        const auto rate = [this](long double t) {
            return static_cast<long double>(frequency_) *
                   std::exp(-static_cast<long double>(energyOverK_) / heating_.temperature(static_cast<double>(t)));
        };
        using Rule = boost::math::quadrature::gauss_kronrod<long double, 15>;
        return static_cast<double>(Rule::integrate(rate, from, to, kQuadratureDepth, kQuadratureTolerance));
    }

    double frequency_;
    double energyOverK_;
    const LaggedHeating& heating_;
    std::vector<double> atStarts_;
};

// One level's current on the program: a single depth from its P kept at
// the segments' starts; a spread one integrated over E, each depth with
// its own P, as the ramp's DistributedCurve integrates each depth's own
// E2 form. The curves' own heating is not used: they are asked by
// progress.
class ProgramLevel {
public:
    ProgramLevel(const Trap& trap, const LaggedHeating& heating, double area)
        : trap_(trap),
          heating_(heating),
          area_(area),
          single_(trap, startHeatingOf(heating), area),
          progress_(trap.frequency, trap.energy, heating,
                    trap.spread == Spread::None ? heating.heater().segments().size() - 1 : 0)
    {
    }

    double currentAt(const ProgramPoint& point, double sample) const
    {
        if (trap_.spread == Spread::None)
            return single_.currentAtProgress(sample, progress_.at(point));
        const auto depthCurve = [&](double energy) {
            Trap depth = trap_;
            depth.energy = energy;
            return TrapCurve(depth, startHeatingOf(heating_), area_);
        };
        const auto progressAt = [&](double energy) {
            return LevelProgress(trap_.frequency, energy, heating_, point.segment).at(point);
        };
        const std::optional<double> kink = emptyingDepth(
            trap_, [&](double energy) { return depthCurve(energy).filledAtProgress(progressAt(energy)) == 0; });
        return integrateOverDepths(
            trap_, sample,
            [&](double energy) { return depthCurve(energy).currentAtProgress(sample, progressAt(energy)); }, kink);
    }

private:
    static Heating startHeatingOf(const LaggedHeating& heating)
    {
        return Heating{heating.heater().segments().front().start, 1};
    }

    Trap trap_;
    const LaggedHeating& heating_;
    double area_;
    TrapCurve single_;
    LevelProgress progress_;  // of the single depth
};

}  // namespace

std::vector<ProgramPoint> programPoints(const PiecewiseHeating& heater, double step, std::size_t mostRows)
{
    if (!(step > 0) || !std::isfinite(step))
        throw std::invalid_argument("the rows' step must be above 0");
    std::vector<ProgramPoint> points;
    const std::span<const HeatingSegment> segments = heater.segments();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const HeatingSegment& s = segments[i];
        const double length = s.isHold() ? s.duration : std::abs(s.end - s.start);
        // Rows short of the end by rounding are the end, which the next segment gives.
        const double rows = std::ceil(length / step * (1 - 1e-9));
        if (static_cast<double>(points.size()) + rows >= static_cast<double>(mostRows))
            throw std::invalid_argument("the heating program with step " + std::to_string(step) + " gives more than " +
                                        std::to_string(mostRows) + " rows");
        for (std::size_t k = 0; static_cast<double>(k) < rows; ++k) {
            const double offset = static_cast<double>(k) * step;
            if (s.isHold())
                points.push_back({heater.startTime(i) + offset, s.start, i});
            else
                points.push_back(
                    {heater.startTime(i) + offset / std::abs(s.rate), s.start + std::copysign(offset, s.rate), i});
        }
    }
    points.push_back({heater.duration(), segments.back().end, segments.size() - 1});
    return points;
}

void simulateProgramRows(std::span<const Trap> traps, const LaggedHeating& heating, double area,
                         std::span<const ProgramPoint> points, ProgramRows& rows, Interruption* interruption)
{
    std::vector<ProgramLevel> levels;
    levels.reserve(traps.size());
    for (const Trap& trap : traps)
        levels.emplace_back(trap, heating, area);
    std::vector<double> currents(traps.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        stopIfRequestedAt(i, interruption);
        const ProgramPoint& point = points[i];
        const double sample = heating.lag() > 0 ? heating.temperature(point.time) : point.heater;
        double sum = 0;
        for (std::size_t t = 0; t < levels.size(); ++t) {
            currents[t] = levels[t].currentAt(point, sample);
            sum += currents[t];
        }
        rows.row(i, {point.time, point.heater, sample, sum, currents});
    }
}

}  // namespace tsc::kinetics
