// SPDX-License-Identifier: MIT
#pragma once
// Runs the window's commands. An exception that ends a command is caught
// right here, inside the slot, and handed once to the failure display: it
// never unwinds through the toolkit.

#include <exception>

#include "ui/failure_display.h"

namespace tsc {

template <class Command>
void runCommand(FailureDisplay& failures, Command&& command)
{
    try {
        command();
    } catch (...) {
        failures.showFailure(std::current_exception());
    }
}

}  // namespace tsc
