// SPDX-License-Identifier: MIT
#pragma once
#include <span>

namespace tsc::analysis {

// A least-squares straight line, kept about the centre of its points:
// y = meanY + slope (x - meanX), which stays exact where the points lie.
struct LineFit {
    long double meanX = 0;
    long double meanY = 0;
    long double slope = 0;
    long double sxx = 0;  // sum of (x - meanX)^2, for the slope's standard deviation

    long double valueAt(long double x) const { return meanY + slope * (x - meanX); }
    long double intercept() const { return meanY - slope * meanX; }
};

// Ordinary least squares of y against x with centred sums, in extended
// precision: temperatures and their reciprocals are large against their
// spread. x and y are the same length; points with one x give a slope that is
// not finite.
LineFit fitLine(std::span<const long double> x, std::span<const long double> y);

// The sum of the squared residuals of the points about the line.
long double residualSumOfSquares(const LineFit& line, std::span<const long double> x, std::span<const long double> y);

// The slope's standard error, sqrt(RSS / (n - 2) / sxx), of the points the
// line was fitted to; NaN for fewer than three points.
long double slopeStandardError(const LineFit& line, std::span<const long double> x, std::span<const long double> y);

}  // namespace tsc::analysis
