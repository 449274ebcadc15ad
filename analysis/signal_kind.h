// SPDX-License-Identifier: MIT
#pragma once
// What a measured curve's second column holds: a current in amperes, or the
// counts of each channel of a photon counter (thermoluminescence), one row
// per channel.
//
// A peak of counts gives as many photons as the sum of its counts over the
// channels: analyze sums them (PeakReport::channelSum). fit, whose peaks
// are functions of T, takes the area in counts as a peak's integral over T
// divided by the curve's mean channel width, (T last - T first) / (points - 1): on an
// even grid of channels that is the sum over the channels, to the accuracy
// of the integral, less half the first and the last channel (the range
// from their temperatures holds half of each), and it needs no heating
// rate.

#include <optional>
#include <span>
#include <string_view>

#include "analysis/measured_curve.h"

namespace tsc::analysis {

enum class SignalKind { Current, Counts };

// "current" or "counts"; nothing for any other name.
std::optional<SignalKind> signalKindNamed(std::string_view name);

// How --sort makes rows of one temperature one: currents by their mean,
// counts (one channel counted in parts) by their sum.
EqualTemperatures equalTemperaturesOf(SignalKind signal);

// The area in counts of a peak whose integral over T is `integral`
// (counts K) on a curve of these temperatures, ascending, at least two.
double countsOfIntegral(double integral, std::span<const double> temperatures);

}  // namespace tsc::analysis
