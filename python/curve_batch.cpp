// SPDX-License-Identifier: MIT
#include "python/curve_batch.h"

#include <algorithm>
#include <chrono>

#include "python/measured_values.h"
#include "python/python_values.h"

namespace tsc::python {

void ListSignalCheck::operator()()
{
    if (++items_ % kItems != 0)
        return;
    guard_.enterCaller();
    const int raised = PyErr_CheckSignals();
    FloatingPointGuard::enterEngine();
    if (raised != 0)
        throw py::error_already_set();
}

std::vector<BatchCurve> batchCurvesOf(const FloatingPointGuard& guard, const py::object& curves,
                                      const std::optional<double>& commonRate, bool sort, bool celsius,
                                      analysis::SignalKind signal)
{
    if (!py::isinstance<py::list>(curves) && !py::isinstance<py::tuple>(curves))
        throw py::type_error("curves must be a list of (temperature, y) or (temperature, y, rate) tuples");
    std::vector<BatchCurve> read;
    ListSignalCheck checkSignals(guard);
    std::size_t index = 0;
    for (const py::handle item : curves) {
        checkSignals();
        const std::string name = "curves[" + std::to_string(index++) + "]";
        if ((!py::isinstance<py::tuple>(item) && !py::isinstance<py::list>(item)) ||
            (py::len(item) != 2 && py::len(item) != 3))
            throw py::type_error(name + " must be a (temperature, y) or (temperature, y, rate) tuple");
        const py::sequence values = py::reinterpret_borrow<py::sequence>(item);
        BatchCurve curve;
        try {
            curve.curve = measuredCurve(values[0], values[1], name, sort, celsius, signal);
            // None as the third, as a missing one: the common rate.
            if (py::len(values) == 3)
                curve.rate = rateOf(py::reinterpret_borrow<py::object>(values[2]), name + ": rate");
            if (!curve.rate)
                curve.rate = commonRate;
        } catch (const py::value_error& e) {
            curve.error = e.what();
        }
        read.push_back(std::move(curve));
    }
    return read;
}

std::size_t batchThreadsOf(const py::object& threads)
{
    if (threads.is_none())
        return analysis::batchThreads(static_cast<std::size_t>(-1), 0);
    // Any integer, numpy's too (by __index__), but not a bool or a float.
    if (!PyIndex_Check(threads.ptr()) || py::isinstance<py::bool_>(threads))
        throw py::type_error("threads must be a whole number or None");
    const py::int_ number = py::reinterpret_steal<py::int_>(PyNumber_Index(threads.ptr()));
    if (!number)
        throw py::error_already_set();
    int overflow = 0;
    const long long value = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
    if (overflow < 0 || (overflow == 0 && value < 1))
        throw py::value_error("threads must be 1 or more, not " + std::string(py::str(threads)));
    // As the command line's --threads and --jobs: more only wait on one another.
    constexpr long long kMostThreads = 1024;
    if (overflow > 0 || value > kMostThreads)
        throw py::value_error("threads must be at most 1024, not " + std::string(py::str(threads)));
    return static_cast<std::size_t>(value);
}

py::object batchError(std::size_t index, const std::string& message)
{
    py::object error = py::module_::import("tscsim").attr("BatchError")(message);
    error.attr("index") = index;
    error.attr("message") = message;
    return error;
}

void bindBatchError(py::module_& module)
{
    PyObject* type = PyErr_NewExceptionWithDoc(
        "tscsim.BatchError",
        "A curve of analyze_many or fit_many that failed, in its place of the results: index, its place "
        "in the list, and message, why (as the one-curve function would raise it). An exception, so "
        "that `raise` takes it.",
        PyExc_Exception, nullptr);
    if (type == nullptr)
        throw py::error_already_set();
    module.attr("BatchError") = py::reinterpret_steal<py::object>(type);
}

bool waitCheckingSignals(const FloatingPointGuard& guard, std::future<void>& done, StopFlag& flag)
{
    // As often as SignalCheck asks: a prompt stop, no measurable cost.
    constexpr std::chrono::milliseconds kInterval{10};
    bool raised = false;
    while (done.wait_for(kInterval) != std::future_status::ready) {
        if (raised)
            continue;
        guard.enterCaller();
        {
            const py::gil_scoped_acquire gil;
            raised = PyErr_CheckSignals() != 0;
        }
        FloatingPointGuard::enterEngine();
        if (raised)
            flag.stop();
    }
    return raised;
}

}  // namespace tsc::python
