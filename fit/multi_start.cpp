// SPDX-License-Identifier: MIT
#include "fit/multi_start.h"

#include <algorithm>
#include <stdexcept>

#include "fit/peak_block.h"
#include "fit/peak_maximum.h"
#include "fit/poisson_reweighting.h"
#include "fit/start_perturbation.h"
#include "fit/start_tally.h"
#include "kinetics/kinetic_orders.h"

namespace tsc::fit {
namespace {

// A fit from `start`, kept where it is better than `best`; a start that
// finds no finite result is passed over.
void tryStart(std::span<const RatedCurve> curves, const FitOptions& options, MultiStartFit& best,
              Interruption* interruption)
{
    try {
        FitResult result = fitGlowCurves(curves, options, interruption);
        if (result.chiSquare < best.result.chiSquare)
            best = {std::move(result), options.start};
    } catch (const std::runtime_error&) {
        // This start found no finite result; the others stand.
    }
}

// A held rung's fit needs no more steps than this to reach its valley.
constexpr int kHeldRungIterations = 30;

// The steps of a scouting start's fit.
constexpr int kScoutIterations = 50;

// Whether the starts climb the order's ladder: an order with a parameter
// of its own that the user leaves free.
bool climbsLadder(const FitOptions& options)
{
    return hasOrderParameter(options.order) &&
           std::none_of(options.fixed.begin(), options.fixed.end(),
                        [](const FixedValue& held) { return held.parameter == Parameter::OrderParameter; });
}

// Each rung of the order's ladder held for every peak, then that fit's
// result freed (kinetics::OrderParameter::fitLadder); each rung one start.
void tryLadder(std::span<const RatedCurve> curves, const FitOptions& options, MultiStartFit& best,
               Interruption* interruption, StartTally& tally)
{
    if (!climbsLadder(options))
        return;
    for (const double rung : kinetics::kineticOrderOf(options.order).parameter.fitLadder) {
        FitOptions held = options;
        // Only to find the rung's valley: the freed fit goes to its floor.
        held.maxIterations = std::min(held.maxIterations, kHeldRungIterations);
        for (std::size_t k = 0; k < held.start.size(); ++k) {
            held.start[k].orderParameter = rung;
            held.fixed.push_back({static_cast<int>(k), Parameter::OrderParameter, rung});
        }
        FitOptions freed = options;
        try {
            const FitResult result = fitGlowCurves(curves, held, interruption);
            for (std::size_t k = 0; k < freed.start.size(); ++k)
                freed.start[k] = result.peaks[k].value;
        } catch (const std::runtime_error&) {
            tally.countStart();
            continue;
        }
        tryStart(curves, freed, best, interruption);
        tally.countStart();
    }
}

}  // namespace

int startCount(const FitOptions& options, int starts)
{
    if (starts > 1 && climbsLadder(options))
        return starts + static_cast<int>(kinetics::kineticOrderOf(options.order).parameter.fitLadder.size());
    return starts;
}

MultiStartFit fitFromStarts(std::span<const RatedCurve> curves, const FitOptions& options, int starts,
                            std::uint64_t seed, Interruption* interruption, FitProgress* progress)
{
    StartTally tally(progress, startCount(options, starts));
    MultiStartFit fit = fitFromStarts(curves, options, starts, seed, interruption, tally);
    tally.finish();
    return fit;
}

MultiStartFit fitFromStarts(std::span<const RatedCurve> curves, const FitOptions& options, int starts,
                            std::uint64_t seed, Interruption* interruption, StartTally& tally)
{
    if (starts < 1)
        throw std::invalid_argument("a fit needs at least one start");
    // Poisson likelihood: the starts compared by their first round, whose
    // valleys are the likelihood's; its rounds run on the kept one alone.
    if (options.weighting == Weighting::PoissonLikelihood && starts > 1) {
        const MultiStartFit scouted =
            fitFromStarts(curves, firstRoundOptions(options), starts, seed, interruption, tally);
        FitOptions likelihood = options;
        likelihood.start.clear();
        for (const PeakEstimate& peak : scouted.result.peaks)
            likelihood.start.push_back(peak.value);
        return {fitGlowCurves(curves, likelihood, interruption), likelihood.start};
    }
    MultiStartFit best{fitGlowCurves(curves, options, interruption), options.start};
    tally.countStart();
    if (starts == 1)
        return best;
    const RatedCurve& first = curves.front();
    const MaximumFrame frame{first.rate, first.curve->temperatures.front(), options.area};
    // The other starts scout: a few steps show which valley a start is in,
    // and a fit that has not settled by then is seldom the best one. The
    // best scout is fitted to the end from where it stopped.
    FitOptions scout = options;
    scout.maxIterations = std::min(options.maxIterations, kScoutIterations);
    const double unnudged = best.result.chiSquare;
    UniformSource uniform(seed);
    FitOptions nudged = scout;
    for (int k = 1; k < starts; ++k) {
        nudged.start = perturbedStart(options.start, frame, options.order, uniform);
        tryStart(curves, nudged, best, interruption);
        tally.countStart();
    }
    tryLadder(curves, scout, best, interruption, tally);
    if (best.result.chiSquare < unnudged && best.result.iterations >= scout.maxIterations) {
        FitOptions polish = options;
        polish.start.clear();
        for (const PeakEstimate& peak : best.result.peaks)
            polish.start.push_back(peak.value);
        try {
            FitResult end = fitGlowCurves(curves, polish, interruption);
            if (end.chiSquare <= best.result.chiSquare)
                best.result = std::move(end);
        } catch (const std::runtime_error&) {
            // The scout's result stands.
        }
    }
    return best;
}

}  // namespace tsc::fit
