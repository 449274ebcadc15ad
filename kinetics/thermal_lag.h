// SPDX-License-Identifier: MIT
#pragma once
// The sample's temperature behind the heater's: a first-order lag,
// dTs/dt = (Th - Ts) / tau, the sample at the heater's temperature at the
// start. On each segment Th = Ta + beta u (u the time into it, beta 0 on a
// hold), and the linear equation has the closed form
//   Ts = Th - beta tau (1 - exp(-u/tau)) + (Ts(0) - Ta) exp(-u/tau),
// composed from join to join; so on a single ramp
// Ts = Th - beta tau (1 - exp(-t/tau)).

#include <vector>

#include "kinetics/piecewise_heating.h"

namespace tsc::kinetics {

class LaggedHeating final : public HeatingProgram {
public:
    // tau in s, 0 or more (0: the sample is the heater); throws
    // std::invalid_argument otherwise. Keeps a reference to `heater`.
    LaggedHeating(const PiecewiseHeating& heater, double tau);

    double temperature(double time) const override;  // the sample's
    double rate(double time) const override;         // the sample's
    std::span<const double> joinTimes() const override { return heater_.joinTimes(); }

    double heaterTemperature(double time) const { return heater_.temperature(time); }
    const PiecewiseHeating& heater() const { return heater_; }
    double lag() const { return tau_; }

private:
    const PiecewiseHeating& heater_;
    double tau_;
    std::vector<double> sampleAtStarts_;  // Ts at each segment's start
};

}  // namespace tsc::kinetics
