// SPDX-License-Identifier: MIT
#pragma once
// Figures of measured curves for analyze and fit: drawn with the report
// figure library where the build has the toolkit.

#include <string>
#include <vector>

#include "cli/cli_options.h"

namespace tsc::cli {

struct FigureLine {
    std::string name;
    std::vector<double> x;
    std::vector<double> y;  // NaN breaks the line
    bool emphasised = false;
    bool grey = false;      // a background or a guide, not data
    bool underlay = false;  // measured data, broad and light under the model
    bool markers = false;   // measured data as small dots under the model
    // Markers: a light tint of the colour of the line at this index in
    // turn (0 the first coloured line, black), so that each file's points
    // match its fitted line; below 0, grey.
    int tintOf = -1;
    // Markers large and in that line's own colour: the few points a line
    // was fitted to.
    bool largeMarkers = false;
};

// The titles are quantities, their units apart (see figure/figure.h).
struct FigurePanel {
    std::vector<FigureLine> lines;
    std::string yTitle = "Current";
    std::string yUnit = "A";
    std::string xTitle = "Temperature";
    std::string xUnit = "K";
    bool yFromZero = true;
    // Lined up with the other panels' x range; else its own, with this
    // share of it free at each end, so that points there show whole.
    bool sharedX = true;
    double xMargin = 0;
    // Of the figure's height; 0: the first panel 65 %, each other 35 %.
    double heightShare = 0;
};

// Whether this build can draw figures.
bool measuredFiguresAvailable();

// Draws the panels stacked (the first takes most of the height) in a figure
// of width x height pixels through the figure module and puts it in the file
// whole. Throws FileFailure, or FigureModuleFailure (cli/module_drawing.h).
void writeMeasuredFigure(const PlotRequest& request, const std::vector<FigurePanel>& panels, int width, int height);

}  // namespace tsc::cli
