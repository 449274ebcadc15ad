// SPDX-License-Identifier: MIT
#pragma once
// The exponential integral E2, scaled so that it neither underflows nor
// loses digits where TSC needs it (E/kT from about 0.5 to several hundred).

namespace tsc::kinetics {

// exp(x) * E2(x) for x > 0, where E2(x) = integral from 1 to infinity of
// exp(-x t) / t^2 dt. Measured maximum error 1.21 eps (relative, in units of
// DBL_EPSILON) over x in [4.9e-324, 1e300]; worst at x ~ 2.06, and 1.13 eps
// over [10, 1000], at x ~ 14.5. Measured against 2948 values in 50 digits
// (tests/data/exponential_integral_reference.tsv);
// tests/kinetics/exponential_integral_test.cpp holds every one to 2 eps.
double scaledE2(double x);

}  // namespace tsc::kinetics
