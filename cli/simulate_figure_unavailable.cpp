// SPDX-License-Identifier: MIT
// A build without the toolkit draws no figures: --plot is refused as bad usage.

#include "cli/simulate_figure.h"

namespace tsc::cli {

struct SimulateFigure::Drawing {};

bool simulateFiguresAvailable() { return false; }

SimulateFigure::SimulateFigure(const SimulateOptions&, double) {}

SimulateFigure::~SimulateFigure() = default;

void SimulateFigure::add(double, double, std::span<const double>) {}

void SimulateFigure::write(const PlotRequest&) const {}

}  // namespace tsc::cli
