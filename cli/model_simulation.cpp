// SPDX-License-Identifier: MIT
#include "cli/model_simulation.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <vector>

#include "analysis/curve_summary_builder.h"
#include "cli/curve_operand.h"
#include "cli/figure_module_failure.h"
#include "cli/model_figure.h"
#include "cli/model_file.h"
#include "cli/model_summary.h"
#include "cli/standard_output.h"
#include "files/replace_file.h"
#include "kinetics/physical_constants.h"
#include "kinetics/program_simulation.h"
#include "kinetics/simulate.h"

namespace tsc::cli {
namespace {

constexpr std::size_t kLargestModelFile = std::size_t{1} << 20;

std::string headerLine(const ModelFile& file)
{
    // Rows in time (a program or a lag) begin with the time, as --heating's do.
    std::string header = !file.heating.program ? "temperature_K\ttime_s\tTL_cm-3_s-1"
                         : file.heating.lag    ? "time_s\theater_K\tsample_K\tTL_cm-3_s-1"
                                               : "time_s\ttemperature_K\tTL_cm-3_s-1";
    if (file.electrical)
        header += "\tcurrent_A";
    header += "\tn_c_cm-3";
    for (std::size_t i = 1; i <= file.model.traps.size(); ++i)
        header += "\ttrap" + std::to_string(i) + "_cm-3";
    for (std::size_t j = 1; j <= file.model.centres.size(); ++j)
        header += "\tcentre" + std::to_string(j) + "_cm-3";
    return header + "\tneutrality_deviation\n";
}

// I = q mu (V / d) S n_c, q mu (V / d) S first, as the Python module has it.
double freeCarrierCurrent(const ModelElectrical& e, double freeElectrons)
{
    return kinetics::kElementaryCharge * e.mobility * (e.voltage / e.thickness) * e.area * freeElectrons;
}

// Where each row goes: printed as it comes, every number the shortest that
// reads back the same, the temperature as the grid gives it, not as
// T0 + beta t rounds; summed up; drawn.
struct RowUses {
    bool print = true;
    ModelSignal signal = ModelSignal::Tl;
    analysis::CurveSummaryBuilder* summary = nullptr;
    ModelFigure* figure = nullptr;
};

class ModelRows final : public kinetics::InteractingRows {
public:
    // With a program, the heater's temperatures of `points`.
    ModelRows(const ModelFile& file, std::span<const kinetics::ProgramPoint> points, RowUses uses)
        : file_(file), points_(points), uses_(uses)
    {
    }

    void row(std::size_t index, const kinetics::InteractingRow& r) override
    {
        const double heater = points_.empty() ? file_.heating.start + static_cast<double>(index) * file_.heating.step
                                              : points_[index].heater;
        const double current =
            file_.electrical ? freeCarrierCurrent(*file_.electrical, r.freeElectrons) : analysis::kNaN;
        if (uses_.print)
            print(heater, current, r);
        if (uses_.summary)
            uses_.summary->add(heater, uses_.signal == ModelSignal::Tl ? r.recombinationRate : current);
        if (uses_.figure)
            uses_.figure->add(points_.empty() ? heater : r.time, r.recombinationRate, current);
    }

private:
    void print(double heater, double current, const kinetics::InteractingRow& r)
    {
        line_.clear();
        if (file_.heating.program) {
            append(r.time);
            add(heater);
            if (file_.heating.lag)
                add(r.temperature);
        } else {
            append(heater);
            add(r.time);
        }
        add(r.recombinationRate);
        if (file_.electrical)
            add(current);
        add(r.freeElectrons);
        for (const double n : r.traps)
            add(n);
        for (const double m : r.centres)
            add(m);
        add(r.neutralityDeviation);
        line_ += '\n';
        writeOutput(line_);
    }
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
    RowUses uses_;
    std::string line_;
};

// The options the file leaves no sense in, as bad usage.
void refuseUnfitting(const SimulateOptions& options, const ModelFile& file)
{
    const std::string path = *options.modelPath == "-" ? "standard input" : *options.modelPath;
    if (options.summaryPath && file.heating.program)
        throw UsageError{"--summary is not for the heating program or lag of " + path +
                         ": the summary is of a single ramp"};
    if (options.modelSignal == ModelSignal::Tsc && !file.electrical)
        throw UsageError{"--signal tsc needs the [electrical] table in " + path + ", which gives the current"};
}

// The rows of the ramp or of the heating program (kinetics/program_simulation.h,
// the kinetics at the sample's temperature), to `rows`.
void integrate(const ModelFile& file, std::span<const kinetics::ProgramPoint> points, kinetics::InteractingRows& rows)
{
    std::vector<double> times;
    if (file.heating.program) {
        const kinetics::LaggedHeating heating(*file.heating.program, file.heating.lag.value_or(0));
        for (const kinetics::ProgramPoint& point : points)
            times.push_back(point.time);
        kinetics::simulateInteracting(file.model, heating, times, file.solver, rows);
        return;
    }
    const kinetics::LinearRamp ramp(file.heating.start, file.heating.rate);
    const unsigned long long count =
        kinetics::temperatureCount(file.heating.start, file.heating.end, file.heating.step);
    times.resize(count);
    for (std::size_t i = 0; i < times.size(); ++i)
        times[i] = ramp.timeAt(file.heating.start + static_cast<double>(i) * file.heating.step);
    kinetics::simulateInteracting(file.model, ramp, times, file.solver, rows);
}

// The last row's x: the ramp's last temperature, or the program's end in time.
double lastX(const ModelFile& file)
{
    if (file.heating.program)
        return file.heating.program->duration();
    const unsigned long long count =
        kinetics::temperatureCount(file.heating.start, file.heating.end, file.heating.step);
    return file.heating.start + static_cast<double>(count - 1) * file.heating.step;
}

// The figure and the summary after the rows; false after one line for each
// that could not be written.
bool deliverOutputs(const SimulateOptions& options, const ModelFile& file, const ModelFigure* figure,
                    const analysis::CurveSummaryBuilder* summary)
{
    bool written = true;
    if (figure) {
        try {
            figure->write(*options.plot);
        } catch (const FileFailure& failure) {
            reportUnwritten(options.plot->path, "ぐらふ", failure);
            written = false;
        } catch (const FigureModuleFailure& failure) {
            reportUndrawn(options.plot->path, failure);
            written = false;
        }
    }
    if (summary &&
        !deliverTable(*options.summaryPath, modelSummaryTable(summary->summary(), file, options.modelSignal), "要約"))
        written = false;
    return written;
}

}  // namespace

int runModelSimulation(const SimulateOptions& options)
{
    const std::string& path = *options.modelPath;
    std::optional<ModelFile> file;
    std::optional<analysis::CurveSummaryBuilder> summary;
    std::optional<ModelFigure> figure;
    try {
        // "-": standard input, as analyze and fit read it.
        file = path == "-" ? parseModelFile(standardInputText(kLargestModelFile), "standard input")
                           : parseModelFile(inputFileText(path, kLargestModelFile), path);
        refuseUnfitting(options, *file);
        const bool print = options.summaryPath != "-";
        if (options.summaryPath)
            summary.emplace();
        if (options.plot)
            figure.emplace(*file, options.plotSize, lastX(*file));
        std::vector<kinetics::ProgramPoint> points;
        if (file->heating.program)
            points = kinetics::programPoints(*file->heating.program, file->heating.step, 100000000);
        if (print && options.header)
            writeOutput(headerLine(*file));
        ModelRows rows(*file, points,
                       {print, options.modelSignal, summary ? &*summary : nullptr, figure ? &*figure : nullptr});
        integrate(*file, points, rows);
        flushOutput();
    } catch (const InputError& e) {
        printToStandardError("tscsim-cli simulate: " + e.message);
        return 1;
    } catch (const std::invalid_argument& e) {
        printToStandardError("tscsim-cli simulate: " + (path == "-" ? "standard input" : path) + ": " + e.what());
        return 1;
    } catch (const std::runtime_error& e) {
        printToStandardError(std::string("tscsim-cli simulate: ") + e.what());
        return 1;
    }
    return deliverOutputs(options, *file, figure ? &*figure : nullptr, summary ? &*summary : nullptr) ? 0 : 1;
}

}  // namespace tsc::cli
