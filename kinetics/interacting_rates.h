// SPDX-License-Identifier: MIT
#pragma once
// The right-hand sides of the interacting traps' rate equations
// (kinetics/interacting_model.h) and their Jacobians, in the two forms the
// solver integrates. Densities are scaled by the largest capacity, so that
// the states are fractions of at most 1 (the solver's tolerances follow the
// charge put in); the coefficients are scaled to match (A scale, in 1/s).
//
// Full: the state is n_1 ... n_I, m_1 ... m_J, n_c, and
//   dn_c/dt = -sum dn_i/dt + sum dm_j/dt          (charge neutrality).
// Quasi-equilibrium: dn_c/dt taken as 0, the state is n_i, m_j alone, and
//   n_c = sum p_i n_i / (sum A_i (N_i - n_i) + sum Am_j m_j).

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "kinetics/interacting_model.h"

namespace tsc::kinetics {

enum class RateEquationForm { Full, QuasiEquilibrium };

// Why `form` cannot integrate a model findModelFault accepts, as a fault of
// the "solver" table's key "form": the quasi-equilibrium has no band
// electrons at the start (sum m0 above sum n0 puts some there, which the
// full form captures within the first instants) and needs something to
// capture them (every A and Am 0, or their levels full, leaves the band no
// equilibrium at all). Nothing for the full form.
std::optional<ModelValueFault> findFormFault(const InteractingModel& model, RateEquationForm form);

class InteractingRates {
public:
    explicit InteractingRates(const InteractingModel& model);

    double scale() const { return scale_; }  // cm^-3 per unit of the state
    std::size_t traps() const { return capacity_.size(); }
    std::size_t centres() const { return recombination_.size(); }
    std::size_t stateSize(RateEquationForm form) const
    {
        return traps() + centres() + (form == RateEquationForm::Full ? 1 : 0);
    }
    // The scaled state at the start.
    std::vector<double> initialState(RateEquationForm form) const;

    // The free electrons of a state (scaled): the state's last entry, or the
    // quasi-equilibrium's ratio at temperature T.
    double freeElectrons(RateEquationForm form, double temperature, std::span<const double> state) const;
    // The recombination rate sum Am_j m_j n_c (scaled, per s).
    double recombinationRate(std::span<const double> state, double freeElectrons) const;

    void derivative(RateEquationForm form, double temperature, std::span<const double> state,
                    std::span<double> change) const;
    // d(change)/d(state), column-major (entry (row, column) at
    // column * size + row).
    void jacobian(RateEquationForm form, double temperature, std::span<const double> state,
                  std::span<double> columnMajor) const;

private:
    double releaseRate(std::size_t trap, double temperature) const;
    // sum p_i n_i / (sum A_i (N_i - n_i) + sum Am_j m_j), given each p_i.
    double quasiFreeElectrons(std::span<const double> release, std::span<const double> state) const;
    void fullJacobian(double temperature, std::span<const double> state, std::span<double> j) const;
    void quasiJacobian(double temperature, std::span<const double> state, std::span<double> j) const;

    double scale_ = 1;
    std::vector<double> capacity_, filled_, energy_, frequency_, retrapping_;
    std::vector<double> recombination_, holes_;
    double freeAtStart_ = 0;
};

}  // namespace tsc::kinetics
