// SPDX-License-Identifier: MIT
#pragma once
// The figure of a `simulate` run: the total current and, with several
// traps, each trap's, drawn from a bounded representation of the rows.

#include <memory>
#include <span>

#include "cli/cli_options.h"
#include "cli/simulate_options.h"

namespace tsc::cli {

// Whether this build can draw figures (it needs the toolkit).
bool simulateFiguresAvailable();

class SimulateFigure {
public:
    // x is the temperature up to the last row's `lastX`, or with a heating
    // program the time from 0 to `lastX`.
    SimulateFigure(const SimulateOptions& options, double lastX);
    ~SimulateFigure();
    SimulateFigure(const SimulateFigure&) = delete;
    SimulateFigure& operator=(const SimulateFigure&) = delete;

    void add(double x, double total, std::span<const double> perTrap);

    // Draws the figure through the figure module, on the offscreen
    // platform, and puts it in the file whole (see replaceFile). Throws
    // FileFailure, or FigureModuleFailure (cli/module_drawing.h).
    void write(const PlotRequest& request) const;

private:
    struct Drawing;
    std::unique_ptr<Drawing> drawing_;
};

}  // namespace tsc::cli
