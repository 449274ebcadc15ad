// SPDX-License-Identifier: MIT
#include "cli/faithful_command.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "analysis/curve_summary_builder.h"
#include "cli/cli_options.h"
#include "cli/figure_module_failure.h"
#include "cli/plot_file.h"
#include "cli/plot_points.h"
#include "cli/standard_output.h"
#include "cli/summary_table.h"
#include "cli/usage_text.h"
#include "files/replace_file.h"
#include "messages/full_stop.h"
#include "model/calculate_curve.h"
#include "model/curve_input_fields.h"
#include "model/exceptions.h"
#include "model/float_to_str.h"
#include "model/guarded_exp.h"

namespace tsc::cli {
namespace {

// Prints each row the moment it is delivered (unless only the summary is
// wanted), and keeps it for the plot and the summary where they are wanted;
// each overflow report becomes a line on stderr. A failed write ends the
// computation by its exception.
class RowPrinter : public CurveSink {
public:
    RowPrinter(const CliOptions& options, const NumberFormat& format, PlotPoints* plotted,
               analysis::CurveSummaryBuilder* summarized)
        : print_(options.summaryPath != "-"),
          precise_(options.precise),
          format_(format),
          plotted_(plotted),
          summarized_(summarized)
    {
    }

    void acceptRow(const CurveRow& row, double peak) override
    {
        if (plotted_)
            plotted_->add(PlotPoint{static_cast<double>(row.temperature), row.current});
        if (summarized_)
            summarized_->add(row.temperature, row.current);
        if (!print_)
            return;
        if (precise_) {
            checkWritten(std::printf("%d\t%.17g\t%.17g\n", row.temperature, row.current, peak));
        } else {
            const std::string current = floatToStr(row.current, format_);
            const std::string shownPeak = floatToStr(peak, format_);
            checkWritten(std::printf("%d\t%s\t%s\n", row.temperature, current.c_str(), shownPeak.c_str()));
        }
    }

    void onExpOverflow() override { printToStandardError(kExpOverflowReport); }

private:
    bool print_;
    bool precise_;
    NumberFormat format_;
    PlotPoints* plotted_;
    analysis::CurveSummaryBuilder* summarized_;
};

const char* headerLine(HeaderStyle style)
{
    switch (style) {
    case HeaderStyle::Plain: return "temperature\tcurrent\tpeak\n";
    case HeaderStyle::WithUnits: return "temperature_K\tcurrent_A\trunning_max_A\n";
    case HeaderStyle::None: break;
    }
    return "";
}

int run(const CliOptions& options)
{
    if (options.help || options.version) {
        checkWritten(std::fputs(options.help ? usageText().c_str() : versionText().c_str(), stdout));
        flushOutput();
        return 0;
    }

    const NumberFormat format = numberFormatWithDecimal(options.decimalSeparator);
    const bool summaryOnly = options.summaryPath == "-";
    if (!summaryOnly)
        checkWritten(std::fputs(headerLine(options.header), stdout));
    int status = 0;
    PlotPoints plotted;
    analysis::CurveSummaryBuilder summarized;
    std::optional<CurveInputs> inputs;
    try {
        inputs = readCurveInputs(options.texts, format);
        RowPrinter printer(options, format, options.plot ? &plotted : nullptr,
                           options.summaryPath ? &summarized : nullptr);
        calculateCurve(*inputs, printer);
    } catch (const Exception& e) {
        printToStandardError(withFullStop(e.message));
        status = 1;
    } catch (const std::exception& e) {
        printToStandardError(withFullStop(e.what()));
        status = 1;
    }
    flushOutput();
    if (options.plot) {
        try {
            writePlot(*options.plot, plotted.points(), format);
        } catch (const FileFailure& failure) {
            reportUnwritten(options.plot->path, "ぐらふ", failure);
            status = 1;
        } catch (const FigureModuleFailure& failure) {
            reportUndrawn(options.plot->path, failure);
            status = 1;
        }
    }
    if (options.summaryPath &&
        !deliverTable(*options.summaryPath, faithfulSummaryTable(summarized.summary(), inputs, status != 0), "要約"))
        status = 1;
    return status;
}

}  // namespace

int runFaithfulCommand(const std::vector<std::string>& arguments)
{
    CliOptions options;
    try {
        options = parseOptions(arguments);
        if (options.plot && !plotsAvailable())
            throw UsageError{"this build draws no plots (it has no window)"};
    } catch (const UsageError& e) {
        std::fprintf(stderr, "tscsim-cli: %s\nTry 'tscsim-cli --help'.\n", e.reason.c_str());
        return 2;
    }
    return run(options);
}

}  // namespace tsc::cli
