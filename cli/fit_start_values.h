// SPDX-License-Identifier: MIT
#pragma once
// Where a fit starts, from a file (from the peaks analyze finds: fit/start_values.h).

#include <string>
#include <vector>

#include "analysis/measured_curve.h"
#include "analysis/signal_kind.h"
#include "fit/glow_fit.h"
#include "fit/peak_maximum.h"

namespace tsc::cli {

// A TSV with a header naming E_eV, nu_per_s, n0_per_cm2 and, for the
// orders that have one, b, alpha or R, one row per peak (the fit's own
// output will do); or naming Tm_K, Im (A) and E_eV, what a plot shows,
// turned into E, nu and n0 of a first-order peak heated as `frame` says
// (fit/peak_maximum.h), with b, alpha or R where given, else where the fit
// starts it. With counts (`signal`) Im is in counts per channel, the
// current that gives them at Tm on `first` (fit/model_factors.h), and an
// area_counts column, where there is one, gives n0 = area_counts / S. Its lines, comments and blank lines as any
// table's (analysis/table_text.h), blanks around a value ignored. Throws InputError naming the file, line and column.
std::vector<fit::PeakValues> readStartValues(const std::string& text, const std::string& name, int peaks,
                                             kinetics::Order order, const fit::MaximumFrame& frame,
                                             const fit::RatedCurve& first,
                                             analysis::SignalKind signal = analysis::SignalKind::Current);

}  // namespace tsc::cli
