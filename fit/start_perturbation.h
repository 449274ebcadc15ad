// SPDX-License-Identifier: MIT
#pragma once
// A starting set nudged at random, for a fit to try another valley: each
// peak moved by what the curve pins well, its maximum's place and height
// and its energy (fit/peak_maximum.h), so that the nudges are of a size
// that means the same for every peak.

#include <cstdint>
#include <random>
#include <vector>

#include "fit/glow_fit.h"
#include "fit/peak_maximum.h"

namespace tsc::fit {

// Uniform numbers from mt19937_64's raw bits, whose sequence the standard
// fixes (std::uniform_real_distribution's is each library's own): the
// same seed gives the same numbers everywhere.
class UniformSource {
public:
    explicit UniformSource(std::uint64_t seed) : engine_(seed) {}

    // In [-1, 1), 53 bits.
    double symmetric() { return static_cast<double>(engine_() >> 11) * 0x1p-52 - 1; }

private:
    std::mt19937_64 engine_;
};

// How far a nudge goes: Tm by up to `widthShare` of the peak's first-order
// width at half maximum either way, E and Im by factors up to
// `energyFactor` and `currentFactor` either way (evenly in their logs).
struct PerturbationRanges {
    double widthShare = 0.3;
    double energyFactor = 1.25;
    double currentFactor = 1.6;
};

// Each peak of `start` nudged, its order parameter kept; every value kept
// strictly inside the fit's bounds. A peak whose maximum lies not above the
// heating's start is left as it is. Draws three numbers per peak.
std::vector<PeakValues> perturbedStart(const std::vector<PeakValues>& start, const MaximumFrame& frame,
                                       kinetics::Order order, UniformSource& uniform,
                                       const PerturbationRanges& ranges = {});

// A value strictly inside the fit's bounds: a start on a bound would leave
// the fit nowhere to go.
double insideBounds(kinetics::Order order, Parameter parameter, double value);

}  // namespace tsc::fit
