// SPDX-License-Identifier: MIT
#include "analysis/polynomial_fit.h"

#include <Eigen/Dense>
#include <array>
#include <cmath>

namespace tsc::analysis {

namespace {

// Matrices of at most kMostTerms rows and columns keep Eigen off the heap:
// its heap storage, which Ceres instantiates too, differs between builds
// with and without the address sanitizer.
constexpr int kMostTerms = kMostPolynomialDegree + 1;
using Normal = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic, 0, kMostTerms, kMostTerms>;
using Terms = Eigen::Matrix<long double, Eigen::Dynamic, 1, 0, kMostTerms, 1>;

}  // namespace

std::optional<std::vector<double>> fitPolynomial(const std::vector<double>& x, const std::vector<double>& y, int degree)
{
    if (degree < 0 || degree > kMostPolynomialDegree || x.size() != y.size() ||
        x.size() < static_cast<std::size_t>(degree) + 2)
        return std::nullopt;
    // The normal equations in extended precision: with x within [-1, 1]
    // the powers up to the fifth are conditioned well enough for them.
    // The matrix holds the sums of x^(i + j): the powers' sums up to twice
    // the degree make it.
    const int terms = degree + 1;
    std::array<long double, 2 * kMostTerms - 1> powerSums{};
    Terms right = Terms::Zero(terms);
    for (std::size_t j = 0; j < x.size(); ++j) {
        long double power = 1;
        for (int k = 0; k < 2 * terms - 1; ++k, power *= x[j]) {
            powerSums[static_cast<std::size_t>(k)] += power;
            if (k < terms)
                right(k) += power * y[j];
        }
    }
    Normal normal(terms, terms);
    for (int r = 0; r < terms; ++r)
        for (int c = 0; c < terms; ++c)
            normal(r, c) = powerSums[static_cast<std::size_t>(r) + static_cast<std::size_t>(c)];
    const Eigen::LDLT<Normal> factors(normal);
    if (factors.info() != Eigen::Success || !factors.isPositive())
        return std::nullopt;
    const Terms solution = factors.solve(right);
    std::vector<double> coefficients;
    for (int k = 0; k < terms; ++k)
        coefficients.push_back(static_cast<double>(solution(k)));
    return coefficients;
}

double polynomialAt(const std::vector<double>& coefficients, double x)
{
    double value = 0;
    for (std::size_t k = coefficients.size(); k-- > 0;)
        value = value * x + coefficients[k];
    return value;
}

std::optional<double> polynomialTop(const std::vector<double>& coefficients)
{
    const std::vector<double>& a = coefficients;
    double x = 0;
    for (int step = 0; step < 50; ++step) {
        double slope = 0, bend = 0, power = 1;  // x^(k - 1), then x^(k - 2)
        for (std::size_t k = 1; k < a.size(); ++k, power *= x)
            slope += static_cast<double>(k) * a[k] * power;
        power = 1;
        for (std::size_t k = 2; k < a.size(); ++k, power *= x)
            bend += static_cast<double>(k * (k - 1)) * a[k] * power;
        if (!(bend < 0))
            return std::nullopt;
        const double next = x - slope / bend;
        if (!(std::abs(next) <= 1))
            return std::nullopt;
        if (std::abs(next - x) <= 1e-12)
            return next;
        x = next;
    }
    return x;
}

}  // namespace tsc::analysis
