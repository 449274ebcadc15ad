// SPDX-License-Identifier: MIT
#include "tests/kinetics/rate_equation_reference.h"

#include <cmath>
#include <cstddef>

namespace tsc::testing {
namespace {

constexpr long double kBoltzmann = 8.617333262e-5L;  // eV/K, CODATA 2018

// y = (n_1 ... n_I, m_1 ... m_J, n_c)
struct Equations {
    const std::vector<ReferenceTrap>& traps;
    const std::vector<ReferenceCentre>& centres;
    const std::function<long double(long double)>& temperature;

    std::vector<long double> operator()(long double t, const std::vector<long double>& y) const
    {
        const long double kT = kBoltzmann * temperature(t);
        const std::size_t nt = traps.size();
        const long double nc = y.back();
        std::vector<long double> d(y.size());
        long double band = 0;
        for (std::size_t i = 0; i < nt; ++i) {
            const ReferenceTrap& trap = traps[i];
            const long double escape = trap.frequency * std::exp(-trap.energy / kT) * y[i];
            const long double capture = trap.retrapping * (trap.capacity - y[i]) * nc;
            d[i] = capture - escape;
            band += escape - capture;
        }
        for (std::size_t j = 0; j < centres.size(); ++j) {
            const long double recombined = centres[j].recombination * y[nt + j] * nc;
            d[nt + j] = -recombined;
            band -= recombined;
        }
        d.back() = band;
        return d;
    }
};

std::vector<long double> plus(const std::vector<long double>& y, long double h, const std::vector<long double>& k)
{
    std::vector<long double> r(y);
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] += h * k[i];
    return r;
}

ReferenceState stateOf(long double t, const std::vector<long double>& y, const std::vector<ReferenceCentre>& centres,
                       std::size_t nt)
{
    ReferenceState s{t,
                     {y.begin(), y.begin() + static_cast<long>(nt)},
                     {y.begin() + static_cast<long>(nt), y.end() - 1},
                     y.back(),
                     0};
    for (std::size_t j = 0; j < centres.size(); ++j)
        s.light += centres[j].recombination * s.m[j] * s.free;
    return s;
}

}  // namespace

std::vector<ReferenceState> rungeKuttaRows(const std::vector<ReferenceTrap>& traps,
                                           const std::vector<ReferenceCentre>& centres, long double startTemperature,
                                           long double rate, long double step, int rowSteps, int rows)
{
    return rungeKuttaRows(
        traps, centres, [=](long double t) { return startTemperature + rate * t; }, step, rowSteps, rows);
}

std::vector<ReferenceState> rungeKuttaRows(const std::vector<ReferenceTrap>& traps,
                                           const std::vector<ReferenceCentre>& centres,
                                           const std::function<long double(long double)>& temperature, long double step,
                                           int rowSteps, int rows)
{
    const Equations f{traps, centres, temperature};
    std::vector<long double> y;
    long double free = 0;
    for (const ReferenceTrap& trap : traps) {
        y.push_back(trap.filled);
        free -= trap.filled;
    }
    for (const ReferenceCentre& centre : centres) {
        y.push_back(centre.filled);
        free += centre.filled;
    }
    y.push_back(free);
    std::vector<ReferenceState> out{stateOf(0, y, centres, traps.size())};
    long long steps = 0;
    for (int row = 1; row < rows; ++row) {
        for (int s = 0; s < rowSteps; ++s, ++steps) {
            const long double t = static_cast<long double>(steps) * step;  // no drift from summing steps
            const auto k1 = f(t, y);
            const auto k2 = f(t + step / 2, plus(y, step / 2, k1));
            const auto k3 = f(t + step / 2, plus(y, step / 2, k2));
            const auto k4 = f(t + step, plus(y, step, k3));
            for (std::size_t i = 0; i < y.size(); ++i)
                y[i] += step / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
        }
        out.push_back(stateOf(static_cast<long double>(steps) * step, y, centres, traps.size()));
    }
    return out;
}

}  // namespace tsc::testing
