// SPDX-License-Identifier: MIT
#pragma once
// A peak's parameters as the solver moves them: one block of E, log10(nu),
// log10(n0) and, for the orders that have one, b, alpha or R, in the order
// of Parameter, and log10(N / n0) last where the fit holds or frees a
// peak's N. n0 is moved as its log, so that its range of fifty decades is
// as easy to cross as E's. N is moved as its ratio to n0: N >= n0 is then
// a bound of its own, and the current stays proportional to n0 at a fixed
// ratio, as the analytic derivative by log10(n0) takes it. A spread depth's
// width (FitOptions::spread) is the block's very last coordinate.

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

// Where the options hold or free some peak's N: its block then ends in
// log10(N / n0).
bool totalInBlock(const FitOptions& options);
int blockSize(const FitOptions& options);
std::vector<Parameter> parametersOf(const FitOptions& options);

// The coordinate of any parameter in the options' blocks: the width's last.
int indexOf(const FitOptions& options, Parameter parameter);

// The coordinate of a parameter in a block of `order` (N's after the
// order's own).
int indexOf(kinetics::Order order, Parameter parameter);
int indexOf(Parameter parameter);

// log10(N / n0): 0 (N = n0) to 50 (N at its bound with n0 at its own).
inline constexpr double kMostLog10TotalRatio = 50;

// The bounds of a block's coordinate: n0's as its log, N's as
// log10(N / n0).
ParameterBounds blockBounds(kinetics::Order order, int index);
ParameterBounds blockBounds(const FitOptions& options, int index);

// How each peak's N is had: as its n0; held at a value (cm^-2); or the
// block's log10(N / n0).
enum class TotalKind { Filled, Held, Fitted };
struct TotalRule {
    TotalKind kind = TotalKind::Filled;
    double held = 0;
};
std::vector<TotalRule> totalRules(const FitOptions& options, int peaks);

// A parameter's value as the block holds it (n0 as its log).
double blockValue(Parameter parameter, double value);

double valueOf(const PeakValues& values, Parameter parameter);
void setValue(PeakValues& values, Parameter parameter, double value);

// The trap of a peak, full at the start; N = n0 unless values.total is
// above 0.
kinetics::Trap trapOf(kinetics::Order order, const PeakValues& values);
kinetics::Trap trapOfBlock(kinetics::Order order, const double* block, const TotalRule& total = {});

// The trap of a peak with the options' spread of its depth.
kinetics::Trap trapOf(const FitOptions& options, const PeakValues& values);
// `trap` with its depth spread by `width` (eV); itself without a spread.
kinetics::Trap spreadTrap(kinetics::Trap trap, kinetics::Spread spread, double width);

}  // namespace tsc::fit
