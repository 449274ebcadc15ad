#pragma once
// The chart of a run, drawn as the window draws it and written to a file.

#include <string>
#include <vector>

#include "cli_options.h"

namespace tsc::cli {

// The window's chart size.
inline constexpr int kPlotWidth = 409;
inline constexpr int kPlotHeight = 274;

struct TPlotPoint {
    double X = 0;  // temperature
    double Y = 0;  // current
};

// Whether this build can draw plots (it needs the window's chart).
bool PlotsAvailable();

// Draws `points`, in order, in the window's chart and writes it to the
// requested file, on the offscreen platform. Numbers are shown with
// `decimal_separator`. On failure prints one line naming the file on stderr
// and returns false.
bool WritePlot(const TPlotRequest& request, const std::vector<TPlotPoint>& points, char decimal_separator);

}  // namespace tsc::cli
