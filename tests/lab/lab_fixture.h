// SPDX-License-Identifier: MIT
#pragma once
// What the workbench's tests share: the example curves, and the command
// line's own output for the same fit.

#include <QString>
#include <QStringList>

#include <string>

#include "lab/session_state.h"

namespace tsc::lab::test {

// examples/NAME.
QString examplePath(const QString& name);

// A state with the example curve at `rate`, included.
SessionState stateWith(const QString& example, double rate);

struct CliRun {
    int status;
    std::string output;
    std::string errors;
};

// build/tscsim-cli with these arguments.
CliRun runCli(const QStringList& arguments);

}  // namespace tsc::lab::test
