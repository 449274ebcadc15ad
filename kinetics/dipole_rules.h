// SPDX-License-Identifier: MIT
#pragma once
// The keys of a dipole population and the ranges of their values, shared by
// the command line's --dipole text and the Python module's dicts. They
// read through the traps' TrapValues and fail with TrapError
// (kinetics/trap_rules.h), so a reader of both says the same of each.

#include <string>

#include "kinetics/dipole.h"
#include "kinetics/trap_rules.h"

namespace tsc::kinetics {

inline constexpr const char* kDipoleKeys[] = {"E", "tau0", "P0", "sigma", "N", "mu", "Ep", "Tp"};

bool isDipoleKey(const std::string& key);

// "unknown key X (the keys are E, tau0, P0, sigma, N, mu, Ep, Tp)"
std::string unknownDipoleKeyReason(const std::string& key);

// The dipole the values give: E from 1e-6 to 100 eV and tau0 from 1e-50 to
// 1e50 s (both required); the polarisation either as P0 (C/cm^2) or from
// poling as N (cm^-3), mu (debye), Ep (V/cm) and Tp (K), all four, each
// above 0 (debyePolarisation), either way from 1e-40 to 1 C/cm^2; sigma
// (eV, default 0) from 0 to E/8 and at most 1 eV. Throws TrapError for the
// first rule broken.
Dipole readDipole(const TrapValues& values);

}  // namespace tsc::kinetics
