// SPDX-License-Identifier: MIT
#include "analysis/peak_candidates.h"

#include <algorithm>
#include <cmath>

#include "analysis/curve_summary.h"
#include "analysis/peak_energies.h"

namespace tsc::analysis {
namespace {

double medianWidthOfMaxima(const CurveAnalysis& analysis)
{
    std::vector<double> widths;
    for (const PeakReport& peak : analysis.peaks)
        if (peak.kind == PeakKind::Maximum && std::isfinite(peak.fwhm) && peak.fwhm > 0)
            widths.push_back(peak.fwhm);
    if (widths.empty())
        return kNaN;
    std::sort(widths.begin(), widths.end());
    const std::size_t middle = widths.size() / 2;
    return widths.size() % 2 == 1 ? widths[middle] : (widths[middle - 1] + widths[middle]) / 2;
}

// A first-order peak (mu_g = 0.42) of this width at this Tm.
double firstOrderEnergy(double peakTemperature, double width)
{
    constexpr double kFirstOrderSymmetry = 0.42;
    return chenPeakShapeEnergies(peakTemperature, peakTemperature - (1 - kFirstOrderSymmetry) * width,
                                 peakTemperature + kFirstOrderSymmetry * width)
        .omega;
}

}  // namespace

std::vector<PeakCandidate> peakCandidates(const CurveAnalysis& analysis)
{
    const double shoulderWidth = medianWidthOfMaxima(analysis);
    std::vector<PeakCandidate> candidates;
    for (const PeakReport& peak : analysis.peaks) {
        PeakCandidate candidate{peak.kind, peak.peakTemperature, peak.peakCurrent,  peak.fwhm,
                                kNaN,      peak.charge,          peak.orderEstimate};
        if (peak.kind == PeakKind::Shoulder) {
            candidate.width = shoulderWidth;
            candidate.energy = firstOrderEnergy(peak.peakTemperature, shoulderWidth);
        } else {
            candidate.energy = peak.energyPeakShape.omega > 0 ? peak.energyPeakShape.omega : peak.energyInitialRise;
        }
        candidates.push_back(candidate);
    }
    return candidates;
}

}  // namespace tsc::analysis
