// SPDX-License-Identifier: MIT
// tscsim.simulate_model: the interacting traps of `simulate --model`, the
// model file's tables given as dicts.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kinetics/heating_text.h"
#include "kinetics/interacting_solver.h"
#include "kinetics/physical_constants.h"
#include "kinetics/program_simulation.h"
#include "kinetics/simulate.h"
#include "python/bindings.h"
#include "python/floating_point_guard.h"
#include "python/python_values.h"
#include "python/signal_check.h"

namespace tsc::python {
namespace {

struct ModelResult {
    py::array_t<double> temperature, time, tl, freeElectrons, traps, centres, neutralityDeviation;
    py::object current = py::none();
    py::object sampleTemperature = py::none();  // with a lag
};

// One table's numbers by key, read with the GIL held; unknown keys refused.
class Table {
public:
    Table(const py::handle& table, std::string name, std::initializer_list<const char*> keys) : name_(std::move(name))
    {
        if (!py::isinstance<py::dict>(table))
            throw py::type_error(name_ + " must be a dict, not " + Py_TYPE(table.ptr())->tp_name);
        for (const auto& [key, value] : py::reinterpret_borrow<py::dict>(table)) {
            const std::string text = py::str(key);
            bool known = false;
            for (const char* k : keys)
                known = known || text == k;
            if (!py::isinstance<py::str>(key) || !known)
                throw py::value_error(name_ + ": unknown key " + text);
            values_[text] = py::reinterpret_borrow<py::object>(value);
        }
    }

    double number(const char* key, std::optional<double> fallback = std::nullopt) const
    {
        const auto found = values_.find(key);
        if (found == values_.end()) {
            if (fallback)
                return *fallback;
            throw py::value_error(name_ + ": " + key + " is missing");
        }
        const std::optional<double> value = realNumber(found->second);
        if (!value || !std::isfinite(*value))
            throw py::value_error(name_ + ": " + key + " must be a finite number");
        return *value;
    }
    bool has(const char* key) const { return values_.count(key) != 0; }
    std::optional<std::string> text(const char* key) const
    {
        const auto found = values_.find(key);
        if (found == values_.end())
            return std::nullopt;
        if (!py::isinstance<py::str>(found->second))
            throw py::value_error(name_ + ": " + key + " must be a text");
        return found->second.cast<std::string>();
    }

private:
    std::string name_;
    std::map<std::string, py::object> values_;
};

template <typename Read>
void eachTable(const py::dict& model, const char* name, Read read)
{
    if (!model.contains(name))
        return;
    const py::object list = model[name];
    if (!py::isinstance<py::list>(list) && !py::isinstance<py::tuple>(list))
        throw py::type_error(std::string(name) + " must be a list of dicts");
    int number = 0;
    for (const py::handle table : list)
        read(table, std::string(name) + " " + std::to_string(++number));
}

// The model file's ranges (cli/model_file.cpp), inside which CVODE's steps
// and the current stay finite numbers.
double numberBetween(double value, double least, double most, const std::string& name, const char* unit)
{
    if (!(value >= least && value <= most))
        throw py::value_error(name + " must be between " + numberText(least) + " and " + numberText(most) + " " + unit +
                              ", not " + numberText(value));
    return value;
}

constexpr double kLeastRate = 1e-6;  // K/s
constexpr double kMostRate = 1e6;    // K/s

struct Heating {
    double start, end, step, rate;
    std::optional<kinetics::PiecewiseHeating> program;  // as the model file's, with a lag too
    std::optional<double> lag;
};

// program = "START:RATE:END,hold:SECONDS,..." with step (K on ramps, s on
// holds) and lag, or a lag on the single ramp.
Heating programOf(const Table& t, Heating h)
{
    if (h.lag && !(*h.lag >= 0))
        throw py::value_error("heating: lag must be 0 s or more, not " + numberText(*h.lag));
    try {
        if (const std::optional<std::string> text = t.text("program"))
            h.program = kinetics::parseHeatingText(*text);
        else
            h.program.emplace(std::vector{kinetics::HeatingSegment::ramp(h.start, h.rate, h.end)});
    } catch (const std::invalid_argument& e) {
        throw py::value_error(std::string("heating: program: ") + e.what());
    }
    double rows = 1;
    for (const kinetics::HeatingSegment& s : h.program->segments())
        rows += std::ceil((s.isHold() ? s.duration : std::abs(s.end - s.start)) / h.step);
    if (rows > 1e7)
        throw py::value_error("heating: step " + numberText(h.step) + " gives more than 10^7 rows");
    return h;
}

Heating heatingOf(const py::dict& model)
{
    if (!model.contains("heating"))
        throw py::value_error("heating: the heating dict (start, end, rate, step) is missing");
    const Table t(model["heating"], "heating", {"start", "end", "step", "rate", "program", "lag"});
    const std::optional<double> lag = t.has("lag") ? std::optional(t.number("lag")) : std::nullopt;
    if (t.has("program")) {
        for (const char* key : {"start", "end", "rate"})
            if (t.has(key))
                throw py::value_error(std::string("heating: ") + key + " is not for a program");
        return programOf(t, {0, 0, positiveNumber(t.number("step", 0.1), "heating: step", "K"), 0, {}, lag});
    }
    Heating h{positiveNumber(t.number("start"), "heating: start", "K"),
              t.number("end"),
              positiveNumber(t.number("step", 0.1), "heating: step", "K"),
              numberBetween(positiveNumber(t.number("rate"), "heating: rate", "K/s"), kLeastRate, kMostRate,
                            "heating: rate", "K/s"),
              {},
              lag};
    if (lag) {
        if (!(h.end > h.start))
            throw py::value_error("heating: with a lag, end must be above the start");
        return programOf(t, h);
    }
    if (!(h.end >= h.start))
        throw py::value_error("heating: end must be at least the start, " + numberText(h.start) + " K, not " +
                              numberText(h.end));
    if ((h.end - h.start) / h.step > 1e7)
        throw py::value_error("heating: step " + numberText(h.step) + " gives more than 10^7 rows");
    return h;
}

kinetics::InteractingSolverSettings solverOf(const py::dict& model)
{
    kinetics::InteractingSolverSettings s;
    if (!model.contains("solver"))
        return s;
    const Table t(model["solver"], "solver", {"form", "rtol", "atol"});
    s.relativeTolerance = t.number("rtol", s.relativeTolerance);
    s.absoluteTolerance = t.number("atol", s.absoluteTolerance);
    if (const std::optional<std::string> form = t.text("form")) {
        if (*form != "full" && *form != "quasi-equilibrium")
            throw py::value_error("solver: form must be \"full\" or \"quasi-equilibrium\"");
        s.form = *form == "full" ? kinetics::RateEquationForm::Full : kinetics::RateEquationForm::QuasiEquilibrium;
    }
    return s;
}

// q mu (V / d) S, A per cm^-3 of free electrons; nothing without the dict.
std::optional<double> currentPerFreeElectron(const py::dict& model)
{
    if (!model.contains("electrical"))
        return std::nullopt;
    const Table t(model["electrical"], "electrical", {"mobility", "voltage", "thickness", "area"});
    const double mobility = numberBetween(positiveNumber(t.number("mobility"), "electrical: mobility", "cm2/V/s"),
                                          1e-10, 1e8, "electrical: mobility", "cm2/V/s");
    const double voltage = numberBetween(t.number("voltage"), -1e9, 1e9, "electrical: voltage", "V");
    const double thickness = numberBetween(positiveNumber(t.number("thickness"), "electrical: thickness", "cm"), 1e-10,
                                           1e6, "electrical: thickness", "cm");
    const double area = numberBetween(positiveNumber(t.number("area", 1.0), "electrical: area", "cm2"), 1e-10, 1e10,
                                      "electrical: area", "cm2");
    return kinetics::kElementaryCharge * mobility * (voltage / thickness) * area;
}

kinetics::InteractingModel levelsOf(const py::dict& model)
{
    kinetics::InteractingModel levels;
    eachTable(model, "trap", [&](const py::handle table, const std::string& name) {
        const Table t(table, name, {"N", "n0", "E", "s", "A"});
        levels.traps.push_back({t.number("N"), t.number("n0"), t.number("E"), t.number("s"), t.number("A", 0.0)});
    });
    eachTable(model, "centre", [&](const py::handle table, const std::string& name) {
        const Table t(table, name, {"M", "m0", "Am"});
        levels.centres.push_back({t.number("M"), t.number("m0"), t.number("Am")});
    });
    try {
        kinetics::checkInteractingModel(levels);
    } catch (const std::invalid_argument& e) {
        throw py::value_error(e.what());
    }
    return levels;
}

// The result's arrays as pointers, taken with the GIL held and filled row
// by row without it.
struct RowTargets {
    double *temperature, *time, *tl, *freeElectrons, *neutralityDeviation, *traps, *centres;
    double* current;  // nullptr: no current asked for
    double perElectron;
    double* sample;                        // nullptr: no lag
    const kinetics::ProgramPoint* points;  // a program's rows, their heater temperatures
};

class ArrayRows final : public kinetics::InteractingRows {
public:
    explicit ArrayRows(const RowTargets& to) : to_(to) {}

    void row(std::size_t i, const kinetics::InteractingRow& row) override
    {
        to_.temperature[i] = to_.points != nullptr ? to_.points[i].heater : row.temperature;
        if (to_.sample != nullptr)
            to_.sample[i] = row.temperature;
        to_.time[i] = row.time;
        to_.tl[i] = row.recombinationRate;
        to_.freeElectrons[i] = row.freeElectrons;
        to_.neutralityDeviation[i] = row.neutralityDeviation;
        if (to_.current != nullptr)
            to_.current[i] = to_.perElectron * row.freeElectrons;
        std::copy(row.traps.begin(), row.traps.end(), to_.traps + i * row.traps.size());
        std::copy(row.centres.begin(), row.centres.end(), to_.centres + i * row.centres.size());
    }

private:
    RowTargets to_;
};

ModelResult simulateModel(const py::object& modelObject)
{
    const FloatingPointGuard guard;  // the checks' comparisons are the command line's
    if (!py::isinstance<py::dict>(modelObject))
        throw py::type_error("model must be a dict with the tables of a model file: trap, centre, heating, ...");
    const auto model = py::reinterpret_borrow<py::dict>(modelObject);
    for (const auto& [key, value] : model) {
        const std::string name = py::str(key);
        if (name != "trap" && name != "centre" && name != "heating" && name != "electrical" && name != "solver")
            throw py::value_error("unknown table " + name);
    }
    const kinetics::InteractingModel levels = levelsOf(model);
    const Heating heating = heatingOf(model);
    const std::optional<double> perElectron = currentPerFreeElectron(model);
    const kinetics::InteractingSolverSettings settings = solverOf(model);
    if (const std::optional<kinetics::ModelValueFault> fault = kinetics::findFormFault(levels, settings.form))
        throw py::value_error("solver: " + fault->reason);

    std::vector<kinetics::ProgramPoint> points;
    if (heating.program)
        points = kinetics::programPoints(*heating.program, heating.step, 100000000);
    const auto rows =
        heating.program
            ? points.size()
            : static_cast<std::size_t>(kinetics::temperatureCount(heating.start, heating.end, heating.step));
    const std::size_t columns = 7 + levels.traps.size() + levels.centres.size();
    refuseBeyondMemory(static_cast<double>(rows) * static_cast<double>(columns) * sizeof(double),
                       std::to_string(rows) + " rows");
    const auto size = static_cast<py::ssize_t>(rows);
    ModelResult r{py::array_t<double>(size),
                  py::array_t<double>(size),
                  py::array_t<double>(size),
                  py::array_t<double>(size),
                  py::array_t<double>({size, static_cast<py::ssize_t>(levels.traps.size())}),
                  py::array_t<double>({size, static_cast<py::ssize_t>(levels.centres.size())}),
                  py::array_t<double>(size)};
    py::array_t<double> current;
    if (perElectron) {
        current = py::array_t<double>(size);
        r.current = current;
    }
    py::array_t<double> sample;
    if (heating.lag) {
        sample = py::array_t<double>(size);
        r.sampleTemperature = sample;
    }
    const RowTargets targets{r.temperature.mutable_data(),
                             r.time.mutable_data(),
                             r.tl.mutable_data(),
                             r.freeElectrons.mutable_data(),
                             r.neutralityDeviation.mutable_data(),
                             r.traps.mutable_data(),
                             r.centres.mutable_data(),
                             perElectron ? current.mutable_data() : nullptr,
                             perElectron.value_or(0),
                             heating.lag ? sample.mutable_data() : nullptr,
                             heating.program ? points.data() : nullptr};
    std::vector<double> times(rows);
    SignalCheck signals(guard);
    std::optional<std::string> failure;
    SignalCheck::run([&] {
        const py::gil_scoped_release released;
        const kinetics::LinearRamp ramp(heating.start, heating.rate);
        std::optional<kinetics::LaggedHeating> program;
        if (heating.program)
            program.emplace(*heating.program, heating.lag.value_or(0));
        for (std::size_t i = 0; i < rows; ++i)
            times[i] = program ? points[i].time : ramp.timeAt(heating.start + static_cast<double>(i) * heating.step);
        ArrayRows sink(targets);
        try {
            if (program)
                kinetics::simulateInteracting(levels, *program, times, settings, sink, &signals);
            else
                kinetics::simulateInteracting(levels, ramp, times, settings, sink, &signals);
        } catch (const std::invalid_argument& e) {
            failure = std::string("solver: ") + e.what();  // the tolerances
        } catch (const std::runtime_error& e) {
            failure = e.what();
        }
    });
    if (failure)
        throw py::value_error(*failure);
    return r;
}

}  // namespace

void bindModel(py::module_& module)
{
    py::class_<ModelResult>(module, "ModelResult", "The rows of simulate_model, one per temperature.")
        .def_readonly("temperature", &ModelResult::temperature,
                      "Temperatures, K: start + i * step; with a program, the heater's.")
        .def_readonly("sample_temperature", &ModelResult::sampleTemperature,
                      "The sample's temperatures behind the heater's, K; None without a lag.")
        .def_readonly("time", &ModelResult::time, "Time from the start of the heating, s.")
        .def_readonly("tl", &ModelResult::tl, "The recombination rate (TL), photons cm-3 s-1.")
        .def_readonly("current", &ModelResult::current,
                      "The current of the free electrons, A; None without the electrical dict.")
        .def_readonly("free_electrons", &ModelResult::freeElectrons, "n_c, cm-3.")
        .def_readonly("traps", &ModelResult::traps, "Each trap's electrons, cm-3: one column per trap.")
        .def_readonly("centres", &ModelResult::centres, "Each centre's holes, cm-3: one column per centre.")
        .def_readonly("neutrality_deviation", &ModelResult::neutralityDeviation,
                      "(n_c + sum n - sum m) less its start, over the centres' holes at the start: the "
                      "solver's error (n_c left out in quasi-equilibrium); a row beyond 1e-6 raises ValueError.")
        .def("__repr__", [](const ModelResult& r) {
            return "ModelResult(rows=" + std::to_string(r.temperature.size()) +
                   ", traps=" + std::to_string(r.traps.shape(1)) + ", centres=" + std::to_string(r.centres.shape(1)) +
                   ")";
        });

    module.def("simulate_model", &simulateModel, py::arg("model"),
               R"(Interacting traps and recombination centres, as `tscsim-cli simulate --model`.

model: a dict with the tables of a model file: "trap", a list of dicts with
N, n0 (cm-3), E (eV), s (1/s), A (cm3/s, default 0); "centre", a list of
dicts with M, m0 (cm-3), Am (cm3/s); "heating", a dict with start, end (K),
rate (K/s), step (K, default 0.1), or instead of start, end and rate a
program such as "300:0.5:500,hold:60,500:-1:300" (step K on ramps, s on
holds), and lag (s, a first-order thermal lag of the sample); optionally "electrical" with mobility
(cm2/V/s), voltage (V), thickness (cm), area (cm2, default 1) and "solver"
with form ("full" or "quasi-equilibrium", which needs sum m0 = sum n0 and
something that captures), rtol (1e-10) and atol (1e-20 of the charge, sum
m0). At most 1000 traps and centres; values in the model file's ranges.

Returns a ModelResult of numpy arrays. Raises TypeError and ValueError
naming the table and key for a bad value, ValueError when the integration
fails, KeyboardInterrupt for Ctrl+C.)");
}

}  // namespace tsc::python
