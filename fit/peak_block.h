// SPDX-License-Identifier: MIT
#pragma once
// A peak's parameters as the solver moves them: one block of E, log10(nu),
// log10(n0) and, for the orders that have one, b, alpha or R, in the order
// of Parameter. n0 is moved as its log, so that its range of fifty decades
// is as easy to cross as E's.

#include <vector>

#include "fit/glow_fit.h"
#include "kinetics/trap.h"

namespace tsc::fit {

inline constexpr int kEnergyIndex = 0;
inline constexpr int kLog10FrequencyIndex = 1;
inline constexpr int kLog10FilledIndex = 2;
inline constexpr int kOrderParameterIndex = 3;

bool hasOrderParameter(kinetics::Order order);

// 4 for the orders with a parameter of their own, else 3.
int blockSize(kinetics::Order order);

// E, log10(nu), n0 and, where the order has one, its parameter.
std::vector<Parameter> parametersOf(kinetics::Order order);

int indexOf(Parameter parameter);

// The bounds of a block's coordinate: n0's as its log.
ParameterBounds blockBounds(kinetics::Order order, int index);

// A parameter's value as the block holds it (n0 as its log).
double blockValue(Parameter parameter, double value);

double valueOf(const PeakValues& values, Parameter parameter);
void setValue(PeakValues& values, Parameter parameter, double value);

// The trap of a peak, full at the start (N = n0).
kinetics::Trap trapOf(kinetics::Order order, const PeakValues& values);
kinetics::Trap trapOfBlock(kinetics::Order order, const double* block);

}  // namespace tsc::fit
