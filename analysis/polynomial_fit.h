// SPDX-License-Identifier: MIT
#pragma once
// Least-squares polynomials through a few points, for the local fits of a
// peak's top, its flanks and a shoulder's bend.

#include <optional>
#include <vector>

namespace tsc::analysis {

inline constexpr int kMostPolynomialDegree = 5;

// The polynomial of `degree` (at most kMostPolynomialDegree) through the
// points (x, y) by least squares, its coefficients from x^0 on; nothing for
// fewer than degree + 2 points, which would leave no degree of freedom to
// average the noise with. Give x scaled to about [-1, 1].
std::optional<std::vector<double>> fitPolynomial(const std::vector<double>& x, const std::vector<double>& y,
                                                 int degree);

// The polynomial `coefficients` (from x^0 on) at x.
double polynomialAt(const std::vector<double>& coefficients, double x);

// Where its slope is 0 with the polynomial bending down, by Newton's steps
// from x = 0; nothing where they leave [-1, 1] or find no such point.
std::optional<double> polynomialTop(const std::vector<double>& coefficients);

}  // namespace tsc::analysis
