// SPDX-License-Identifier: MIT
#include "tests/fit/fit_reference.h"

#include <cmath>
#include <numbers>

namespace tsc::fit::testing_reference {

using analysis::MeasuredCurve;

// Carries the integral on from point to point, so the temperatures must ascend, and the first is
// where the traps are full. An empty list gives an empty result.
std::vector<double> referenceCurrents(const TruePeak& peak, const std::vector<double>& temperatures, double rate,
                                      double area)
{
    const auto boltzmannFactor = [&](long double t) { return std::exp(-peak.energy / (kBoltzmann * t)); };
    constexpr int kIntervals = 32;  // even, per step of the grid
    std::vector<double> currents;
    long double integral = 0;
    for (std::size_t i = 0; i < temperatures.size(); ++i) {
        // The first point adds nothing: P is 0 there, the fraction is 1 and the current is q S nu
        // exp(-E/kT) n0.
        if (i > 0) {
            const long double low = temperatures[i - 1];
            const long double h = (temperatures[i] - low) / kIntervals;
            // Simpson's weights are 1 at both ends, 4 at odd and 2 at even inner points, which
            // needs an even kIntervals.
            long double sum = boltzmannFactor(low) + boltzmannFactor(temperatures[i]);
            for (int j = 1; j < kIntervals; ++j)
                sum += (j % 2 == 1 ? 4 : 2) * boltzmannFactor(low + j * h);
            integral += sum * h / 3;
        }
        const long double p = peak.frequency / rate * integral;
        // For b < 1 the level is empty once 1 + (b-1) P reaches 0.
        const long double base = 1 + (peak.b - 1) * p;
        // b = 1 has its own branch because -1 / (b-1) would divide by zero. For b = 2 and P = 3
        // the fraction is 1/4; for b = 0.5 it is (1 - P/2)^2 and stays 0 from P = 2 on.
        const long double fraction = peak.b == 1 ? std::exp(-p) : base > 0 ? std::pow(base, -1 / (peak.b - 1)) : 0;
        // n0 fraction^b is the same as n (n/n0)^(b-1).
        const long double release =
            peak.frequency * boltzmannFactor(temperatures[i]) * peak.filled * std::pow(fraction, peak.b);
        currents.push_back(static_cast<double>(kCharge * area * release));
    }
    return currents;
}

std::vector<double> grid(double first, double last, double step)
{
    std::vector<double> temperatures;
    // Multiplying by i keeps rounding errors from piling up, and the slack of 1e-9 keeps the last
    // point: 250 to 470 by 1 gives 221 points. The step must be positive for the loop to end.
    for (int i = 0; first + i * step <= last + 1e-9; ++i)
        temperatures.push_back(first + i * step);
    return temperatures;
}

double Noise::next()
{
    // Two statements fix the order of the draws, which one expression would leave unspecified.
    const double u1 = uniform();
    const double u2 = uniform();
    return std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
}

// The top 53 bits plus a half stay above 0 after scaling, so log(u1) is finite.
double Noise::uniform() { return (static_cast<double>(engine_() >> 11) + 0.5) * 0x1p-53; }

namespace {

// The peaks plus background(T), each point times (1 + relativeNoise N(0,1)).
template <typename Background>
MeasuredCurve noisyCurve(const std::vector<TruePeak>& peaks, double rate, Noise& noise, double relativeNoise,
                         Background background)
{
    MeasuredCurve curve;
    curve.temperatures = grid(250, 470, 1);
    curve.currents.assign(curve.temperatures.size(), 0.0);
    for (const TruePeak& peak : peaks) {
        const std::vector<double> currents = referenceCurrents(peak, curve.temperatures, rate);
        for (std::size_t i = 0; i < currents.size(); ++i)
            curve.currents[i] += currents[i];
    }
    for (std::size_t i = 0; i < curve.currents.size(); ++i) {
        curve.currents[i] += background(curve.temperatures[i]);
        // The noise scales peaks and background together. A deviate is drawn even at relativeNoise
        // 0, so a shared generator still moves on.
        curve.currents[i] *= 1 + relativeNoise * noise.next();
    }
    return curve;
}

}  // namespace

MeasuredCurve syntheticCurve(const std::vector<TruePeak>& peaks, double rate, Noise& noise, double relativeNoise,
                             CurveBackground background)
{
    return noisyCurve(peaks, rate, noise, relativeNoise,
                      [&](double t) { return background.intercept + background.slope * t; });
}

MeasuredCurve incandescentCurve(const std::vector<TruePeak>& peaks, double rate, Noise& noise, double relativeNoise,
                                Incandescence background)
{
    return noisyCurve(peaks, rate, noise, relativeNoise, [&](double t) {
        return static_cast<double>(background.constant +
                                   background.factor * std::exp(static_cast<long double>(t) / background.scale));
    });
}

PeakValues trueValues(const TruePeak& peak)
{
    return {static_cast<double>(peak.energy), static_cast<double>(std::log10(peak.frequency)),
            static_cast<double>(peak.filled), static_cast<double>(peak.b)};
}

PeakValues roughStart(const TruePeak& peak, double energyOffset, double frequencyOffset, double filledFactor, double b)
{
    PeakValues start = trueValues(peak);
    // An energy of 0.70 with an offset of 0.05 starts at 0.735; a frequencyOffset of 0.5
    // multiplies nu by about 3.16.
    start.energy *= 1 + energyOffset;
    start.log10Frequency += frequencyOffset;
    start.filled *= filledFactor;
    start.orderParameter = b;
    return start;
}

}  // namespace tsc::fit::testing_reference
