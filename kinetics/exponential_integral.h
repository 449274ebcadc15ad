// SPDX-License-Identifier: MIT
#pragma once
// The exponential integral E2, scaled so that it neither underflows nor
// loses digits where TSC needs it (E/kT from about 0.5 to several hundred).

#include <span>

namespace tsc::kinetics {

// exp(x) * E2(x) for x > 0, where E2(x) = integral from 1 to infinity of
// exp(-x t) / t^2 dt: a power series in long double up to x = 2, a rational
// function of 1/x above (scripts/exponential_integral_rational.py).
// Measured maximum error 1.29 eps (relative, in units of DBL_EPSILON) over
// x in [4.9e-324, 1e300]; worst at x ~ 2.1, and 1.09 eps over [10, 1000],
// at x ~ 62. Measured against 2948 values in 50 digits
// (tests/data/exponential_integral_reference.tsv);
// tests/kinetics/exponential_integral_test.cpp holds every one to 2 eps,
// through this form and the block form alike.
double scaledE2(double x);

// out[i] = scaledE2(x[i]), bit for bit whatever the place of x[i] in the
// span, for spans of one size (out may be x itself): the rational function
// in a loop the compiler vectorises (two lanes of SSE2 on baseline x86-64),
// then the series for the few arguments at or below 2.
void scaledE2(std::span<const double> x, std::span<double> out);

}  // namespace tsc::kinetics
