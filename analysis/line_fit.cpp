// SPDX-License-Identifier: MIT
#include "analysis/line_fit.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tsc::analysis {

LineFit fitLine(std::span<const long double> x, std::span<const long double> y)
{
    if (x.size() != y.size())
        throw std::invalid_argument("a straight line needs as many x as y");
    const auto n = static_cast<long double>(x.size());
    LineFit line;
    for (std::size_t i = 0; i < x.size(); ++i) {
        line.meanX += x[i];
        line.meanY += y[i];
    }
    line.meanX /= n;
    line.meanY /= n;
    long double sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const long double dx = x[i] - line.meanX;
        line.sxx += dx * dx;
        sxy += dx * (y[i] - line.meanY);
    }
    line.slope = sxy / line.sxx;
    return line;
}

long double residualSumOfSquares(const LineFit& line, std::span<const long double> x, std::span<const long double> y)
{
    long double sum = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const long double r = y[i] - line.valueAt(x[i]);
        sum += r * r;
    }
    return sum;
}

long double slopeStandardError(const LineFit& line, std::span<const long double> x, std::span<const long double> y)
{
    if (x.size() < 3)
        return std::numeric_limits<long double>::quiet_NaN();
    const auto n = static_cast<long double>(x.size());
    return std::sqrt(residualSumOfSquares(line, x, y) / (n - 2) / line.sxx);
}

}  // namespace tsc::analysis
