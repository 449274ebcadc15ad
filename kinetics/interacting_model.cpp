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

std::optional<ModelValueFault> firstFault(const char* table, std::size_t index, std::initializer_list<Bound> bounds)
{
    for (const Bound& b : bounds)
        if (const auto reason = boundFault(b))
            return ModelValueFault{table, index, b.key, *reason};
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
    for (std::size_t i = 0; i < model.traps.size(); ++i) {
        const ElectronTrap& t = model.traps[i];
        if (auto fault = firstFault("trap", i,
                                    {{"N", t.capacity, 0, false, kNone, "cm-3"},
                                     {"n0", t.filled, 0, true, t.capacity, "cm-3"},
                                     {"E", t.energy, 0, false, kNone, "eV"},
                                     {"s", t.frequency, 0, false, kNone, "1/s"},
                                     {"A", t.retrapping, 0, true, kNone, "cm3/s"}}))
            return fault;
    }
    for (std::size_t j = 0; j < model.centres.size(); ++j) {
        const RecombinationCentre& c = model.centres[j];
        if (auto fault = firstFault("centre", j,
                                    {{"M", c.capacity, 0, false, kNone, "cm-3"},
                                     {"m0", c.filled, 0, true, c.capacity, "cm-3"},
                                     {"Am", c.recombination, 0, true, kNone, "cm3/s"}}))
            return fault;
    }
    double holes = 0, electrons = 0;
    for (const RecombinationCentre& c : model.centres)
        holes += c.filled;
    for (const ElectronTrap& t : model.traps)
        electrons += t.filled;
    // Summation may round the balance of equal sums a few ulps below 0.
    if (!(holes > 0) || holes - electrons < -1e-12 * holes)
        return ModelValueFault{"model", 0, "m0",
                               "the centres must hold a hole for every trapped electron: sum of m0 " +
                                   numberText(holes) + " cm-3 below sum of n0 " + numberText(electrons) + " cm-3"};
    return std::nullopt;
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
