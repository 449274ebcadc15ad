// SPDX-License-Identifier: MIT
#pragma once
// A fit of N peaks that needs no start values: analyze's peaks first (the
// largest, at most N), then, while fewer than N, a fit of what there is and
// one more peak where the smoothed residual is highest
// (fit/residual_peak.h), until all N are fitted together from several
// starts (fit/multi_start.h).

#include <cstdint>
#include <span>

#include "fit/glow_fit.h"
#include "fit/multi_start.h"
#include "model/interruption.h"

namespace tsc::fit {

// Fits from the built start and its nudges: nine peaks on 300 points take
// a quarter of a second on a 2.6 GHz core (bench/fit/fit_bench.cpp), so
// that a machine three times slower keeps within a second.
inline constexpr int kDefaultStarts = 6;

struct UnaidedOptions {
    int peaks = 1;
    int starts = kDefaultStarts;
    double smoothing = 2;      // K, analyze's smoothing and the residual's
    double prominence = 0.25;  // analyze's, of a maximum's height
    std::uint64_t seed = kStartSeed;
};

// The free parameters of a fit of `peaks` peaks under `options`: each
// peak's block less the fixed values, and two per curve for a background.
int freeParameterCount(const FitOptions& options, int peaks, std::size_t curves);

// The starts of `unaided.peaks` peaks on the first curve: analyze's, then
// one at a time from the residual. options.fixed is held only in the fit
// of all the peaks, and options.start is not looked at. Throws as
// fitGlowCurves and startValuesFromAnalysis do (std::invalid_argument
// for too few points for all the peaks before any is fitted).
std::vector<PeakValues> unaidedStart(std::span<const RatedCurve> curves, const FitOptions& options,
                                     const UnaidedOptions& unaided, Interruption* interruption = nullptr);

// unaidedStart, then fitFromStarts with unaided.starts starts, telling
// `progress` each start done out of startCount(options, unaided.starts).
MultiStartFit fitUnaided(std::span<const RatedCurve> curves, const FitOptions& options, const UnaidedOptions& unaided,
                         Interruption* interruption = nullptr, FitProgress* progress = nullptr);

// fitUnaided counting its starts on a larger fit's tally, which it does not
// end.
MultiStartFit fitUnaided(std::span<const RatedCurve> curves, const FitOptions& options, const UnaidedOptions& unaided,
                         Interruption* interruption, StartTally& tally);

}  // namespace tsc::fit
