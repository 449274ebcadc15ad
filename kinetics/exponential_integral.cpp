// SPDX-License-Identifier: MIT
#include "kinetics/exponential_integral.h"

#include <cmath>
#include <limits>

namespace tsc::kinetics {
namespace {

// The series sums in long double: its 11 more bits absorb the cancellation
// below, so that little but the last rounding to double remains.
using Wide = long double;
constexpr Wide kEulerGamma = 0.577215664901532860606512090082402431L;
constexpr Wide kEpsilon = std::numeric_limits<Wide>::epsilon();
constexpr int kMostTerms = 1000;

// Below it the series, above it the continued fraction: at x = 2 the series
// takes some 25 terms and the fraction 62 levels, at x = 1 it would take 117.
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
// evaluated backwards from a fixed depth: each level damps the rounding of
// the ones below it, so double suffices (the forward Lentz method in double
// was 46 eps off near x = 1 and 18 near x = 2), with one division a level.
// The depth 7 + 110/x (62 levels at x = 2, 7 at large x) is one level more
// than the least at which the 50-digit table showed no truncation.
double scaledE2ByContinuedFraction(double x)
{
    constexpr int n = 2;
    const int depth = 7 + static_cast<int>(110 / x);
    double tail = 0;
    for (int i = depth; i >= 1; --i)
        tail = static_cast<double>(i) * (n - 1 + i) / (x + n + 2 * i - tail);
    return 1 / (x + n - tail);
}

}  // namespace

double scaledE2(double x) { return x > kSwitch ? scaledE2ByContinuedFraction(x) : scaledE2BySeries(x); }

}  // namespace tsc::kinetics
