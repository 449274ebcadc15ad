// SPDX-License-Identifier: MIT
// tscsim.read: the records of a luminescence reader's file (Risø BIN/BINX, XLUM, XSYG),
// each its curve as numpy arrays and its fields as a dict.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/file_failure.h"
#include "files/read_file.h"
#include "files/read_records.h"
#include "python/bindings.h"
#include "python/floating_point_guard.h"
#include "python/python_values.h"

namespace tsc::python {
namespace {

// As large as the command line reads.
constexpr std::size_t kLargestFile = 256u << 20;

struct PythonRecord {
    std::size_t index = 0;
    std::string type;
    std::optional<int> position;
    std::optional<int> run;
    std::optional<int> set;
    std::string sample;
    py::array_t<double> temperature;
    py::array_t<double> signal;
    std::optional<double> heatingRate;
    py::dict metadata;
};

// The fields' names, one Python string each however many records share it:
// a file of many records would otherwise hold each name once per record.
class FieldNames {
public:
    py::str operator()(const std::string& name)
    {
        const auto found = names_.find(name);
        if (found != names_.end())
            return found->second;
        return names_.emplace(name, py::str(name)).first->second;
    }

private:
    std::unordered_map<std::string, py::str> names_;
};

PythonRecord pythonRecord(const files::LuminescenceRecord& record, FieldNames& names)
{
    PythonRecord shown{record.index,
                       record.type,
                       record.position,
                       record.run,
                       record.set,
                       record.sample,
                       toArray(record.temperatures),
                       toArray(record.signal),
                       std::nullopt,
                       py::dict()};
    // A rate of 0 is what a reader writes where it has none.
    if (record.heatingRate && std::isfinite(*record.heatingRate) && *record.heatingRate > 0)
        shown.heatingRate = record.heatingRate;
    for (const auto& [name, value] : record.metadata)
        shown.metadata[names(name)] = py::str(value);
    return shown;
}

// OSError with the system's errno (FileNotFoundError, IsADirectoryError,
// ...), or with our reason for a node that is no regular file.
[[noreturn]] void raiseFileFailure(const FileFailure& failure, const std::string& path)
{
    if (failure.error() == kNotRegularFile)
        PyErr_SetString(PyExc_OSError, ("cannot read '" + path + "': not a regular file").c_str());
    else
        PyErr_SetObject(PyExc_OSError, py::make_tuple(failure.error(), failure.reason(), path).ptr());
    throw py::error_already_set();
}

std::vector<PythonRecord> read(const py::object& given)
{
    const py::object fspath = py::module_::import("os").attr("fspath")(given);
    const std::string path =
        py::isinstance<py::bytes>(fspath) ? py::cast<std::string>(fspath) : std::string(py::str(fspath));
    // As open() does: a name cut at its NUL would be another file's.
    if (path.find('\0') != std::string::npos)
        throw py::value_error("embedded null byte");
    const FloatingPointGuard guard;
    std::optional<std::string> bytes;
    std::vector<PythonRecord> shown;
    FieldNames names;
    std::optional<std::string> fault;
    try {
        const py::gil_scoped_release released;
        bytes = readRegularFile(path, kLargestFile);
        if (!bytes)
            fault = "'" + path + "' holds more than 256 MiB";
        else if (bytes->empty())
            fault = "'" + path + "' is an empty file";
        else if (files::recordFileKind(*bytes) == files::RecordFileKind::Text)
            fault = "'" + path + "' is a text curve, not a reader's file";
        else
            // Each record becomes Python's as it is read: never the file's
            // all twice over.
            files::visitRecords(*bytes, [&](files::LuminescenceRecord&& record) {
                const py::gil_scoped_acquire held;
                shown.push_back(pythonRecord(record, names));
            });
    } catch (const FileFailure& failure) {
        raiseFileFailure(failure, path);
    } catch (const files::RecordFormatError& error) {
        fault = "'" + path + "': " + error.what();
    }
    if (fault)
        throw py::value_error(*fault);
    return shown;
}

std::string representation(const PythonRecord& record)
{
    return "Record(index=" + std::to_string(record.index) + ", type='" + record.type +
           "', points=" + std::to_string(record.signal.size()) + ")";
}

}  // namespace

void bindRecords(py::module_& module)
{
    py::class_<PythonRecord>(module, "Record", "One record of a luminescence reader's file.")
        .def_readonly("index", &PythonRecord::index, "Its number from 1 in the file, as FILE#N names it.")
        .def_readonly("type", &PythonRecord::type, "TL, OSL, IRSL, ..., as the file names it.")
        .def_readonly("position", &PythonRecord::position, "The sample's position, or None.")
        .def_readonly("run", &PythonRecord::run, "The run, or None.")
        .def_readonly("set", &PythonRecord::set, "The set, or None.")
        .def_readonly("sample", &PythonRecord::sample, "The sample's name; empty where the file gives none.")
        .def_readonly("temperature", &PythonRecord::temperature,
                      "The channels' temperatures, K (float64); empty for a record with no temperature axis (OSL).")
        .def_readonly("signal", &PythonRecord::signal, "The counts of each channel (float64).")
        .def_readonly("heating_rate", &PythonRecord::heatingRate, "K/s, or None where the record states none.")
        .def_readonly("metadata", &PythonRecord::metadata, "Every field of the record by the format's name, as text.")
        .def("__repr__", &representation);
    module.def("read", &read, py::arg("path"),
               "The records of a luminescence reader's file (Risø BIN/BINX, XLUM, XSYG), in the file's order.\n"
               "OSError where it cannot be read (also a FIFO, a device or a folder);\n"
               "ValueError for a name holding a NUL, an empty or a text file, one larger\n"
               "than 256 MiB, or one that is no valid file of its format (the reader's\n"
               "message: the record and the byte offset).");
}

}  // namespace tsc::python
