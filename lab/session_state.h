// SPDX-License-Identifier: MIT
#pragma once
// What a workbench session holds, as plain values: the curves, the fit's
// settings, the peaks the user works on and the last result. Copied whole
// by every undoable edit (the curves' points are shared, never changed).

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/measured_curve.h"
#include "analysis/peak_analysis.h"
#include "analysis/signal_kind.h"
#include "fit/glow_fit.h"
#include "fit/multi_start.h"
#include "fit/peak_count_choice.h"
#include "fit/unaided_fit.h"

namespace tsc::lab {

struct LabCurve {
    QString path;
    QString sha256;  // hex, of the file's bytes as read
    std::shared_ptr<const analysis::MeasuredCurve> points;
    double rate = 1;  // K/s
    analysis::SignalKind signal = analysis::SignalKind::Current;
    bool celsius = false;  // the file's temperatures read as °C
    bool included = true;  // in the joint fit
    bool sorted = false;   // points taken in any order, as --sort
    // --weights column=NAME: the column (number or header name) of each
    // point's sigma, and its values; empty and none without.
    std::string sigmaColumn;
    std::shared_ptr<const std::vector<double>> sigma;
};

// The fit's settings, as tscsim-cli fit's options name them.
struct LabSettings {
    kinetics::Order order = kinetics::Order::First;
    kinetics::Spread spread = kinetics::Spread::None;  // --distribution
    fit::BackgroundKind background = fit::BackgroundKind::None;
    fit::Weighting weighting = fit::Weighting::None;
    int peaks = 1;                // --peaks N, for the unaided fit
    bool automaticPeaks = false;  // --peaks auto
    int starts = fit::kDefaultStarts;
    double smoothing = 2;  // K
    double prominence = 0.25;
    double area = 1;  // cm^2
    int maxIterations = 200;

    bool operator==(const LabSettings&) const = default;
};

// Which of a peak's values the fit holds, in the order of fit::Parameter
// (the spread's width last: held only with a distribution).
using FixedFlags = std::array<bool, 6>;

// A peak's own range of each value the fit moves, in the order of
// fit::Parameter (E, log10 nu, n0, the order's parameter, in the fit's
// units); none: the fit's whole range.
using PeakRanges = std::array<std::optional<fit::ParameterBounds>, 4>;

struct LabPeak {
    fit::PeakValues start;
    FixedFlags fixed{};
    PeakRanges bounds{};
};

// A finished fit: what it was asked (the options with the starts it kept)
// and what it gave; the table of the numbers of peaks where it chose one.
struct LabResult {
    fit::FitOptions options;
    fit::FitResult result;
    std::vector<fit::PeakCountRow> peakCounts;
    int chosenRow = -1;  // of peakCounts
};

struct SessionState {
    std::vector<LabCurve> curves;
    LabSettings settings;
    std::vector<LabPeak> peaks;  // empty: the fit finds its own (unaided)
    std::optional<LabResult> result;
    // Analyze's peaks on the first included curve (markers at Tm, T1, T2).
    std::vector<analysis::PeakReport> analysis;
};

}  // namespace tsc::lab
