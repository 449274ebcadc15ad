// SPDX-License-Identifier: MIT
#include "fit/residual_peak.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "analysis/local_quadratic.h"

namespace tsc::fit {
namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Where `values` first falls to `level` walking from `peak` by `step`
// (+1 or -1), interpolated; nothing before the end.
std::optional<double> crossing(const std::vector<double>& temperatures, const std::vector<double>& values,
                               std::size_t peak, int step, double level)
{
    for (std::size_t i = peak; step > 0 ? i + 1 < values.size() : i > 0;) {
        const std::size_t next = step > 0 ? i + 1 : i - 1;
        if (values[next] <= level) {
            const double share = (values[i] - level) / (values[i] - values[next]);
            return temperatures[i] + share * (temperatures[next] - temperatures[i]);
        }
        i = next;
    }
    return std::nullopt;
}

// The bump's full width at half its height; one side twice over where the
// other runs off the curve.
std::optional<double> bumpWidth(const std::vector<double>& temperatures, const std::vector<double>& smoothed,
                                std::size_t peak)
{
    const double half = smoothed[peak] / 2;
    const std::optional<double> low = crossing(temperatures, smoothed, peak, -1, half);
    const std::optional<double> high = crossing(temperatures, smoothed, peak, +1, half);
    const double tm = temperatures[peak];
    if (low && high)
        return *high - *low;
    if (low)
        return 2 * (tm - *low);
    if (high)
        return 2 * (*high - tm);
    return std::nullopt;
}

}  // namespace

PeakMaximum residualPeak(const analysis::MeasuredCurve& curve, std::span<const double> model,
                         std::span<const double> energies, double smoothing, Interruption* interruption)
{
    const std::vector<double>& temperatures = curve.temperatures;
    if (temperatures.size() < 3 || model.size() != temperatures.size())
        throw std::invalid_argument("a residual needs a model at each of at least 3 points");
    std::vector<double> residual(temperatures.size());
    double largest = 0;
    for (std::size_t i = 0; i < residual.size(); ++i) {
        residual[i] = curve.currents[i] - model[i];
        largest = std::max(largest, std::abs(curve.currents[i]));
    }
    const std::vector<double> smoothed =
        analysis::smoothByLocalQuadratic(temperatures, residual, smoothing, interruption).value;
    const auto highest = std::max_element(smoothed.begin() + 1, smoothed.end() - 1);
    const auto peak = static_cast<std::size_t>(highest - smoothed.begin());

    PeakMaximum maximum{temperatures[peak], std::max(*highest, largest * 1e-3), 1.0};
    // NaN: no fitted peaks to take the median of.
    const double typical = energies.empty() ? std::nan("") : median({energies.begin(), energies.end()});
    double byWidth = std::nan("");
    if (*highest > 0)
        if (const std::optional<double> width = bumpWidth(temperatures, smoothed, peak); width && *width > 0)
            byWidth = firstOrderEnergy(*width, maximum.temperature);
    if (byWidth > 0 && (std::isnan(typical) || (byWidth < 2 * typical && byWidth > typical / 2)))
        maximum.energy = byWidth;
    else if (!std::isnan(typical))
        maximum.energy = typical;
    return maximum;
}

}  // namespace tsc::fit
