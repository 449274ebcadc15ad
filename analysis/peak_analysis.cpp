// SPDX-License-Identifier: MIT
#include "analysis/peak_analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "analysis/analysis_option_fault.h"
#include "analysis/composite_peak.h"
#include "analysis/curve_summary.h"
#include "analysis/line_fit.h"
#include "analysis/peak_background.h"
#include "analysis/peak_energies.h"
#include "analysis/peak_finding.h"
#include "analysis/peak_top.h"
#include "analysis/shoulder_finding.h"

namespace tsc::analysis {

const char* peakKindName(PeakKind kind) { return kind == PeakKind::Maximum ? "maximum" : "shoulder"; }

namespace {

// Of the narrowest maximum's width, the least window for the curvature.
constexpr double kCurvatureWidthShare = 0.5;
constexpr double kInfinity = std::numeric_limits<double>::infinity();


struct Span {
    std::size_t first;
    std::size_t last;
};

void checkInput(const MeasuredCurve& curve, const AnalysisOptions& options)
{
    const auto& t = curve.temperatures;
    const auto& i = curve.currents;
    if (t.size() != i.size())
        throw std::invalid_argument("the temperatures and the currents differ in length");
    if (t.size() < kFewestPoints)
        throw std::invalid_argument("fewer than " + std::to_string(kFewestPoints) + " points");
    for (std::size_t r = 0; r < t.size(); ++r) {
        if (!std::isfinite(t[r]) || !std::isfinite(i[r]))
            throw std::invalid_argument("a temperature or a current is not a finite number");
        if (r > 0 && !(t[r] > t[r - 1]))
            throw std::invalid_argument("the temperatures must increase strictly");
    }
    if (const std::optional<AnalysisOptionFault> fault = validate(options))
        throw std::invalid_argument(describe(*fault));
}

// The lowest smoothed point between each two neighbouring peaks bounds them.
std::vector<Span> spansOf(const std::vector<double>& smoothed, const std::vector<std::size_t>& peaks)
{
    std::vector<Span> spans;
    std::size_t first = 0;
    for (std::size_t k = 0; k < peaks.size(); ++k) {
        std::size_t last = smoothed.size() - 1;
        if (k + 1 < peaks.size()) {
            last = peaks[k];
            for (std::size_t j = peaks[k]; j <= peaks[k + 1]; ++j)
                if (smoothed[j] < smoothed[last])
                    last = j;
        }
        spans.push_back({first, last});
        first = last;
    }
    return spans;
}

struct InitialRise {
    InitialRiseLine line;
    double energy = kNaN;  // eV, from the slope in extended precision
    double energySd = kNaN;
};

// The initial-rise method (Garlick and Gibson 1948): -k times the least-squares
// slope of ln I against 1/T over the points from `lowest` to `highest` of Im
// (1 % to 10 % by default) on the low side: going down from the peak, the
// points while the current stays at `lowest` of Im or more; of them, those
// at `highest` or less. At least 5 points. Its deviation is k times the
// slope's standard error.
InitialRise initialRise(const std::vector<double>& t, const std::vector<double>& y, std::size_t top, std::size_t first,
                        double peakCurrent, const AnalysisOptions& options)
{
    std::size_t low = top;
    while (low > first && y[low - 1] >= options.riseLowest * peakCurrent)
        --low;
    std::vector<long double> inverseT, logI;
    for (std::size_t r = low; r < top; ++r)
        if (y[r] <= options.riseHighest * peakCurrent) {
            inverseT.push_back(1.0L / t[r]);
            logI.push_back(std::log(static_cast<long double>(y[r])));
        }
    if (inverseT.size() < kFewestRiseRows)
        return {};
    const LineFit line = fitLine(inverseT, logI);
    return {{{inverseT.begin(), inverseT.end()},
             {logI.begin(), logI.end()},
             static_cast<double>(line.slope),
             static_cast<double>(line.intercept())},
            static_cast<double>(-kBoltzmannEv * line.slope),
            static_cast<double>(kBoltzmannEv * slopeStandardError(line, inverseT, logI))};
}

// Each channel once: the border of two spans belongs to the later one, the
// curve's last channel to the last span.
double channelSum(const std::vector<double>& y, Span span)
{
    const std::size_t end = span.last + 1 == y.size() ? y.size() : span.last;
    long double sum = 0;
    for (std::size_t j = span.first; j < end; ++j)
        sum += y[j];
    return static_cast<double>(sum);
}

PeakReport measureMaximum(const std::vector<double>& t, const std::vector<double>& y,
                          const std::vector<double>& smoothed, std::size_t top, Span span, double halfWidth,
                          const std::vector<double>& shoulders, const AnalysisOptions& options)
{
    const PeakPoints points{t, y, smoothed, top, span.first, span.last, halfWidth, shoulders};
    const PeakTop vertex = peakTopOf(points);
    PeakReport report{};
    report.kind = PeakKind::Maximum;
    report.peakTemperature = vertex.temperature;
    report.peakCurrent = vertex.current;
    report.spanLow = t[span.first];
    report.spanHigh = t[span.last];
    const bool positive = vertex.current > 0;
    report.halfMaxLow = positive ? crossingOf(points, vertex, true, vertex.current / 2) : kNaN;
    report.halfMaxHigh = positive ? crossingOf(points, vertex, false, vertex.current / 2) : kNaN;
    report.fwhm = report.halfMaxHigh - report.halfMaxLow;
    report.symmetryFactor = (report.halfMaxHigh - report.peakTemperature) / report.fwhm;
    const InitialRise rise = positive ? initialRise(t, y, top, span.first, vertex.current, options) : InitialRise{};
    report.energyInitialRise = rise.energy;
    report.energyInitialRiseSd = rise.energySd;
    report.initialRise = rise.line;
    if (positive)
        report.bucciFieschi =
            bucciFieschi(t, y, top, span.first, span.last, vertex.current, options.rate, options.bucciFieschiRange);
    report.energyPeakShape = chenPeakShapeEnergies(report.peakTemperature, report.halfMaxLow, report.halfMaxHigh);
    report.energyPeakShapeSd = peakShapeSpread(report.energyPeakShape);
    report.orderEstimate = orderFromSymmetry(report.symmetryFactor);

    long double area = 0;  // trapezoid rule, A K
    for (std::size_t j = span.first; j < span.last; ++j)
        area += 0.5L * (static_cast<long double>(y[j]) + y[j + 1]) * (t[j + 1] - t[j]);
    report.integral = static_cast<double>(area);
    report.charge = options.rate ? static_cast<double>(area / *options.rate) : kNaN;
    report.channelSum = channelSum(y, span);
    return report;
}

PeakReport shoulderAt(const std::vector<double>& t, const SmoothedCurve& smoothed, std::size_t at, double window,
                      const std::vector<PeakReport>& maxima)
{
    PeakReport report{};
    report.kind = PeakKind::Shoulder;
    report.peakTemperature = shoulderTemperature(t, smoothed, at, window);
    report.peakCurrent = smoothed.value[at];
    report.halfMaxLow = report.halfMaxHigh = report.fwhm = report.symmetryFactor = kNaN;
    report.energyInitialRise = report.energyInitialRiseSd = report.orderEstimate = report.integral = report.charge =
        report.channelSum = kNaN;
    report.energyPeakShape = {kNaN, kNaN, kNaN};
    report.energyPeakShapeSd = kNaN;
    report.spanLow = t.front();
    report.spanHigh = t.back();
    for (const PeakReport& maximum : maxima)
        if (t[at] >= maximum.spanLow && t[at] <= maximum.spanHigh) {
            report.spanLow = maximum.spanLow;
            report.spanHigh = maximum.spanHigh;
        }
    return report;
}

// The curvature, over a window of at least kCurvatureWidthShare of the
// narrowest maximum's width: a narrower one leaves the curvature of noisy
// points in its noise.
struct Bend {
    SmoothedCurve curve;
    double window;  // K
};

// The local quadratics over `window` where the smoothed curve reaches
// `minHeight` of its top, and a window around, where maxima and shoulders
// can be: elsewhere the smoothed curve with no curvature. Each point there
// gets what the whole curve would give it, at the cost of those points only.
SmoothedCurve curvatureWhereHigh(const std::vector<double>& t, const std::vector<double>& y,
                                 const SmoothedCurve& smoothed, double window, double minHeight,
                                 Interruption* interruption)
{
    const std::vector<double>& v = smoothed.value;
    const double least = minHeight * *std::max_element(v.begin(), v.end());
    const auto high = [&](double value) { return value >= least; };
    const auto first = std::find_if(v.begin(), v.end(), high);
    const auto last = std::find_if(v.rbegin(), v.rend(), high);
    if (first == v.end())
        return smoothed;
    const auto from = std::lower_bound(t.begin(), t.end(), t[static_cast<std::size_t>(first - v.begin())] - window);
    const auto to =
        std::upper_bound(t.begin(), t.end(), t[v.size() - 1 - static_cast<std::size_t>(last - v.rbegin())] + window);
    const std::ptrdiff_t begin = from - t.begin(), end = to - t.begin();
    const SmoothedCurve part = smoothByLocalQuadratic({t.begin() + begin, t.begin() + end},
                                                      {y.begin() + begin, y.begin() + end}, window, interruption);
    SmoothedCurve bent{v, std::vector<double>(v.size(), 0.0), std::vector<double>(v.size(), 0.0),
                       std::vector<double>(v.size(), kInfinity), smoothed.valueSd};
    std::copy(part.value.begin(), part.value.end(), bent.value.begin() + begin);
    std::copy(part.slope.begin(), part.slope.end(), bent.slope.begin() + begin);
    std::copy(part.curvature.begin(), part.curvature.end(), bent.curvature.begin() + begin);
    std::copy(part.curvatureSd.begin(), part.curvatureSd.end(), bent.curvatureSd.begin() + begin);
    return bent;
}

Bend bendOf(const std::vector<double>& t, const std::vector<double>& y, const SmoothedCurve& smoothed,
            const std::vector<std::size_t>& peaks, const std::vector<Span>& spans, const AnalysisOptions& options,
            Interruption* interruption)
{
    double narrowest = kNaN;
    for (std::size_t k = 0; k < peaks.size(); ++k) {
        const double width = smoothedWidth({t, y, smoothed.value, peaks[k], spans[k].first, spans[k].last, kNaN});
        if (std::isfinite(width) && !(width >= narrowest))
            narrowest = width;
    }
    const double window =
        std::isfinite(narrowest) ? std::max(options.smoothing, kCurvatureWidthShare * narrowest) : options.smoothing;
    if (window == options.smoothing)
        return {smoothed, window};
    return {curvatureWhereHigh(t, y, smoothed, window, options.minHeight, interruption), window};
}

}  // namespace

CurveAnalysis analyzeCurve(const MeasuredCurve& curve, const AnalysisOptions& options, Interruption* interruption)
{
    checkInput(curve, options);
    const auto& t = curve.temperatures;
    CurveAnalysis analysis;
    // The passes over every point without their own questions take a few
    // milliseconds per million points: asking between them is soon enough.
    stopIfRequested(interruption);
    analysis.background = fitBackground(t, curve.currents, options.background);
    stopIfRequested(interruption);
    std::vector<double> y(curve.currents);
    for (std::size_t j = 0; j < y.size(); ++j)
        y[j] -= analysis.background[j];

    const SmoothedCurve smoothed = smoothByLocalQuadratic(t, y, options.smoothing, interruption);
    const std::vector<std::size_t> peaks =
        findPeaks(smoothed.value, options.minHeight, options.prominence, smoothed.valueSd, interruption);
    stopIfRequested(interruption);
    const std::vector<Span> spans = spansOf(smoothed.value, peaks);
    const Bend bend = bendOf(t, y, smoothed, peaks, spans, options, interruption);
    std::vector<MaximumReach> reaches;
    std::vector<double> halfWidths;
    for (std::size_t k = 0; k < peaks.size(); ++k) {
        stopIfRequested(interruption);
        halfWidths.push_back(curvatureHalfWidth(bend.curve.value[peaks[k]], bend.curve.curvature[peaks[k]]));
        analysis.peaks.push_back(measureMaximum(t, y, smoothed.value, peaks[k], spans[k], halfWidths[k], {}, options));
        reaches.push_back({analysis.peaks.back().peakTemperature, halfWidths[k]});
    }
    std::vector<PeakReport> shoulders;
    for (const std::size_t at : findShoulders(t, bend.curve, reaches, options.minHeight, bend.window, interruption))
        shoulders.push_back(shoulderAt(t, bend.curve, at, bend.window, analysis.peaks));
    if (!shoulders.empty()) {
        // A shoulder near a maximum's top pulls its vertex: measured again
        // with the shoulders known.
        std::vector<double> bends;
        for (const PeakReport& shoulder : shoulders)
            bends.push_back(shoulder.peakTemperature);
        for (std::size_t k = 0; k < peaks.size(); ++k)
            analysis.peaks[k] = measureMaximum(t, y, smoothed.value, peaks[k], spans[k], halfWidths[k], bends, options);
    }
    analysis.peaks.insert(analysis.peaks.end(), shoulders.begin(), shoulders.end());
    std::stable_sort(analysis.peaks.begin(), analysis.peaks.end(),
                     [](const PeakReport& a, const PeakReport& b) { return a.peakTemperature < b.peakTemperature; });
    markCompositePeaks(analysis.peaks);
    return analysis;
}

}  // namespace tsc::analysis
