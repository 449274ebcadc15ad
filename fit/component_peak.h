// SPDX-License-Identifier: MIT
#pragma once
// Where one fitted peak has its maximum and how much charge it gives over
// a curve: the model's own curve read between the measured points.

#include <vector>

#include "kinetics/trap.h"
#include "model/interruption.h"

namespace tsc::fit {

struct ComponentPeak {
    // The temperature (K) and current (A) of the maximum, refined by golden
    // section between the points around the highest one; beyond the last
    // point where the peak still rises there. NaN without a positive current
    // and where it still rises 2048 ranges beyond the last point.
    double temperature = 0;
    double current = 0;
    // The charge the trap releases from the first temperature to the last,
    // C: q S (n(T first) - n(T last)), the integral of I dT / beta exactly,
    // from the emptied share so that a tiny charge keeps its digits.
    double charge = 0;
};

// `temperatures` increasing, at least two; `area` in cm^2.
ComponentPeak componentPeak(const kinetics::Trap& trap, const kinetics::Heating& heating, double area,
                            const std::vector<double>& temperatures, Interruption* interruption = nullptr);

}  // namespace tsc::fit
