// SPDX-License-Identifier: MIT
#pragma once
// How a curve's data see the current a peak's kinetics give: a current as
// it is; counts per channel as the carriers the peak releases over each
// channel, one count per carrier (the detector's efficiency is in n0):
//   counts_i = I(T_i) w_i / (q beta),
// w_i the channel's width in K, (T_{i+1} - T_{i-1}) / 2 inside and the
// one-sided step T_1 - T_0, T_{n-1} - T_{n-2} at the ends. So the counts
// of a channel do not grow with the heating rate, and a peak's counts
// summed over channels of any widths are its carriers: n0 S in full.

#include <vector>

#include "analysis/measured_curve.h"
#include "analysis/signal_kind.h"
#include "fit/glow_fit.h"

namespace tsc::fit {

// Each channel's width, K; at least two ascending temperatures, else
// std::invalid_argument.
std::vector<double> channelWidths(const std::vector<double>& temperatures);

// The factor from the current (A) to the data at every point: 1 for a
// current, w_i / (q beta) for counts.
std::vector<double> modelFactors(const RatedCurve& curve, analysis::SignalKind signal);

// The factor at a temperature between the points, linear in T; the end's
// beyond them.
double factorAt(const std::vector<double>& factors, const std::vector<double>& temperatures, double temperature);

// The curve as the currents that give its data (data / factor), A: what
// the start values' peak finding reads, so that its charges and heights
// give n0 on the fit's own scale.
analysis::MeasuredCurve asCurrents(const RatedCurve& curve, analysis::SignalKind signal);

// A peak's amount over the first curve's range: its charge, C, or with
// counts its photons there, the charge over q.
double peakAmount(const PeakEstimate& peak, analysis::SignalKind signal);

}  // namespace tsc::fit
