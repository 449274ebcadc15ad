// SPDX-License-Identifier: MIT
#include "kinetics/interacting_rates.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "kinetics/physical_constants.h"

namespace tsc::kinetics {
namespace {

// Turns a model into scaled coefficient arrays once, in the constructor, and then evaluates the
// rate equations and their Jacobians from them without changing the object. A state is laid out as
// traps, then centres, then, in the full form alone, the band's electrons; the indexing throughout
// relies on that order. The two forms share the release and capture terms and differ in where n_c
// comes from: the state itself, or a ratio worked out from the other entries. Starts the
// quasi-equilibrium cannot take are found separately, on the unscaled model.
std::string numberText(double value)
{
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

}  // namespace

std::optional<ModelValueFault> findFormFault(const InteractingModel& model, RateEquationForm form)
{
    if (form == RateEquationForm::Full)
        return std::nullopt;
    // Sums over the unscaled model. capture is the rate per free electron, in 1/s, at which the
    // starting state would take electrons out of the band, by recombination and by empty trap
    // places together.
    double holes = 0, electrons = 0, capture = 0;
    for (const RecombinationCentre& c : model.centres) {
        holes += c.filled;
        capture += c.recombination * c.filled;
    }
    for (const ElectronTrap& t : model.traps) {
        electrons += t.filled;
        capture += t.retrapping * (t.capacity - t.filled);
    }
    const std::string full = "; use form = \"full\"";
    // The margin is relative, so that rounding in two sums meant to be equal is no fault: with
    // 1e10 holes a surplus of up to 0.01 passes.
    if (holes - electrons > 1e-12 * holes)
        return ModelValueFault{"solver", 0, "form",
                               "form \"quasi-equilibrium\" starts with no electrons in the band, but the sum of m0 " +
                                   numberText(holes) + " cm-3 is above the sum of n0 " + numberText(electrons) +
                                   " cm-3" + full};
    // Negated so that a NaN is refused as well as 0.
    if (!(capture > 0))
        return ModelValueFault{"solver", 0, "form",
                               "form \"quasi-equilibrium\" needs a level that captures free electrons, but every "
                               "A and Am is 0 or its level full" +
                                   full};
    return std::nullopt;
}

InteractingRates::InteractingRates(const InteractingModel& model)
{
    checkInteractingModel(model);
    // Starts from 0, not from the member's default of 1: otherwise capacities below 1 would never
    // become fractions of the largest.
    scale_ = 0;
    for (const ElectronTrap& t : model.traps)
        scale_ = std::max(scale_, t.capacity);
    for (const RecombinationCentre& c : model.centres)
        scale_ = std::max(scale_, c.capacity);
    // Densities are divided by the scale and coefficients multiplied by it, so each product A (N -
    // n) n_c comes out divided by the scale just once. With capacities 1e10 and 1e12 the scale is
    // 1e12, the capacities become 0.01 and 1, and an A of 1e-9 becomes 1000 per s.
    for (const ElectronTrap& t : model.traps) {
        capacity_.push_back(t.capacity / scale_);
        filled_.push_back(t.filled / scale_);
        energy_.push_back(t.energy);
        frequency_.push_back(t.frequency);
        retrapping_.push_back(t.retrapping * scale_);
    }
    for (const RecombinationCentre& c : model.centres) {
        recombination_.push_back(c.recombination * scale_);
        holes_.push_back(c.filled / scale_);
    }
    freeAtStart_ = initialFreeElectrons(model) / scale_;
}

std::vector<double> InteractingRates::initialState(RateEquationForm form) const
{
    std::vector<double> state = filled_;
    state.insert(state.end(), holes_.begin(), holes_.end());
    if (form == RateEquationForm::Full)
        state.push_back(freeAtStart_);
    return state;
}

double InteractingRates::releaseRate(std::size_t trap, double temperature) const
{
    // Very steep in temperature: with an energy of 1 eV and a frequency of 1e12 per s it is about
    // 1.6e-5 per s at 300 K and about 0.25 per s at 400 K.
    return frequency_[trap] * std::exp(-energy_[trap] / (kBoltzmannEv * temperature));
}

double InteractingRates::freeElectrons(RateEquationForm form, double temperature, std::span<const double> state) const
{
    if (form == RateEquationForm::Full)
        return state[traps() + centres()];
    std::vector<double> release(traps());
    for (std::size_t i = 0; i < traps(); ++i)
        release[i] = releaseRate(i, temperature);
    return quasiFreeElectrons(release, state);
}

// Takes the release rates from the caller, which needs them for its own terms too. Example with
// one trap and one centre: p = 0.5, n = 0.4, N = 1, A = 2, Am = 3 and m = 0.4 release 0.2 and
// capture 2 * 0.6 + 3 * 0.4 = 2.4, so n_c is about 0.083.
double InteractingRates::quasiFreeElectrons(std::span<const double> release, std::span<const double> state) const
{
    double released = 0, capture = 0;
    for (std::size_t i = 0; i < traps(); ++i) {
        released += release[i] * state[i];
        capture += retrapping_[i] * (capacity_[i] - state[i]);
    }
    for (std::size_t j = 0; j < centres(); ++j)
        capture += recombination_[j] * state[traps() + j];
    return capture > 0 ? released / capture : 0;  // nothing captures: nothing was released
}

double InteractingRates::recombinationRate(std::span<const double> state, double freeElectrons) const
{
    double rate = 0;
    for (std::size_t j = 0; j < centres(); ++j)
        rate += recombination_[j] * state[traps() + j];
    return rate * freeElectrons;
}

void InteractingRates::derivative(RateEquationForm form, double temperature, std::span<const double> state,
                                  std::span<double> change) const
{
    // Each exponential once a call: the quasi-equilibrium's n_c needs them too.
    std::vector<double> release(traps());
    for (std::size_t i = 0; i < traps(); ++i)
        release[i] = releaseRate(i, temperature);
    const double nc = form == RateEquationForm::Full ? state[traps() + centres()] : quasiFreeElectrons(release, state);
    // Built from the very terms stored in the other rows, so the full form's equations conserve
    // charge up to rounding. In the quasi-equilibrium it cancels to about 0 and is dropped: with p
    // n = 0.2, trap capture 1.2 n_c, recombination 1.2 n_c and n_c = 0.2 / 2.4, trap and centre
    // both change by -0.1.
    double bandChange = 0;
    for (std::size_t i = 0; i < traps(); ++i) {
        change[i] = -release[i] * state[i] + retrapping_[i] * (capacity_[i] - state[i]) * nc;
        bandChange -= change[i];
    }
    for (std::size_t j = 0; j < centres(); ++j) {
        change[traps() + j] = -recombination_[j] * state[traps() + j] * nc;
        bandChange += change[traps() + j];
    }
    if (form == RateEquationForm::Full)
        change[traps() + centres()] = bandChange;
}

void InteractingRates::jacobian(RateEquationForm form, double temperature, std::span<const double> state,
                                std::span<double> columnMajor) const
{
    // The full form writes just the diagonal, the band's column and the band's row; its other
    // entries rely on this fill.
    std::fill(columnMajor.begin(), columnMajor.end(), 0.0);
    if (form == RateEquationForm::Full)
        fullJacobian(temperature, state, columnMajor);
    else
        quasiJacobian(temperature, state, columnMajor);
}

// The band's row is minus the traps' rows plus the centres' rows, as its
// equation is.
void InteractingRates::fullJacobian(double temperature, std::span<const double> state, std::span<double> j) const
{
    const std::size_t size = stateSize(RateEquationForm::Full);
    const std::size_t band = size - 1;
    const double nc = state[band];
    auto at = [&](std::size_t row, std::size_t column) -> double& { return j[column * size + row]; };
    for (std::size_t i = 0; i < traps(); ++i) {
        at(i, i) = -releaseRate(i, temperature) - retrapping_[i] * nc;
        at(i, band) = retrapping_[i] * (capacity_[i] - state[i]);
    }
    for (std::size_t c = 0; c < centres(); ++c) {
        const std::size_t k = traps() + c;
        at(k, k) = -recombination_[c] * nc;
        at(k, band) = -recombination_[c] * state[k];
    }
    // Has to follow the loops above, since it reads the rows they wrote. The band's own column is
    // included, which gives its diagonal entry: minus the total capture rate per free electron.
    for (std::size_t column = 0; column < size; ++column) {
        double sum = 0;
        for (std::size_t i = 0; i < traps(); ++i)
            sum -= at(i, column);
        for (std::size_t c = 0; c < centres(); ++c)
            sum += at(traps() + c, column);
        at(band, column) = sum;
    }
}

// With n_c = R / D: dn_c/dn_k = (p_k + A_k n_c) / D, dn_c/dm_j = -Am_j n_c / D;
// each row is its own term plus its coefficient of n_c times n_c's gradient.
void InteractingRates::quasiJacobian(double temperature, std::span<const double> state, std::span<double> j) const
{
    const std::size_t size = stateSize(RateEquationForm::QuasiEquilibrium);
    auto at = [&](std::size_t row, std::size_t column) -> double& { return j[column * size + row]; };
    std::vector<double> release(traps());
    double capture = 0;
    for (std::size_t i = 0; i < traps(); ++i) {
        release[i] = releaseRate(i, temperature);
        capture += retrapping_[i] * (capacity_[i] - state[i]);
    }
    for (std::size_t c = 0; c < centres(); ++c)
        capture += recombination_[c] * state[traps() + c];
    const double nc = quasiFreeElectrons(release, state);
    std::vector<double> gradient(size, 0.0);  // of n_c
    // With no capture n_c was returned as 0, and its gradient stays 0 too instead of dividing by
    // zero.
    if (capture > 0) {
        for (std::size_t i = 0; i < traps(); ++i)
            gradient[i] = (release[i] + retrapping_[i] * nc) / capture;
        for (std::size_t c = 0; c < centres(); ++c)
            gradient[traps() + c] = -recombination_[c] * nc / capture;
    }
    // Through n_c each level depends on all the others, so whole rows are filled here, zeros
    // included. The level's own term is added to the diagonal afterwards; added earlier, it would
    // be overwritten by the row loop.
    for (std::size_t i = 0; i < traps(); ++i) {
        const double coefficient = retrapping_[i] * (capacity_[i] - state[i]);
        for (std::size_t column = 0; column < size; ++column)
            at(i, column) = coefficient * gradient[column];
        at(i, i) += -release[i] - retrapping_[i] * nc;
    }
    for (std::size_t c = 0; c < centres(); ++c) {
        const std::size_t k = traps() + c;
        const double coefficient = -recombination_[c] * state[k];
        for (std::size_t column = 0; column < size; ++column)
            at(k, column) = coefficient * gradient[column];
        at(k, k) += -recombination_[c] * nc;
    }
}

}  // namespace tsc::kinetics
