// SPDX-License-Identifier: MIT
#pragma once
// The currents of independent trap levels (kinetics/trap.h) under a heating
// program of ramps and holds, with or without a thermal lag. Every order
// depends on the heating only through P(t) = integral of nu exp(-E/kTs) dt,
// which is additive over the segments: on a ramp without lag it is
// (nu/beta) times the exponential-integral form of kinetics/trap_curve.h, on
// a hold nu exp(-E/kT) t, both exact to rounding; with a lag adaptive
// Gauss-Kronrod quadrature in long double, to 1e-12 relative. Each row
// composes P from the segments' starts, so no error grows row by row. A
// spread depth is the integral over E of single depths, each with its own
// P (kinetics/depth_quadrature.h); a dipole population goes in as the level
// it relaxes as (dipoleLevel, kinetics/dipole_curve.h).

#include <cstddef>
#include <span>
#include <vector>

#include "kinetics/thermal_lag.h"
#include "kinetics/trap.h"
#include "model/interruption.h"

namespace tsc::kinetics {

// A row on the program: its time, the heater's temperature on the grid, and
// the segment it falls in (the later one at a join).
struct ProgramPoint {
    double time = 0;    // s
    double heater = 0;  // K
    std::size_t segment = 0;
};

// The rows of a program: on a ramp every `step` K from its start, on a hold
// every `step` s, each segment's end left to the next one's start, and the
// program's end last. Throws std::invalid_argument beyond `mostRows`.
std::vector<ProgramPoint> programPoints(const PiecewiseHeating& heater, double step, std::size_t mostRows);

struct ProgramRow {
    double time = 0;                  // s
    double heater = 0;                // K
    double sample = 0;                // K, the heater's without a lag
    double total = 0;                 // A
    std::span<const double> perTrap;  // A, lasts for the call
};

class ProgramRows {
public:
    virtual void row(std::size_t index, const ProgramRow& row) = 0;

protected:
    ~ProgramRows() = default;
};

// The traps within their ranges (as simulateRows takes them, spread or
// not), area in cm^2.
void simulateProgramRows(std::span<const Trap> traps, const LaggedHeating& heating, double area,
                         std::span<const ProgramPoint> points, ProgramRows& rows, Interruption* interruption = nullptr);

}  // namespace tsc::kinetics
