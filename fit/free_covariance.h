// SPDX-License-Identifier: MIT
#pragma once
// The covariance of a fit's free parameters alone, named, with its
// correlation: what a report of the fit's statistics tabulates.

#include <string>
#include <vector>

#include "fit/glow_fit.h"

namespace tsc::fit {

struct FreeCovariance {
    // The coordinates as the fit moves them, peak after peak, peaks from
    // 1: "E_1", "log10_nu_1", "log10_n0_1", "b_1", "alpha_1" or "R_1"
    // where the order has one, and "log10_N_over_n0_1" where N is free;
    // the fixed ones left out; then each curve's background's, curves from
    // 1, in the result's units: "background_intercept_1" (A) and
    // "background_slope_1" (A/K), or "background_A_1", "background_B_1"
    // (A) and "background_C_1" (K).
    std::vector<std::string> names;
    // names.size() squared, row-major, as FitResult::covariance has them;
    // NaN where not known.
    std::vector<double> covariance;
    // covariance_ij / sqrt(covariance_ii covariance_jj); NaN where a
    // variance is not above 0 or not known.
    std::vector<double> correlation;
};

// Throws std::invalid_argument when the result's covariance does not have
// the size the options' peaks and order give.
FreeCovariance freeCovarianceOf(const FitResult& result, const FitOptions& options);

}  // namespace tsc::fit
