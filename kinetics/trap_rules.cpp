// SPDX-License-Identifier: MIT
#include "kinetics/trap_rules.h"

#include <optional>

#include "kinetics/kinetic_orders.h"

namespace tsc::kinetics {
namespace {

// Bounds no physicist goes near, inside which every order's current is a
// finite number for any heating of sane temperatures: an E below a micro-eV
// (kT at 0.01 K) lets E/kT underflow, nu n0 beyond the doubles overflows
// the release, and densities beyond 1e40 cm^-2 overflow n0 + m. The fit's
// ranges lie inside.
constexpr double kLeastEnergy = 1e-6;    // eV
constexpr double kMostEnergy = 100;      // eV, beyond any band gap
constexpr double kMostFrequency = 1e50;  // 1/s
constexpr double kLeastDensity = 1e-40;  // cm^-2
constexpr double kMostDensity = 1e40;    // cm^-2
// A spread's width: below a micro-eV no depth differs from E, beyond 10 eV
// no trap's depths lie.
constexpr double kLeastWidth = 1e-6;  // eV
constexpr double kMostWidth = 10;     // eV

const KineticOrder& orderOf(const TrapValues& values)
{
    const std::string name = values.has("kinetics") ? values.text("kinetics") : "first";
    if (const KineticOrder* order = kineticOrderNamed(name))
        return *order;
    throw TrapError("kinetics must be " + kineticOrderNames() + ", not " + name);
}

// dist and its width: sigma for gauss, width for exp.
void readSpread(const TrapValues& values, Trap& trap)
{
    if (!values.has("dist")) {
        for (const char* key : {"sigma", "width"})
            if (values.has(key))
                throw TrapError(std::string(key) + " needs dist");
        return;
    }
    const std::string name = values.text("dist");
    if (name != "gauss" && name != "exp")
        throw TrapError("dist must be gauss or exp, not " + name);
    const std::string key = name == "gauss" ? "sigma" : "width";
    const char* other = name == "gauss" ? "width" : "sigma";
    if (values.has(other))
        throw TrapError("dist " + name + " does not use " + other);
    if (trap.order != Order::First && trap.order != Order::General)
        throw TrapError("dist needs kinetics first or general");
    trap.spread = name == "gauss" ? Spread::Gauss : Spread::Exponential;
    trap.width = requiredNumber(values, key);
    requireRule(values, trap.width >= kLeastWidth && trap.width <= kMostWidth, key, "between 1e-6 and 10 eV");
}

}  // namespace

double requiredNumber(const TrapValues& values, const std::string& key)
{
    if (!values.has(key))
        throw TrapError(key + " is required");
    const std::optional<double> value = values.number(key);
    if (!value)
        throw TrapError(key + " is not a number: '" + values.text(key) + "'");
    return *value;
}

void requireRule(const TrapValues& values, bool holds, const std::string& key, const char* rule)
{
    if (!holds)
        throw TrapError(key + " must be " + rule + ", not " + values.text(key));
}

bool isTrapKey(const std::string& key)
{
    for (const char* known : kTrapKeys)
        if (key == known)
            return true;
    return false;
}

std::string unknownTrapKeyReason(const std::string& key)
{
    return "unknown key " + key + " (the keys are E, nu, Nt, kinetics, b, alpha, R, N, dist, sigma, width)";
}

Trap readTrap(const TrapValues& values)
{
    Trap trap;
    trap.energy = requiredNumber(values, "E");
    requireRule(values, trap.energy > 0, "E", "above 0 eV");
    requireRule(values, trap.energy >= kLeastEnergy && trap.energy <= kMostEnergy, "E", "between 1e-6 and 100 eV");
    trap.frequency = requiredNumber(values, "nu");
    requireRule(values, trap.frequency > 0, "nu", "above 0 /s");
    requireRule(values, trap.frequency <= kMostFrequency, "nu", "at most 1e50 /s");
    trap.filled = requiredNumber(values, "Nt");
    requireRule(values, trap.filled > 0, "Nt", "above 0 cm-2");
    requireRule(values, trap.filled >= kLeastDensity && trap.filled <= kMostDensity, "Nt",
                "between 1e-40 and 1e40 cm-2");

    const KineticOrder& order = orderOf(values);
    trap.order = order.order;
    for (const KineticOrder& other : kineticOrders())
        if (other.hasParameter && values.has(other.parameter.key) &&
            (!order.hasParameter || std::string(other.parameter.key) != order.parameter.key))
            throw TrapError(std::string("kinetics ") + order.name + " does not use " + other.parameter.key);
    if (values.has("N") && !order.usesTotal)
        throw TrapError(std::string("kinetics ") + order.name + " does not use N");

    trap.total = trap.filled;
    if (values.has("N")) {
        trap.total = requiredNumber(values, "N");
        requireRule(values, trap.total >= trap.filled, "N", "at least Nt");
        requireRule(values, trap.total <= kMostDensity, "N", "at most 1e40 cm-2");
    }
    if (order.hasParameter) {
        const OrderParameter& parameter = order.parameter;
        const double value = requiredNumber(values, parameter.key);
        requireRule(values, allowsParameter(parameter, value), parameter.key, parameter.rangeText);
        trap.*parameter.field = value;
    }
    if (trap.order == Order::General && trap.b == 1)
        trap.order = Order::First;  // the general order's own limit
    readSpread(values, trap);
    return trap;
}

}  // namespace tsc::kinetics
