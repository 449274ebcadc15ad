// SPDX-License-Identifier: MIT
#pragma once
// Where a fit starts, from a file (from the peaks analyze finds: fit/start_values.h).

#include <string>
#include <vector>

#include "analysis/measured_curve.h"
#include "fit/glow_fit.h"

namespace tsc::cli {

// A TSV with a header naming E_eV, nu_per_s, n0_per_cm2 and, for the
// orders that have one, b, alpha or R, one row per peak (the fit's own
// output will do); its lines, comments and blank lines as any table's
// (analysis/table_text.h), blanks around a value ignored. Throws InputError
// naming the file, line and column.
std::vector<fit::PeakValues> readStartValues(const std::string& text, const std::string& name, int peaks,
                                             kinetics::Order order);

}  // namespace tsc::cli
