// SPDX-License-Identifier: MIT
#pragma once
// Summarises a curve row by row (see CurveSummary), keeping only the rows the
// summary may still need: those since the last row below 1 % of the largest
// current so far. Once the peak has passed and the current has fallen below
// that, the peak's rising side is settled and its rows are let go, so a run
// of any length needs memory for the neighbourhood of its peak only.

#include <cstddef>
#include <deque>
#include <optional>
#include <span>

#include "analysis/curve_summary.h"

namespace tsc::analysis {

class CurveSummaryBuilder {
public:
    // Rows come in order of increasing temperature. A row whose current is
    // NaN or infinite is counted and skipped: the summary describes the
    // finite rows (the trapezoids bridge a skipped row's gap).
    void add(double temperature, double current);

    CurveSummary summary() const;

    // How many rows are kept at the moment (for tests and benchmarks).
    std::size_t keptRows() const { return recent_.size(); }

private:
    struct Row {
        double temperature;
        double current;
    };
    // What the rows before the peak say.
    struct RisingSide {
        double halfMaxLow = kNaN;
        double energyInitialRise = kNaN;
    };

    RisingSide risingSide() const;
    double topTemperature() const;
    const Row& rowAt(std::size_t index) const { return recent_[index - recentStart_]; }
    std::optional<std::size_t> lastRowBelow(double current) const;
    void dropRowsBefore(std::size_t index);

    std::size_t rows_ = 0;  // finite rows
    std::size_t skippedRows_ = 0;
    double firstTemperature_ = kNaN;
    double lastTemperature_ = kNaN;
    Row newest_{kNaN, kNaN};
    Row peak_{kNaN, kNaN};
    // The rows on either side of the peak's, for the top between them.
    Row beforePeak_{kNaN, kNaN};
    Row afterPeak_{kNaN, kNaN};
    std::size_t peakIndex_ = 0;
    bool peakInsideRange_ = false;
    double halfMaxHigh_ = kNaN;
    long double currentSum_ = 0;
    long double currentIntegral_ = 0;
    std::optional<RisingSide> settled_;  // once the peak's rising side has been let go
    std::deque<Row> recent_;             // the rows from recentStart_ on
    std::size_t recentStart_ = 0;
    // Of those, the rows smaller than every row after them, by index: their
    // currents increase, so the last row below a level is a binary search.
    std::deque<std::size_t> suffixMinima_;
};

// The summary of whole columns, `temperatures` increasing.
CurveSummary summarizeCurve(std::span<const double> temperatures, std::span<const double> currents);

}  // namespace tsc::analysis
