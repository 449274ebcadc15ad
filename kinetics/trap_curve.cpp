// SPDX-License-Identifier: MIT
#include "kinetics/trap_curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "kinetics/exponential_integral.h"
#include "kinetics/otor_solver.h"

namespace tsc::kinetics {
namespace {

// E2(x)/x, the antiderivative's term at x = a/T, and x E1(x), both given
// exp(-x) and from one scaled E2 (E1 = (exp(-x) - E2) / x; the division is
// left to the derivative, which alone needs E1); 0 where exp(-x) is, so that
// an infinite x (a huge E, a tiny T) adds no 0 * inf.
struct IntegralTerms {
    double e2OverX;
    double xE1;
};
IntegralTerms integralTerms(double x, double expMinusX, double scaled)
{
    if (expMinusX == 0)
        return {0, 0};
    return {expMinusX * scaled / x, expMinusX * (1 - scaled)};
}

// exp(-y), without libm's path for results below the doubles, slow where a
// level is long empty (P in the thousands): past y = 746 exp(-y) is +0
// whatever its rounding, so the value is the same.
double expOfMinus(double y) { return y > 746 ? 0 : std::exp(-y); }

// Rows of a block: E/kT, exp(-E/kT) and E2 of as many on the stack.
constexpr std::size_t kBlockRows = 256;

void requireSameSize(std::size_t temperatures, std::size_t values)
{
    if (temperatures != values)
        throw std::invalid_argument("a trap's currents need one place per temperature");
}

}  // namespace

TrapCurve::TrapCurve(const Trap& trap, const Heating& heating, double area)
    : trap_(trap), beta_(heating.rate), chargeArea_(kElementaryCharge * area), energyOverK_(trap.energy / kBoltzmannEv)
{
    const double x0 = energyOverK_ / heating.startTemperature;
    const double expMinusX0 = expOfMinus(x0);
    const IntegralTerms start = integralTerms(x0, expMinusX0, expMinusX0 == 0 ? 0 : scaledE2(x0));
    startIntegralTerm_ = start.e2OverX;
    startE1_ = start.xE1 / x0;
    if (trap_.order == Order::Mixed)
        mixedM_ = trap_.filled * (1 - trap_.alpha) / trap_.alpha;
}

TrapCurve::State TrapCurve::stateAt(double temperature) const
{
    const double x = energyOverK_ / temperature;
    const double expMinusX = expOfMinus(x);
    return stateOf(x, expMinusX, expMinusX == 0 ? 0 : scaledE2(x));
}

// The block's rows in three loops, then each row's state: the same values
// as stateAt's, since the block's E2 is the scalar one's bit for bit.
template <class Visit>
void TrapCurve::visitStates(std::span<const double> temperatures, Visit visit) const
{
    std::array<double, kBlockRows> x{};
    std::array<double, kBlockRows> expMinusX{};
    std::array<double, kBlockRows> scaled{};
    for (std::size_t first = 0; first < temperatures.size(); first += kBlockRows) {
        const std::size_t count = std::min(kBlockRows, temperatures.size() - first);
        const std::span<const double> block = temperatures.subspan(first, count);
        for (std::size_t i = 0; i < count; ++i)
            x[i] = energyOverK_ / block[i];
        for (std::size_t i = 0; i < count; ++i)
            expMinusX[i] = expOfMinus(x[i]);
        scaledE2(std::span<const double>(x).first(count), std::span<double>(scaled).first(count));
        for (std::size_t i = 0; i < count; ++i)
            visit(first + i, stateOf(x[i], expMinusX[i], scaled[i]));
    }
}

TrapCurve::State TrapCurve::stateOf(double x, double expMinusX, double scaled) const
{
    const Trap& t = trap_;
    const double escapeRate = t.frequency * expMinusX;
    // P = (nu / beta) F(T), F = a (E2(x)/x - E2(x0)/x0): the difference is
    // small only near T0, where P itself is negligible. No heating yet is no
    // progress, whatever the factor; a factor beyond the doubles makes P
    // infinite, a level emptied.
    const IntegralTerms terms = integralTerms(x, expMinusX, scaled);
    const double integralGrowth = terms.e2OverX - startIntegralTerm_;
    const double p = integralGrowth == 0 ? 0 : t.frequency / beta_ * energyOverK_ * integralGrowth;
    return stateWith(escapeRate, p, terms.xE1);
}

TrapCurve::State TrapCurve::stateWith(double escapeRate, double progress, double xE1) const
{
    if (std::isinf(progress))
        return {escapeRate, 0, 1, progress, xE1};
    double emptied = 0;
    const double n = filledByProgress(progress, emptied);
    return {escapeRate, n, emptied, progress, xE1};
}

double TrapCurve::currentAtProgress(double temperature, double progress) const
{
    const double escapeRate = trap_.frequency * std::exp(-energyOverK_ / temperature);
    return chargeArea_ * releaseOf(stateWith(escapeRate, progress, 0));
}

double TrapCurve::filledAtProgress(double progress) const { return stateWith(0, progress, 0).filled; }

double TrapCurve::filledByProgress(double progress, double& emptied) const
{
    const Trap& t = trap_;
    const double p = progress;
    const double n0 = t.filled;
    double n = 0;  // every order sets it
    switch (t.order) {
    case Order::First: n = n0 * expOfMinus(p); break;
    case Order::Second: n = n0 / (1 + p * n0 / t.total); break;
    case Order::General: {
        // n = n0 [1 + (b-1) P (n0/N)^(b-1)]^(-1/(b-1)), through log1p so that
        // b near 1 meets first order; for b < 1 the level empties at a
        // finite temperature.
        double s = (t.b - 1) * p * std::pow(n0 / t.total, t.b - 1);
        if (!std::isfinite(s) && t.b > 1) {
            // (b-1) P beyond the doubles (b > 1 here), times a power that
            // may have underflowed: by logarithms, where log1p(s) = log s.
            const double logS = std::log(t.b - 1) + std::log(p) + (t.b - 1) * std::log(n0 / t.total);
            if (logS > 700) {
                n = n0 * std::exp(-logS / (t.b - 1));
                break;
            }
            s = std::exp(logS);
        }
        n = s <= -1 ? 0 : n0 * std::exp(-std::log1p(s) / (t.b - 1));
        break;
    }
    case Order::Mixed: {
        // n = m / ((n0 + m)/n0 e^y - 1), y = m P / (n0 + m), written so that
        // neither a large y nor a small m loses digits. An m beyond the
        // doubles (alpha tiny) is first order, an m below them (n0 tiny,
        // alpha near 1) second order with N = n0.
        const double m = mixedM_;
        if (std::isinf(m)) {
            n = n0 * expOfMinus(p);
        } else if (m == 0) {
            n = n0 / (1 + p);
        } else {
            const double y = m * p / (n0 + m);
            n = m * expOfMinus(y) / (-std::expm1(-y) + m / n0);
        }
        break;
    }
    case Order::Otor: {
        const double z = otorEmptiedLog(p, t.r, (t.total - n0) / n0);
        n = n0 * expOfMinus(z);
        emptied = -std::expm1(-z);
        break;
    }
    }
    return n;
}

double TrapCurve::filledAt(double temperature) const { return stateAt(temperature).filled; }

double TrapCurve::emptiedShareOf(const State& state) const
{
    const Trap& t = trap_;
    const double p = state.progress;
    if (std::isinf(p) || state.filled == 0)
        return 1;
    switch (t.order) {
    case Order::First: return -std::expm1(-p);
    case Order::Second: {
        const double x = p * t.filled / t.total;
        return x / (1 + x);
    }
    case Order::General: {
        // As n's own form; where s overflows n is negligible and 1 - n/n0 exact.
        const double s = (t.b - 1) * p * std::pow(t.filled / t.total, t.b - 1);
        if (!std::isfinite(s) || s <= -1)
            return 1 - state.filled / t.filled;
        return -std::expm1(-std::log1p(s) / (t.b - 1));
    }
    case Order::Mixed: {
        const double m = mixedM_;
        if (std::isinf(m))
            return -std::expm1(-p);
        if (m == 0)
            return p / (1 + p);
        // n0 - n = n0 (1 - e^-y)(1 + m/n0) / (1 - e^-y + m/n0).
        const double y = m * p / (t.filled + m);
        const double share = -std::expm1(-y);
        return share * (1 + m / t.filled) / (share + m / t.filled);
    }
    case Order::Otor: return state.emptied;
    }
    return 1 - state.filled / t.filled;
}

double TrapCurve::releasedAt(double temperature) const { return trap_.filled * emptiedShareOf(stateAt(temperature)); }

double TrapCurve::currentAt(double temperature) const { return chargeArea_ * releaseOf(stateAt(temperature)); }

void TrapCurve::currentsAt(std::span<const double> temperatures, std::span<double> currents) const
{
    requireSameSize(temperatures.size(), currents.size());
    visitStates(temperatures,
                [&](std::size_t row, const State& state) { currents[row] = chargeArea_ * releaseOf(state); });
}

CurrentGradient TrapCurve::currentGradientAt(double temperature) const
{
    return gradientOf(temperature, stateAt(temperature));
}

void TrapCurve::currentGradientsAt(std::span<const double> temperatures, std::span<CurrentGradient> gradients) const
{
    requireSameSize(temperatures.size(), gradients.size());
    visitStates(temperatures,
                [&](std::size_t row, const State& state) { gradients[row] = gradientOf(temperatures[row], state); });
}

CurrentGradient TrapCurve::gradientOf(double temperature, const State& state) const
{
    const double current = chargeArea_ * releaseOf(state);
    if (current == 0)  // nothing left, or nothing released yet: no slope either
        return {0, 0, 0};
    const double growth = releaseGrowthOf(state);
    const double e1 = state.xE1 / (energyOverK_ / temperature);
    const double progressByEnergy = -trap_.frequency / beta_ * (e1 - startE1_) / kBoltzmannEv;
    return {current, -current * (1 / (kBoltzmannEv * temperature) + growth * progressByEnergy),
            current * (1 - growth * state.progress)};
}

double TrapCurve::releaseOf(const State& state) const
{
    const double p = state.escapeRate;
    const double n = state.filled;
    const double emptied = state.emptied;
    const Trap& t = trap_;
    // Every order releases nothing once nothing is left, however its rate's
    // fraction reads at n = 0 (n / n is 0 / 0 for OTOR at R = 0).
    if (n == 0)
        return 0;
    double release = 0;  // -dn/dt, cm^-2 s^-1
    switch (t.order) {
    case Order::First: release = p * n; break;
    case Order::Second: release = p * n * (n / t.total); break;
    case Order::General: {
        // n / N below the doubles (n nearly gone, N far above n0) would give
        // 0^(b-1): by logarithms there.
        const double ratio = n / t.total;
        release = ratio > 0 ? p * n * std::pow(ratio, t.b - 1)
                            : p * n * std::exp((t.b - 1) * (std::log(n) - std::log(t.total)));
        break;
    }
    case Order::Mixed:
        release = std::isinf(mixedM_) ? p * n : p * n * (n + mixedM_) / (t.filled + mixedM_);
        if (std::isinf(release))  // p n (n + m) beyond the doubles for a huge m, the ratio not
            release = p * n * ((n + mixedM_) / (t.filled + mixedM_));
        break;
    case Order::Otor: {
        // n / (n + R (N - n)) in units of n0, with N - n = (N - n0) + (n0 - n)
        // from the emptied share itself: where R is large, n is within R's
        // reciprocal of n0 and their difference would have no digits left.
        const double x = n / t.filled;
        if (t.r > 0)
            release = p * n * (x / (x + t.r * ((t.total - t.filled) / t.filled + emptied)));
        else
            release = p * n;
        break;
    }
    }
    return release;
}

double TrapCurve::releaseGrowthOf(const State& state) const
{
    const Trap& t = trap_;
    const double n = state.filled;
    switch (t.order) {
    case Order::First: return 1;
    case Order::Second: return 2 * n / t.total;
    case Order::General: {
        const double ratio = n / t.total;
        return t.b * (ratio > 0 ? std::pow(ratio, t.b - 1) : std::exp((t.b - 1) * (std::log(n) - std::log(t.total))));
    }
    case Order::Mixed: return std::isinf(mixedM_) ? 1 : (2 * n + mixedM_) / (t.filled + mixedM_);
    case Order::Otor: {
        // n (n (1 - R) + 2 R N) / (n + R (N - n))^2 in units of n0, with
        // N - n from the emptied share as in the release.
        const double x = n / t.filled;
        const double excess = (t.total - t.filled) / t.filled;
        // In two ratios, so that a tiny x squared does not underflow.
        const double denominator = x + t.r * (excess + state.emptied);
        return (x / denominator) * ((x + t.r * (2 * excess + 1 + state.emptied)) / denominator);
    }
    }
    return 0;
}

}  // namespace tsc::kinetics
