// SPDX-License-Identifier: MIT
// The Jacobians CVODE's Newton iteration relies on, against central
// differences of the right-hand side, in both forms.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kinetics/interacting_rates.h"

namespace tsc::kinetics {
namespace {

TEST(InteractingRates, JacobianIsTheDerivativeOfTheRates)
{
    const InteractingModel model{{{1e10, 8e9, 0.8, 1e10, 1e-8}, {2e10, 1e10, 1.0, 1e11, 5e-9}},
                                 {{3e10, 1.2e10, 2e-8}, {1e10, 6e9, 5e-8}}};
    const InteractingRates rates(model);
    for (const RateEquationForm form : {RateEquationForm::Full, RateEquationForm::QuasiEquilibrium}) {
        // A state part way through the heating, away from any bound.
        std::vector<double> state = rates.initialState(form);
        for (std::size_t k = 0; k < state.size(); ++k)
            state[k] = state[k] * (0.7 - 0.05 * static_cast<double>(k)) + (k + 1 == state.size() ? 1e-5 : 0);
        const std::size_t size = state.size();
        std::vector<double> jacobian(size * size);
        rates.jacobian(form, 390, state, jacobian);
        for (std::size_t column = 0; column < size; ++column) {
            const double h = 1e-6 * std::fabs(state[column]);
            std::vector<double> up = state, down = state, fUp(size), fDown(size);
            up[column] += h;
            down[column] -= h;
            rates.derivative(form, 390, up, fUp);
            rates.derivative(form, 390, down, fDown);
            for (std::size_t row = 0; row < size; ++row) {
                const double difference = (fUp[row] - fDown[row]) / (2 * h);
                const double analytic = jacobian[column * size + row];
                EXPECT_NEAR(analytic, difference, 1e-6 * std::fabs(difference) + 1e-9)
                    << (form == RateEquationForm::Full ? "full" : "quasi") << " d" << row << "/d" << column;
            }
        }
    }
}

}  // namespace
}  // namespace tsc::kinetics
