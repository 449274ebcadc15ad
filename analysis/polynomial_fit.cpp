// SPDX-License-Identifier: MIT
#include "analysis/polynomial_fit.h"

#include <Eigen/Dense>
#include <cmath>

namespace tsc::analysis {

std::optional<std::vector<double>> fitPolynomial(const std::vector<double>& x, const std::vector<double>& y, int degree)
{
    if (degree < 0 || x.size() != y.size() || x.size() < static_cast<std::size_t>(degree) + 2)
        return std::nullopt;
    const auto rows = static_cast<Eigen::Index>(x.size());
    Eigen::MatrixXd design(rows, degree + 1);
    Eigen::VectorXd right(rows);
    for (Eigen::Index r = 0; r < rows; ++r) {
        const double at = x[static_cast<std::size_t>(r)];
        double power = 1;
        for (int k = 0; k <= degree; ++k, power *= at)
            design(r, k) = power;
        right(r) = y[static_cast<std::size_t>(r)];
    }
    const Eigen::VectorXd solution = design.colPivHouseholderQr().solve(right);
    return std::vector<double>(solution.data(), solution.data() + solution.size());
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
