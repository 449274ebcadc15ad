// SPDX-License-Identifier: MIT
#pragma once
// The sample's temperature as a function of time, for the kinetics that
// integrate in time (kinetics/interacting_solver.h). A program of several
// segments is one more implementation; the solver asks only for T(t) and
// dT/dt, and where dT/dt jumps, so that it can stop there.

#include <span>

namespace tsc::kinetics {

class HeatingProgram {
public:
    virtual double temperature(double time) const = 0;  // K, time in s from the start
    virtual double rate(double time) const = 0;         // dT/dt, K/s
    // The times within the program where dT/dt jumps, rising (s).
    virtual std::span<const double> joinTimes() const { return {}; }

protected:
    ~HeatingProgram() = default;
};

// T = T0 + beta t.
class LinearRamp final : public HeatingProgram {
public:
    LinearRamp(double startTemperature, double rate) : start_(startTemperature), rate_(rate) {}

    double temperature(double time) const override { return start_ + rate_ * time; }
    double rate(double) const override { return rate_; }
    // The time at which the ramp passes `temperature`.
    double timeAt(double temperature) const { return (temperature - start_) / rate_; }

private:
    double start_;
    double rate_;
};

}  // namespace tsc::kinetics
