// SPDX-License-Identifier: MIT
#include "cli/each_curve.h"

#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include "analysis/batch_run.h"
#include "cli/cli_options.h"
#include "cli/standard_output.h"
#include "cli/strict_number.h"
#include "model/fpu.h"

namespace tsc::cli {
namespace {

// More threads than this only wait on one another.
constexpr double kMostJobs = 1024;

struct NamedRows {
    std::string source;
    CurveRows rows;
};

// An error in one field: a tab or a line break would break the table.
std::string oneField(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

CurveRows rowsOfCurve(const EachCurveTable& table, const LoadedCurve& curve)
{
    try {
        return table.rowsOf(curve);
    } catch (const InputError& e) {
        return {{}, e.message};
    } catch (const std::exception& e) {
        return {{}, e.what()};
    }
}

// The rows of every curve of one operand; an operand that cannot be read is
// one failed row named by its file.
std::vector<NamedRows> rowsOfOperand(const EachCurveTable& table, const std::string& operand)
{
    // A thread starts in its creator's environment; installed again, it
    // cannot depend on how the thread was made.
    fpu::installEnvironment();
    std::vector<LoadedCurve> curves;
    try {
        curves = table.curvesOf(operand);
    } catch (const InputError& e) {
        return {{parseCurveOperand(operand).path, {{}, e.message}}};
    }
    // A reader's file may hold no curve of the kind asked for.
    if (curves.empty())
        return {{parseCurveOperand(operand).path, {{}, "it holds no curve"}}};
    std::vector<NamedRows> named;
    for (const LoadedCurve& curve : curves)
        named.push_back({curve.name, rowsOfCurve(table, curve)});
    return named;
}

class TableSink final : public analysis::BatchSink<std::vector<NamedRows>> {
public:
    TableSink(const std::vector<std::string>& operands, const std::string& failedFields)
        : operands_(operands), failedFields_(failedFields)
    {
    }

    void take(analysis::BatchOutcome<std::vector<NamedRows>> outcome) override
    {
        if (!outcome.result) {
            // What the command's own catches let through (memory): the operand's row.
            print({parseCurveOperand(operands_[outcome.index]).path, {{}, outcome.error}});
            return;
        }
        for (const NamedRows& named : *outcome.result)
            print(named);
    }

    bool failed() const { return failed_; }

private:
    void print(const NamedRows& named)
    {
        const std::string error = named.rows.error.empty() ? "-" : oneField(named.rows.error);
        failed_ = failed_ || !named.rows.error.empty();
        if (named.rows.rows.empty()) {
            writeOutput(named.source + "\t" + failedFields_ + "\t" + (named.rows.error.empty() ? "no rows" : error) +
                        "\n");
            flushOutput();
            failed_ = true;
            return;
        }
        std::string text;
        for (const std::string& row : named.rows.rows)
            text.append(named.source).append("\t").append(row).append("\t").append(error).append("\n");
        writeOutput(text);
        // Each curve's rows as soon as it is done: a reader of a pipe sees them then.
        flushOutput();
    }

    const std::vector<std::string>& operands_;
    const std::string& failedFields_;
    bool failed_ = false;
};

}  // namespace

analysis::SignalKind eachSignal(const std::vector<std::string>& operands, std::optional<analysis::SignalKind> given,
                                const std::function<std::vector<LoadedCurve>(const std::string&)>& curvesOf)
{
    if (given)
        return *given;
    // Standard input is text, and can be read only once.
    if (operands.empty() || parseCurveOperand(operands.front()).path == "-")
        return analysis::SignalKind::Current;
    try {
        return signalOfCurves(curvesOf(operands.front()), std::nullopt);
    } catch (const InputError&) {
        // Its row will say why; the others are most likely text.
    }
    return analysis::SignalKind::Current;
}

void checkEachSignal(const LoadedCurve& curve, std::optional<analysis::SignalKind> given, analysis::SignalKind table)
{
    const analysis::SignalKind own = curve.record ? analysis::SignalKind::Counts : analysis::SignalKind::Current;
    if (!given && own != table)
        throw InputError{"'" + curve.name + "' is " + (curve.record ? "a reader's record" : "a text file") +
                         ", the table's first curve is not: give --signal current or counts"};
}

OptionDescription eachOption(int id)
{
    return flagOption(
        id, "each", {"each curve on its own, in one table: source first,", "error last (- for none); see Batch below"});
}

OptionDescription jobsOption(int id)
{
    return valueOption(id, "jobs", "N", {"with --each, the curves computed at once"}).byDefault("cores");
}

std::size_t parseJobs(const std::string& text)
{
    const std::optional<double> value = readStrictNumber(text);
    if (!value || *value < 1 || *value > kMostJobs || *value != std::floor(*value))
        throw UsageError{"--jobs takes a whole number from 1 to " + std::to_string(static_cast<int>(kMostJobs)) +
                         ", not '" + text + "'"};
    return static_cast<std::size_t>(*value);
}

int printEachCurve(const std::vector<std::string>& operands, const EachCurveTable& table, std::size_t jobs)
{
    bool standardInputTaken = false;
    for (const std::string& operand : operands) {
        if (parseCurveOperand(operand).path != "-")
            continue;
        if (standardInputTaken)
            throw UsageError{"standard input (-) can be read once"};
        standardInputTaken = true;
    }
    writeOutput("source\t" + table.columns + "\terror\n");
    TableSink sink(operands, table.failedFields);
    analysis::runBatch<std::vector<NamedRows>>(
        operands.size(), jobs, [&](std::size_t index) { return rowsOfOperand(table, operands[index]); }, sink);
    flushOutput();
    return sink.failed() ? 1 : 0;
}

}  // namespace tsc::cli
