// SPDX-License-Identifier: MIT
#pragma once
// The TOML model file of `simulate --model`: the interacting traps and
// centres, the heating, the electrical parameters of the current and the
// solver's settings (README "Interacting traps").

#include <optional>
#include <string>

#include "kinetics/interacting_model.h"
#include "kinetics/interacting_solver.h"
#include "kinetics/piecewise_heating.h"

namespace tsc::cli {

struct ModelHeating {
    double start = 0;   // K
    double end = 0;     // K
    double step = 0.1;  // K (with a program: K on ramps, s on holds)
    double rate = 0;    // K/s
    // program = "300:0.5:500,hold:60" instead of start, end and rate; a lag
    // alone lags the single ramp. Either gives rows in time.
    std::optional<kinetics::PiecewiseHeating> program;
    std::optional<double> lag;  // s
};

// I = q mu n_c (V / d) S.
struct ModelElectrical {
    double mobility = 0;   // cm^2 / (V s)
    double voltage = 0;    // V
    double thickness = 0;  // cm
    double area = 1;       // cm^2
};

struct ModelFile {
    kinetics::InteractingModel model;
    ModelHeating heating;
    std::optional<ModelElectrical> electrical;
    kinetics::InteractingSolverSettings solver;
};

// Reads the TOML text of the file `path`. A fault throws InputError in one
// line naming the file, the line and the key ("m.toml:7: trap 2: E must be
// above 0 eV, not -1").
ModelFile parseModelFile(const std::string& text, const std::string& path);

}  // namespace tsc::cli
