// SPDX-License-Identifier: MIT
#include "kinetics/otor_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tsc::kinetics {

// In z = ln(n0 / n) >= 0 the equation is chi(z) = 0 with
//   chi(z) = P - c (exp(z) - 1) - (1 - R) z,   c = R N / n0 >= R,
// which decreases (chi' = -c exp(z) - (1 - R) <= -1 for N >= n0) and is
// concave (chi'' = -c exp(z) < 0). Newton's method started right of the root
// then stays right of it and converges monotonically, with no safeguard.
double otorFilledFraction(double p, double r, double total, double filled)
{
    const double c = r * total / filled;
    // Right of the root: exp(z) - 1 >= z bounds chi by P - (c + 1 - R) z;
    // and c (exp(z) - 1) <= P + max(0, R - 1) z for the root z.
    const double linearBound = p / (c + 1 - r);
    const double expBound = std::log1p((p + std::max(0.0, r - 1) * linearBound) / c);
    double z = std::min(linearBound, expBound);
    for (int iteration = 0; iteration < 200; ++iteration) {
        const double grow = std::expm1(z);
        const double chi = p - c * grow - (1 - r) * z;
        const double slope = -c * (grow + 1) - (1 - r);
        const double next = z - chi / slope;
        if (!(next < z) || z - next <= 2 * std::numeric_limits<double>::epsilon() * z)
            return std::exp(-std::min(next, z));
        z = next;
    }
    return std::exp(-z);
}

}  // namespace tsc::kinetics
