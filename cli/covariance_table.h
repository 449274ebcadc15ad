// SPDX-License-Identifier: MIT
#pragma once
// fit --covariance: the free parameters' covariance and correlation as a
// TSV of named rows and columns.

#include <string>

#include "fit/free_covariance.h"

namespace tsc::cli {

// A comment, "# covariance", a header row "parameter" and the names, a row
// per parameter; an empty line; "# correlation" likewise. `background`:
// the backgrounds fitted, whose rows follow the peaks' and whose names and
// units (`unit`, the data's: A or counts) its comment says.
std::string covarianceTable(const fit::FreeCovariance& covariance, fit::BackgroundKind background,
                            const std::string& unit);

}  // namespace tsc::cli
