// SPDX-License-Identifier: MIT
#pragma once
// What tscsim-cli and its figure module share. The module
// (tscsim-cli-figures.so) holds everything that needs the toolkit, and the
// tool opens it only when it draws a figure, so that a command without one
// starts without loading the toolkit's libraries.
//
// One C entry point gives a table of functions. Plain data goes in, the
// file's bytes or a failure's text come out: no exception and no toolkit
// type crosses. The tool and the module come from one build; the table's
// first two fields, which never move, say which, and the tool uses no
// other.

#include <span>
#include <string>

#include "cli/cli_options.h"
#include "cli/plot_points.h"
#include "figure/figure.h"
#include "model/number_format.h"

namespace tsc::cli {

// Raised whenever a function of the table, its parameters or the types
// they take change.
inline constexpr unsigned kFigureModuleInterface = 1;

// Each function puts the file's bytes in `bytes` and returns true, or puts
// why it could not draw them in `failure` and returns false.
struct FigureModule {
    unsigned interface;   // kFigureModuleInterface of the module's build
    const char* version;  // the project's version of the module's build

    // The window model's plot, drawn in the window's chart.
    bool (*drawChartPlot)(PlotFormat format, std::span<const PlotPoint> points, const NumberFormat& numberFormat,
                          std::string& bytes, std::string& failure) noexcept;
    // A report figure of panels stacked (see figure/figure.h).
    bool (*drawFigure)(PlotFormat format, std::span<const figure::Panel> panels, std::string& bytes,
                       std::string& failure) noexcept;
};

// The name of the module's file, and of its one entry point.
inline constexpr char kFigureModuleFile[] = "tscsim-cli-figures.so";
inline constexpr char kFigureModuleEntry[] = "tscsimFigureModule";

}  // namespace tsc::cli

// The entry point: the module's table, which lives as long as the module.
extern "C" const tsc::cli::FigureModule* tscsimFigureModule() noexcept;
