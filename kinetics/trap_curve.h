// SPDX-License-Identifier: MIT
#pragma once
// The current of one trap level at any temperature of its heating.

#include "kinetics/trap.h"

namespace tsc::kinetics {

// Every order has its filled density in closed form as a function of
//   P(T) = (nu / beta) F(T),   F(T) = integral from T0 to T of exp(-E / kT') dT',
// (OTOR implicitly, solved at each temperature), and F in closed form by the
// exponential integral E2:
//   F(T) = a [E2(a/T) / (a/T) - E2(a/T0) / (a/T0)],   a = E / k.
// So each temperature is computed on its own, exactly to rounding: no
// stepping, no state, the same cost at every row.
class TrapCurve {
public:
    // The trap within its ranges (E, nu, n0 above 0, N at least n0, the
    // order's b, alpha or R in its range: the command line checks them);
    // area in cm^2.
    TrapCurve(const Trap& trap, const Heating& heating, double area);

    // Filled traps left at temperature T >= T0, cm^-2.
    double filledAt(double temperature) const;

    // The current the level gives at temperature T >= T0, A.
    double currentAt(double temperature) const;

private:
    struct State {
        double escapeRate;  // p(T), 1/s
        double filled;      // n(T), cm^-2
        double emptied;     // OTOR: 1 - n/n0, to its own digits (else 0)
    };
    State stateAt(double temperature) const;

    Trap trap_;
    double beta_;
    double chargeArea_;         // q S, C cm^2
    double energyOverK_;        // a = E / k, K
    double startIntegralTerm_;  // E2(x0) / x0 at x0 = a / T0
    double mixedM_ = 0;         // m of the mixed order
};

}  // namespace tsc::kinetics
