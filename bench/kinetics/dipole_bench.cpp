// SPDX-License-Identifier: MIT
// A dipole population's rows: one E against a Gaussian distribution of E,
// whose quadrature nodes each cost a first-order level's row.

#include <vector>

#include <benchmark/benchmark.h>

#include "kinetics/dipole_simulation.h"

namespace {

using namespace tsc;

class Discarded final : public kinetics::CurrentRows {
public:
    void row(std::size_t, double, double total, std::span<const double>) override { benchmark::DoNotOptimize(total); }
};

void runDipole(benchmark::State& state, double sigma)
{
    const kinetics::Dipole dipole{0.8, 1e-12, 3e-9, sigma};
    const kinetics::RowTemperatures rows(200, 0.1, 1000);
    Discarded sink;
    for (auto _ : state)
        kinetics::simulateTrapAndDipoleRows({}, std::span(&dipole, 1), kinetics::Heating{200, 0.1}, 1, rows, sink);
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_DipoleOneEnergy(benchmark::State& state) { runDipole(state, 0); }
void BM_DipoleGaussianSigma50meV(benchmark::State& state) { runDipole(state, 0.05); }

BENCHMARK(BM_DipoleOneEnergy);
BENCHMARK(BM_DipoleGaussianSigma50meV);

}  // namespace
