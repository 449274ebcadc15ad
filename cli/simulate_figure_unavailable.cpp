// SPDX-License-Identifier: MIT
// A build without the toolkit draws no figures: --plot is refused as bad usage.

#include "cli/model_figure.h"
#include "cli/simulate_figure.h"

namespace tsc::cli {

struct SimulateFigure::Drawing {};

bool simulateFiguresAvailable() { return false; }

SimulateFigure::SimulateFigure(const SimulateOptions&, double) {}

SimulateFigure::~SimulateFigure() = default;

void SimulateFigure::add(double, double, std::span<const double>) {}

void SimulateFigure::write(const PlotRequest&) const {}

struct ModelFigure::Drawing {};

ModelFigure::ModelFigure(const ModelFile&, PlotSize, double) {}

ModelFigure::~ModelFigure() = default;

void ModelFigure::add(double, double, double) {}

void ModelFigure::write(const PlotRequest&) const {}

}  // namespace tsc::cli
