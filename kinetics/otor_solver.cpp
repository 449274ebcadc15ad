// SPDX-License-Identifier: MIT
#include "kinetics/otor_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tsc::kinetics {
namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// e^z - 1 - z for z >= 0, by its series where the difference would cancel.
double expm1BeyondLinear(double z)
{
    if (z > 0.5)
        return std::expm1(z) - z;  // at most a factor 4.4 lost to the difference
    double term = z * z / 2;
    double sum = term;
    for (int k = 3; k < 40 && term > kEpsilon / 4 * sum; ++k) {
        term *= z / k;
        sum += term;
    }
    return sum;
}

}  // namespace

// With c = R N / n0 the equation reads (1 - R) z + c (e^z - 1) = P, whose
// terms of R's size cancel where N = n0 (c + 1 - R is 1 whatever R). With
// d = (N - n0) / n0 it is g(z) = P for
//   g(z) = z + R (d (e^z - 1) + e^z - 1 - z),
// a sum of terms that are all at least 0 for z >= 0. g increases
// (g' = 1 + R (d e^z + e^z - 1) >= 1) and is convex, so Newton's method
// started right of the root stays right of it and converges monotonically;
// a step from the left lands right of it.
//
// As R grows the level keeps its carriers: every one freed is retrapped.
// For N > n0, z tends to P / (R d) (second order with N' = R (N - n0)); for
// N = n0, to sqrt(2 P / R); the current falls as 1/R or 1/sqrt(R), on to
// none at all, and this form holds its digits all the way.
double otorEmptiedLog(double p, double r, double excess)
{
    if (!(p > 0))
        return 0;
    if (std::isinf(p))
        return p;
    if (r == 0)
        return p;  // first order
    // Right of the root, by what each of g's terms alone allows: z (1 + R d)
    // <= g; R d (e^z - 1) <= P; R z^2 / 2 <= R (e^z - 1 - z) <= P; and
    // e^z / 2 <= e^z - 1 - z for z >= 2. Taken together they keep g finite
    // at the start.
    double z = p / (1 + r * excess);
    z = std::min(z, std::sqrt(2 * p) / std::sqrt(r));
    if (excess > 0)
        z = std::min(z, std::log1p(p / r / excess));
    z = std::min(z, std::max(2.0, std::log(2.0) + std::log(p) - std::log(r)));
    if (!(z > 0))
        return 0;  // below the least double
    for (int iteration = 0; iteration < 200; ++iteration) {
        const double grow = std::expm1(z);
        const double g = z + r * (excess * grow + expm1BeyondLinear(z));
        const double slope = 1 + r * (excess * (grow + 1) + grow);
        if (!std::isfinite(g) || !std::isfinite(slope)) {
            z /= 2;  // past the root by far; from the left a step lands right again
            continue;
        }
        const double next = z - (g - p) / slope;
        if (g < p) {
            z = next;
            continue;
        }
        if (!(next < z) || z - next <= 2 * kEpsilon * z)
            return std::min(next, z);
        z = next;
    }
    return z;
}

}  // namespace tsc::kinetics
