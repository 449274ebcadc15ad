// SPDX-License-Identifier: MIT
// tscsim.faithful: the window's model on the window's texts, rows as numpy
// arrays, faults as Python exceptions carrying the rows computed before them.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "messages/full_stop.h"
#include "model/calculate_curve.h"
#include "model/curve_input_fields.h"
#include "model/curve_rows.h"
#include "model/exceptions.h"
#include "model/number_format.h"
#include "python/bindings.h"
#include "python/floating_point_guard.h"
#include "python/python_values.h"

namespace tsc::python {
namespace {

// The rows of one call, handed to Python either as the return value or as `partial` on the
// exception that ended it. RowCollector fills the three arrays through raw pointers while the
// computation runs, and takeResult gives them one common length before they leave C++.
struct FaithfulResult {
    py::array_t<std::int32_t> temperature;
    py::array_t<double> current;
    py::array_t<double> peak;
    std::uint64_t reports = 0;
};

// Selects the exception class a failure is raised as. The kind and the text travel as plain C++
// data because faultOf also runs around calculateCurve while the GIL is released, where no Python
// object may be made; classOf maps the kind to a class once the GIL is back.
enum class FaultKind { Convert, ZeroDivide, Overflow, InvalidOp, Other };

struct Fault {
    FaultKind kind;
    std::string message;  // as the window's error box shows it
};

// The exception classes, made at import. Never destroyed: their owner, the
// interpreter, may be gone by the time static objects are.
struct FaultClasses {
    py::object error;
    py::object convert;
    py::object zeroDivide;
    py::object overflow;
    py::object invalidOp;
};
FaultClasses& faultClasses()
{
    // The five handles are null until bindFaithful fills them, so classOf has something to give
    // only after the module's import.
    static FaultClasses* const classes = new FaultClasses;
    return *classes;
}

const py::object& classOf(FaultKind kind)
{
    const FaultClasses& classes = faultClasses();
    switch (kind) {
    case FaultKind::Convert: return classes.convert;
    case FaultKind::ZeroDivide: return classes.zeroDivide;
    case FaultKind::Overflow: return classes.overflow;
    case FaultKind::InvalidOp: return classes.invalidOp;
    // A failure without a class of its own is raised as the base, tscsim.Error, which a handler
    // for tscsim.Error catches like the other four.
    case FaultKind::Other: break;
    }
    return classes.error;
}

// Keeps each row as it arrives; counts the reports or hands each to
// on_report. Runs without the GIL and takes it only to call Python: for
// on_report and, every so many rows, for Ctrl+C.
class RowCollector : public CurveSink {
public:
    // Owns neither argument: the callback and the guard must outlive the collector. Holding a
    // plain handle also means that no reference count changes while the GIL is released.
    RowCollector(py::handle onReport, const FloatingPointGuard& guard) : onReport_(onReport), guard_(guard) {}

    // With the GIL held: the result's arrays with room for every row, which
    // the rows are written into as they come (no copy at the end).
    void reserve(std::size_t rows)
    {
        const auto size = static_cast<py::ssize_t>(rows);
        result_.temperature = py::array_t<std::int32_t>(size);
        result_.current = py::array_t<double>(size);
        result_.peak = py::array_t<double>(size);
        // The pointers are taken here, under the GIL, so that acceptRow can store rows without
        // touching a Python object. The arrays' elements are uninitialised until a row is written
        // to them.
        temperatures_ = result_.temperature.mutable_data();
        currents_ = result_.current.mutable_data();
        peaks_ = result_.peak.mutable_data();
        capacity_ = rows;
    }

    void acceptRow(const CurveRow& row, double peak) override
    {
        // The bounds check for the raw writes below. As capacity_ starts at 0, a row that comes
        // without a reserve also stops here instead of going through a null pointer. faultOf does
        // not catch this type, so pybind11 turns it into a ValueError without `partial`.
        if (rows_ == capacity_)
            throw std::length_error("faithful: more rows than the range holds");
        temperatures_[rows_] = row.temperature;
        currents_[rows_] = row.current;
        peaks_[rows_] = peak;
        ++rows_;
        // Fires on every 65,536th row (1 << 16); a range of a few hundred kelvin never gets there.
        // Python only notes a Ctrl+C when it arrives, and its handler runs when PyErr_CheckSignals
        // is called, so without this a long computation could not be interrupted.
        if (++rowsSinceSignalCheck_ == kRowsBetweenSignalChecks) {
            rowsSinceSignalCheck_ = 0;
            inPython([] {
                if (PyErr_CheckSignals() != 0)
                    throw py::error_already_set();
            });
        }
    }

    void onExpOverflow() override
    {
        // Counting needs no GIL, as is_none only compares a pointer. With a callback the counter
        // is left at 0, and an exception from the callback leaves through inPython.
        if (onReport_.is_none())
            ++reports_;
        else
            inPython([this] { onReport_(); });
    }

    // With the GIL held, once: the rows computed, the arrays cut to them
    // where a fault ended the computation early.
    FaithfulResult takeResult()
    {
        // With 201 rows reserved and a fault after 37, each array is cut to 37, so the
        // uninitialised tail never reaches Python. A resize may move the data, so the pointers
        // from reserve must not be used afterwards and no further row may be accepted.
        if (rows_ < capacity_) {
            const std::vector<py::ssize_t> shape = {static_cast<py::ssize_t>(rows_)};
            result_.temperature.resize(shape);
            result_.current.resize(shape);
            result_.peak.resize(shape);
        }
        result_.reports = reports_;
        return std::move(result_);
    }

private:
    static constexpr unsigned kRowsBetweenSignalChecks = 1u << 16;

    // Python code runs in the caller's floating-point environment; an
    // exception it raises ends the computation.
    template <class Work>
    void inPython(Work work)
    {
        // The caller's environment is loaded before the GIL is taken and the engine's only after
        // it is released, so the Python code in between runs wholly in the caller's. If `work`
        // throws, the engine's environment is not loaded again; the guard's destructor then loads
        // the caller's once more, which does no harm.
        guard_.enterCaller();
        {
            py::gil_scoped_acquire gil;
            work();
        }
        FloatingPointGuard::enterEngine();
    }

    py::handle onReport_;
    const FloatingPointGuard& guard_;
    // Empty arrays rather than null ones: a fault before reserve, such as a text that is not a
    // number, still gives a `partial` with three arrays of length 0. Making them needs the GIL, so
    // the collector must be constructed with it held.
    FaithfulResult result_{py::array_t<std::int32_t>(0), py::array_t<double>(0), py::array_t<double>(0)};
    std::int32_t* temperatures_ = nullptr;
    double* currents_ = nullptr;
    double* peaks_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t rows_ = 0;
    std::uint64_t reports_ = 0;
    unsigned rowsSinceSignalCheck_ = 0;
};

// Runs `work`; the failure it ends with, if any, as the window would show it.
template <class Work>
std::optional<Fault> faultOf(Work work)
{
    // Handlers are tried in order, so the four specific types stand before the general Exception,
    // which turns what is left into Other. Other types, such as the error_already_set of a
    // callback or of Ctrl+C, pass through and reach Python unchanged, without `partial`.
    try {
        work();
    } catch (const ConvertError& e) {
        return Fault{FaultKind::Convert, withFullStop(e.message)};
    } catch (const ZeroDivide& e) {
        return Fault{FaultKind::ZeroDivide, withFullStop(e.message)};
    } catch (const Overflow& e) {
        return Fault{FaultKind::Overflow, withFullStop(e.message)};
    } catch (const InvalidOp& e) {
        return Fault{FaultKind::InvalidOp, withFullStop(e.message)};
    } catch (const Exception& e) {
        return Fault{FaultKind::Other, withFullStop(e.message)};
    }
    return std::nullopt;
}

char decimalSeparatorOf(const std::string& decimal)
{
    // size() counts bytes, and pybind11 passes a str as UTF-8, so a character outside ASCII fails
    // the first test. A bytes argument can still bring a lone high byte, which the second refuses;
    // the cast is needed because plain char may be signed and would then never reach 0x80.
    if (decimal.size() != 1 || static_cast<unsigned char>(decimal[0]) >= 0x80)
        throw py::value_error("decimal takes exactly one single-byte character, not '" + decimal + "'");
    if (!isUsableDecimalSeparator(decimal[0]))
        throw py::value_error("decimal takes a punctuation character other than + and -, such as . or ,");
    return decimal[0];
}

// Argument errors are raised at once and carry no rows; failures of reading or computing are first
// kept as a Fault, so that the rows collected so far can go with them. The guard is declared
// before the collector, which refers to it, and so is destroyed after it.
FaithfulResult faithful(const std::string& start, const std::string& end, const std::string& energy,
                        const std::string& frequency, const std::string& rate, const std::string& density,
                        const std::string& divisions, const std::string& area, const std::string& decimal,
                        const py::object& onReport)
{
    if (!onReport.is_none() && !PyCallable_Check(onReport.ptr()))
        throw py::type_error("on_report must be callable or None");
    const NumberFormat format = numberFormatWithDecimal(decimalSeparatorOf(decimal));
    const CurveInputTexts texts = {start, end, energy, frequency, rate, density, divisions, area};

    const FloatingPointGuard guard;
    RowCollector rows(onReport, guard);
    std::optional<CurveInputs> inputs;
    std::optional<Fault> fault = faultOf([&] { inputs = readCurveInputs(texts, format); });
    if (!fault) {
        const std::optional<std::int64_t> count = calculationRowCount(inputs->startTemperature, inputs->endTemperature);
        // Without a positive count nothing is reserved and calculateCurve still runs, so a fault
        // in such a range is the one it reports itself. A row takes 4 + 2 × 8 = 20 bytes, a
        // million rows 20 MB; the product is formed in double, where a huge count cannot wrap
        // round.
        if (count && *count > 0) {
            // Kept in memory, where the command line streams them.
            refuseBeyondMemory(static_cast<double>(*count) * (sizeof(std::int32_t) + 2 * sizeof(double)),
                               std::to_string(*count) + " rows");
            rows.reserve(static_cast<std::size_t>(*count));
        }
        // Released only now, since reserve makes numpy arrays, and taken back at the end of this
        // block, before takeResult resizes them.
        const py::gil_scoped_release released;
        fault = faultOf([&] { calculateCurve(*inputs, rows); });
    }
    FaithfulResult result = rows.takeResult();
    if (fault) {
        // The instance is made first so that `partial` can be set on it, hiding the None of the
        // class. PyErr_SetObject then makes it the pending error, which error_already_set picks up
        // and carries to Python.
        const py::object& type = classOf(fault->kind);
        const py::object error = type(fault->message);
        error.attr("partial") = py::cast(std::move(result));
        PyErr_SetObject(type.ptr(), error.ptr());
        throw py::error_already_set();
    }
    return result;
}

py::object newExceptionClass(const char* name, const char* doc, const py::object& base)
{
    PyObject* type = PyErr_NewExceptionWithDoc(name, doc, base.ptr(), nullptr);
    if (!type)
        throw py::error_already_set();
    // The API returns a new reference, which steal takes over; borrowing it would add a second one
    // that nobody gives back.
    return py::reinterpret_steal<py::object>(type);
}

}  // namespace

void bindFaithful(py::module_& module)
{
    // Error has to be made first because the other four take it as their base class.
    FaultClasses& classes = faultClasses();
    classes.error =
        newExceptionClass("tscsim.Error",
                          "A failure of faithful, with the message the window shows (Japanese, ending in a\n"
                          "full stop where the window adds one) and in `partial` the FaithfulResult of the\n"
                          "rows computed before it.",
                          py::reinterpret_borrow<py::object>(PyExc_Exception));
    // A default on the class, inherited by the other four, so that an instance made by Python code
    // has the attribute too.
    classes.error.attr("partial") = py::none();
    classes.convert = newExceptionClass("tscsim.ConvertError", "An input text that is not a number.", classes.error);
    classes.zeroDivide = newExceptionClass("tscsim.ZeroDivide", "A floating-point division by zero.", classes.error);
    classes.overflow = newExceptionClass("tscsim.Overflow", "A floating-point overflow.", classes.error);
    classes.invalidOp = newExceptionClass("tscsim.InvalidOp", "An invalid floating-point operation.", classes.error);
    // These are further references to the same classes. Rebinding tscsim.Error from Python does
    // not change what faithful raises, as classOf reads faultClasses.
    module.attr("Error") = classes.error;
    module.attr("ConvertError") = classes.convert;
    module.attr("ZeroDivide") = classes.zeroDivide;
    module.attr("Overflow") = classes.overflow;
    module.attr("InvalidOp") = classes.invalidOp;

    // Read-only covers the attributes, not the arrays' elements, which Python code can still
    // change. Registered ahead of `faithful` so that the generated signature can show the Python
    // name of its result.
    py::class_<FaithfulResult>(module, "FaithfulResult",
                               "The rows of faithful: one per whole kelvin from the truncated start.")
        .def_readonly("temperature", &FaithfulResult::temperature, "Temperatures, K (int32).")
        .def_readonly("current", &FaithfulResult::current, "Currents, A (float64).")
        .def_readonly("peak", &FaithfulResult::peak, "The running maximum of the current up to each row, A (float64).")
        .def_readonly("reports", &FaithfulResult::reports,
                      "How many exponential-overflow reports the rows made; 0 when on_report took them.")
        .def("__repr__", [](const FaithfulResult& r) {
            return "FaithfulResult(rows=" + std::to_string(r.temperature.size()) +
                   ", reports=" + std::to_string(r.reports) + ")";
        });

    // The model's arguments are C++ strings, so pybind11 refuses a Python number with a TypeError.
    // A text such as "1e8" therefore reaches the reader exactly as written, without a detour
    // through a Python float.
    module.def("faithful", &faithful, py::arg("start") = "200", py::arg("end") = "400", py::arg("energy") = "0.8",
               py::arg("frequency") = "1e8", py::arg("rate") = "2", py::arg("density") = "1e13",
               py::arg("divisions") = "50", py::arg("area") = "1", py::arg("decimal") = ".",
               py::arg("on_report") = py::none(),
               R"(The window's model on the window's texts, bit for bit as `tscsim-cli --precise`.

The inputs are texts, read as the window reads them with `decimal` as the
decimal separator: start and end temperature (K; one row per whole kelvin
from the truncated start up to the end), activation energy (eV), escape
frequency (Hz), heating rate (K/min), trap density (cm-2), number of
divisions, area (mm).

Returns a FaithfulResult: temperature (K, int32), current (A) and peak (the
running maximum, A). Each "exp: OVERFLOW error" report calls on_report()
with no arguments, or, without it, is counted in result.reports.

Raises ConvertError for a text that is not a number, and ZeroDivide,
Overflow or InvalidOp for a floating-point fault (all subclasses of
tscsim.Error); the exception's message is the window's and its `partial`
holds the rows computed before the failure. ValueError for an unusable
decimal separator, TypeError for an on_report that cannot be called.)");
}

}  // namespace tsc::python
