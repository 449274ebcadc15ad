// SPDX-License-Identifier: MIT
#pragma once
// One classical fourth-order Runge-Kutta step of a level's filling n and the
// lagged sample's temperature Ts together, for the tests' own references of
// heating programs: `derivative(t, n, ts, dn, dts)` gives both rates.

namespace tsc::testing {

template <class Wide, class Derivative>
void laggedRungeKuttaStep(const Derivative& derivative, Wide& t, Wide h, Wide& n, Wide& ts)
{
    Wide k1, l1, k2, l2, k3, l3, k4, l4;
    derivative(t, n, ts, k1, l1);
    derivative(t + h / 2, n + h / 2 * k1, ts + h / 2 * l1, k2, l2);
    derivative(t + h / 2, n + h / 2 * k2, ts + h / 2 * l2, k3, l3);
    derivative(t + h, n + h * k3, ts + h * l3, k4, l4);
    n += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
    ts += h / 6 * (l1 + 2 * l2 + 2 * l3 + l4);
    t += h;
}

}  // namespace tsc::testing
