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
// units its comment says.
std::string covarianceTable(const fit::FreeCovariance& covariance, fit::BackgroundKind background);

}  // namespace tsc::cli
