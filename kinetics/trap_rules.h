// SPDX-License-Identifier: MIT
#pragma once
// The keys of a trap level and the ranges of their values, shared by every
// reader of traps (the command line's --trap text, the Python module's dicts)
// so that both accept the same traps and say the same about the others.

#include <optional>
#include <stdexcept>
#include <string>

#include "kinetics/trap.h"

namespace tsc::kinetics {

inline constexpr const char* kTrapKeys[] = {"E", "nu", "Nt",   "kinetics", "b",    "alpha",
                                            "R", "N",  "dist", "sigma",    "width"};

bool isTrapKey(const std::string& key);

// "unknown key X (the keys are E, nu, Nt, kinetics, b, alpha, R, N, dist,
// sigma, width)"
std::string unknownTrapKeyReason(const std::string& key);

// Why values are not a trap, naming the key ("b must be above 0, not -1");
// each reader puts "trap N: " before it.
class TrapError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One trap's values as its reader holds them, by key.
class TrapValues {
public:
    virtual bool has(const std::string& key) const = 0;
    // The finite number given for `key` (present); nothing when it is none.
    virtual std::optional<double> number(const std::string& key) const = 0;
    // The value as its user wrote it (present), for messages.
    virtual std::string text(const std::string& key) const = 0;

protected:
    ~TrapValues() = default;
};

// The trap the values give: E from 1e-6 to 100 eV, nu above 0 and at most
// 1e50 /s, Nt from 1e-40 to 1e40 cm-2 (all three required), kinetics first
// (the default), second, general, mixed or otor, the order's own b, alpha
// or R in its range (required), N from Nt to 1e40 cm-2 for the orders that
// use it (default Nt); no key the order does not use. general with b=1 is first
// order. dist=gauss with sigma, or dist=exp with width, from 1e-6 to 10 eV,
// spreads E (kinetics first or general); neither width without its dist.
// Throws TrapError for the first rule broken.
Trap readTrap(const TrapValues& values);

// The number given for `key`, for every reader of key=value levels (traps,
// dipoles); TrapError "KEY is required" or "KEY is not a number: 'TEXT'".
double requiredNumber(const TrapValues& values, const std::string& key);

// TrapError "KEY must be RULE, not TEXT" where `holds` is false.
void requireRule(const TrapValues& values, bool holds, const std::string& key, const char* rule);

}  // namespace tsc::kinetics
