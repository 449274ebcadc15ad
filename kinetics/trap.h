// SPDX-License-Identifier: MIT
#pragma once
// One level of traps and the heating that empties it: the textbook models
// of thermally stimulated current, in SI units but for densities in cm^-2
// and areas in cm^2.
//
// The heating is linear, T(t) = T0 + beta t. A level of activation energy E
// and frequency factor nu releases its carriers at the rate
// p(T) = nu exp(-E / kT), and its density n of filled traps (n0 at T0, N
// traps in all) falls by the kinetics of its order:
//
//   first     dn/dt = -p n
//   second    dn/dt = -p n^2 / N
//   general   dn/dt = -p n^b / N^(b-1)                b > 0, b != 1
//   mixed     dn/dt = -p n (n + m) / (n0 + m)          m = n0 (1 - alpha) / alpha, 0 < alpha < 1
//   OTOR      dn/dt = -p n^2 / (n + R (N - n))         R >= 0 (one trap, one recombination centre)
//
// Levels are independent; the current is I = q S sum(-dn/dt), in amperes.
//
// A first- or general-order level may have its depth spread over E with a
// density g(E) (kinetics/depth_distribution.h): each depth is a level of its
// own holding n0 g(E) dE of the filled and N g(E) dE of all traps, so that
// the current is the integral of g(E) I_E(T) dE.

#include "kinetics/physical_constants.h"

namespace tsc::kinetics {

enum class Order { First, Second, General, Mixed, Otor };

// How a level's depth is spread: not at all, Gaussian about E (sigma the
// width), or exponential above E (width w).
enum class Spread { None, Gauss, Exponential };

struct Trap {
    double energy = 0;     // E, eV
    double frequency = 0;  // nu, 1/s
    double filled = 0;     // n0, filled traps at the start, cm^-2
    double total = 0;      // N, all traps, cm^-2 (second, general, OTOR); at least n0
    Order order = Order::First;
    double b = 1;      // general order
    double alpha = 0;  // mixed order
    double r = 0;      // OTOR: retrapping over recombination, An / Am
    Spread spread = Spread::None;
    double width = 0;  // sigma or w of the spread, eV
};

struct Heating {
    double startTemperature = 0;  // T0, K
    double rate = 0;              // beta, K/s
};

}  // namespace tsc::kinetics
