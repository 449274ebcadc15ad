// SPDX-License-Identifier: MIT
#include "kinetics/exponential_integral.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <utility>

namespace tsc::kinetics {
namespace {

// The series sums in long double: its 11 more bits absorb the cancellation
// below, so that little but the last rounding to double remains.
using Wide = long double;
constexpr Wide kEulerGamma = 0.577215664901532860606512090082402431L;
constexpr Wide kEpsilon = std::numeric_limits<Wide>::epsilon();
constexpr int kMostTerms = 1000;

// Below it the series, above it the rational form: at x = 2 the series takes
// some 25 terms; the continued fraction that was here before needed 62
// levels at x = 2, one division each.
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

// x > 2: with t = 1/x, x exp(x) E2(x) = integral from 0 to infinity of
// exp(-u) / (1 + t u)^2 du is smooth in t from 1 at t = 0 on, and a rational
// function of degrees 10 and 10 meets it on (0, 1/2] to 0.0021 eps, so that
// the roundings of its evaluation are all that remain: no branch, the same
// in every lane of a vector loop. Written about the continued fraction's
// first level 1 / (x + 2), the correction t M / Q is at most 0.11 of the
// value, so that its roundings count at a ninth of their size (P / Q at once
// was 2.8 eps off near x = 2.1).
// (1 + t M(t) / Q(t)) / (x + 2), t = 1/x, x > 2: within 0.0021 eps of
// exp(x) E2(x) (scripts/exponential_integral_rational.py), lowest power first.
constexpr std::array<double, 11> kCorrectionNumerator = {
    2.160683558906537e-15, 1.999999999998048, 100.9964109284665, 1952.3359286960633, 18496.5879884527, 91610.9087379469,
    235348.2998381446,     294131.6838098013, 154947.8169827632, 24471.24674457681,  82.6896852291061};
constexpr std::array<double, 11> kDenominator = {1.0,
                                                 56.49820546388055,
                                                 1279.1571971994922,
                                                 15129.301772483017,
                                                 102291.17590511564,
                                                 407187.2561061257,
                                                 949391.4952181942,
                                                 1251484.5766386,
                                                 865966.625173003,
                                                 272089.80620483414,
                                                 27579.916911382643};

// c[0] + t (c[1] + t (c[2] + ...)), written out and inlined so that the
// loop around it holds no call nor loop and vectorises at -O2.
template <std::size_t... k>
[[gnu::always_inline]] inline double hornerOf(const std::array<double, sizeof...(k) + 1>& c, double t,
                                              std::index_sequence<k...>)
{
    constexpr std::size_t last = sizeof...(k);
    double sum = c[last];
    ((sum = sum * t + c[last - 1 - k]), ...);
    return sum;
}

template <std::size_t n>
[[gnu::always_inline]] inline double polynomialAt(const std::array<double, n>& c, double t)
{
    return hornerOf(c, t, std::make_index_sequence<n - 1>());
}

// Also at infinity (0) and, harmlessly, at or below x = 2 in the lanes the
// series then replaces.
[[gnu::always_inline]] inline double scaledE2ByRational(double x)
{
    const double t = 1 / x;
    return (1 + t * polynomialAt(kCorrectionNumerator, t) / polynomialAt(kDenominator, t)) / (x + 2);
}

// Arguments a vector loop takes at a time: a count the compiler knows, on
// arrays of its own, so that it needs neither a remainder loop nor a check
// that the spans overlap.
constexpr std::size_t kLanesAtATime = 64;

}  // namespace

double scaledE2(double x) { return x > kSwitch ? scaledE2ByRational(x) : scaledE2BySeries(x); }

void scaledE2(std::span<const double> x, std::span<double> out)
{
    if (x.size() != out.size())
        throw std::invalid_argument("scaledE2: the arguments and the values differ in number");
    std::array<double, kLanesAtATime> arguments{};
    std::array<double, kLanesAtATime> values{};
    for (std::size_t first = 0; first < x.size(); first += kLanesAtATime) {
        const std::size_t count = std::min(kLanesAtATime, x.size() - first);
        std::fill(arguments.begin(), arguments.end(), 2 * kSwitch);
        std::copy_n(x.begin() + static_cast<std::ptrdiff_t>(first), count, arguments.begin());
        for (std::size_t i = 0; i < kLanesAtATime; ++i)
            values[i] = scaledE2ByRational(arguments[i]);
        for (std::size_t i = 0; i < count; ++i)
            out[first + i] = arguments[i] > kSwitch ? values[i] : scaledE2BySeries(arguments[i]);
    }
}

}  // namespace tsc::kinetics
