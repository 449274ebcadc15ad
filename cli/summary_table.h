#pragma once
// The --summary table: what the printed rows of a run say, one
// "key<TAB>value<TAB>unit" line each.

#include <optional>
#include <string>

#include "analysis/curve_summary.h"
#include "model/curve.h"

namespace tsc::cli {

// `curve`: the summary of the rows printed. `inputs`: what the run read, if
// it read them; the model's own weights come from them. `failed`: the run
// ended by a fault after these rows.
std::string summaryTable(const analysis::CurveSummary& curve, const std::optional<CurveInputs>& inputs, bool failed);

}  // namespace tsc::cli
