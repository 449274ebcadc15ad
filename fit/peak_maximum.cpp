// SPDX-License-Identifier: MIT
#include "fit/peak_maximum.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "kinetics/exponential_integral.h"
#include "kinetics/physical_constants.h"

namespace tsc::fit {
namespace {

using kinetics::kBoltzmannEv;
using kinetics::kElementaryCharge;

// D = (nu/beta) F(Tm) at the maximum, by the peak condition.
double depletionAtMaximum(double energy, double temperature, double start)
{
    const double x = energy / (kBoltzmannEv * temperature);
    const double x0 = energy / (kBoltzmannEv * start);
    return x * kinetics::scaledE2(x) - start / temperature * x * std::exp(x - x0) * kinetics::scaledE2(x0);
}

// beta E / (k Tm^2): the release rate at the maximum, 1/s.
double rateAtMaximum(double energy, double temperature, double rate)
{
    return rate * energy / (kBoltzmannEv * temperature * temperature);
}

}  // namespace

PeakValues peakValuesOf(const PeakMaximum& maximum, const MaximumFrame& frame)
{
    const double tm = maximum.temperature;
    if (!(tm > frame.start) || !(maximum.current > 0) || !(maximum.energy > 0) || !std::isfinite(tm) ||
        !std::isfinite(maximum.current) || !std::isfinite(maximum.energy))
        throw std::invalid_argument("a peak's maximum needs Tm above the heating's start, Im and E above 0");
    const double release = rateAtMaximum(maximum.energy, tm, frame.rate);
    PeakValues values;
    values.energy = maximum.energy;
    values.log10Frequency = std::log10(release) + maximum.energy / (kBoltzmannEv * tm) / std::log(10.0);
    values.filled = maximum.current * std::exp(depletionAtMaximum(maximum.energy, tm, frame.start)) /
                    (kElementaryCharge * frame.area * release);
    return values;
}

PeakMaximum peakMaximumOf(const PeakValues& values, const MaximumFrame& frame)
{
    if (!(values.energy > 0) || !(values.filled > 0))
        throw std::invalid_argument("a peak's maximum needs E and n0 above 0");
    // u = E/kTm solves u + 2 ln u = ln(nu E / (beta k)), whose left side
    // rises steadily: Newton from u = c converges from above.
    const double c = values.log10Frequency * std::log(10.0) + std::log(values.energy / (frame.rate * kBoltzmannEv));
    double u = std::max(c, 1.0);
    for (int step = 0; step < 100; ++step) {
        const double change = (u + 2 * std::log(u) - c) / (1 + 2 / u);
        u = std::max(u - change, u / 10);
        if (std::abs(change) <= 1e-15 * u)
            break;
    }
    const double tm = values.energy / (kBoltzmannEv * u);
    if (!(tm > frame.start))
        throw std::domain_error("the peak's maximum lies below the heating's start");
    const double current = kElementaryCharge * frame.area * values.filled *
                           rateAtMaximum(values.energy, tm, frame.rate) *
                           std::exp(-depletionAtMaximum(values.energy, tm, frame.start));
    return {tm, current, values.energy};
}

double plausibleEnergy(double energy, double temperature)
{
    const double kt = kBoltzmannEv * temperature;
    return std::clamp(energy, 20 * kt, 60 * kt);
}

double firstOrderWidth(double energy, double temperature)
{
    const double kt = kBoltzmannEv * temperature;
    return 2.52 * kt * temperature / (energy + 2 * kt);
}

double firstOrderEnergy(double width, double temperature)
{
    const double kt = kBoltzmannEv * temperature;
    return 2.52 * kt * temperature / width - 2 * kt;
}

}  // namespace tsc::fit
