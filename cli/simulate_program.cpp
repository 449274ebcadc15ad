// SPDX-License-Identifier: MIT
#include "cli/simulate_program.h"

#include <charconv>
#include <optional>
#include <string>

#include "cli/figure_module_failure.h"
#include "cli/simulate_figure.h"
#include "cli/standard_output.h"
#include "files/replace_file.h"
#include "kinetics/dipole_curve.h"
#include "kinetics/program_simulation.h"

namespace tsc::cli {
namespace {

// Far more than a program's rows can be (the options cap them at 10^7).
constexpr std::size_t kMostRows = 100000000;

std::string headerLine(const SimulateOptions& options)
{
    std::string header =
        options.thermalLag ? "time_s\theater_K\tsample_K\tcurrent_A" : "time_s\ttemperature_K\tcurrent_A";
    if (options.traps.size() + options.dipoles.size() > 1) {
        for (std::size_t t = 1; t <= options.traps.size(); ++t)
            header += "\ttrap" + std::to_string(t) + "_A";
        for (std::size_t d = 1; d <= options.dipoles.size(); ++d)
            header += "\tdipole" + std::to_string(d) + "_A";
    }
    return header + "\n";
}

// Each row printed, every number the shortest that reads back the same,
// and drawn against time.
class PrintedRows final : public kinetics::ProgramRows {
public:
    PrintedRows(bool lagged, bool each, SimulateFigure* figure) : lagged_(lagged), each_(each), figure_(figure) {}

    void row(std::size_t, const kinetics::ProgramRow& r) override
    {
        line_.clear();
        append(r.time);
        add(r.heater);
        if (lagged_)
            add(r.sample);
        add(r.total);
        if (each_)
            for (const double current : r.perTrap)
                add(current);
        line_ += '\n';
        writeOutput(line_);
        if (figure_)
            figure_->add(r.time, r.total, r.perTrap);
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

    bool lagged_;
    bool each_;
    SimulateFigure* figure_;
    std::string line_;
};

}  // namespace

int runProgramSimulation(const SimulateOptions& options)
{
    const kinetics::LaggedHeating heating(*options.heating, options.thermalLag.value_or(0));
    const std::vector<kinetics::ProgramPoint> points =
        kinetics::programPoints(*options.heating, options.step, kMostRows);
    std::optional<SimulateFigure> figure;
    if (options.plot)
        figure.emplace(options, options.heating->duration());
    if (options.header)
        writeOutput(headerLine(options));
    // A dipole population relaxes as a first-order level: after the traps.
    std::vector<kinetics::Trap> levels = options.traps;
    for (const kinetics::Dipole& dipole : options.dipoles)
        levels.push_back(kinetics::dipoleLevel(dipole));
    PrintedRows rows(options.thermalLag.has_value(), levels.size() > 1, figure ? &*figure : nullptr);
    kinetics::simulateProgramRows(levels, heating, options.area, points, rows);
    flushOutput();
    if (figure) {
        try {
            figure->write(*options.plot);
        } catch (const FileFailure& failure) {
            reportUnwritten(options.plot->path, "ぐらふ", failure);
            return 1;
        } catch (const FigureModuleFailure& failure) {
            reportUndrawn(options.plot->path, failure);
            return 1;
        }
    }
    return 0;
}

}  // namespace tsc::cli
