// SPDX-License-Identifier: MIT
#include "analysis/composite_peak.h"

#include <algorithm>
#include <cmath>

namespace tsc::analysis {

bool outsideSinglePeaks(double symmetryFactor)
{
    return std::isfinite(symmetryFactor) &&
           (symmetryFactor < kSingleSymmetryLeast || symmetryFactor > kSingleSymmetryMost);
}

void markCompositePeaks(std::vector<PeakReport>& peaks)
{
    for (PeakReport& peak : peaks) {
        if (peak.kind == PeakKind::Shoulder) {
            peak.composite = true;
            continue;
        }
        const bool shouldered = std::any_of(peaks.begin(), peaks.end(), [&](const PeakReport& other) {
            return other.kind == PeakKind::Shoulder && other.peakTemperature >= peak.spanLow &&
                   other.peakTemperature <= peak.spanHigh;
        });
        peak.composite = shouldered || outsideSinglePeaks(peak.symmetryFactor);
    }
}

}  // namespace tsc::analysis
