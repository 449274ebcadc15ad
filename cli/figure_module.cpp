// SPDX-License-Identifier: MIT
// The figure module: tscsim-cli's drawing, with the toolkit, behind the
// table of cli/figure_module.h. Each function starts the toolkit's
// application on the offscreen platform for just its drawing.

#include "cli/figure_module.h"

#include <exception>
#include <new>

#include <QApplication>
#include <QGuiApplication>

#include "cli/offscreen_drawing.h"
#include "cli/plot_file.h"

namespace tsc::cli {
namespace {

// Runs `draw` (returning a file's bytes); what it throws becomes the
// failure's text, since no exception may cross into the tool.
template <typename Draw>
bool drawn(Draw draw, std::string& bytes, std::string& failure) noexcept
{
    try {
        bytes = draw();
        return true;
    } catch (const std::bad_alloc&) {
        failure = "not enough memory";
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "an unknown failure";
    }
    return false;
}

bool drawChartPlot(PlotFormat format, std::span<const PlotPoint> points, const NumberFormat& numberFormat,
                   std::string& bytes, std::string& failure) noexcept
{
    return drawn([&] { return drawOffscreen<QApplication>([&] { return drawPlot(format, points, numberFormat); }); },
                 bytes, failure);
}

bool drawFigure(PlotFormat format, std::span<const figure::Panel> panels, std::string& bytes,
                std::string& failure) noexcept
{
    return drawn(
        [&] {
            return drawOffscreen<QGuiApplication>([&] {
                return format == PlotFormat::Png ? figure::renderPngStack(panels) : figure::renderSvgStack(panels);
            });
        },
        bytes, failure);
}

constexpr FigureModule kModule{kFigureModuleInterface, TSCSIM_VERSION, drawChartPlot, drawFigure};

}  // namespace
}  // namespace tsc::cli

extern "C" __attribute__((visibility("default"))) const tsc::cli::FigureModule* tscsimFigureModule() noexcept
{
    return &tsc::cli::kModule;
}
