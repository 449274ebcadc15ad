// SPDX-License-Identifier: MIT
#include "fit/multi_start.h"

#include <algorithm>
#include <stdexcept>

#include "fit/peak_block.h"
#include "fit/peak_maximum.h"
#include "fit/start_perturbation.h"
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
        if (result.reducedChi2 < best.result.reducedChi2)
            best = {std::move(result), options.start};
    } catch (const std::runtime_error&) {
        // This start found no finite result; the others stand.
    }
}

// For an order with a parameter of its own that the user leaves free: each
// rung of the order's ladder held for every peak, then that fit's result
// freed (kinetics::OrderParameter::fitLadder).
void tryLadder(std::span<const RatedCurve> curves, const FitOptions& options, MultiStartFit& best,
               Interruption* interruption)
{
    if (!hasOrderParameter(options.order))
        return;
    if (std::any_of(options.fixed.begin(), options.fixed.end(),
                    [](const FixedValue& held) { return held.parameter == Parameter::OrderParameter; }))
        return;
    for (const double rung : kinetics::kineticOrderOf(options.order).parameter.fitLadder) {
        FitOptions held = options;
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
            continue;
        }
        tryStart(curves, freed, best, interruption);
    }
}

}  // namespace

MultiStartFit fitFromStarts(std::span<const RatedCurve> curves, const FitOptions& options, int starts,
                            std::uint64_t seed, Interruption* interruption)
{
    if (starts < 1)
        throw std::invalid_argument("a fit needs at least one start");
    MultiStartFit best{fitGlowCurves(curves, options, interruption), options.start};
    if (starts == 1)
        return best;
    const RatedCurve& first = curves.front();
    const MaximumFrame frame{first.rate, first.curve->temperatures.front(), options.area};
    UniformSource uniform(seed);
    FitOptions nudged = options;
    for (int k = 1; k < starts; ++k) {
        nudged.start = perturbedStart(options.start, frame, options.order, uniform);
        tryStart(curves, nudged, best, interruption);
    }
    tryLadder(curves, options, best, interruption);
    return best;
}

}  // namespace tsc::fit
