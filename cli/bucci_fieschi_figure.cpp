// SPDX-License-Identifier: MIT
#include "cli/bucci_fieschi_figure.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "figure/number_text.h"

namespace tsc::cli {
namespace {

// As the Arrhenius figure's: 1000/T, three digits in the legend.
constexpr double kInverseScale = 1000;
constexpr int kLegendDigits = 3;
constexpr double kXMargin = 0.03;

}  // namespace

std::vector<FigurePanel> bucciFieschiPanels(const std::vector<LoadedCurve>& curves,
                                            const std::vector<analysis::CurveAnalysis>& analyses)
{
    FigurePanel panel;
    panel.xTitle = "1000 / T";
    panel.xUnit = "K\u207b\u00b9";
    // Without a rate the points are ln(Q/I) in K, beta apart from ln tau.
    const bool rated =
        std::all_of(curves.begin(), curves.end(), [](const LoadedCurve& c) { return c.rate.has_value(); });
    panel.yTitle = rated ? "ln(\u03c4 / s)" : "ln(\u03b2\u03c4 / K)";
    panel.yUnit = "";
    panel.yFromZero = false;
    panel.sharedX = false;
    panel.xMargin = kXMargin;
    int colour = 0;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const std::string file = curves.size() > 1 ? curves[c].name + " " : "";
        for (std::size_t k = 0; k < analyses[c].peaks.size(); ++k) {
            const analysis::BucciFieschi& fit = analyses[c].peaks[k].bucciFieschi;
            if (fit.inverseTemperatures.empty())
                continue;
            std::vector<double> x;
            for (const double inverse : fit.inverseTemperatures)
                x.push_back(kInverseScale * inverse);
            FigureLine points{file + "peak " + std::to_string(k + 1) + ": ln(Q/I)", x, fit.logTimes};
            points.markers = true;
            points.largeMarkers = true;
            points.tintOf = colour++;
            const auto [least, greatest] = std::minmax_element(x.begin(), x.end());
            std::string legend = "E = " + figure::quantityText(fit.energy, "eV", kLegendDigits);
            if (std::isfinite(fit.tau0))
                legend += ", \u03c4\u2080 = " + figure::quantityText(fit.tau0, "s", kLegendDigits);
            FigureLine line{legend, {*least, *greatest}, {}};
            for (const double at : line.x)
                line.y.push_back(fit.intercept + fit.slope * at / kInverseScale);
            panel.lines.push_back(std::move(points));
            panel.lines.push_back(std::move(line));
        }
    }
    return {panel};
}

}  // namespace tsc::cli
