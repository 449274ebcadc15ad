#pragma once
// The data of one glow-curve calculation: its eight inputs, its rows and the
// receiver of the rows.

#include <cstdint>

namespace tsc {

struct TCurveInputs {
    double StartTemperature = 0;  // K; truncated for the rows, as entered for the weight
    double EndTemperature = 0;    // K; inclusive upper bound of the rows
    double ActivationEnergy = 0;  // eV
    double EscapeFrequency = 0;   // Hz
    double HeatingRate = 0;       // K/min, used as entered
    double TrapDensity = 0;       // cm^-2
    double Divisions = 0;         // divides the span into the trapezoid weight
    double Area = 0;              // scaled by 1e-4 before use
};

struct TCurveRow {
    std::int32_t Temperature = 0;  // K
    double Current = 0;            // A
};

// Receives each row the moment it is computed, with the running peak after it.
class TCurveSink {
public:
    virtual void AcceptRow(const TCurveRow& row, double peak) = 0;

protected:
    ~TCurveSink() = default;
};

}  // namespace tsc
