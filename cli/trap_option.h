// SPDX-License-Identifier: MIT
#pragma once
// A trap level as the command line writes it: key=value pairs separated by
// commas, "E=0.8,nu=1e8,Nt=1e13,kinetics=general,b=1.5".

#include <string>

#include "kinetics/dipole.h"
#include "kinetics/trap.h"

namespace tsc::cli {

// Reads the text of the `number`th --trap (from 1). Throws UsageError naming
// "trap N" and the key for a value that is not a number or out of range, an
// unknown or repeated key, a missing required key and a key that the
// trap's kinetics does not use.
kinetics::Trap parseTrapOption(const std::string& text, int number);

// The same for the `number`th --dipole, "E=0.8,tau0=1e-12,P0=1e-9"
// (kinetics/dipole_rules.h), naming "dipole N".
kinetics::Dipole parseDipoleOption(const std::string& text, int number);

}  // namespace tsc::cli
