// SPDX-License-Identifier: MIT
#include "python/signal_check.h"

#include <pybind11/pybind11.h>

namespace tsc::python {

namespace py = pybind11;

bool SignalCheck::stopRequested()
{
    if (stopped_)
        return true;
    const auto now = std::chrono::steady_clock::now();
    if (now < nextCheck_)
        return false;
    nextCheck_ = now + kInterval;
    // The handlers are Python code: the caller's floating-point environment.
    guard_.enterCaller();
    {
        const py::gil_scoped_acquire gil;
        stopped_ = PyErr_CheckSignals() != 0;
    }
    FloatingPointGuard::enterEngine();
    return stopped_;
}

void SignalCheck::raisePending()
{
    // The engine stops only when a handler has raised; should it ever stop
    // otherwise, the call still ends as an interruption.
    if (!PyErr_Occurred())
        PyErr_SetNone(PyExc_KeyboardInterrupt);
    throw py::error_already_set();
}

}  // namespace tsc::python
