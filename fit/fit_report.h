// SPDX-License-Identifier: MIT
#pragma once
// A fit as text, laid out as lmfit's report so that its users find each
// number where they look for it: Python's FitResult.fit_report() and the
// workbench's report.

#include <string>
#include <vector>

#include "fit/free_covariance.h"
#include "fit/glow_fit.h"

namespace tsc::fit {

struct ReportVariable {
    std::string name;  // E_1, nu_1, n0_1, b_1, ...
    double value = 0;
    double sd = 0;  // NaN where not known
    bool fixed = false;
};

struct ReportStatistics {
    int points = 0;
    int freeParameters = 0;
    double chiSquare = 0;
    double reducedChi2 = 0;
    double aic = 0;
    double bic = 0;
    double r2 = 0;
    bool converged = false;
    std::string reason;   // empty when converged
    std::string message;  // the solver's own
};

// `correlation` row-major, square over `names`; pairs of |r| > 0.1 listed,
// largest first.
std::string fitReport(const ReportStatistics& statistics, const std::vector<ReportVariable>& variables,
                      const std::vector<double>& correlation, const std::vector<std::string>& names);

// The report of `result`: E, nu (its deviation from log10(nu)'s to first
// order), n0, the order's parameter and N of each peak, each curve's
// background, with `free`'s correlations (fit/free_covariance.h).
std::string fitReportOf(const FitResult& result, const FitOptions& options, const FreeCovariance& free);

}  // namespace tsc::fit
