// SPDX-License-Identifier: MIT
#pragma once
// The figure of a `simulate --model` run: the TL and, where the model file
// has an [electrical] table, the current in a panel below it, against the
// temperature (against the time with a heating program, as simulate's
// program figure), drawn from a bounded representation of the rows.

#include <memory>

#include "cli/cli_options.h"
#include "cli/model_file.h"
#include "cli/simulate_options.h"

namespace tsc::cli {

class ModelFigure {
public:
    // x runs from the first row's to `lastX`: the heater's temperature, or
    // with a program the time from 0.
    ModelFigure(const ModelFile& file, PlotSize size, double lastX);
    ~ModelFigure();
    ModelFigure(const ModelFigure&) = delete;
    ModelFigure& operator=(const ModelFigure&) = delete;

    // `current` is left out without an [electrical] table.
    void add(double x, double tl, double current);

    // Draws the figure through the figure module and puts it in the file
    // whole (see replaceFile). Throws FileFailure, or FigureModuleFailure.
    void write(const PlotRequest& request) const;

private:
    struct Drawing;
    std::unique_ptr<Drawing> drawing_;
};

}  // namespace tsc::cli
