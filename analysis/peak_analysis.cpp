// SPDX-License-Identifier: MIT
#include "analysis/peak_analysis.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "analysis/analysis_option_fault.h"
#include "analysis/curve_summary.h"
#include "analysis/line_fit.h"
#include "analysis/peak_background.h"
#include "analysis/peak_energies.h"
#include "analysis/peak_finding.h"

namespace tsc::analysis {
namespace {

struct Span {
    std::size_t first;
    std::size_t last;
};

struct Vertex {
    double temperature;
    double current;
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

// The parabola through three points of uneven spacing, by divided
// differences: its vertex when it opens downward and the vertex lies
// between the outer points; else the middle point.
Vertex parabolaTop(const std::vector<double>& t, const std::vector<double>& y, std::size_t middle)
{
    const Vertex plain{t[middle], y[middle]};
    if (middle == 0 || middle + 1 >= t.size())
        return plain;
    const double x0 = t[middle - 1], x1 = t[middle], x2 = t[middle + 1];
    const double d1 = (y[middle] - y[middle - 1]) / (x1 - x0);
    const double d2 = (y[middle + 1] - y[middle]) / (x2 - x1);
    const double curvature = (d2 - d1) / (x2 - x0);
    if (!(curvature < 0))
        return plain;
    const double x = (x0 + x1) / 2 - d1 / (2 * curvature);
    if (!(x >= x0 && x <= x2))
        return plain;
    return {x, y[middle - 1] + d1 * (x - x0) + curvature * (x - x0) * (x - x1)};
}

// Where y first falls below `level` going from the peak's vertex towards
// point `end` (one point at a time), interpolated linearly; NaN if it does
// not within the span. The path starts at the vertex itself, not at the
// highest point, so that T1 <= Tm <= T2 whatever the points between.
double crossingFrom(const std::vector<double>& t, const std::vector<double>& y, Vertex vertex, std::size_t top,
                    std::size_t end, double level)
{
    const bool upward = end > top;
    const auto beyondVertex = [&](std::size_t j) {
        return upward ? t[j] > vertex.temperature : t[j] < vertex.temperature;
    };
    Vertex previous = vertex;
    std::size_t j = top;
    if (!beyondVertex(j)) {
        if (j == end)
            return kNaN;
        j = upward ? j + 1 : j - 1;
    }
    for (;;) {
        if (y[j] < level)
            return previous.temperature +
                   (level - previous.current) * (t[j] - previous.temperature) / (y[j] - previous.current);
        if (j == end)
            return kNaN;
        previous = {t[j], y[j]};
        j = upward ? j + 1 : j - 1;
    }
}

// The initial-rise method (Garlick and Gibson 1948): -k times the least-squares
// slope of ln I against 1/T over the points from 1 % to 10 % of Im on the
// low side: going down from the peak, the points while the current stays at
// 1 % of Im or more; of them, those at 10 % or less. At least 5 points.
double initialRise(const std::vector<double>& t, const std::vector<double>& y, std::size_t top, std::size_t first,
                   double peakCurrent)
{
    std::size_t low = top;
    while (low > first && y[low - 1] >= kRiseLowest * peakCurrent)
        --low;
    std::vector<long double> inverseT, logI;
    for (std::size_t r = low; r < top; ++r)
        if (y[r] <= kRiseHighest * peakCurrent) {
            inverseT.push_back(1.0L / t[r]);
            logI.push_back(std::log(static_cast<long double>(y[r])));
        }
    if (inverseT.size() < kFewestRiseRows)
        return kNaN;
    return static_cast<double>(-kBoltzmannEv * fitLine(inverseT, logI).slope);
}

PeakReport measurePeak(const std::vector<double>& t, const std::vector<double>& y, std::size_t smoothedTop, Span span,
                       const AnalysisOptions& options)
{
    // The highest point within half the smoothing window of the smoothed
    // maximum, or next to it, inside the span.
    std::size_t top = smoothedTop;
    for (std::size_t j = span.first; j <= span.last; ++j) {
        const bool near =
            std::abs(t[j] - t[smoothedTop]) <= options.smoothing / 2 || (j + 1 >= smoothedTop && j <= smoothedTop + 1);
        if (near && y[j] > y[top])
            top = j;
    }
    const Vertex vertex = parabolaTop(t, y, top);

    PeakReport report{};
    report.peakTemperature = vertex.temperature;
    report.peakCurrent = vertex.current;
    report.spanLow = t[span.first];
    report.spanHigh = t[span.last];
    const bool positive = vertex.current > 0;
    report.halfMaxLow = positive ? crossingFrom(t, y, vertex, top, span.first, vertex.current / 2) : kNaN;
    report.halfMaxHigh = positive ? crossingFrom(t, y, vertex, top, span.last, vertex.current / 2) : kNaN;
    report.fwhm = report.halfMaxHigh - report.halfMaxLow;
    report.symmetryFactor = (report.halfMaxHigh - report.peakTemperature) / report.fwhm;
    report.energyInitialRise = positive ? initialRise(t, y, top, span.first, vertex.current) : kNaN;
    report.energyPeakShape = chenPeakShapeEnergies(report.peakTemperature, report.halfMaxLow, report.halfMaxHigh);
    report.orderEstimate = orderFromSymmetry(report.symmetryFactor);

    report.charge = kNaN;
    if (options.rate) {
        long double area = 0;  // trapezoid rule, A K
        for (std::size_t j = span.first; j < span.last; ++j)
            area += 0.5L * (static_cast<long double>(y[j]) + y[j + 1]) * (t[j + 1] - t[j]);
        report.charge = static_cast<double>(area / *options.rate);
    }
    return report;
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

    const std::vector<double> smoothed = smoothByTemperature(t, y, options.smoothing, interruption);
    const std::vector<std::size_t> peaks = findPeaks(smoothed, options.minHeight, interruption);
    stopIfRequested(interruption);
    const std::vector<Span> spans = spansOf(smoothed, peaks);
    for (std::size_t k = 0; k < peaks.size(); ++k) {
        stopIfRequested(interruption);
        analysis.peaks.push_back(measurePeak(t, y, peaks[k], spans[k], options));
    }
    return analysis;
}

}  // namespace tsc::analysis
