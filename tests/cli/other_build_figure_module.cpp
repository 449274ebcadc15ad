// SPDX-License-Identifier: MIT
// A figure module of another build: its table names another interface and
// version, and it draws nothing. The tool must refuse it before calling any
// of its functions.

#include "cli/figure_module.h"

namespace {

bool refuseChartPlot(tsc::cli::PlotFormat, std::span<const tsc::cli::PlotPoint>, const tsc::NumberFormat&, std::string&,
                     std::string& failure) noexcept
{
    failure = "called";
    return false;
}

bool refuseFigure(tsc::cli::PlotFormat, std::span<const tsc::figure::Panel>, std::string&,
                  std::string& failure) noexcept
{
    failure = "called";
    return false;
}

constexpr tsc::cli::FigureModule kOtherBuild{tsc::cli::kFigureModuleInterface + 1, "0.0.1", refuseChartPlot,
                                             refuseFigure};

}  // namespace

extern "C" __attribute__((visibility("default"))) const tsc::cli::FigureModule* tscsimFigureModule() noexcept
{
    return &kOtherBuild;
}
