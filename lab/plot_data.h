// SPDX-License-Identifier: MIT
#pragma once
// What the workbench's plot shows of a session, as plain numbers: each
// included curve's measured points, the model of the peaks (the fitted
// one, or a preview of the peaks placed by hand) with each component and
// the background, the residuals, and the markers at each peak's Tm and at
// analyze's T1 and T2.

#include <cstdint>
#include <vector>

#include "lab/session_state.h"

namespace tsc::lab {

enum class LineStyle { Points, Solid, Dashed };

struct PlotLine {
    std::vector<double> x;  // K
    std::vector<double> y;
    std::uint32_t colour;  // 0xRRGGBB
    LineStyle style;
};

enum class MarkerKind { PeakTop, HalfMaximum };

struct PlotMarker {
    double temperature;  // K
    MarkerKind kind;
    int peak;  // the session's peak of a PeakTop, from 0; -1 otherwise
};

struct PlotData {
    std::vector<PlotLine> main;
    std::vector<PlotLine> residual;  // empty without a model
    std::vector<PlotMarker> markers;
};

// Throws as fit::evaluateModel does.
PlotData plotDataOf(const SessionState& state);

// The colour of peak `peak` (from 0) among the components.
std::uint32_t peakColour(int peak);

}  // namespace tsc::lab
