// SPDX-License-Identifier: MIT
#pragma once
// The current of one trap level at any temperature of its heating.

#include <span>

#include "kinetics/trap.h"

namespace tsc::kinetics {

// Every order has its filled density in closed form as a function of
//   P(T) = (nu / beta) F(T),   F(T) = integral from T0 to T of exp(-E / kT') dT',
// (OTOR implicitly, solved at each temperature), and F in closed form by the
// exponential integral E2:
//   F(T) = a [E2(a/T) / (a/T) - E2(a/T0) / (a/T0)],   a = E / k.
// So each temperature is computed on its own, exactly to rounding: no
// stepping, no state, the same cost at every row.
//
// The same E2 gives the current's derivatives by E and by ln(nu), for a
// fit's Jacobian: every order releases -dn/dt = p g(n) with dn/dP = -g(n),
// so with I = q S p g(n)
//   dI/dE     = -I (1/kT + g'(n) dP/dE),  dP/dE = -(nu/beta) (E1(x) - E1(x0)) / k,
//   dI/dln nu =  I (1 - g'(n) P),
// where E1(x) = exp(-x) (1 - exp(x) E2(x)) / x is the integral of
// exp(-E/kT') / T' from T0 to T, E's own share of F.
struct CurrentGradient {
    double current;         // A
    double byEnergy;        // dI/dE, A/eV
    double byLogFrequency;  // dI/d(ln nu), A
};

class TrapCurve {
public:
    // The trap within its ranges (E, nu, n0 above 0, N at least n0, the
    // order's b, alpha or R in its range: the command line checks them);
    // area in cm^2.
    TrapCurve(const Trap& trap, const Heating& heating, double area);

    // Filled traps left at temperature T >= T0, cm^-2.
    double filledAt(double temperature) const;

    // The traps emptied from T0 to T >= T0, n0 - n(T), cm^-2, from the
    // emptied share itself so that little released keeps its digits.
    double releasedAt(double temperature) const;

    // The current the level gives at temperature T >= T0, A.
    double currentAt(double temperature) const;

    // Any heating: the current at temperature T and the filled traps once
    // P = integral of nu exp(-E/kT) dt has been reached
    // (kinetics/program_simulation.h). Heating's rate is not used.
    double currentAtProgress(double temperature, double progress) const;
    double filledAtProgress(double progress) const;

    // The current and its derivatives by E and ln(nu) at T >= T0, the
    // other values held (N too).
    CurrentGradient currentGradientAt(double temperature) const;

    // currentAt and currentGradientAt at each of `temperatures`, into a span
    // of the same size, bit for bit as one at a time: a block of rows' E/kT,
    // exp(-E/kT) and E2 first, each in a loop of its own (E2's vectorised),
    // then each row's algebra.
    void currentsAt(std::span<const double> temperatures, std::span<double> currents) const;
    void currentGradientsAt(std::span<const double> temperatures, std::span<CurrentGradient> gradients) const;

private:
    struct State {
        double escapeRate;  // p(T), 1/s
        double filled;      // n(T), cm^-2
        double emptied;     // OTOR: 1 - n/n0, to its own digits (else 0)
        double progress;    // P(T)
        double xE1;         // x E1(x) at x = a/T, for the derivative by E
    };
    State stateAt(double temperature) const;
    // From x = a/T, exp(-x) and exp(x) E2(x) (not read where exp(-x) is 0).
    State stateOf(double x, double expMinusX, double scaled) const;
    template <class Visit>
    void visitStates(std::span<const double> temperatures, Visit visit) const;  // visit(row, state)
    CurrentGradient gradientOf(double temperature, const State& state) const;
    State stateWith(double escapeRate, double progress, double xE1) const;
    double filledByProgress(double progress, double& emptied) const;
    double emptiedShareOf(const State& state) const;   // 1 - n/n0
    double releaseOf(const State& state) const;        // -dn/dt = p g(n), cm^-2 s^-1
    double releaseGrowthOf(const State& state) const;  // g'(n)

    Trap trap_;
    double beta_;
    double chargeArea_;         // q S, C cm^2
    double energyOverK_;        // a = E / k, K
    double startIntegralTerm_;  // E2(x0) / x0 at x0 = a / T0
    double startE1_;            // E1(x0)
    double mixedM_ = 0;         // m of the mixed order
};

}  // namespace tsc::kinetics
