// SPDX-License-Identifier: MIT
#include "cli/arrhenius_figure.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "figure/number_text.h"

namespace tsc::cli {
namespace {

// 1000/T rather than 1/T: ticks of 2.5 and 2.6 K⁻¹ read better than 0.0025.
constexpr double kInverseScale = 1000;
constexpr int kLegendDigits = 3;
constexpr double kXMargin = 0.03;

// ln y = intercept + slope / T from the least to the greatest x = 1000/T of
// the points.
FigureLine lineOver(const std::string& name, const std::vector<double>& x, double slope, double intercept)
{
    const auto [least, greatest] = std::minmax_element(x.begin(), x.end());
    FigureLine line{name, {*least, *greatest}, {}};
    for (const double at : line.x)
        line.y.push_back(intercept + slope * at / kInverseScale);
    return line;
}

// Large markers in the colour of the line that follows them.
FigureLine pointsOf(const std::string& name, std::vector<double> x, std::vector<double> y, int colour)
{
    FigureLine points{name, std::move(x), std::move(y)};
    points.markers = true;
    points.largeMarkers = true;
    points.tintOf = colour;
    return points;
}

// The base name: a legend of whole paths would cover the points.
std::string fileLabel(const std::string& path) { return std::filesystem::path(path).filename().string(); }

FigurePanel initialRisePanel(const std::vector<LoadedCurve>& curves,
                             const std::vector<analysis::CurveAnalysis>& analyses, analysis::SignalKind signal)
{
    FigurePanel panel;
    panel.xTitle = "1000 / T";
    panel.xUnit = "K\u207b\u00b9";
    panel.yTitle = signal == analysis::SignalKind::Counts ? "ln(counts)" : "ln(I / A)";
    panel.yUnit = "";
    panel.yFromZero = false;
    panel.sharedX = false;
    panel.xMargin = kXMargin;
    int colour = 0;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const std::string file = curves.size() > 1 ? fileLabel(curves[c].name) + " " : "";
        for (std::size_t k = 0; k < analyses[c].peaks.size(); ++k) {
            const analysis::PeakReport& peak = analyses[c].peaks[k];
            const analysis::InitialRiseLine& rise = peak.initialRise;
            if (rise.inverseTemperatures.empty())
                continue;
            std::vector<double> x;
            for (const double inverse : rise.inverseTemperatures)
                x.push_back(kInverseScale * inverse);
            panel.lines.push_back(
                pointsOf(file + "peak " + std::to_string(k + 1) + ": initial rise", x, rise.logCurrents, colour++));
            panel.lines.push_back(lineOver("E = " + figure::quantityText(peak.energyInitialRise, "eV", kLegendDigits),
                                           x, rise.slope, rise.intercept));
        }
    }
    return panel;
}

FigurePanel heatingRatePanel(const HeatingRatePeaks& peaks)
{
    FigurePanel panel;
    panel.xTitle = "1000 / Tm";
    panel.xUnit = "K\u207b\u00b9";
    panel.yTitle = "ln(Tm\u00b2 / \u03b2)";
    panel.yUnit = "";
    panel.yFromZero = false;
    panel.sharedX = false;
    panel.xMargin = kXMargin;
    std::vector<double> x, y;
    for (std::size_t i = 0; i < peaks.rates.size(); ++i) {
        const double tm = peaks.peakTemperatures[i];
        x.push_back(kInverseScale / tm);
        y.push_back(std::log(tm * tm / peaks.rates[i]));
    }
    panel.lines.push_back(pointsOf("each file's largest peak", x, y, 0));
    const analysis::HeatingRateResult& result = peaks.result;
    panel.lines.push_back(lineOver("E = " + figure::quantityText(result.energy, "eV", kLegendDigits) + ", \u03bd = " +
                                       figure::quantityText(result.frequency, "s\u207b\u00b9", kLegendDigits),
                                   x, result.slope, result.intercept));
    return panel;
}

}  // namespace

bool anyInitialRise(const std::vector<analysis::CurveAnalysis>& analyses)
{
    return std::any_of(analyses.begin(), analyses.end(), [](const analysis::CurveAnalysis& analysis) {
        return std::any_of(analysis.peaks.begin(), analysis.peaks.end(), [](const analysis::PeakReport& peak) {
            return !peak.initialRise.inverseTemperatures.empty();
        });
    });
}

std::vector<FigurePanel> arrheniusPanels(const std::vector<LoadedCurve>& curves,
                                         const std::vector<analysis::CurveAnalysis>& analyses,
                                         const std::optional<HeatingRatePeaks>& heatingRate,
                                         analysis::SignalKind signal)
{
    std::vector<FigurePanel> panels{initialRisePanel(curves, analyses, signal)};
    if (heatingRate) {
        panels.push_back(heatingRatePanel(*heatingRate));
        for (FigurePanel& panel : panels)
            panel.heightShare = 0.5;
    }
    return panels;
}

}  // namespace tsc::cli
