// SPDX-License-Identifier: MIT
#include "cli/simulate_command.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "analysis/curve_summary_builder.h"
#include "cli/command_frame.h"
#include "cli/simulate_figure.h"
#include "cli/simulate_options.h"
#include "cli/standard_output.h"
#include "cli/strict_number.h"
#include "cli/summary_table.h"
#include "files/replace_file.h"
#include "kinetics/trap_curve.h"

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

std::string headerLine(std::size_t traps)
{
    std::string header = "temperature_K\tcurrent_A";
    if (traps > 1)
        for (std::size_t t = 1; t <= traps; ++t)
            header += "\ttrap" + std::to_string(t) + "_A";
    return header + "\n";
}

std::string summaryTable(const analysis::CurveSummary& s, const SimulateOptions& options)
{
    double filled = 0;
    for (const kinetics::Trap& trap : options.traps)
        filled += trap.filled;
    const double charge = s.currentIntegral / options.rate;
    std::string table = curveShapeLines(s, shortestText);
    table += summaryLine("released_charge", shortestText(charge), "C");
    table += summaryLine("released_fraction",
                         shortestText(charge / (kinetics::kElementaryCharge * options.area * filled)), "");
    table += energyLines(s, shortestText);
    table += skippedRowsLine(s);
    return table;
}

int run(const SimulateOptions& options)
{
    const kinetics::Heating heating{options.start, options.rate};
    std::vector<kinetics::TrapCurve> curves;
    for (const kinetics::Trap& trap : options.traps)
        curves.emplace_back(trap, heating, options.area);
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
        writeOutput(headerLine(curves.size()));
    RowText text;
    std::vector<double> currents(curves.size());
    for (unsigned long long row = 0; row < rows; ++row) {
        const double temperature = options.start + static_cast<double>(row) * options.step;
        double total = 0;
        for (std::size_t t = 0; t < curves.size(); ++t) {
            currents[t] = curves[t].currentAt(temperature);
            total += currents[t];
        }
        if (printRows) {
            text.begin(temperature);
            text.add(total);
            if (curves.size() > 1)
                for (const double current : currents)
                    text.add(current);
            text.finish();
        }
        if (summary)
            summary->add(temperature, total);
        if (figure)
            figure->add(temperature, total, currents);
    }
    flushOutput();

    int status = 0;
    if (figure) {
        try {
            figure->write(*options.plot);
        } catch (const FileFailure& failure) {
            reportUnwritten(options.plot->path, "ぐらふ", failure);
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
    return runCommand<SimulateOptions>("simulate", [&] { return parseSimulateOptions(arguments); },
                                       simulateFiguresAvailable(), simulateUsageText(), run);
}

}  // namespace tsc::cli
