// SPDX-License-Identifier: MIT
#include "analysis/peak_background.h"

#include <cmath>
#include <stdexcept>

#include "analysis/line_fit.h"

namespace tsc::analysis {

std::size_t backgroundEndPoints(std::size_t points)
{
    const auto fivePercent = static_cast<std::size_t>(std::lround(0.05 * static_cast<double>(points)));
    return fivePercent < 2 ? 2 : fivePercent;
}

std::vector<double> fitBackground(const std::vector<double>& temperatures, const std::vector<double>& currents,
                                  Background form)
{
    const std::size_t n = temperatures.size();
    std::vector<double> background(n, 0.0);
    if (form == Background::None)
        return background;
    if (n < 4 || currents.size() != n)
        throw std::invalid_argument("a background needs at least 2 points at each end of the curve");
    const std::size_t ends = backgroundEndPoints(n);
    const bool logarithmic = form == Background::Exponential;

    std::vector<long double> x, y;
    bool positiveAtStart = false, positiveAtEnd = false;
    for (std::size_t i = 0; i < n; ++i) {
        const bool atStart = i < ends;
        if (!atStart && i < n - ends)
            continue;
        if (logarithmic) {
            if (!(currents[i] > 0))
                continue;
            (atStart ? positiveAtStart : positiveAtEnd) = true;
        }
        x.push_back(temperatures[i]);
        // The logarithm in double, as the background has always been fitted.
        y.push_back(logarithmic ? std::log(currents[i]) : currents[i]);
    }
    if (logarithmic && !(positiveAtStart && positiveAtEnd))
        throw std::invalid_argument(
            "an exponential background needs a positive current among the first and among the last points");

    // About the centre, which keeps the extrapolation exact where the points lie.
    const LineFit line = fitLine(x, y);
    for (std::size_t i = 0; i < n; ++i) {
        const long double value = line.valueAt(temperatures[i]);
        background[i] = static_cast<double>(logarithmic ? std::exp(value) : value);
    }
    return background;
}

std::optional<Background> backgroundNamed(std::string_view name)
{
    if (name == "none")
        return Background::None;
    if (name == "linear")
        return Background::Linear;
    if (name == "exponential")
        return Background::Exponential;
    return std::nullopt;
}

}  // namespace tsc::analysis
