// SPDX-License-Identifier: MIT
#include "cli/model_simulation.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "cli/curve_operand.h"
#include "cli/model_file.h"
#include "cli/standard_output.h"
#include "kinetics/physical_constants.h"
#include "kinetics/simulate.h"

namespace tsc::cli {
namespace {

constexpr std::size_t kLargestModelFile = std::size_t{1} << 20;

std::string headerLine(const ModelFile& file)
{
    std::string header = "temperature_K\ttime_s\tTL_cm-3_s-1";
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
    PrintedRows(const ModelFile& file) : file_(file) {}

    void row(std::size_t index, const kinetics::InteractingRow& r) override
    {
        line_.clear();
        append(file_.heating.start + static_cast<double>(index) * file_.heating.step);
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
    std::string line_;
};

}  // namespace

int runModelSimulation(const std::string& path, bool header)
{
    try {
        const ModelFile file = parseModelFile(inputFileText(path, kLargestModelFile), path);
        const kinetics::LinearRamp ramp(file.heating.start, file.heating.rate);
        const unsigned long long count =
            kinetics::temperatureCount(file.heating.start, file.heating.end, file.heating.step);
        std::vector<double> times(count);
        for (std::size_t i = 0; i < times.size(); ++i)
            times[i] = ramp.timeAt(file.heating.start + static_cast<double>(i) * file.heating.step);
        if (header)
            writeOutput(headerLine(file));
        PrintedRows rows(file);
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
