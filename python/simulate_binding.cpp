// SPDX-License-Identifier: MIT
// tscsim.simulate: the textbook kinetics of independent trap levels, traps
// given as dicts with the keys of the command line's --trap.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kinetics/dipole_curve.h"
#include "kinetics/dipole_rules.h"
#include "kinetics/dipole_simulation.h"
#include "kinetics/heating_text.h"
#include "kinetics/program_simulation.h"
#include "kinetics/simulate.h"
#include "kinetics/trap_rules.h"
#include "python/bindings.h"
#include "python/curve_batch.h"
#include "python/floating_point_guard.h"
#include "python/python_values.h"
#include "python/signal_check.h"

namespace tsc::python {
namespace {

struct SimulateResult {
    py::array_t<double> temperature;
    py::array_t<double> current;
    py::array_t<double> components;
    py::object time = py::none();               // with a heating program
    py::object sampleTemperature = py::none();  // with a lag
};

// More rows than any array could hold; also where a double stops counting
// rows exactly (the command line's own cap).
constexpr double kMostRows = 1e15;

// One trap's dict, read with the GIL held: each value a real number (or,
// for kinetics, a text) and its text for messages.
class DictTrapValues : public kinetics::TrapValues {
public:
    DictTrapValues(const py::handle& trap, int number, bool dipole = false)
        : number_(number), what_(dipole ? "dipole " : "trap ")
    {
        if (!py::isinstance<py::dict>(trap))
            throw py::type_error(
                prefix() + "must be a dict such as " +
                (dipole ? "{'E': 0.8, 'tau0': 1e-12, 'P0': 3e-9}" : "{'E': 0.8, 'nu': 1e8, 'Nt': 1e13}") + ", not " +
                Py_TYPE(trap.ptr())->tp_name);
        for (const auto& [key, value] : py::reinterpret_borrow<py::dict>(trap)) {
            const std::string name = py::str(key);
            if (!py::isinstance<py::str>(key) || !(dipole ? kinetics::isDipoleKey(name) : kinetics::isTrapKey(name)))
                throw py::value_error(prefix() + (dipole ? kinetics::unknownDipoleKeyReason(name)
                                                         : kinetics::unknownTrapKeyReason(name)));
            const std::optional<double> real = realNumber(value);
            values_[name] = Value{real && std::isfinite(*real) ? real : std::nullopt, py::str(value)};
        }
    }

    std::string prefix() const { return what_ + std::to_string(number_) + ": "; }

    bool has(const std::string& key) const override { return values_.count(key) != 0; }
    std::optional<double> number(const std::string& key) const override { return values_.at(key).number; }
    std::string text(const std::string& key) const override { return values_.at(key).text; }

private:
    struct Value {
        std::optional<double> number;
        std::string text;
    };
    int number_;
    std::string what_;
    std::map<std::string, Value> values_;
};

std::vector<kinetics::Dipole> dipolesOf(const py::handle& dipoles)
{
    if (!py::isinstance<py::list>(dipoles) && !py::isinstance<py::tuple>(dipoles))
        throw py::type_error("dipoles must be a list of dicts");
    std::vector<kinetics::Dipole> read;
    int number = 0;
    for (const py::handle dipole : dipoles) {
        const DictTrapValues values(dipole, ++number, true);
        try {
            read.push_back(kinetics::readDipole(values));
        } catch (const kinetics::TrapError& e) {
            throw py::value_error(values.prefix() + e.what());
        }
    }
    return read;
}

std::vector<kinetics::Trap> trapsOf(const py::handle& traps, bool dipoles)
{
    if (!py::isinstance<py::list>(traps) && !py::isinstance<py::tuple>(traps))
        throw py::type_error("traps must be a list of dicts");
    std::vector<kinetics::Trap> read;
    int number = 0;
    for (const py::handle trap : traps) {
        const DictTrapValues values(trap, ++number);
        try {
            read.push_back(kinetics::readTrap(values));
        } catch (const kinetics::TrapError& e) {
            throw py::value_error(values.prefix() + e.what());
        }
    }
    if (read.empty() && !dipoles)
        throw py::value_error("give at least one trap, such as {'E': 0.8, 'nu': 1e8, 'Nt': 1e13}, or dipoles");
    return read;
}

// Rows in time under a heating program (or a lag on the single ramp):
// the heater's and the sample's temperatures, the currents.
class ProgramArrays final : public kinetics::ProgramRows {
public:
    ProgramArrays(double* time, double* heater, double* sample, double* total, double* perTrap)
        : time_(time), heater_(heater), sample_(sample), total_(total), perTrap_(perTrap)
    {
    }
    void row(std::size_t i, const kinetics::ProgramRow& r) override
    {
        time_[i] = r.time;
        heater_[i] = r.heater;
        if (sample_ != nullptr)
            sample_[i] = r.sample;
        total_[i] = r.total;
        std::copy(r.perTrap.begin(), r.perTrap.end(), perTrap_ + i * r.perTrap.size());
    }

private:
    double *time_, *heater_, *sample_, *total_, *perTrap_;
};

kinetics::PiecewiseHeating programOf(const py::object& heating, double start, double end, double rate)
{
    try {
        if (heating.is_none())
            return kinetics::PiecewiseHeating({kinetics::HeatingSegment::ramp(start, rate, end)});
        if (!py::isinstance<py::str>(heating))
            throw py::type_error("heating must be a text such as \"300:0.5:500,hold:60\"");
        return kinetics::parseHeatingText(heating.cast<std::string>());
    } catch (const std::invalid_argument& e) {
        throw py::value_error(std::string("heating: ") + e.what());
    }
}

SimulateResult simulateProgram(const std::vector<kinetics::Trap>& traps, const kinetics::PiecewiseHeating& program,
                               std::optional<double> lag, double step, double area, const FloatingPointGuard& guard)
{
    const std::vector<kinetics::ProgramPoint> points = kinetics::programPoints(program, step, 10000000);
    const std::size_t rows = points.size();
    const auto size = static_cast<py::ssize_t>(rows);
    SimulateResult result{py::array_t<double>(size), py::array_t<double>(size),
                          py::array_t<double>({size, static_cast<py::ssize_t>(traps.size())})};
    py::array_t<double> time(size), sample;
    result.time = time;
    if (lag) {
        sample = py::array_t<double>(size);
        result.sampleTemperature = sample;
    }
    ProgramArrays arrays(time.mutable_data(), result.temperature.mutable_data(), lag ? sample.mutable_data() : nullptr,
                         result.current.mutable_data(), result.components.mutable_data());
    SignalCheck signals(guard);
    SignalCheck::run([&] {
        const py::gil_scoped_release released;
        const kinetics::LaggedHeating heating(program, lag.value_or(0));
        kinetics::simulateProgramRows(traps, heating, area, points, arrays, &signals);
    });
    return result;
}

SimulateResult simulate(const py::object& trapList, double start, double end, double step, double rate, double area,
                        const py::object& heating, const py::object& thermalLag, const py::object& dipoleList,
                        const py::object& threadCount)
{
    const auto threads = static_cast<unsigned>(batchThreadsOf(threadCount));
    // From here on: the checks' comparisons and the row count are the
    // command line's too, and must neither depend on nor touch the caller's.
    const FloatingPointGuard guard;
    const std::vector<kinetics::Dipole> dipoles = dipolesOf(dipoleList);
    const std::vector<kinetics::Trap> traps = trapsOf(trapList, !dipoles.empty());
    const std::size_t parts = traps.size() + dipoles.size();
    positiveNumber(start, "start", "K");
    if (!(end >= start) || !std::isfinite(end))
        throw py::value_error("end must be at least the start, " + numberText(start) + " K, not " + numberText(end));
    positiveNumber(step, "step", "K");
    positiveNumber(rate, "rate", "K/s");
    positiveNumber(area, "area", "cm2");
    if (!heating.is_none() || !thermalLag.is_none()) {
        if (!heating.is_none() && (start != 200 || end != 500 || rate != 0.1))
            throw py::value_error("start, end and rate are not for heating: the program gives the temperatures");
        std::optional<double> lag;
        if (!thermalLag.is_none()) {
            lag = realNumber(thermalLag);
            if (!lag || !(*lag >= 0) || !std::isfinite(*lag))
                throw py::value_error("thermal_lag must be 0 s or more, not " + std::string(py::str(thermalLag)));
            if (heating.is_none() && !(end > start))
                throw py::value_error("thermal_lag needs an end above the start");
        }
        // A dipole population relaxes as a first-order level: after the traps.
        std::vector<kinetics::Trap> levels = traps;
        for (const kinetics::Dipole& dipole : dipoles)
            levels.push_back(kinetics::dipoleLevel(dipole));
        return simulateProgram(levels, programOf(heating, start, end, rate), lag, step, area, guard);
    }
    if ((end - start) / step > kMostRows)
        throw py::value_error("step " + numberText(step) + " gives more than 10^15 rows");

    const auto rows = static_cast<std::size_t>(kinetics::temperatureCount(start, end, step));
    // The temperatures, the total and each trap's column, as 8-byte numbers:
    // the result's arrays, which the engine fills in place, and all the call
    // holds beyond its input.
    refuseBeyondMemory(static_cast<double>(rows) * static_cast<double>(parts + 2) * sizeof(double),
                       std::to_string(rows) + " rows");
    const auto size = static_cast<py::ssize_t>(rows);
    SimulateResult result{py::array_t<double>(size), py::array_t<double>(size),
                          py::array_t<double>({size, static_cast<py::ssize_t>(parts)})};
    const std::span<double> temperatures(result.temperature.mutable_data(), rows);
    const std::span<double> total(result.current.mutable_data(), rows);
    const std::span<double> perTrap(result.components.mutable_data(), rows * parts);
    SignalCheck signals(guard);
    SignalCheck::run([&] {
        const py::gil_scoped_release released;
        for (std::size_t row = 0; row < rows; ++row)
            temperatures[row] = start + static_cast<double>(row) * step;
        if (dipoles.empty()) {
            kinetics::simulateCurrents(traps, kinetics::Heating{start, rate}, area, temperatures, total, perTrap,
                                       &signals, threads);
        } else {
            kinetics::simulateTrapAndDipoleCurrents(traps, dipoles, kinetics::Heating{start, rate}, area,
                                                    kinetics::RowTemperatures(temperatures), total, perTrap, &signals,
                                                    threads);
        }
    });
    return result;
}

}  // namespace

void bindSimulate(py::module_& module)
{
    py::class_<SimulateResult>(module, "SimulateResult", "The currents of simulate, one row per temperature.")
        .def_readonly("temperature", &SimulateResult::temperature, "Temperatures, K: start + i * step.")
        .def_readonly("current", &SimulateResult::current, "The total current, A.")
        .def_readonly("components", &SimulateResult::components,
                      "Each trap's current, A: one row per temperature, one column per trap.")
        .def_readonly("time", &SimulateResult::time, "Time from the start, s, with heating or thermal_lag; else None.")
        .def_readonly("sample_temperature", &SimulateResult::sampleTemperature,
                      "The sample's temperatures behind the heater's, K, with thermal_lag; else None.")
        .def("__repr__", [](const SimulateResult& r) {
            return "SimulateResult(rows=" + std::to_string(r.temperature.size()) +
                   ", traps=" + std::to_string(r.components.shape(1)) + ")";
        });

    module.def("simulate", &simulate, py::arg("traps"), py::arg("start") = 200.0, py::arg("end") = 500.0,
               py::arg("step") = 0.1, py::arg("rate") = 0.1, py::arg("area") = 1.0, py::kw_only(),
               py::arg("heating") = py::none(), py::arg("thermal_lag") = py::none(), py::arg("dipoles") = py::list(),
               py::arg("threads") = py::none(),
               R"(The thermally stimulated current of independent trap levels, as `tscsim-cli simulate`.

traps: a list of dicts with the keys of --trap: E (eV), nu (1/s), Nt (filled
traps at the start, cm-2), all three required; kinetics ("first", the
default, "second", "general", "mixed" or "otor"); b (general), alpha
(mixed), R (otor); N (all traps, cm-2; second, general and otor; default Nt);
dist ("gauss" with sigma, or "exp" with width, eV) spreads a first- or
general-order level's depth about E or above it.

dipoles: a list of dicts with the keys of --dipole: E (eV), tau0 (s), and
P0 (C/cm2) or the poling's N (cm-3), mu (debye), Ep (V/cm) and Tp (K);
sigma (eV, a Gaussian distribution of E; default 0). Their depolarisation
currents are summed with the traps' (traps may then be empty).

start, end (K), step (K) between rows, rate (K/s), area (cm2). The rows are
at start + i * step up to the end.

threads: the rows are computed in blocks on this many threads (None: the
machine's cores), the same numbers for any count; rows in time (heating,
thermal_lag) on one.

heating: a program instead of start, end and rate, as --heating:
"300:0.5:380,hold:200,380:-1:300" (ramps START:RATE:END, holds hold:SECONDS);
rows every step K on ramps and every step s on holds. thermal_lag: the
sample's first-order lag behind the heater, s; the kinetics see the
sample's temperature. Either gives time and, with the lag,
sample_temperature; temperature is then the heater's.

Returns a SimulateResult: temperature (K), current (A) and components (A,
one column per trap, then one per dipole). Raises ValueError naming the trap and key for an
invalid trap, and for a start, step, rate or area not above 0 or an end
below the start, a bad heating program, a negative lag or threads below 1; MemoryError for arrays beyond half of this machine's
memory; KeyboardInterrupt for Ctrl+C.)");
}

}  // namespace tsc::python
