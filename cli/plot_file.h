#pragma once
// The chart of a run, drawn as the window draws it and written to a file.

#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "model/number_format.h"

namespace tsc::cli {

// The window's chart size.
inline constexpr int kPlotWidth = 409;
inline constexpr int kPlotHeight = 274;

struct PlotPoint {
    double x = 0;  // temperature
    double y = 0;  // current
};

// Whether this build can draw plots (it needs the window's chart).
bool plotsAvailable();

// Draws `points`, in order, in the window's chart and writes it to the
// requested file, on the offscreen platform. Numbers are shown with
// `format`. On failure prints one line naming the file on stderr
// and returns false.
bool writePlot(const PlotRequest& request, const std::vector<PlotPoint>& points, const NumberFormat& format);

}  // namespace tsc::cli
