// SPDX-License-Identifier: MIT
#include "analysis/bucci_fieschi.h"

#include <cmath>

#include "analysis/curve_summary.h"
#include "analysis/line_fit.h"

namespace tsc::analysis {

BucciFieschi bucciFieschi(std::span<const double> t, std::span<const double> y, std::size_t top, std::size_t first,
                          std::size_t last, double peakCurrent, std::optional<double> rate, BucciFieschiRange range)
{
    std::size_t low = top;
    while (low > first && y[low - 1] >= range.lowest * peakCurrent)
        --low;
    // The charge still to come at each point from `low` on, times beta, in
    // extended precision so that the small remainders near the end keep
    // their digits: accumulated from the span's end.
    std::vector<long double> toCome(last - low + 1, 0.0L);
    for (std::size_t j = last; j > low; --j)
        toCome[j - 1 - low] = toCome[j - low] + 0.5L * (static_cast<long double>(y[j]) + y[j - 1]) * (t[j] - t[j - 1]);
    const long double logRate = rate ? std::log(static_cast<long double>(*rate)) : 0.0L;
    std::vector<long double> inverseT, logTau;
    // The top is Im whatever its own point reads, so a range to 1 takes it.
    const auto inRange = [&](std::size_t j) {
        return j == top ? range.highest >= 1 : y[j] <= range.highest * peakCurrent;
    };
    for (std::size_t j = low; j <= top; ++j)
        if (inRange(j) && y[j] > 0 && toCome[j - low] > 0) {
            inverseT.push_back(1.0L / t[j]);
            logTau.push_back(std::log(toCome[j - low] / y[j]) - logRate);
        }
    BucciFieschi result;
    if (inverseT.size() < kFewestRiseRows)
        return result;
    const LineFit line = fitLine(inverseT, logTau);
    result.inverseTemperatures.assign(inverseT.begin(), inverseT.end());
    result.logTimes.assign(logTau.begin(), logTau.end());
    result.slope = static_cast<double>(line.slope);
    result.intercept = static_cast<double>(line.intercept());
    result.energy = static_cast<double>(kBoltzmannEv * line.slope);
    result.energySd = static_cast<double>(kBoltzmannEv * slopeStandardError(line, inverseT, logTau));
    if (rate)
        result.tau0 = std::exp(result.intercept);
    return result;
}

}  // namespace tsc::analysis
