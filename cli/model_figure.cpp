// SPDX-License-Identifier: MIT
#include "cli/model_figure.h"

#include <string>
#include <vector>

#include "cli/module_drawing.h"
#include "figure/figure.h"
#include "files/replace_file.h"

namespace tsc::cli {

// One panel per signal, each its one series in black: the TL's unit stays
// in its title, since an SI prefix before cm⁻³ s⁻¹ would read as a length's.
struct ModelFigure::Drawing {
    std::vector<figure::FigureOptions> options;
    std::vector<figure::Series> series;
};

ModelFigure::ModelFigure(const ModelFile& file, PlotSize size, double lastX) : drawing_(std::make_unique<Drawing>())
{
    const bool program = file.heating.program.has_value();
    const double xMin = program ? 0 : file.heating.start;
    // A run of one row still needs an x range.
    const double xMax = lastX > xMin ? lastX : xMin + file.heating.step;
    const std::size_t panels = file.electrical ? 2 : 1;
    for (std::size_t p = 0; p < panels; ++p) {
        figure::FigureOptions options;
        options.width = size.width;
        // The TL takes what the halves' rounding leaves.
        options.height = p == 0 ? size.height - size.height / 2 * static_cast<int>(panels - 1) : size.height / 2;
        if (program) {
            options.xTitle = "Time";
            options.xUnit = "s";
        }
        if (p == 0) {
            options.yTitle = "TL (cm\u207b\u00b3 s\u207b\u00b9)";
            options.yUnit = "";
        }
        drawing_->options.push_back(options);
        drawing_->series.push_back(
            {p == 0 ? "TL" : "TSC", figure::seriesColour(0), figure::SeriesEnvelope(xMin, xMax, size.width), true});
    }
}

ModelFigure::~ModelFigure() = default;

void ModelFigure::add(double x, double tl, double current)
{
    drawing_->series.front().envelope.add(x, tl);
    if (drawing_->series.size() > 1)
        drawing_->series[1].envelope.add(x, current);
}

void ModelFigure::write(const PlotRequest& request) const
{
    std::vector<figure::Panel> panels;
    for (std::size_t p = 0; p < drawing_->series.size(); ++p)
        panels.push_back({drawing_->options[p], std::span(&drawing_->series[p], 1)});
    replaceFile(request.path, drawnFigure(request.format, panels));
}

}  // namespace tsc::cli
