// SPDX-License-Identifier: MIT
#pragma once
// Glow curves for the fit's tests made by a reference of their own: the
// filled density in closed form from the integral of exp(-E/kT) by
// Simpson's rule in extended precision, none of the kinetics engine that
// the fit uses; noise by a generator whose sequence the standard fixes.

#include <cstdint>
#include <random>
#include <vector>

#include "analysis/measured_curve.h"
#include "fit/glow_fit.h"

namespace tsc::fit::testing_reference {

inline constexpr long double kBoltzmann = 8.617333262e-5L;  // eV/K
inline constexpr long double kCharge = 1.602176634e-19L;    // C

// A level with all its traps full at the first temperature (N = n0); b = 1
// is first order.
struct TruePeak {
    long double energy;     // eV
    long double frequency;  // 1/s
    long double filled;     // cm^-2
    long double b = 1;
};

// I(T) = q S nu exp(-E/kT) n (n/n0)^(b-1), with n from
// P = (nu/beta) F(T), F = integral of exp(-E/kT') from T0 to T:
// n = n0 exp(-P) for b = 1, n0 [1 + (b-1) P]^(-1/(b-1)) otherwise.
std::vector<double> referenceCurrents(const TruePeak& peak, const std::vector<double>& temperatures, double rate,
                                      double area = 1);

std::vector<double> grid(double first, double last, double step);

// Standard normal deviates by Box-Muller from mt19937_64, whose sequence the
// standard fixes (std::normal_distribution's is the library's own).
class Noise {
public:
    explicit Noise(std::uint64_t seed) : engine_(seed) {}
    double next();

private:
    double uniform();
    std::mt19937_64 engine_;
};

// The sum of the peaks at one rate on 250 to 470 K in 1 K steps, plus
// a + s T, each point times (1 + relativeNoise N(0,1)).
analysis::MeasuredCurve syntheticCurve(const std::vector<TruePeak>& peaks, double rate, Noise& noise,
                                       double relativeNoise = 0.01, CurveBackground background = {});

// A + B exp(T / C), as incandescence is written where it is fitted.
struct Incandescence {
    double constant;  // A, A
    double factor;    // B, A
    double scale;     // C, K
};

// syntheticCurve's with incandescence in place of the line.
analysis::MeasuredCurve incandescentCurve(const std::vector<TruePeak>& peaks, double rate, Noise& noise,
                                          double relativeNoise, Incandescence background);

inline const std::vector<TruePeak> kTwoPeaks = {{0.70L, 1e9L, 1e12L}, {1.05L, 1e12L, 3e12L}};

PeakValues trueValues(const TruePeak& peak);

// E times (1 + energyOffset), log10(nu) plus frequencyOffset, n0 times filledFactor.
PeakValues roughStart(const TruePeak& peak, double energyOffset, double frequencyOffset, double filledFactor,
                      double b = 0);

}  // namespace tsc::fit::testing_reference
