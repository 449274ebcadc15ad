// SPDX-License-Identifier: MIT
#include "tests/analysis/glow_peak_reference.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tsc::testing {
namespace {

// Five-point Gauss-Legendre on [-1, 1].
constexpr long double kNodes[] = {0.0L, 0.5384693101056830910363144207L, 0.9061798459386639927976268782L};
constexpr long double kWeights[] = {0.5688888888888888888888888889L, 0.4786286704993664680412915148L,
                                    0.2369268850561890875142640407L};
constexpr long double kLongestPanel = 0.25L;  // K

long double panel(long double energy, long double a, long double b)
{
    const long double centre = (a + b) / 2, half = (b - a) / 2;
    const auto f = [&](long double t) { return std::exp(-energy / (kReferenceBoltzmann * t)); };
    long double sum = kWeights[0] * f(centre);
    for (int i = 1; i < 3; ++i)
        sum += kWeights[i] * (f(centre - half * kNodes[i]) + f(centre + half * kNodes[i]));
    return sum * half;
}

}  // namespace

long double boltzmannIntegral(long double energy, long double from, long double to)
{
    if (!(to > from))
        return 0;
    const auto panels = static_cast<long>(std::ceil((to - from) / kLongestPanel));
    const long double width = (to - from) / static_cast<long double>(panels);
    long double sum = 0;
    for (long p = 0; p < panels; ++p)
        sum += panel(energy, from + static_cast<long double>(p) * width,
                     p + 1 == panels ? to : from + static_cast<long double>(p + 1) * width);
    return sum;
}

namespace {

// 1 + (b - 1) (s / beta) F for b != 1; (s / beta) F for b = 1.
long double releaseTerm(const GlowPeak& peak, long double integral)
{
    const long double scaled = peak.frequency / peak.rate * integral;
    return peak.order == 1 ? scaled : 1 + (peak.order - 1) * scaled;
}

long double shareFrom(const GlowPeak& peak, long double term)
{
    if (peak.order == 1)
        return std::exp(-term);
    if (!(term > 0))
        return 0;
    return std::pow(term, -1 / (peak.order - 1));
}

}  // namespace

long double remainingShare(const GlowPeak& peak, long double temperature)
{
    return shareFrom(peak, releaseTerm(peak, boltzmannIntegral(peak.energy, peak.start, temperature)));
}

long double logCurrent(const GlowPeak& peak, long double temperature)
{
    // I = q n0 s exp(-E/kT) (n / n0)^b
    const long double share = remainingShare(peak, temperature);
    if (!(share > 0))
        return -std::numeric_limits<long double>::infinity();
    return std::log(kReferenceCharge * peak.filled * peak.frequency) -
           peak.energy / (kReferenceBoltzmann * temperature) + peak.order * std::log(share);
}

std::vector<double> glowCurrents(const GlowPeak& peak, const std::vector<double>& temperatures)
{
    std::vector<double> currents;
    long double integral = 0, previous = peak.start;
    for (const double t : temperatures) {
        integral += boltzmannIntegral(peak.energy, previous, t);
        previous = t;
        const long double share = shareFrom(peak, releaseTerm(peak, integral));
        currents.push_back(static_cast<double>(kReferenceCharge * peak.filled * peak.frequency *
                                               std::exp(-peak.energy / (kReferenceBoltzmann * t)) *
                                               std::pow(share, peak.order)));
    }
    return currents;
}

double exactPeak(const GlowPeak& peak, double lo, double hi)
{
    // d ln I / dT = E / (k T^2) - b (s / beta) exp(-E/kT) (n / n0)^(b - 1)
    const auto slope = [&](long double t) {
        const long double share = remainingShare(peak, t);
        return peak.energy / (kReferenceBoltzmann * t * t) - peak.order * peak.frequency / peak.rate *
                                                                 std::exp(-peak.energy / (kReferenceBoltzmann * t)) *
                                                                 std::pow(share, peak.order - 1);
    };
    long double a = lo, b = hi;
    for (int i = 0; i < 80; ++i) {
        const long double mid = (a + b) / 2;
        (slope(mid) > 0 ? a : b) = mid;
    }
    return static_cast<double>((a + b) / 2);
}

double roughPeak(const GlowPeak& peak)
{
    long double a = 10, b = 5000;
    for (int i = 0; i < 100; ++i) {
        const long double mid = (a + b) / 2;
        const bool before = peak.energy / (kReferenceBoltzmann * mid * mid) >
                            peak.frequency / peak.rate * std::exp(-peak.energy / (kReferenceBoltzmann * mid));
        (before ? a : b) = mid;
    }
    return static_cast<double>((a + b) / 2);
}

}  // namespace tsc::testing
