// SPDX-License-Identifier: MIT
#include "analysis/curve_summary_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "analysis/composite_peak.h"
#include "analysis/line_fit.h"
#include "analysis/peak_energies.h"

namespace tsc::analysis {
namespace {

template <typename RowT>
double crossing(const RowT& a, const RowT& b, double level)
{
    return a.temperature + (level - a.current) * (b.temperature - a.temperature) / (b.current - a.current);
}

// Least squares of ln I against 1/T over rows [first, last]: -k times the
// slope.
template <typename Rows>
double initialRiseEnergy(const Rows& rows, std::size_t first, std::size_t last)
{
    std::vector<long double> inverseT, logI;
    inverseT.reserve(last - first + 1);
    logI.reserve(last - first + 1);
    for (std::size_t r = first; r <= last; ++r) {
        inverseT.push_back(1.0L / rows[r].temperature);
        logI.push_back(std::log(static_cast<long double>(rows[r].current)));
    }
    return static_cast<double>(-kBoltzmannEv * fitLine(inverseT, logI).slope);
}

bool isUsablePeak(double current) { return current > 0 && std::isfinite(current); }

}  // namespace

void CurveSummaryBuilder::add(double temperature, double current)
{
    if (rows_ + skippedRows_ == 0)
        firstTemperature_ = temperature;
    lastTemperature_ = temperature;
    // A NaN has no place in the order of currents, and an infinity would
    // stand for a peak no number describes.
    if (!std::isfinite(current)) {
        ++skippedRows_;
        return;
    }
    const std::size_t index = rows_++;
    const Row row{temperature, current};
    currentSum_ += current;
    if (index > 0)
        currentIntegral_ += 0.5L * (static_cast<long double>(newest_.current) + current) *
                            (static_cast<long double>(temperature) - newest_.temperature);
    recent_.push_back(row);
    while (!suffixMinima_.empty() && rowAt(suffixMinima_.back()).current >= current)
        suffixMinima_.pop_back();
    suffixMinima_.push_back(index);

    if (index == 0 || current > peak_.current) {
        beforePeak_ = index == 0 ? Row{kNaN, kNaN} : newest_;
        afterPeak_ = {kNaN, kNaN};
        peak_ = row;
        peakIndex_ = index;
        peakInsideRange_ = false;
        halfMaxHigh_ = kNaN;
        settled_.reset();
        // The new peak's rising side begins at the last row below 1 % of it.
        if (const auto cut = lastRowBelow(kRiseLowest * current))
            dropRowsBefore(*cut);
    } else {
        if (index == peakIndex_ + 1)
            afterPeak_ = row;
        if (current < peak_.current)
            peakInsideRange_ = true;
        const double half = peak_.current / 2;
        if (std::isnan(halfMaxHigh_) && current < half)
            halfMaxHigh_ = crossing(newest_, row, half);
        // Below 1 % of the peak: whatever comes later, the rows before this
        // one are no longer needed once the peak's rising side is settled.
        if (current < kRiseLowest * peak_.current || !(peak_.current > 0)) {
            if (!settled_)
                settled_ = risingSide();
            dropRowsBefore(index);
        }
    }
    newest_ = row;
}

std::optional<std::size_t> CurveSummaryBuilder::lastRowBelow(double current) const
{
    const auto end = std::partition_point(suffixMinima_.begin(), suffixMinima_.end(),
                                          [&](std::size_t index) { return rowAt(index).current < current; });
    if (end == suffixMinima_.begin())
        return std::nullopt;
    return *(end - 1);
}

void CurveSummaryBuilder::dropRowsBefore(std::size_t index)
{
    while (recentStart_ < index) {
        recent_.pop_front();
        ++recentStart_;
    }
    while (!suffixMinima_.empty() && suffixMinima_.front() < index)
        suffixMinima_.pop_front();
}

CurveSummaryBuilder::RisingSide CurveSummaryBuilder::risingSide() const
{
    RisingSide side;
    const double im = peak_.current;
    if (!isUsablePeak(im) || peakIndex_ < recentStart_)
        return side;
    const std::size_t peak = peakIndex_ - recentStart_;
    for (std::size_t r = peak; r > 0; --r)
        if (recent_[r - 1].current < im / 2) {
            side.halfMaxLow = crossing(recent_[r - 1], recent_[r], im / 2);
            break;
        }
    std::size_t lowest = peak;
    while (lowest > 0 && recent_[lowest - 1].current >= kRiseLowest * im)
        --lowest;
    std::size_t highest = lowest;
    while (highest < peak && recent_[highest + 1].current <= kRiseHighest * im)
        ++highest;
    if (recent_[lowest].current <= kRiseHighest * im && highest - lowest + 1 >= kFewestRiseRows)
        side.energyInitialRise = initialRiseEnergy(recent_, lowest, highest);
    return side;
}

// Where the parabola through the peak's row and its neighbours has its top:
// the row alone may lie half a step off it, which Chen's coefficients,
// linear in mu_g, would turn into some percent of the energy. The row's
// own temperature where a neighbour is missing.
double CurveSummaryBuilder::topTemperature() const
{
    const Row& a = beforePeak_;
    const Row& b = peak_;
    const Row& c = afterPeak_;
    const double left = (b.current - a.current) / (b.temperature - a.temperature);
    const double right = (c.current - b.current) / (c.temperature - b.temperature);
    const double curvature = (right - left) / (c.temperature - a.temperature);
    if (!(curvature < 0))  // NaN too: a neighbour missing
        return b.temperature;
    const double top = 0.5 * (a.temperature + b.temperature) - left / (2 * curvature);
    return std::clamp(top, a.temperature, c.temperature);
}

CurveSummary CurveSummaryBuilder::summary() const
{
    CurveSummary s;
    s.rows = rows_ + skippedRows_;
    s.skippedRows = skippedRows_;
    s.currentSum = static_cast<double>(currentSum_);
    s.currentIntegral = static_cast<double>(currentIntegral_);
    if (s.rows == 0)
        return s;
    s.firstTemperature = firstTemperature_;
    s.lastTemperature = lastTemperature_;
    if (rows_ == 0)
        return s;
    s.peakTemperature = peak_.temperature;
    s.peakCurrent = peak_.current;
    s.peakInsideRange = peakInsideRange_;
    if (!isUsablePeak(peak_.current))
        return s;
    const RisingSide side = settled_ ? *settled_ : risingSide();
    s.halfMaxLow = side.halfMaxLow;
    s.halfMaxHigh = halfMaxHigh_;
    s.fwhm = s.halfMaxHigh - s.halfMaxLow;
    s.symmetryFactor = (s.halfMaxHigh - s.peakTemperature) / s.fwhm;
    const double top = topTemperature();
    const PeakShapeEnergies shape = chenPeakShapeEnergies(top, s.halfMaxLow, s.halfMaxHigh);
    s.energyPeakShape = shape.omega;
    s.energyPeakShapeSd = peakShapeSpread(shape);
    s.composite = outsideSinglePeaks((s.halfMaxHigh - top) / s.fwhm);
    s.energyInitialRise = side.energyInitialRise;
    return s;
}

CurveSummary summarizeCurve(std::span<const double> temperatures, std::span<const double> currents)
{
    if (temperatures.size() != currents.size())
        throw std::invalid_argument("summarizeCurve: one temperature for each current");
    CurveSummaryBuilder builder;
    for (std::size_t r = 0; r < currents.size(); ++r)
        builder.add(temperatures[r], currents[r]);
    return builder.summary();
}

}  // namespace tsc::analysis
