// SPDX-License-Identifier: MIT
#include "kinetics/trap_rules.h"

#include <optional>

namespace tsc::kinetics {
namespace {

// Bounds no physicist goes near, inside which every order's current is a
// finite number for any heating of sane temperatures: an E below a micro-eV
// (kT at 0.01 K) lets E/kT underflow, nu n0 beyond the doubles overflows
// the release, and densities beyond 1e40 cm^-2 overflow n0 + m. The fit's
// ranges lie inside.
constexpr double kLeastEnergy = 1e-6;      // eV
constexpr double kMostEnergy = 100;        // eV, beyond any band gap
constexpr double kMostFrequency = 1e50;    // 1/s
constexpr double kLeastDensity = 1e-40;    // cm^-2
constexpr double kMostDensity = 1e40;      // cm^-2

struct OrderName {
    const char* name;
    Order order;
    const char* parameter;  // the key of its own parameter, or nullptr
    bool usesTotal;         // reads N
};

// The orders by their names in a trap's text; nothing for another name.
std::optional<OrderName> orderNamed(const std::string& name)
{
    if (name == "first")
        return OrderName{"first", Order::First, nullptr, false};
    if (name == "second")
        return OrderName{"second", Order::Second, nullptr, true};
    if (name == "general")
        return OrderName{"general", Order::General, "b", true};
    if (name == "mixed")
        return OrderName{"mixed", Order::Mixed, "alpha", false};
    if (name == "otor")
        return OrderName{"otor", Order::Otor, "R", true};
    return std::nullopt;
}

double numberOf(const TrapValues& values, const std::string& key)
{
    if (!values.has(key))
        throw TrapError(key + " is required");
    const std::optional<double> value = values.number(key);
    if (!value)
        throw TrapError(key + " is not a number: '" + values.text(key) + "'");
    return *value;
}

void require(const TrapValues& values, bool holds, const std::string& key, const char* rule)
{
    if (!holds)
        throw TrapError(key + " must be " + rule + ", not " + values.text(key));
}

OrderName orderOf(const TrapValues& values)
{
    const std::string name = values.has("kinetics") ? values.text("kinetics") : "first";
    if (const std::optional<OrderName> order = orderNamed(name))
        return *order;
    throw TrapError("kinetics must be first, second, general, mixed or otor, not " + name);
}

}  // namespace

bool isTrapKey(const std::string& key)
{
    for (const char* known : kTrapKeys)
        if (key == known)
            return true;
    return false;
}

std::string unknownTrapKeyReason(const std::string& key)
{
    return "unknown key " + key + " (the keys are E, nu, Nt, kinetics, b, alpha, R, N)";
}

Trap readTrap(const TrapValues& values)
{
    Trap trap;
    trap.energy = numberOf(values, "E");
    require(values, trap.energy > 0, "E", "above 0 eV");
    require(values, trap.energy >= kLeastEnergy && trap.energy <= kMostEnergy, "E", "between 1e-6 and 100 eV");
    trap.frequency = numberOf(values, "nu");
    require(values, trap.frequency > 0, "nu", "above 0 /s");
    require(values, trap.frequency <= kMostFrequency, "nu", "at most 1e50 /s");
    trap.filled = numberOf(values, "Nt");
    require(values, trap.filled > 0, "Nt", "above 0 cm-2");
    require(values, trap.filled >= kLeastDensity && trap.filled <= kMostDensity, "Nt",
            "between 1e-40 and 1e40 cm-2");

    const OrderName order = orderOf(values);
    trap.order = order.order;
    for (const char* parameter : {"b", "alpha", "R"})
        if (values.has(parameter) && (!order.parameter || std::string(parameter) != order.parameter))
            throw TrapError(std::string("kinetics ") + order.name + " does not use " + parameter);
    if (values.has("N") && !order.usesTotal)
        throw TrapError(std::string("kinetics ") + order.name + " does not use N");

    trap.total = trap.filled;
    if (values.has("N")) {
        trap.total = numberOf(values, "N");
        require(values, trap.total >= trap.filled, "N", "at least Nt");
        require(values, trap.total <= kMostDensity, "N", "at most 1e40 cm-2");
    }
    switch (order.order) {
    case Order::General:
        trap.b = numberOf(values, "b");
        require(values, trap.b > 0, "b", "above 0");
        if (trap.b == 1)
            trap.order = Order::First;  // the general order's own limit
        break;
    case Order::Mixed:
        trap.alpha = numberOf(values, "alpha");
        require(values, trap.alpha > 0 && trap.alpha < 1, "alpha", "between 0 and 1 (both excluded)");
        break;
    case Order::Otor:
        trap.r = numberOf(values, "R");
        require(values, trap.r >= 0, "R", "0 or more");
        break;
    default: break;
    }
    return trap;
}

}  // namespace tsc::kinetics
