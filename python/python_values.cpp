// SPDX-License-Identifier: MIT
#include "python/python_values.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include <unistd.h>

namespace tsc::python {

// Turns Python arguments into C++ doubles and results into new numpy arrays, copying the data both
// ways so that neither side keeps a pointer into the other's buffer. Failed checks leave as Python
// exceptions, with numberText putting the refused value into the message. The conversions work on
// Python objects and so need the GIL.
std::string numberText(double value)
{
    char buffer[32];
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so 32 suffice. No terminating zero is written, hence the end pointer.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::vector<double> realColumn(py::handle value, const std::string& name)
{
    const py::array array = py::module_::import("numpy").attr("asarray")(value);
    const char kind = array.dtype().kind();
    // Judged on the dtype as given: the forcecast below would turn bools into 0 and 1 and drop
    // imaginary parts.
    if (kind != 'f' && kind != 'i' && kind != 'u')
        throw py::type_error(name + " must hold real numbers, not dtype " + std::string(py::str(array.dtype())));
    if (array.ndim() != 1)
        throw py::value_error(name + " must be one-dimensional, not of " + std::to_string(array.ndim()) +
                              " dimensions");
    // A C-contiguous float64 copy of any layout and real dtype.
    const auto doubles = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(array);
    if (!doubles)
        throw py::error_already_set();
    std::vector<double> column(static_cast<std::size_t>(doubles.size()));
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!column.empty())
        std::memcpy(column.data(), doubles.data(), column.size() * sizeof(double));
    return column;
}

std::optional<double> realNumber(py::handle value)
{
    // A bool is an int to Python, so True would otherwise read as 1.0.
    if (PyBool_Check(value.ptr()) || PyUnicode_Check(value.ptr()) || PyBytes_Check(value.ptr()))
        return std::nullopt;
    const double number = PyFloat_AsDouble(value.ptr());
    // -1.0 is both a valid number and the error mark; only the error indicator tells them apart.
    // It is cleared so that no stale error surfaces later.
    if (number == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        return std::nullopt;
    }
    return number;
}

double positiveNumber(double value, const std::string& name, const char* unit)
{
    // Negated so that nan, for which each comparison is false, is refused too.
    if (!(value > 0) || !std::isfinite(value))
        throw py::value_error(name + " must be above 0 " + unit + ", not " + numberText(value));
    return value;
}

void refuseBeyondMemory(double bytes, const std::string& what)
{
    const double memory = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGESIZE));
    // With 16 GiB of memory, anything above 8 GiB is refused. The message cuts off the fraction:
    // 9.7 GiB reads as 9.
    if (bytes > memory / 2) {
        const std::string message = what + " would need " + std::to_string(static_cast<long long>(bytes / (1 << 30))) +
                                    " GiB, more than half of this machine's memory";
        PyErr_SetString(PyExc_MemoryError, message.c_str());
        throw py::error_already_set();
    }
}

py::array_t<double> toArray(const std::vector<double>& values)
{
    py::array_t<double> array(static_cast<py::ssize_t>(values.size()));
    if (!values.empty())
        std::memcpy(array.mutable_data(), values.data(), values.size() * sizeof(double));
    return array;
}

// `values` must hold rows * columns numbers: the allocation follows the shape, but the copy's
// length follows `values`.
py::array_t<double> toArray(const std::vector<double>& values, std::size_t rows, std::size_t columns)
{
    py::array_t<double> array({static_cast<py::ssize_t>(rows), static_cast<py::ssize_t>(columns)});
    if (!values.empty())
        std::memcpy(array.mutable_data(), values.data(), values.size() * sizeof(double));
    return array;
}

}  // namespace tsc::python
