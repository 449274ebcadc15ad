// SPDX-License-Identifier: MIT
#include "tests/kinetics/kinetics_reference.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace tsc::testing {
namespace {

using kinetics::Order;
using kinetics::Trap;

constexpr long double kCharge = 1.602176634e-19L;    // C
constexpr long double kBoltzmann = 8.617333262e-5L;  // eV/K

// Kronrod nodes on [-1, 1] from the outermost in, and their weights; the odd
// positions (1, 3, 5, 7) are the 7-point Gauss nodes.
constexpr long double kNodes[8] = {
    0.991455371120812639206854697526329L, 0.949107912342758524526189684047851L,
    0.864864423359769072789712788640926L, 0.741531185599394439863864773280788L,
    0.586087235467691130294144845693013L, 0.405845151377397166906606412076961L,
    0.207784955007898467600689403773245L, 0.0L,
};
constexpr long double kKronrodWeights[8] = {
    0.022935322010529224963732008058970L, 0.063092092629978553290700663189204L, 0.104790010322250183839876322541518L,
    0.140653259715525918745189590510238L, 0.169004726639267902826583426598550L, 0.190350578064785409913256402421014L,
    0.204432940075298892414161999234649L, 0.209482141084727828012999174891714L,
};
constexpr long double kGaussWeights[4] = {
    0.129484966168869693270611432679082L,
    0.279705391489276667901467771423780L,
    0.381830050505118944950369775488975L,
    0.417959183673469387755102040816327L,
};

// Deeper than any smooth panel needs; a guard against a loop, not a limit.
constexpr int kMaxDepth = 60;

long double integratePanel(const Integrand& f, long double a, long double b, const KronrodPanel& panel,
                           long double relativeTolerance, long double absoluteTolerance, int depth)
{
    const long double error = std::fabs(panel.kronrod - panel.gauss);
    if (error <= relativeTolerance * std::fabs(panel.kronrod) || error <= absoluteTolerance || depth >= kMaxDepth) {
        return panel.kronrod;
    }
    const long double middle = a + (b - a) / 2;
    const KronrodPanel left = kronrodPanel(f, a, middle);
    const KronrodPanel right = kronrodPanel(f, middle, b);
    return integratePanel(f, a, middle, left, relativeTolerance, absoluteTolerance / 2, depth + 1) +
           integratePanel(f, middle, b, right, relativeTolerance, absoluteTolerance / 2, depth + 1);
}

// (N - n0) / n0, exact in extended precision for double N and n0.
long double excessOf(const Trap& trap) { return (static_cast<long double>(trap.total) - trap.filled) / trap.filled; }

// The level's shape in units of its start: with x = n/n0 and w = N/n0,
// -dn/dt = p n0 h(x). `emptied` is 1 - x, given on its own so that OTOR's
// N - n keeps its digits where a large R leaves x within 1e-10 of 1.
long double rateShape(const Trap& trap, long double x, long double emptied)
{
    const long double w = static_cast<long double>(trap.total) / trap.filled;
    const long double b = trap.b;
    const long double alpha = trap.alpha;
    const long double r = trap.r;
    switch (trap.order) {
    case Order::First: return x;
    case Order::Second: return x * x / w;
    case Order::General: return std::pow(x, b) / std::pow(w, b - 1);
    case Order::Mixed: return x * (alpha * x + (1 - alpha));
    case Order::Otor: return x * x / (x + r * (excessOf(trap) + emptied));
    }
    throw std::logic_error("unknown order");
}

// e^u - 1 - u, by its series where the difference would cancel.
long double expm1BeyondLinear(long double u)
{
    if (u > 0.5L) {
        return std::expm1(u) - u;
    }
    long double term = u * u / 2;
    long double sum = term;
    for (int k = 3; k < 100 && std::fabs(term) > 1e-21L * std::fabs(sum); ++k) {
        term *= u / k;
        sum += term;
    }
    return sum;
}

// The integrated rate equation: the integral of dx'/h(x') from x to 1,
// written by its antiderivative in y = ln x (expm1 and log1p keep it exact
// near y = 0 and near b = 1). It equals P = (nu/beta) F(T).
long double integratedKinetics(const Trap& trap, long double y)
{
    const long double w = static_cast<long double>(trap.total) / trap.filled;
    const long double b = trap.b;
    const long double alpha = trap.alpha;
    const long double r = trap.r;
    switch (trap.order) {
    case Order::First: return -y;
    case Order::Second: return w * std::expm1(-y);
    case Order::General: return std::pow(w, b - 1) * std::expm1((1 - b) * y) / (b - 1);
    case Order::Mixed: return (-y + std::log1p(alpha * std::expm1(y))) / (1 - alpha);
    case Order::Otor: {
        // (1 - R) u + R w (e^u - 1) with u = -y, gathered so that no two
        // terms of R's size cancel: u + R ((w - 1)(e^u - 1) + e^u - 1 - u).
        const long double u = -y;
        return u + r * (excessOf(trap) * std::expm1(u) + expm1BeyondLinear(u));
    }
    }
    throw std::logic_error("unknown order");
}

// Far enough that n0 e^y is below any density that matters, near enough
// that e^-y stays finite in extended precision.
constexpr long double kLowestLog = -11000;

// y = ln(n/n0) where the integrated rate equation reaches `progress`, by
// bisection; -infinity once the level has emptied (general order b < 1
// does so at a finite progress).
long double filledLog(const Trap& trap, long double progress)
{
    if (progress <= 0) {
        return 0;
    }
    if (integratedKinetics(trap, kLowestLog) <= progress) {
        return -INFINITY;
    }
    long double low = kLowestLog;
    long double high = 0;
    for (int i = 0; i < 400; ++i) {
        const long double middle = (low + high) / 2;
        if (middle == low || middle == high) {
            break;
        }
        // The integral grows as x falls.
        if (integratedKinetics(trap, middle) > progress) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return (low + high) / 2;
}

struct LevelConstants {
    long double activation;  // a = E/k, K
    long double frequency;   // nu, 1/s
    long double rate;        // beta, K/s
    long double chargeArea;  // q S n0, C
};

LevelConstants constantsOf(const Trap& trap, const kinetics::Heating& heating, double area)
{
    return {static_cast<long double>(trap.energy) / kBoltzmann, trap.frequency, heating.rate,
            kCharge * area * trap.filled};
}

}  // namespace

KronrodPanel kronrodPanel(const Integrand& f, long double a, long double b)
{
    const long double center = a + (b - a) / 2;
    const long double half = (b - a) / 2;
    const long double atCenter = f(center);
    long double kronrod = kKronrodWeights[7] * atCenter;
    long double gauss = kGaussWeights[3] * atCenter;
    for (int i = 0; i < 7; ++i) {
        const long double pair = f(center - half * kNodes[i]) + f(center + half * kNodes[i]);
        kronrod += kKronrodWeights[i] * pair;
        if (i % 2 == 1) {
            gauss += kGaussWeights[i / 2] * pair;
        }
    }
    return {kronrod * half, gauss * half};
}

long double integrate(const Integrand& f, long double a, long double b, long double relativeTolerance,
                      long double absoluteTolerance)
{
    return integratePanel(f, a, b, kronrodPanel(f, a, b), relativeTolerance, absoluteTolerance, 0);
}

std::vector<ReferencePoint> referenceCurve(const Trap& trap, const kinetics::Heating& heating, double area,
                                           std::span<const double> temperatures)
{
    const LevelConstants c = constantsOf(trap, heating, area);
    const Integrand boltzmann = [&c](long double t) { return std::exp(-c.activation / t); };
    // The integrand is positive, so a relative tolerance per panel bounds
    // the sum's; a few hundred units of the last place leave F good to
    // well below 1e-15 after thousands of rows.
    constexpr long double kTolerance = 1e-17L;
    std::vector<ReferencePoint> points;
    points.reserve(temperatures.size());
    long double integral = 0;  // F(T), K
    long double previous = heating.startTemperature;
    for (const double temperature : temperatures) {
        integral += integrate(boltzmann, previous, temperature, kTolerance);
        previous = temperature;
        const long double y = filledLog(trap, c.frequency / c.rate * integral);
        const long double fraction = std::exp(y);
        const long double escape = c.frequency * std::exp(-c.activation / temperature);
        points.push_back({fraction * trap.filled, c.chargeArea * escape * rateShape(trap, fraction, -std::expm1(y))});
    }
    return points;
}

std::vector<ReferencePoint> steppedCurve(const Trap& trap, const kinetics::Heating& heating, double area,
                                         std::span<const double> temperatures, int substeps)
{
    const LevelConstants c = constantsOf(trap, heating, area);
    // dx/dT for x = n/n0; x is kept from crossing zero, where h has no meaning.
    const auto slope = [&](long double t, long double x) {
        return -c.frequency / c.rate * std::exp(-c.activation / t) * rateShape(trap, std::fmax(x, 0.0L), 1 - x);
    };
    std::vector<ReferencePoint> points;
    points.reserve(temperatures.size());
    long double x = 1;
    long double t = heating.startTemperature;
    for (const double target : temperatures) {
        // Late in a peak the level empties fast: the steps keep the relative
        // change of x per step below kLargestChange, where RK4's error per
        // step (about its fifth power / 120) stays near rounding. The
        // relative rate h(x)/x grows with x for every order with b >= 1, so
        // x at the start and T at the end of the interval bound it.
        constexpr long double kLargestChange = 0.002L;
        const long double fastest = -slope(target, x) / std::fmax(x, 1e-300L) * (target - t);
        const int steps = std::max(substeps, static_cast<int>(std::ceil(fastest / kLargestChange)));
        const long double step = (target - t) / steps;
        const long double from = t;
        for (int i = 0; i < steps; ++i) {
            t = from + step * i;
            const long double k1 = slope(t, x);
            const long double k2 = slope(t + step / 2, x + step / 2 * k1);
            const long double k3 = slope(t + step / 2, x + step / 2 * k2);
            const long double k4 = slope(t + step, x + step * k3);
            x += step / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
        }
        t = target;
        const long double escape = c.frequency * std::exp(-c.activation / t);
        points.push_back({x * trap.filled, c.chargeArea * escape * rateShape(trap, std::fmax(x, 0.0L), 1 - x)});
    }
    return points;
}

double firstOrderPeak(double energy, double frequency, double rate)
{
    // The left side falls with T over the whole bracket; the bracket's ends
    // lie beyond any level these tests use.
    const auto excess = [&](double t) {
        const double kt = static_cast<double>(kBoltzmann) * t;
        return std::log(frequency * kt * t / (rate * energy)) - energy / kt;
    };
    double low = 1;
    double high = 1e5;
    for (int i = 0; i < 200 && low < high; ++i) {
        const double middle = (low + high) / 2;
        (excess(middle) < 0 ? low : high) = middle;
    }
    return (low + high) / 2;
}

std::vector<double> evenTemperatures(double first, double last, int rows)
{
    std::vector<double> temperatures(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        temperatures[static_cast<std::size_t>(i)] = first + (last - first) * i / (rows - 1);
    }
    temperatures.back() = last;
    return temperatures;
}

ColumnCheck checkColumn(std::span<const long double> got, std::span<const long double> expected,
                        double relativeTolerance, double floor, double absoluteTolerance)
{
    ColumnCheck check;
    long double largest = 0;
    for (const long double value : expected) {
        largest = std::max(largest, std::fabs(value));
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const long double error = std::fabs(got[i] - expected[i]);
        const bool relative = std::fabs(expected[i]) >= floor * largest;
        const long double tolerance =
            relative ? relativeTolerance * std::fabs(expected[i]) : absoluteTolerance * largest;
        // A zero tolerance (an all-zero column) allows only an exact match.
        const double share = static_cast<double>(tolerance > 0 ? error / tolerance : (error > 0 ? INFINITY : 0));
        if (!(share <= 1)) {
            ++check.failures;
        }
        if (!(share <= check.worstShare) || i == 0) {
            check.worstRow = i;
            check.worstShare = share;
            check.expected = expected[i];
            check.got = got[i];
        }
    }
    return check;
}

std::string describe(const ColumnCheck& check, std::span<const double> temperatures)
{
    std::ostringstream text;
    text.precision(17);
    const long double relative = check.expected != 0 ? (check.got - check.expected) / check.expected : 0;
    text << check.failures << " rows beyond tolerance; worst row " << check.worstRow
         << " (T = " << temperatures[check.worstRow] << " K): expected " << check.expected << ", got " << check.got
         << ", relative error " << static_cast<double>(relative) << ", " << check.worstShare << " times its tolerance";
    return text.str();
}

}  // namespace tsc::testing
