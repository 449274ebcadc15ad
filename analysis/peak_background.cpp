// SPDX-License-Identifier: MIT
#include "analysis/peak_background.h"

#include <cmath>
#include <stdexcept>

#include "analysis/exponential_background.h"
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
    std::vector<double> endT, endI;
    for (std::size_t i = 0; i < n; ++i)
        if (i < ends || i >= n - ends) {
            endT.push_back(temperatures[i]);
            endI.push_back(currents[i]);
        }
    if (form == Background::Exponential) {
        const ExponentialBackground exponential =
            fitExponentialBackground(endT, endI, temperatures.front(), temperatures.back());
        for (std::size_t i = 0; i < n; ++i)
            background[i] = exponential.at(temperatures[i]);
        return background;
    }
    // About the centre, which keeps the extrapolation exact where the points lie.
    const LineFit line =
        fitLine(std::vector<long double>(endT.begin(), endT.end()), std::vector<long double>(endI.begin(), endI.end()));
    for (std::size_t i = 0; i < n; ++i)
        background[i] = static_cast<double>(line.valueAt(temperatures[i]));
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
