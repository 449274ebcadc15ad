// SPDX-License-Identifier: MIT
#pragma once
// Everything the engine says of each kinetic order, in one table: its name,
// whether it reads N, and its own parameter (b, alpha or R) with the range
// a trap may have, the range the fit keeps it in and where a fit starts it.
// The readers of traps, the fit, the command line and the Python module all
// read this table; a new order is a row here and its rate equation.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "kinetics/trap.h"

namespace tsc::kinetics {

struct OrderParameter {
    const char* key;      // "b": the trap's and the fit's key
    double Trap::*field;  // where a Trap holds it
    double least;         // the range a trap may have
    bool leastIncluded;
    double most;  // infinity: unbounded
    bool mostIncluded;
    const char* rangeText;  // "above 0", as messages say the range
    double fitLeast;        // the range the fit keeps it in
    double fitMost;
    double fitStart;  // where a fit starts it without an estimate
    // Where a fit without start values also tries it, held at first: a
    // curve of one order can look like another order's with a far lower E
    // (OTOR with R 100 like R 0.2 at half the energy), a valley the fit
    // does not leave once the parameter moves freely from one start.
    std::array<double, 4> fitLadder;
    const char* meaning;  // for help: "the general order's b"
};

struct KineticOrder {
    Order order;
    const char* name;  // "first": as --kinetics and kinetics= take it
    bool usesTotal;    // reads N, all traps
    bool hasParameter;
    OrderParameter parameter;  // when hasParameter
};

// Every order, in the order the help lists them.
std::span<const KineticOrder> kineticOrders();

// The row of a name; nullptr for a name no order has.
const KineticOrder* kineticOrderNamed(std::string_view name);

// The row of an order.
const KineticOrder& kineticOrderOf(Order order);

// "first, second, general, mixed or otor"
std::string kineticOrderNames();

// "b", "alpha", "R": the key of the order's own parameter; nullptr for an
// order without one.
const char* orderParameterKey(Order order);

// Whether `value` lies in the range a trap's order parameter may have.
bool allowsParameter(const OrderParameter& parameter, double value);

}  // namespace tsc::kinetics
