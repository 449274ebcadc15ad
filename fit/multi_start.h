// SPDX-License-Identifier: MIT
#pragma once
// One fit from several starts: the starting set as it is and nudged ones
// (fit/start_perturbation.h), the lowest sum of squares kept.

#include <cstdint>
#include <span>

#include "fit/fit_progress.h"
#include "fit/glow_fit.h"
#include "model/interruption.h"

namespace tsc::fit {

// The seed of every run's nudges: the same input gives the same output bit
// for bit.
inline constexpr std::uint64_t kStartSeed = 0x7473637369'6d31ULL;

struct MultiStartFit {
    FitResult result;
    std::vector<PeakValues> start;  // where the kept fit started
};

// fitGlowCurves from options.start and from `starts` - 1 nudges of it
// (the first curve's heating and options.area define the nudges), each
// fitted; with more than one start and an order parameter the user does
// not fix, also from each rung of the order's ladder (held, then freed:
// kinetics::OrderParameter::fitLadder). The lowest reduced chi-square is
// kept, the earliest of equals. A nudged or laddered start that finds no
// finite result is passed over; the unnudged one's failure is thrown. Throws as fitGlowCurves does, and
// std::invalid_argument for `starts` below 1. Tells `progress` each start
// done out of startCount(options, starts).
MultiStartFit fitFromStarts(std::span<const RatedCurve> curves, const FitOptions& options, int starts,
                            std::uint64_t seed = kStartSeed, Interruption* interruption = nullptr,
                            FitProgress* progress = nullptr);

// The starts fitFromStarts fits: `starts`, and with more than one each
// rung of the order's ladder where it climbs one.
int startCount(const FitOptions& options, int starts);

class StartTally;

// fitFromStarts counting its starts on a tally that its caller shares
// with the rest of a larger fit, and ends.
MultiStartFit fitFromStarts(std::span<const RatedCurve> curves, const FitOptions& options, int starts,
                            std::uint64_t seed, Interruption* interruption, StartTally& tally);

}  // namespace tsc::fit
