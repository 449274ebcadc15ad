// SPDX-License-Identifier: MIT
#pragma once
// Python values in and numpy arrays out, checked before any computation so
// that bad input is a TypeError or a ValueError, never undefined behaviour.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tsc::python {

namespace py = pybind11;

// The shortest text that reads back to `value`, for messages ("0.1", "nan").
std::string numberText(double value);

// A one-dimensional sequence of real numbers (numpy array of any integer or
// floating dtype, in any memory layout, or a list) as doubles. TypeError for
// other dtypes (bool, complex, object, text), ValueError for other shapes.
std::vector<double> realColumn(py::handle value, const std::string& name);

// A Python real number (not a bool, not a text) as a double; nothing for
// anything else. Finite or not, as given.
std::optional<double> realNumber(py::handle value);

// A finite number above 0: ValueError "NAME must be above 0 UNIT, not X".
double positiveNumber(double value, const std::string& name, const char* unit);

// MemoryError "WHAT would need N GiB, more than half of this machine's
// memory" for results that large: allocating them may well succeed and the
// process be killed while filling them, so they are refused before
// anything is computed.
void refuseBeyondMemory(double bytes, const std::string& what);

py::array_t<double> toArray(const std::vector<double>& values);
// rows x columns, row-major `values`.
py::array_t<double> toArray(const std::vector<double>& values, std::size_t rows, std::size_t columns);

}  // namespace tsc::python
