// SPDX-License-Identifier: MIT
#include "cli/model_simulation.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "cli/curve_operand.h"
#include "cli/model_file.h"
#include "cli/standard_output.h"
#include "kinetics/physical_constants.h"
#include "kinetics/program_simulation.h"
#include "kinetics/simulate.h"

namespace tsc::cli {
namespace {

constexpr std::size_t kLargestModelFile = std::size_t{1} << 20;

std::string headerLine(const ModelFile& file)
{
    std::string header =
        file.heating.lag ? "temperature_K\tsample_K\ttime_s\tTL_cm-3_s-1" : "temperature_K\ttime_s\tTL_cm-3_s-1";
    if (file.electrical)
        header += "\tcurrent_A";
    header += "\tn_c_cm-3";
    for (std::size_t i = 1; i <= file.model.traps.size(); ++i)
        header += "\ttrap" + std::to_string(i) + "_cm-3";
    for (std::size_t j = 1; j <= file.model.centres.size(); ++j)
        header += "\tcentre" + std::to_string(j) + "_cm-3";
    return header + "\tneutrality_deviation\n";
}

// Each row printed as it comes, every number the shortest that reads back
// the same; the temperature as the grid gives it, not as T0 + beta t rounds.
class PrintedRows final : public kinetics::InteractingRows {
public:
    // With a program, the heater's temperatures of `points`.
    PrintedRows(const ModelFile& file, std::span<const kinetics::ProgramPoint> points) : file_(file), points_(points) {}

    void row(std::size_t index, const kinetics::InteractingRow& r) override
    {
        line_.clear();
        append(points_.empty() ? file_.heating.start + static_cast<double>(index) * file_.heating.step
                               : points_[index].heater);
        if (file_.heating.lag)
            add(r.temperature);
        add(r.time);
        add(r.recombinationRate);
        if (const std::optional<ModelElectrical>& e = file_.electrical)
            add(kinetics::kElementaryCharge * e->mobility * (e->voltage / e->thickness) * e->area *
                r.freeElectrons);  // q mu (V / d) S first, as the Python module has it
        add(r.freeElectrons);
        for (const double n : r.traps)
            add(n);
        for (const double m : r.centres)
            add(m);
        add(r.neutralityDeviation);
        line_ += '\n';
        writeOutput(line_);
    }

private:
    void add(double value)
    {
        line_ += '\t';
        append(value);
    }
    void append(double value)
    {
        char number[32];
        line_.append(number, std::to_chars(number, number + sizeof number, value).ptr);
    }

    const ModelFile& file_;
    std::span<const kinetics::ProgramPoint> points_;
    std::string line_;
};

// The rows of a heating program (kinetics/program_simulation.h), the
// kinetics at the sample's temperature.
void runProgram(const ModelFile& file, bool header)
{
    const kinetics::LaggedHeating heating(*file.heating.program, file.heating.lag.value_or(0));
    const std::vector<kinetics::ProgramPoint> points =
        kinetics::programPoints(*file.heating.program, file.heating.step, 100000000);
    std::vector<double> times(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        times[i] = points[i].time;
    if (header)
        writeOutput(headerLine(file));
    PrintedRows rows(file, points);
    kinetics::simulateInteracting(file.model, heating, times, file.solver, rows);
    flushOutput();
}

}  // namespace

int runModelSimulation(const std::string& path, bool header)
{
    try {
        const ModelFile file = parseModelFile(inputFileText(path, kLargestModelFile), path);
        if (file.heating.program) {
            runProgram(file, header);
            return 0;
        }
        const kinetics::LinearRamp ramp(file.heating.start, file.heating.rate);
        const unsigned long long count =
            kinetics::temperatureCount(file.heating.start, file.heating.end, file.heating.step);
        std::vector<double> times(count);
        for (std::size_t i = 0; i < times.size(); ++i)
            times[i] = ramp.timeAt(file.heating.start + static_cast<double>(i) * file.heating.step);
        if (header)
            writeOutput(headerLine(file));
        PrintedRows rows(file, {});
        kinetics::simulateInteracting(file.model, ramp, times, file.solver, rows);
        flushOutput();
        return 0;
    } catch (const InputError& e) {
        printToStandardError("tscsim-cli simulate: " + e.message);
    } catch (const std::invalid_argument& e) {
        printToStandardError("tscsim-cli simulate: " + path + ": " + e.what());
    } catch (const std::runtime_error& e) {
        printToStandardError(std::string("tscsim-cli simulate: ") + e.what());
    }
    return 1;
}

}  // namespace tsc::cli
