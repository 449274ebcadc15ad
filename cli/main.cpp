// tscsim-cli: the glow-curve computation without the window, for scripts.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "analysis/curve_summary_builder.h"
#include "cli/cli_options.h"
#include "cli/plot_file.h"
#include "cli/plot_points.h"
#include "cli/summary_table.h"
#include "cli/usage_text.h"
#include "files/file_failure.h"
#include "files/replace_file.h"
#include "messages/file_reason.h"
#include "messages/full_stop.h"
#include "model/calculate_curve.h"
#include "model/curve_input_fields.h"
#include "model/exceptions.h"
#include "model/float_to_str.h"
#include "model/fpu.h"
#include "model/guarded_exp.h"

namespace {

using namespace tsc;

// stdout took no more; the run ends at the first failed write.
struct OutputFailure {
    int error = 0;  // errno
};

int lastError() { return errno != 0 ? errno : EIO; }

// stdout is fully buffered, so a write fails at the call that flushes the
// buffer: the check follows every call.
void checkWritten(int result)
{
    if (result < 0)
        throw OutputFailure{lastError()};
}

void flushOutput()
{
    if (std::fflush(stdout) != 0)
        throw OutputFailure{lastError()};
}

// One line on stderr. stdout is flushed first: rows and reports then
// interleave truly on a shared terminal.
void printToStandardError(const std::string& text)
{
    flushOutput();
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

// Prints each row the moment it is delivered (unless only the summary is
// wanted), and keeps it for the plot and the summary where they are wanted;
// each overflow report becomes a line on stderr. A failed write ends the
// computation by its exception.
class RowPrinter : public CurveSink {
public:
    RowPrinter(const cli::CliOptions& options, const NumberFormat& format, cli::PlotPoints* plotted,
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
            plotted_->add(cli::PlotPoint{static_cast<double>(row.temperature), row.current});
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
    cli::PlotPoints* plotted_;
    analysis::CurveSummaryBuilder* summarized_;
};

const char* headerLine(cli::HeaderStyle style)
{
    switch (style) {
    case cli::HeaderStyle::Plain: return "temperature\tcurrent\tpeak\n";
    case cli::HeaderStyle::WithUnits: return "temperature_K\tcurrent_A\trunning_max_A\n";
    case cli::HeaderStyle::None: break;
    }
    return "";
}

// One line on stderr naming the file that could not be written and why.
void reportUnwritten(const std::string& path, const char* what, const FileFailure& failure)
{
    printToStandardError(withFullStop("'" + path + "' に" + what + "を書き込めません: " + fileFailureReason(failure.error())));
}

int run(const cli::CliOptions& options)
{
    if (options.help || options.version) {
        checkWritten(std::fputs(options.help ? cli::usageText().c_str() : cli::versionText().c_str(), stdout));
        flushOutput();
        return 0;
    }

    const NumberFormat format = numberFormatWithDecimal(options.decimalSeparator);
    const bool summaryOnly = options.summaryPath == "-";
    if (!summaryOnly)
        checkWritten(std::fputs(headerLine(options.header), stdout));
    int status = 0;
    cli::PlotPoints plotted;
    analysis::CurveSummaryBuilder summarized;
    std::optional<CurveInputs> inputs;
    try {
        inputs = readCurveInputs(options.texts, format);
        RowPrinter printer(options, format, options.plot ? &plotted : nullptr, options.summaryPath ? &summarized : nullptr);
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
            cli::writePlot(*options.plot, plotted.points(), format);
        } catch (const FileFailure& failure) {
            reportUnwritten(options.plot->path, "ぐらふ", failure);
            status = 1;
        }
    }
    if (options.summaryPath) {
        const std::string table = cli::summaryTable(summarized.summary(), inputs, status != 0);
        if (summaryOnly) {
            checkWritten(std::fputs(table.c_str(), stdout));
            flushOutput();
        } else {
            try {
                replaceFile(*options.summaryPath, table);
            } catch (const FileFailure& failure) {
                reportUnwritten(*options.summaryPath, "要約", failure);
                status = 1;
            }
        }
    }
    return status;
}

// As the system's own tools do: one line with the system's text. A reader
// that has gone away (EPIPE, with SIGPIPE ignored) ends the run quietly.
int reportOutputFailure(const OutputFailure& failure)
{
    if (failure.error != EPIPE) {
        std::fprintf(stderr, "tscsim-cli: write error: %s\n", std::strerror(failure.error));
        std::fflush(stderr);
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    fpu::installEnvironment();
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

    cli::CliOptions options;
    try {
        options = cli::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.plot && !cli::plotsAvailable())
            throw cli::UsageError{"this build draws no plots (it has no window)"};
    } catch (const cli::UsageError& e) {
        std::fprintf(stderr, "tscsim-cli: %s\nTry 'tscsim-cli --help'.\n", e.reason.c_str());
        return 2;
    }
    try {
        return run(options);
    } catch (const OutputFailure& failure) {
        return reportOutputFailure(failure);
    }
}
