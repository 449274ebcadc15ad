// SPDX-License-Identifier: MIT
#pragma once
// Electron traps and recombination centres that exchange electrons through
// the conduction band (densities in cm^-3, coefficients in cm^3/s):
//
//   dn_i/dt = -s_i exp(-E_i / kT) n_i + A_i (N_i - n_i) n_c     each trap
//   dm_j/dt = -Am_j m_j n_c                                      each centre
//
// The centres hold the holes: every electron in a trap or in the band has
// its hole in a centre, so n_c + sum n_i = sum m_j at every time, and the
// band starts with n_c0 = sum m_j0 - sum n_i0 (0 or more). The light is the
// recombination rate sum Am_j m_j n_c.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tsc::kinetics {

struct ElectronTrap {
    double capacity = 0;    // N, cm^-3, above 0
    double filled = 0;      // n0 at the start, cm^-3, 0 ... N
    double energy = 0;      // E, eV, above 0
    double frequency = 0;   // s, 1/s, above 0
    double retrapping = 0;  // A, cm^3/s, 0 or more
};

struct RecombinationCentre {
    double capacity = 0;       // M, cm^-3, above 0
    double filled = 0;         // m0, holes at the start, cm^-3, 0 ... M
    double recombination = 0;  // Am, cm^3/s, 0 or more
};

struct InteractingModel {
    std::vector<ElectronTrap> traps;
    std::vector<RecombinationCentre> centres;
};

// A value the model cannot have: which table ("trap", "centre" or "model"
// for the balance of charge), its 0-based index, the key and why.
struct ModelValueFault {
    std::string table;
    std::size_t index = 0;
    std::string key;
    std::string reason;
};

// The solver's dense Jacobian grows with the square of the levels and its
// factorisation with the cube: 1000 levels, about 6 s and 25 MB for 300 rows
// (README "Interacting traps").
inline constexpr std::size_t kMostInteractingLevels = 1000;

// The first value the model cannot have: at most kMostInteractingLevels
// levels (the fault names the first beyond, with no key), N and M from
// 1e-20 to 1e30 cm-3, n0 and m0 from 0 to their N and M, E from 1e-6 to
// 100 eV, s from 1e-20 to 1e50 1/s, A and Am from 0 to 1 cm3/s with A N
// and Am M at most 1e24 1/s, some carriers, and a hole in a centre for
// every trapped electron.
std::optional<ModelValueFault> findModelFault(const InteractingModel& model);

// Throws std::invalid_argument with findModelFault's fault in one line
// ("trap 2: E must be above 0 eV, not -1").
void checkInteractingModel(const InteractingModel& model);

// n_c0 = sum m_j0 - sum n_i0, for a model findModelFault accepts.
double initialFreeElectrons(const InteractingModel& model);

}  // namespace tsc::kinetics
