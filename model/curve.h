// SPDX-License-Identifier: MIT
#pragma once
// The data of one glow-curve calculation: its eight inputs, its rows and the
// receiver of the rows.

#include <cstdint>

namespace tsc {

struct CurveInputs {
    double startTemperature = 0;  // K; truncated for the rows, as entered for the weight
    double endTemperature = 0;    // K; inclusive upper bound of the rows
    double activationEnergy = 0;  // eV
    double escapeFrequency = 0;   // Hz
    double heatingRate = 0;       // K/min, used as entered
    double trapDensity = 0;       // cm^-2
    double divisions = 0;         // divides the span into the trapezoid weight
    double area = 0;              // scaled by 1e-4 before use
};

struct CurveRow {
    std::int32_t temperature = 0;  // K
    double current = 0;            // A
};

// Receives what a calculation makes observable, in the order it happens: each
// row the moment it is computed, with the running peak after it, and each
// overflow of the exponential ("exp: OVERFLOW error", kExpOverflowReport),
// after which the computation goes on with an infinite value once the call
// has returned.
class CurveSink {
public:
    virtual void acceptRow(const CurveRow& row, double peak) = 0;
    virtual void onExpOverflow() = 0;

protected:
    ~CurveSink() = default;
};

}  // namespace tsc
