// SPDX-License-Identifier: MIT
#pragma once
// The parts of the module `tscsim`, each adding its functions and types.

#include <pybind11/pybind11.h>

namespace tsc::python {

namespace py = pybind11;

// faithful, its result and its exceptions (Error and the four faults).
void bindFaithful(py::module_& module);
// simulate and its result.
void bindSimulate(py::module_& module);
// simulate_model and its result.
void bindModel(py::module_& module);
// analyze.
void bindMeasured(py::module_& module);
// fit and its result.
void bindFit(py::module_& module);
// read and its records.
void bindRecords(py::module_& module);

}  // namespace tsc::python
