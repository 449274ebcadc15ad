// SPDX-License-Identifier: MIT
#pragma once
// A reference for the kinetics engine that shares none of its methods: the
// integral of exp(-E/kT) by adaptive Gauss-Kronrod quadrature and the filled
// density by bisection on the integrated rate equation, all in x87 extended
// precision; and the rate equation stepped by Runge-Kutta, to check the
// integrated forms themselves.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "kinetics/trap.h"

namespace tsc::testing {

using Integrand = std::function<long double(long double)>;

// The 7-point Gauss and the 15-point Kronrod rules on one panel [a, b].
struct KronrodPanel {
    long double kronrod;
    long double gauss;
};
KronrodPanel kronrodPanel(const Integrand& f, long double a, long double b);

// Halves panels until both rules agree within
// max(relativeTolerance |panel|, absoluteTolerance scaled to the panel's share).
long double integrate(const Integrand& f, long double a, long double b, long double relativeTolerance,
                      long double absoluteTolerance = 0);

struct ReferencePoint {
    long double filled;   // n, cm^-2
    long double current;  // A
};

// The level at ascending temperatures, none below the heating's start.
std::vector<ReferencePoint> referenceCurve(const kinetics::Trap& trap, const kinetics::Heating& heating, double area,
                                           std::span<const double> temperatures);

// The same by classical fourth-order Runge-Kutta on dn/dT, at least
// `substeps` equal steps between neighbouring temperatures (and from the
// start to the first), more where the level empties fast. For orders with
// b >= 1: below, the rate has no bound as n runs out.
std::vector<ReferencePoint> steppedCurve(const kinetics::Trap& trap, const kinetics::Heating& heating, double area,
                                         std::span<const double> temperatures, int substeps);

// Where nu exp(-E/kT) kT^2/(beta E) = 1, the peak of first-order kinetics,
// by bisection: the place to centre a level's temperatures.
double firstOrderPeak(double energy, double frequency, double rate);

// `rows` temperatures in equal steps from `first` to `last`, both included.
std::vector<double> evenTemperatures(double first, double last, int rows);

// How far a computed column strays from its reference: relatively where the
// reference is at least `floor` times the column's largest value, absolutely
// (in units of that largest value) below.
struct ColumnCheck {
    int failures = 0;          // rows beyond their tolerance
    std::size_t worstRow = 0;  // the row furthest beyond (or nearest to) its tolerance
    double worstShare = 0;     // that row's error over its tolerance
    long double expected = 0;
    long double got = 0;
};
ColumnCheck checkColumn(std::span<const long double> got, std::span<const long double> expected,
                        double relativeTolerance, double floor, double absoluteTolerance);

// The worst row of a check, for a failure's message.
std::string describe(const ColumnCheck& check, std::span<const double> temperatures);

}  // namespace tsc::testing
