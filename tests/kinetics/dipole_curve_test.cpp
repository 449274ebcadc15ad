// SPDX-License-Identifier: MIT
// Dipole populations: the depolarisation current against the relaxation
// equation integrated step by step (RK4 in long double) and against the
// closed form with its integral by adaptive quadrature; the charge against
// P0; a Gaussian distribution of E against adaptive quadrature over E.
#include "kinetics/dipole_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <string>

#include "kinetics/dipole_rules.h"
#include "kinetics/physical_constants.h"

namespace tsc::kinetics {
namespace {

using Function = std::function<long double(long double)>;

long double simpson(const Function& f, long double a, long double b, long double fa, long double fm, long double fb,
                    long double whole, long double tolerance, int depth)
{
    const long double m = (a + b) / 2;
    const long double flm = f((a + m) / 2), frm = f((m + b) / 2);
    const long double left = (m - a) / 6 * (fa + 4 * flm + fm);
    const long double right = (b - m) / 6 * (fm + 4 * frm + fb);
    if (depth <= 0 || std::fabs(left + right - whole) <= 15 * tolerance)
        return left + right + (left + right - whole) / 15;
    return simpson(f, a, m, fa, flm, fm, left, tolerance / 2, depth - 1) +
           simpson(f, m, b, fm, frm, fb, right, tolerance / 2, depth - 1);
}

// Adaptive Simpson to an absolute tolerance, over 64 pieces first so that
// a narrow peak is not missed between the first points.
long double integrate(const Function& f, long double a, long double b, long double tolerance)
{
    constexpr int kPieces = 64;
    long double sum = 0;
    for (int i = 0; i < kPieces; ++i) {
        const long double lo = a + (b - a) * i / kPieces, hi = a + (b - a) * (i + 1) / kPieces;
        const long double fa = f(lo), fm = f((lo + hi) / 2), fb = f(hi);
        sum += simpson(f, lo, hi, fa, fm, fb, (hi - lo) / 6 * (fa + 4 * fm + fb), tolerance / kPieces, 30);
    }
    return sum;
}

constexpr long double kK = 8.617333262e-5L;
const Dipole kDipole{0.8, 1e-12, 3e-9, 0};
const Heating kHeating{200, 0.1};
constexpr double kArea = 2;

long double relaxationTime(const Dipole& d, long double temperature)
{
    return d.tau0 * std::exp(d.energy / (kK * temperature));
}

TEST(DipoleCurve, CurrentAsTheRelaxationStepByStep)
{
    // dP/dT = -P / (beta tau(T)), from T0 in steps of 1 mK.
    const DipoleCurve curve(kDipole, kHeating, kArea);
    const auto slope = [](long double t, long double p) { return -p / (kHeating.rate * relaxationTime(kDipole, t)); };
    long double p = kDipole.polarisation, t = kHeating.startTemperature;
    const long double h = 1e-3L;
    double worst = 0, largest = 0;
    for (int step = 1; step <= 150000; ++step) {
        const long double k1 = slope(t, p), k2 = slope(t + h / 2, p + h / 2 * k1);
        const long double k3 = slope(t + h / 2, p + h / 2 * k2), k4 = slope(t + h, p + h * k3);
        p += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
        t = kHeating.startTemperature + step * h;
        if (step % 1000 == 0) {
            const long double expected = kArea * p / relaxationTime(kDipole, t);
            largest = std::max(largest, static_cast<double>(expected));
            worst = std::max(worst, std::fabs(static_cast<double>(curve.currentAt(static_cast<double>(t)) - expected)));
            EXPECT_NEAR(curve.polarisationAt(static_cast<double>(t)), static_cast<double>(p),
                        1e-9 * kDipole.polarisation);
        }
    }
    EXPECT_GT(largest, 0);
    EXPECT_LT(worst, 1e-9 * largest);
}

TEST(DipoleCurve, CurrentAsTheClosedFormByQuadratureAndItsChargeIsP0)
{
    const DipoleCurve curve(kDipole, kHeating, kArea);
    const auto escape = [](long double t) { return 1 / relaxationTime(kDipole, t); };
    for (const double t : {230.0, 255.0, 262.0, 270.0, 290.0}) {
        const long double integral = integrate(escape, kHeating.startTemperature, t, 1e-16L);
        const long double p = kDipole.polarisation * std::exp(-integral / kHeating.rate);
        const long double expected = kArea * p / relaxationTime(kDipole, t);
        EXPECT_NEAR(curve.currentAt(t), static_cast<double>(expected), 1e-9 * static_cast<double>(expected)) << t;
    }
    // The charge by time: integral of J dt = integral of J dT / beta, to where nothing is left.
    const auto current = [&](long double t) { return curve.currentAt(static_cast<double>(t)) / kHeating.rate; };
    const long double charge =
        integrate(current, kHeating.startTemperature, 400, 1e-13L * kArea * kDipole.polarisation);
    EXPECT_NEAR(static_cast<double>(charge), kArea * kDipole.polarisation, 1e-9 * kArea * kDipole.polarisation);
    const long double half = integrate(current, kHeating.startTemperature, 262, 1e-13L * kArea * kDipole.polarisation);
    EXPECT_NEAR(static_cast<double>(half) + kArea * curve.polarisationAt(262), kArea * kDipole.polarisation,
                1e-9 * kArea * kDipole.polarisation);
}

TEST(DipoleCurve, GaussianDistributionAsAdaptiveQuadratureOverEnergy)
{
    for (const double sigma : {0.005, 0.03, 0.06}) {
        Dipole spread = kDipole;
        spread.energySpread = sigma;
        const DipoleCurve curve(spread, kHeating, kArea);
        double largest = 0, worst = 0;
        for (double t = 205; t <= 400; t += 5) {
            const Function weighted = [&](long double e) {
                Dipole one = kDipole;
                one.energy = static_cast<double>(e);
                const long double z = (e - spread.energy) / sigma;
                return std::exp(-z * z / 2) / (sigma * std::sqrt(2 * std::numbers::pi_v<long double>)) *
                       DipoleCurve(one, kHeating, kArea).currentAt(t);
            };
            const long double expected = integrate(weighted, spread.energy - 12 * sigma, spread.energy + 12 * sigma,
                                                   1e-13L * kArea * kDipole.polarisation);
            largest = std::max(largest, static_cast<double>(expected));
            worst = std::max(worst, std::fabs(curve.currentAt(t) - static_cast<double>(expected)));
        }
        EXPECT_LT(worst, 1e-9 * largest) << sigma;
    }
}

TEST(DipoleCurve, DebyePolarisationInSi)
{
    // 1e19 cm^-3 of 1 D in 10 kV/cm at 300 K, by SI's own units then to C/cm^2.
    const double muSi = 1e-21 / 299792458.0;  // C m
    const double expected = 1e25 * muSi * muSi * 1e6 / (3 * 1.380649e-23 * 300) / 1e4;
    EXPECT_NEAR(debyePolarisation(1e19, 1, 1e4, 300), expected, 1e-14 * expected);
}

}  // namespace
}  // namespace tsc::kinetics

namespace tsc::kinetics {
namespace {

class Written final : public TrapValues {
public:
    explicit Written(std::map<std::string, double> values) : values_(std::move(values)) {}
    bool has(const std::string& key) const override { return values_.count(key) != 0; }
    std::optional<double> number(const std::string& key) const override { return values_.at(key); }
    std::string text(const std::string& key) const override { return std::to_string(values_.at(key)); }

private:
    std::map<std::string, double> values_;
};

TEST(DipoleRules, RefusesWhatIsNoDipole)
{
    const std::map<std::string, double> refused[] = {
        {{"tau0", 1e-12}, {"P0", 1e-9}},
        {{"E", 0.8}, {"P0", 1e-9}},
        {{"E", 0.8}, {"tau0", 1e-12}},
        {{"E", -0.8}, {"tau0", 1e-12}, {"P0", 1e-9}},
        {{"E", 0.8}, {"tau0", 0}, {"P0", 1e-9}},
        {{"E", 0.8}, {"tau0", 1e-12}, {"P0", 2}},
        {{"E", 0.8}, {"tau0", 1e-12}, {"P0", 1e-9}, {"sigma", 0.2}},
        {{"E", 0.8}, {"tau0", 1e-12}, {"P0", 1e-9}, {"N", 1e19}},
        {{"E", 0.8}, {"tau0", 1e-12}, {"N", 1e19}, {"mu", 1}, {"Ep", 1e4}},
        {{"E", 0.8}, {"tau0", 1e-12}, {"N", 1e19}, {"mu", 1}, {"Ep", -1e4}, {"Tp", 300}},
    };
    for (const auto& values : refused)
        EXPECT_THROW(readDipole(Written(values)), TrapError) << values.size();
    const Dipole poled =
        readDipole(Written({{"E", 0.8}, {"tau0", 1e-12}, {"N", 1e19}, {"mu", 1}, {"Ep", 1e4}, {"Tp", 300}}));
    EXPECT_EQ(poled.polarisation, debyePolarisation(1e19, 1, 1e4, 300));
    EXPECT_EQ(readDipole(Written({{"E", 0.8}, {"tau0", 1e-12}, {"P0", 1e-9}, {"sigma", 0.1}})).energySpread, 0.1);
}

}  // namespace
}  // namespace tsc::kinetics
