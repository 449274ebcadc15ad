// SPDX-License-Identifier: MIT
#include "cli/simulate_command.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "analysis/curve_summary_builder.h"
#include "cli/command_frame.h"
#include "cli/figure_module_failure.h"
#include "cli/model_simulation.h"
#include "cli/simulate_figure.h"
#include "cli/simulate_options.h"
#include "cli/simulate_program.h"
#include "cli/standard_output.h"
#include "cli/strict_number.h"
#include "cli/summary_table.h"
#include "files/replace_file.h"
#include "kinetics/dipole_simulation.h"
#include "kinetics/simulate.h"

namespace tsc::cli {
namespace {

// One row's text: every number the shortest that reads back the same. The
// line grows with the traps; its storage is kept from row to row.
class RowText {
public:
    void begin(double temperature)
    {
        line_.clear();
        append(temperature);
    }
    void add(double value)
    {
        line_ += '\t';
        append(value);
    }
    void finish()
    {
        line_ += '\n';
        writeOutput(line_);
    }

private:
    void append(double value)
    {
        char number[32];  // the longest shortest text of a double has 24 characters
        line_.append(number, std::to_chars(number, number + sizeof number, value).ptr);
    }

    std::string line_;
};

std::string headerLine(std::size_t traps, std::size_t dipoles)
{
    std::string header = "temperature_K\tcurrent_A";
    if (traps + dipoles > 1) {
        for (std::size_t t = 1; t <= traps; ++t)
            header += "\ttrap" + std::to_string(t) + "_A";
        for (std::size_t d = 1; d <= dipoles; ++d)
            header += "\tdipole" + std::to_string(d) + "_A";
    }
    return header + "\n";
}

std::string summaryTable(const analysis::CurveSummary& s, const SimulateOptions& options)
{
    double filled = 0;
    std::size_t filledTraps = 0;  // each a peak of its own
    for (const kinetics::Trap& trap : options.traps) {
        filled += trap.filled;
        filledTraps += trap.filled > 0 ? 1 : 0;
    }
    // A dipole's P0 is its charge per area, as q Nt a trap's.
    double polarisation = 0;
    for (const kinetics::Dipole& dipole : options.dipoles)
        polarisation += dipole.polarisation;
    filledTraps += options.dipoles.size();
    const double charge = s.currentIntegral / options.rate;
    std::string table = curveShapeLines(s, shortestText);
    table += summaryLine("released_charge", shortestText(charge), "C");
    table +=
        summaryLine("released_fraction",
                    shortestText(charge / (options.area * (kinetics::kElementaryCharge * filled + polarisation))), "");
    table += energyLines(s, shortestText);
    table += compositeLine(s.composite || filledTraps > 1);
    table += skippedRowsLine(s);
    return table;
}

// Each row as the engine computes it: printed, summed up, drawn.
class RunRows final : public kinetics::CurrentRows {
public:
    RunRows(bool print, analysis::CurveSummaryBuilder* summary, SimulateFigure* figure)
        : print_(print), summary_(summary), figure_(figure)
    {
    }

    void row(std::size_t, double temperature, double total, std::span<const double> perTrap) override
    {
        if (print_) {
            text_.begin(temperature);
            text_.add(total);
            if (perTrap.size() > 1)
                for (const double current : perTrap)
                    text_.add(current);
            text_.finish();
        }
        if (summary_)
            summary_->add(temperature, total);
        if (figure_)
            figure_->add(temperature, total, perTrap);
    }

private:
    bool print_;
    analysis::CurveSummaryBuilder* summary_;
    SimulateFigure* figure_;
    RowText text_;
};

int run(const SimulateOptions& options)
{
    if (options.modelPath)
        return runModelSimulation(options);
    if (options.heating)
        return runProgramSimulation(options);
    const bool printRows = options.summaryPath != "-";
    const unsigned long long rows = simulateRowCount(options);
    const double lastTemperature = options.start + static_cast<double>(rows - 1) * options.step;

    std::optional<analysis::CurveSummaryBuilder> summary;
    if (options.summaryPath)
        summary.emplace();
    std::optional<SimulateFigure> figure;
    if (options.plot)
        figure.emplace(options, lastTemperature);

    if (printRows && options.header)
        writeOutput(headerLine(options.traps.size(), options.dipoles.size()));
    RunRows sink(printRows, summary ? &*summary : nullptr, figure ? &*figure : nullptr);
    const kinetics::Heating heating{options.start, options.rate};
    const kinetics::RowTemperatures temperatures(options.start, options.step, rows);
    const unsigned threads = options.threads.value_or(std::max(1U, std::thread::hardware_concurrency()));
    if (options.dipoles.empty())
        kinetics::simulateRows(options.traps, heating, options.area, temperatures, sink, nullptr, threads);
    else
        kinetics::simulateTrapAndDipoleRows(options.traps, options.dipoles, heating, options.area, temperatures, sink,
                                            nullptr, threads);
    flushOutput();

    int status = 0;
    if (figure) {
        try {
            figure->write(*options.plot);
        } catch (const FileFailure& failure) {
            reportUnwritten(options.plot->path, "ぐらふ", failure);
            status = 1;
        } catch (const FigureModuleFailure& failure) {
            reportUndrawn(options.plot->path, failure);
            status = 1;
        }
    }
    if (summary && !deliverTable(*options.summaryPath, summaryTable(summary->summary(), options), "要約"))
        status = 1;
    return status;
}

}  // namespace

int runSimulateCommand(const std::vector<std::string>& arguments)
{
    return runCommand<SimulateOptions>(
        "simulate", [&] { return parseSimulateOptions(arguments); }, simulateFiguresAvailable(), simulateUsageText(),
        run);
}

}  // namespace tsc::cli
