// tscsim-cli: the glow-curve computation without the window, for scripts.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "calculate_curve.h"
#include "cli_options.h"
#include "decimal_separator.h"
#include "exceptions.h"
#include "float_to_str.h"
#include "fpu.h"
#include "full_stop.h"
#include "plot_file.h"
#include "str_to_float.h"

namespace {

using namespace tsc;

// Prints each row the moment it is delivered, and keeps it for the plot if
// one is wanted. stdout is fully buffered for speed; whatever goes to stderr
// flushes it first, so the two interleave truly.
class RowPrinter : public TCurveSink {
public:
    RowPrinter(bool precise, std::vector<cli::TPlotPoint>* plotted) : precise_(precise), plotted_(plotted) {}

    void AcceptRow(const TCurveRow& row, double peak) override
    {
        if (plotted_)
            plotted_->push_back(cli::TPlotPoint{static_cast<double>(row.Temperature), row.Current});
        if (precise_) {
            std::printf("%d\t%.17g\t%.17g\n", row.Temperature, row.Current, peak);
        } else {
            const std::string current = FloatToStr(row.Current);
            const std::string shown_peak = FloatToStr(peak);
            std::printf("%d\t%s\t%s\n", row.Temperature, current.c_str(), shown_peak.c_str());
        }
    }

private:
    bool precise_;
    std::vector<cli::TPlotPoint>* plotted_;
};

void PrintFailure(const std::string& text)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

TCurveInputs ReadInputs(const cli::TCliOptions& options)
{
    TCurveInputs in;
    double* const fields[] = {&in.StartTemperature, &in.EndTemperature, &in.ActivationEnergy,
                              &in.EscapeFrequency,  &in.HeatingRate,    &in.TrapDensity,
                              &in.Divisions,        &in.Area};
    for (size_t k = 0; k < options.texts.size(); ++k)
        *fields[k] = ReadFieldValue(options.texts[k]);
    return in;
}

}  // namespace

int main(int argc, char** argv)
{
    fpu::InstallEnvironment();
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

    cli::TCliOptions options;
    try {
        options = cli::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.plot && !cli::PlotsAvailable())
            throw cli::TUsageError{"this build draws no plots (it has no window)"};
    } catch (const cli::TUsageError& e) {
        std::fprintf(stderr, "tscsim-cli: %s\n%s", e.reason.c_str(), cli::UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(cli::UsageText().c_str(), stdout);
        return 0;
    }

    SetDecimalSeparator(options.decimal_separator);
    if (options.header)
        std::fputs("temperature\tcurrent\tpeak\n", stdout);
    int status = 0;
    std::vector<cli::TPlotPoint> plotted;
    try {
        const TCurveInputs inputs = ReadInputs(options);
        RowPrinter printer(options.precise, options.plot ? &plotted : nullptr);
        CalculateCurve(inputs, printer);
    } catch (const Exception& e) {
        PrintFailure(WithFullStop(e.Message));
        status = 1;
    } catch (const std::exception& e) {
        PrintFailure(WithFullStop(e.what()));
        status = 1;
    }
    std::fflush(stdout);
    if (options.plot && !cli::WritePlot(*options.plot, plotted, options.decimal_separator))
        status = 1;
    return status;
}
