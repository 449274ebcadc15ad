// SPDX-License-Identifier: MIT
#include "lab/plot_data.h"

#include <cmath>

#include "figure/series_colour.h"
#include "lab/session_fit.h"

namespace tsc::lab {
namespace {

constexpr std::uint32_t kBackgroundColour = 0x808080;

// The peaks' values on the fitted backgrounds where the result is theirs,
// else on none.
fit::FitResult modelOf(const SessionState& state, std::size_t curves)
{
    if (state.result && state.result->result.peaks.size() == state.peaks.size() &&
        state.result->result.backgrounds.size() == curves) {
        fit::FitResult model = state.result->result;
        for (std::size_t p = 0; p < state.peaks.size(); ++p)
            model.peaks[p].value = state.peaks[p].start;
        return model;
    }
    fit::FitResult model;
    for (const LabPeak& peak : state.peaks)
        model.peaks.push_back({peak.start, {}, 0, 0, 0, {}});
    model.backgrounds.resize(curves);
    return model;
}

void addModel(PlotData& data, const fit::RatedCurve& curve, const fit::ModelCurve& model, int curveIndex,
              bool background)
{
    const analysis::MeasuredCurve& points = *curve.curve;
    std::vector<double> total(model.background);
    for (const std::vector<double>& peak : model.peaks)
        for (std::size_t i = 0; i < total.size(); ++i)
            total[i] += peak[i];
    std::vector<double> residual(total.size());
    for (std::size_t i = 0; i < total.size(); ++i)
        residual[i] = points.currents[i] - total[i];
    const std::uint32_t tint = figure::lightTint(figure::seriesColour(curveIndex), 0.5);
    data.residual.push_back({points.temperatures, residual, curveIndex == 0 ? 0x000000u : tint, LineStyle::Points});
    // The components of the first curve only: the others' are the same peaks at other rates.
    if (curveIndex == 0) {
        for (std::size_t p = 0; p < model.peaks.size(); ++p)
            data.main.push_back(
                {points.temperatures, model.peaks[p], peakColour(static_cast<int>(p)), LineStyle::Solid});
        if (background)
            data.main.push_back({points.temperatures, model.background, kBackgroundColour, LineStyle::Dashed});
    }
    data.main.push_back({points.temperatures, total, 0x000000, LineStyle::Solid});
}

}  // namespace

std::uint32_t peakColour(int peak) { return figure::seriesColour(peak + 1); }

PlotData plotDataOf(const SessionState& state)
{
    PlotData data;
    std::vector<fit::RatedCurve> rated;
    for (const LabCurve& curve : state.curves)
        if (curve.included)
            rated.push_back({curve.points.get(), curve.rate, nullptr});
    for (std::size_t c = 0; c < rated.size(); ++c) {
        const int index = static_cast<int>(c);
        const std::uint32_t colour = figure::lightTint(figure::seriesColour(index), c == 0 ? 0.0 : 0.5) & 0xFFFFFF;
        data.main.push_back(
            {rated[c].curve->temperatures, rated[c].curve->currents, c == 0 ? 0x606060u : colour, LineStyle::Points});
    }
    if (rated.empty())
        return data;
    if (!state.peaks.empty()) {
        const fit::FitResult model = modelOf(state, rated.size());
        const fit::FitOptions options = fitOptionsOf(state);
        for (std::size_t c = 0; c < rated.size(); ++c)
            addModel(data, rated[c], fit::evaluateModel(model, options, rated[c], static_cast<int>(c)),
                     static_cast<int>(c), options.background != fit::BackgroundKind::None);
    }
    for (std::size_t p = 0; p < state.peaks.size(); ++p) {
        const double tm = maximumOf(state, state.peaks[p].start).temperature;
        if (std::isfinite(tm))
            data.markers.push_back({tm, MarkerKind::PeakTop, static_cast<int>(p)});
    }
    for (const analysis::PeakReport& peak : state.analysis)
        for (const double t : {peak.halfMaxLow, peak.halfMaxHigh})
            if (std::isfinite(t))
                data.markers.push_back({t, MarkerKind::HalfMaximum, -1});
    return data;
}

}  // namespace tsc::lab
