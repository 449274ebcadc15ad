// SPDX-License-Identifier: MIT
#include "kinetics/exponential_integral.h"

#include <cmath>
#include <limits>

namespace tsc::kinetics {
namespace {

constexpr double kEulerGamma = 0.57721566490153286061;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr int kMostTerms = 1000;

// x <= 1: E1 by its power series (Abramowitz & Stegun 5.1.11),
// E1(x) = -gamma - ln x - sum_{k>=1} (-x)^k / (k k!), and E2 = exp(-x) - x E1(x)
// (A&S 5.1.14), which adds terms of one sign here: no cancellation.
double scaledE2BySeries(double x)
{
    double sum = 0;
    double term = 1;  // (-x)^k / k!
    for (int k = 1; k < kMostTerms; ++k) {
        term *= -x / k;
        const double next = term / k;
        sum += next;
        if (std::abs(next) <= kEpsilon * std::abs(sum))
            break;
    }
    const double e1 = -kEulerGamma - std::log(x) - sum;
    return 1 - x * std::exp(x) * e1;
}

// x > 1: the continued fraction of A&S 5.1.22 in its even form,
// exp(x) E_n(x) = 1/(x+n- 1*n/(x+n+2- 2(n+1)/(x+n+4- ...))), n = 2,
// evaluated forwards by the modified Lentz method.
double scaledE2ByContinuedFraction(double x)
{
    constexpr double kTiny = 1e-300;
    constexpr int n = 2;
    double b = x + n;
    double c = 1 / kTiny;
    double d = 1 / b;
    double value = d;
    for (int i = 1; i < kMostTerms; ++i) {
        const double a = -static_cast<double>(i) * (n - 1 + i);
        b += 2;
        d = 1 / (a * d + b);
        c = b + a / c;
        const double delta = c * d;
        value *= delta;
        if (std::abs(delta - 1) <= kEpsilon)
            break;
    }
    return value;
}

}  // namespace

double scaledE2(double x)
{
    return x > 1 ? scaledE2ByContinuedFraction(x) : scaledE2BySeries(x);
}

}  // namespace tsc::kinetics
