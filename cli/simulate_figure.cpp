// SPDX-License-Identifier: MIT
#include "cli/simulate_figure.h"

#include <string>
#include <vector>

#include "cli/module_drawing.h"
#include "figure/figure.h"
#include "figure/number_text.h"
#include "files/replace_file.h"

namespace tsc::cli {
namespace {

// ", Gaussian σ = 0.05 eV": a spread depth's width, nothing for one depth.
std::string spreadLegend(const kinetics::Trap& trap)
{
    switch (trap.spread) {
    case kinetics::Spread::None: return "";
    case kinetics::Spread::Gauss: return ", Gaussian \u03c3 = " + figure::quantityText(trap.width, "eV");
    case kinetics::Spread::Exponential: return ", exponential w = " + figure::quantityText(trap.width, "eV");
    }
    return "";
}

// "E = 0.8 eV, ν = 1×10⁸ s⁻¹, general order, b = 1.5": the numbers as given.
std::string orderLegend(const kinetics::Trap& trap)
{
    using figure::numberText;
    using kinetics::Order;
    std::string legend = "E = " + figure::quantityText(trap.energy, "eV") +
                         ", \u03bd = " + figure::quantityText(trap.frequency, "s\u207b\u00b9") + ", ";
    switch (trap.order) {
    case Order::First: return legend + "first order";
    case Order::Second: return legend + "second order";
    case Order::General: return legend + "general order, b = " + numberText(trap.b);
    case Order::Mixed: return legend + "mixed order, \u03b1 = " + numberText(trap.alpha);
    case Order::Otor: return legend + "OTOR, R = " + numberText(trap.r);
    }
    return legend;
}

std::string trapLegend(const kinetics::Trap& trap) { return orderLegend(trap) + spreadLegend(trap); }

}  // namespace

// The total first (black, emphasised), then each trap in its colour when
// there are several; one column of the envelope per pixel of the width.
struct SimulateFigure::Drawing {
    figure::FigureOptions options;
    // The total is at index 0 and trap t, counted from 0, at t + 1; add relies on this order.
    std::vector<figure::Series> series;
};

bool simulateFiguresAvailable() { return true; }

SimulateFigure::SimulateFigure(const SimulateOptions& options, double lastX) : drawing_(std::make_unique<Drawing>())
{
    drawing_->options.width = options.plotSize.width;
    drawing_->options.height = options.plotSize.height;
    // Holds and cooling repeat temperatures: a program is drawn in time.
    if (options.heating) {
        drawing_->options.xTitle = "Time";
        drawing_->options.xUnit = "s";
    }
    const double xMin = options.heating ? 0 : options.start;
    // A run of one row still needs an x range.
    const double xMax = lastX > xMin ? lastX : xMin + options.step;
    const auto envelope = [&] { return figure::SeriesEnvelope(xMin, xMax, options.plotSize.width); };
    // Each trap's legend, then each dipole's.
    std::vector<std::string> legends;
    for (const kinetics::Trap& trap : options.traps)
        legends.push_back(trapLegend(trap));
    for (const kinetics::Dipole& dipole : options.dipoles)
        legends.push_back("E = " + figure::quantityText(dipole.energy, "eV") +
                          ", \u03c4\u2080 = " + figure::quantityText(dipole.tau0, "s"));
    drawing_->series.push_back(
        {legends.size() > 1 ? "total" : legends.front(), figure::seriesColour(0), envelope(), true});
    const std::size_t traps = options.traps.size();
    if (legends.size() > 1)
        for (std::size_t t = 0; t < legends.size(); ++t)
            drawing_->series.push_back(
                {(t < traps ? "trap " + std::to_string(t + 1) : "dipole " + std::to_string(t - traps + 1)) + ": " +
                     legends[t],
                 figure::seriesColour(static_cast<int>(t) + 1), envelope(), false});
}

// Defined here because unique_ptr can delete Drawing only where the type is complete.
SimulateFigure::~SimulateFigure() = default;

void SimulateFigure::add(double x, double total, std::span<const double> perTrap)
{
    drawing_->series.front().envelope.add(x, total);
    if (drawing_->series.size() > 1)
        for (std::size_t t = 0; t < perTrap.size(); ++t)
            drawing_->series[t + 1].envelope.add(x, perTrap[t]);
}

void SimulateFigure::write(const PlotRequest& request) const
{
    const figure::Panel panel{drawing_->options, drawing_->series};
    replaceFile(request.path, drawnFigure(request.format, std::span(&panel, 1)));
}

}  // namespace tsc::cli
