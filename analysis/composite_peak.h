// SPDX-License-Identifier: MIT
#pragma once
// Whether a peak the analysis reports is more than one: a shoulder in its
// span, or a symmetry factor no single peak has.

#include <vector>

#include "analysis/peak_analysis.h"

namespace tsc::analysis {

// The symmetry factors mu_g = (T2 - Tm) / (T2 - T1) of single glow peaks:
// general order with b from 0.5 to 3 (the fit's range; first order 0.42,
// second 0.52) over E from 0.6 to 1.6 eV, s from 1e8 to 1e16 1/s and heating
// rates from 0.1 to 10 K/s span 0.3115 to 0.5818
// (tests/analysis/composite_peak_test.cpp), with about 0.01 of room on each
// side for how far a measured mu_g strays.
inline constexpr double kSingleSymmetryLeast = 0.30;
inline constexpr double kSingleSymmetryMost = 0.59;

// A finite mu_g outside [kSingleSymmetryLeast, kSingleSymmetryMost].
bool outsideSinglePeaks(double symmetryFactor);

// Sets each peak's `composite`: a shoulder always; a maximum when a
// shoulder lies in its span or its symmetry is outside single peaks'.
void markCompositePeaks(std::vector<PeakReport>& peaks);

}  // namespace tsc::analysis
