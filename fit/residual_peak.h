// SPDX-License-Identifier: MIT
#pragma once
// Where a fit lacks a peak: the highest bump of what it leaves of the
// curve, smoothed.

#include <span>
#include <vector>

#include "analysis/measured_curve.h"
#include "fit/peak_maximum.h"
#include "model/interruption.h"

namespace tsc::fit {

// The maximum of the measured currents less `model` (A, one per point),
// smoothed over `smoothing` kelvin (analysis::smoothByLocalQuadratic), away
// from the curve's ends: Tm there, Im its height (at least a thousandth of
// the largest current, so that a curve fitted everywhere still gets a
// peak), E from the bump's width at half its height by the first-order
// shape relation, or the median of `energies` (the fitted peaks') where
// the width is not found or gives an energy off the median by more than a
// factor of 2; 1 eV with neither.
PeakMaximum residualPeak(const analysis::MeasuredCurve& curve, std::span<const double> model,
                         std::span<const double> energies, double smoothing, Interruption* interruption = nullptr);

}  // namespace tsc::fit
