// SPDX-License-Identifier: MIT
#include "kinetics/thermal_lag.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace tsc::kinetics {
namespace {

// Ts at u seconds into `segment` from Ts = `begin` at its start, through
// expm1 so that a small u/tau keeps its digits.
double sampleOn(const HeatingSegment& segment, double begin, double u, double tau)
{
    const double heater = segment.start + segment.rate * u;
    if (tau == 0)
        return heater;
    const double decay = std::expm1(-u / tau);  // exp(-u/tau) - 1
    return heater + segment.rate * tau * decay + (begin - segment.start) * (decay + 1);
}

}  // namespace

LaggedHeating::LaggedHeating(const PiecewiseHeating& heater, double tau) : heater_(heater), tau_(tau)
{
    if (!(tau >= 0) || !std::isfinite(tau))
        throw std::invalid_argument("the thermal lag must be 0 s or more, not " + std::to_string(tau));
    const std::span<const HeatingSegment> segments = heater.segments();
    sampleAtStarts_.push_back(segments.front().start);
    for (std::size_t i = 0; i + 1 < segments.size(); ++i)
        sampleAtStarts_.push_back(sampleOn(segments[i], sampleAtStarts_[i], segments[i].duration, tau));
}

double LaggedHeating::temperature(double time) const
{
    if (time <= 0)
        return sampleAtStarts_.front();
    // After the program the heater stays at its end and the sample follows.
    const std::size_t i = heater_.segmentAt(time);
    const HeatingSegment& s = heater_.segments()[i];
    const double u = time - heater_.startTime(i);
    if (u > s.duration) {
        const double atEnd = sampleOn(s, sampleAtStarts_[i], s.duration, tau_);
        return sampleOn(HeatingSegment::hold(s.end, u - s.duration), atEnd, u - s.duration, tau_);
    }
    return sampleOn(s, sampleAtStarts_[i], u, tau_);
}

double LaggedHeating::rate(double time) const
{
    if (tau_ == 0)
        return heater_.rate(time);
    return (heaterTemperature(time) - temperature(time)) / tau_;
}

}  // namespace tsc::kinetics
