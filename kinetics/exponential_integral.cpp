// SPDX-License-Identifier: MIT
#include "kinetics/exponential_integral.h"

#include <cmath>
#include <limits>

namespace tsc::kinetics {
namespace {

// Both ways sum in long double: its 11 more bits absorb the rounding of a
// hundred-odd terms, so that little but the last rounding to double remains.
using Wide = long double;
constexpr Wide kEulerGamma = 0.577215664901532860606512090082402431L;
constexpr Wide kEpsilon = std::numeric_limits<Wide>::epsilon();
constexpr int kMostTerms = 1000;

// Below it the series, above it the continued fraction: at x = 2 the series
// takes some 25 terms and the fraction some 70; at x = 1 the fraction took
// 124. Either side of it both measure within 0.5 eps.
constexpr double kSwitch = 2;

// x <= 2: E1 by its power series (Abramowitz & Stegun 5.1.11),
// E1(x) = -gamma - ln x - sum_{k>=1} (-x)^k / (k k!), and E2 = exp(-x) - x E1(x)
// (A&S 5.1.14). At x = 2 the sum cancels -gamma - ln x to 1/26 of it, and
// x exp(x) E1 cancels 1 to a quarter: some hundred units of long double,
// a twentieth of a double's.
double scaledE2BySeries(double x)
{
    const Wide wx = x;
    Wide sum = 0;
    Wide term = 1;  // (-x)^k / k!
    for (int k = 1; k < kMostTerms; ++k) {
        term *= -wx / k;
        const Wide next = term / k;
        sum += next;
        if (std::abs(next) <= kEpsilon * std::abs(sum))
            break;
    }
    const Wide e1 = -kEulerGamma - std::log(wx) - sum;
    return static_cast<double>(1 - wx * std::exp(wx) * e1);
}

// x > 2: the continued fraction of A&S 5.1.22 in its even form,
// exp(x) E_n(x) = 1/(x+n- 1*n/(x+n+2- 2(n+1)/(x+n+4- ...))), n = 2,
// evaluated forwards by the modified Lentz method.
double scaledE2ByContinuedFraction(double x)
{
    constexpr Wide kTiny = 1e-300L;
    constexpr int n = 2;
    Wide b = static_cast<Wide>(x) + n;
    Wide c = 1 / kTiny;
    Wide d = 1 / b;
    Wide value = d;
    for (int i = 1; i < kMostTerms; ++i) {
        const Wide a = -static_cast<Wide>(i) * (n - 1 + i);
        b += 2;
        d = 1 / (a * d + b);
        c = b + a / c;
        const Wide delta = c * d;
        value *= delta;
        if (std::abs(delta - 1) <= kEpsilon)
            break;
    }
    return static_cast<double>(value);
}

}  // namespace

double scaledE2(double x)
{
    return x > kSwitch ? scaledE2ByContinuedFraction(x) : scaledE2BySeries(x);
}

}  // namespace tsc::kinetics
