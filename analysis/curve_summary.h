// SPDX-License-Identifier: MIT
#pragma once
// What a glow curve says at a glance: where its peak is, where it crosses
// half of it, how wide and how symmetric it is, and two standard estimates
// of the activation energy.

#include <cstddef>
#include <limits>

#include "kinetics/physical_constants.h"

namespace tsc::analysis {

using kinetics::kBoltzmannEv;

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The rising edge used by the initial-rise method: from 1 % to 10 % of the
// peak current, at least this many rows.
inline constexpr double kRiseLowest = 0.01;
inline constexpr double kRiseHighest = 0.10;
inline constexpr std::size_t kFewestRiseRows = 5;

struct CurveSummary {
    std::size_t rows = 0;            // every row given, skipped ones included
    std::size_t skippedRows = 0;     // of them, those whose current was NaN or infinite
    double firstTemperature = kNaN;  // K, of the first row given
    double lastTemperature = kNaN;   // K, of the last row given
    double peakTemperature = kNaN;   // K, of the row with the largest current (the first on ties)
    double peakCurrent = kNaN;       // that row's current, unchanged
    bool peakInsideRange = false;    // a later row has a smaller current
    double currentSum = 0;           // of the finite rows, summed in extended precision
    double currentIntegral = 0;      // by the trapezoid rule over the temperatures, A K
    // Where the curve crosses half the peak current, interpolated linearly
    // between the rows on either side, searching outward from the peak;
    // NaN where it does not cross within the rows.
    double halfMaxLow = kNaN;      // T1, K
    double halfMaxHigh = kNaN;     // T2, K
    double fwhm = kNaN;            // T2 - T1, K
    double symmetryFactor = kNaN;  // mu_g = (T2 - Tm) / (T2 - T1)
    // Least-squares slope of ln I against 1/T, times -k, over the rising
    // edge: going down from the peak, the rows while the current stays at
    // kRiseLowest of the peak or more; of them, those at kRiseHighest or less.
    double energyInitialRise = kNaN;  // eV
    // Chen's omega energy with the coefficients that depend on mu_g, as the
    // analysis of a measured peak reads it (analysis/peak_energies.h), and
    // the spread of his tau, delta and omega energies; both with Tm at the
    // top of the parabola through the largest row and its neighbours.
    double energyPeakShape = kNaN;    // eV
    double energyPeakShapeSd = kNaN;  // eV
    // The symmetry factor at that Tm lies outside what single peaks have
    // (analysis/composite_peak.h): the curve is a sum of peaks.
    bool composite = false;
};

}  // namespace tsc::analysis
