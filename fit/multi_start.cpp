// SPDX-License-Identifier: MIT
#include "fit/multi_start.h"

#include <stdexcept>

#include "fit/peak_maximum.h"
#include "fit/start_perturbation.h"

namespace tsc::fit {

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
        try {
            FitResult result = fitGlowCurves(curves, nudged, interruption);
            if (result.reducedChi2 < best.result.reducedChi2)
                best = {std::move(result), nudged.start};
        } catch (const std::runtime_error&) {
            // This start found no finite result; the others stand.
        }
    }
    return best;
}

}  // namespace tsc::fit
