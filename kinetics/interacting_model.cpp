// SPDX-License-Identifier: MIT
#include "kinetics/interacting_model.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace tsc::kinetics {
namespace {

std::string numberText(double value)
{
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

struct Bound {
    const char* key;
    double value;
    double least;  // the value must be above it, or at least it when `inclusive`
    bool inclusive;
    double most;  // at most this (infinity: no bound)
    const char* unit;
};

std::optional<std::string> boundFault(const Bound& b)
{
    const bool low = b.inclusive ? !(b.value >= b.least) : !(b.value > b.least);
    if (!std::isfinite(b.value) || low)
        return std::string(b.key) + " must be " + (b.inclusive ? "at least " : "above ") + numberText(b.least) + " " +
               b.unit + ", not " + numberText(b.value);
    if (b.value > b.most)
        return std::string(b.key) + " must be at most " + numberText(b.most) + " " + b.unit + ", not " +
               numberText(b.value);
    return std::nullopt;
}

// Ranges no physicist goes near, inside which the scaled rates stay finite
// and CVODE's first step is sane (as --trap's, kinetics/trap_rules.cpp).
struct Range {
    const char* key;
    double value;
    double least, most;  // inclusive
    const char* unit;
};

std::optional<std::string> rangeFault(const Range& r)
{
    if (r.value >= r.least && r.value <= r.most)
        return std::nullopt;
    return std::string(r.key) + " must be between " + numberText(r.least) + " and " + numberText(r.most) + " " +
           r.unit + ", not " + numberText(r.value);
}

constexpr double kLeastDensity = 1e-20;  // cm^-3
constexpr double kMostDensity = 1e30;    // cm^-3
constexpr double kLeastEnergy = 1e-6;    // eV, kT at 0.01 K
constexpr double kMostEnergy = 100;      // eV, beyond any band gap
constexpr double kLeastFrequency = 1e-20;
// 1/s: CVODE's BDF stays within its tolerances up to here for any E from
// 1e-6 eV (1e30 ran; 1e40 failed at E 0.3 eV, 1e46 at 0.9 eV). Independent
// levels (--trap) take up to 1e50: their closed form has no steps.
constexpr double kMostFrequency = 1e30;
constexpr double kMostCapture = 1;  // cm^3/s, sigma v far beyond any cross-section
// 1/s: a level capturing faster leaves CVODE's first step below 1e-30 s,
// where it fails (1e27 did, 1e26 not).
constexpr double kMostCaptureRate = 1e24;

std::optional<ModelValueFault> captureRateFault(const char* table, std::size_t index, const char* key,
                                                double coefficient, double capacity, const char* product)
{
    if (coefficient * capacity <= kMostCaptureRate)
        return std::nullopt;
    return ModelValueFault{table, index, key,
                           std::string(product) + " must be at most " + numberText(kMostCaptureRate) + " 1/s, not " +
                               numberText(coefficient * capacity)};
}

std::optional<ModelValueFault> firstFault(const char* table, std::size_t index, std::initializer_list<Bound> bounds,
                                          std::initializer_list<Range> ranges)
{
    for (const Bound& b : bounds)
        if (const auto reason = boundFault(b))
            return ModelValueFault{table, index, b.key, *reason};
    for (const Range& r : ranges)
        if (const auto reason = rangeFault(r))
            return ModelValueFault{table, index, r.key, *reason};
    return std::nullopt;
}

std::optional<ModelValueFault> balanceFault(const InteractingModel& model)
{
    double holes = 0, electrons = 0;
    for (const RecombinationCentre& c : model.centres)
        holes += c.filled;
    for (const ElectronTrap& t : model.traps)
        electrons += t.filled;
    if (holes == 0 && electrons == 0)
        return ModelValueFault{"model", 0, "m0", "there are no carriers: every n0 and m0 is 0"};
    // Summation may round the balance of equal sums a few ulps below 0.
    if (!(holes > 0) || holes - electrons < -1e-12 * holes)
        return ModelValueFault{"model", 0, "m0",
                               "the centres must hold a hole for every trapped electron: sum of m0 " +
                                   numberText(holes) + " cm-3 below sum of n0 " + numberText(electrons) + " cm-3"};
    return std::nullopt;
}

}  // namespace

std::optional<ModelValueFault> findModelFault(const InteractingModel& model)
{
    constexpr double kNone = INFINITY;
    if (model.traps.empty())
        return ModelValueFault{"model", 0, "trap", "give at least one [[trap]]"};
    if (model.centres.empty())
        return ModelValueFault{"model", 0, "centre", "give at least one [[centre]]"};
    if (model.traps.size() + model.centres.size() > kMostInteractingLevels) {
        const bool trap = model.traps.size() > kMostInteractingLevels;
        return ModelValueFault{
            trap ? "trap" : "centre", trap ? kMostInteractingLevels : kMostInteractingLevels - model.traps.size(), "",
            "a model holds at most " + std::to_string(kMostInteractingLevels) + " levels, traps and centres together"};
    }
    for (std::size_t i = 0; i < model.traps.size(); ++i) {
        const ElectronTrap& t = model.traps[i];
        if (auto fault = firstFault("trap", i,
                                    {{"N", t.capacity, 0, false, kNone, "cm-3"},
                                     {"n0", t.filled, 0, true, t.capacity, "cm-3"},
                                     {"E", t.energy, 0, false, kNone, "eV"},
                                     {"s", t.frequency, 0, false, kNone, "1/s"},
                                     {"A", t.retrapping, 0, true, kNone, "cm3/s"}},
                                    {{"N", t.capacity, kLeastDensity, kMostDensity, "cm-3"},
                                     {"E", t.energy, kLeastEnergy, kMostEnergy, "eV"},
                                     {"s", t.frequency, kLeastFrequency, kMostFrequency, "1/s"},
                                     {"A", t.retrapping, 0, kMostCapture, "cm3/s"}}))
            return fault;
        if (auto fault = captureRateFault("trap", i, "A", t.retrapping, t.capacity, "A N"))
            return fault;
    }
    for (std::size_t j = 0; j < model.centres.size(); ++j) {
        const RecombinationCentre& c = model.centres[j];
        if (auto fault = firstFault("centre", j,
                                    {{"M", c.capacity, 0, false, kNone, "cm-3"},
                                     {"m0", c.filled, 0, true, c.capacity, "cm-3"},
                                     {"Am", c.recombination, 0, true, kNone, "cm3/s"}},
                                    {{"M", c.capacity, kLeastDensity, kMostDensity, "cm-3"},
                                     {"Am", c.recombination, 0, kMostCapture, "cm3/s"}}))
            return fault;
        if (auto fault = captureRateFault("centre", j, "Am", c.recombination, c.capacity, "Am M"))
            return fault;
    }
    return balanceFault(model);
}

void checkInteractingModel(const InteractingModel& model)
{
    const std::optional<ModelValueFault> fault = findModelFault(model);
    if (!fault)
        return;
    if (fault->table == "model")
        throw std::invalid_argument(fault->reason);
    throw std::invalid_argument(fault->table + " " + std::to_string(fault->index + 1) + ": " + fault->reason);
}

double initialFreeElectrons(const InteractingModel& model)
{
    double balance = 0;
    for (const RecombinationCentre& c : model.centres)
        balance += c.filled;
    for (const ElectronTrap& t : model.traps)
        balance -= t.filled;
    return balance > 0 ? balance : 0;
}

}  // namespace tsc::kinetics
