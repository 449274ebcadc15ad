// tscsim-cli: the glow-curve computation without the window, for scripts.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "model/calculate_curve.h"
#include "cli/cli_options.h"
#include "model/decimal_separator.h"
#include "model/exceptions.h"
#include "model/float_to_str.h"
#include "model/fpu.h"
#include "model/full_stop.h"
#include "cli/plot_file.h"
#include "model/str_to_float.h"

namespace {

using namespace tsc;

// Prints each row the moment it is delivered, and keeps it for the plot if
// one is wanted. stdout is fully buffered for speed; whatever goes to stderr
// flushes it first, so the two interleave truly.
class RowPrinter : public CurveSink {
public:
    RowPrinter(bool precise, std::vector<cli::PlotPoint>* plotted) : precise_(precise), plotted_(plotted) {}

    void acceptRow(const CurveRow& row, double peak) override
    {
        if (plotted_)
            plotted_->push_back(cli::PlotPoint{static_cast<double>(row.temperature), row.current});
        if (precise_) {
            std::printf("%d\t%.17g\t%.17g\n", row.temperature, row.current, peak);
        } else {
            const std::string current = floatToStr(row.current);
            const std::string shownPeak = floatToStr(peak);
            std::printf("%d\t%s\t%s\n", row.temperature, current.c_str(), shownPeak.c_str());
        }
    }

private:
    bool precise_;
    std::vector<cli::PlotPoint>* plotted_;
};

void printFailure(const std::string& text)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

CurveInputs readInputs(const cli::CliOptions& options)
{
    CurveInputs in;
    double* const fields[] = {&in.startTemperature, &in.endTemperature, &in.activationEnergy,
                              &in.escapeFrequency,  &in.heatingRate,    &in.trapDensity,
                              &in.divisions,        &in.area};
    for (size_t k = 0; k < options.texts.size(); ++k)
        *fields[k] = readFieldValue(options.texts[k]);
    return in;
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
        std::fprintf(stderr, "tscsim-cli: %s\n%s", e.reason.c_str(), cli::usageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(cli::usageText().c_str(), stdout);
        return 0;
    }

    setDecimalSeparator(options.decimalSeparator);
    if (options.header)
        std::fputs("temperature\tcurrent\tpeak\n", stdout);
    int status = 0;
    std::vector<cli::PlotPoint> plotted;
    try {
        const CurveInputs inputs = readInputs(options);
        RowPrinter printer(options.precise, options.plot ? &plotted : nullptr);
        calculateCurve(inputs, printer);
    } catch (const Exception& e) {
        printFailure(withFullStop(e.message));
        status = 1;
    } catch (const std::exception& e) {
        printFailure(withFullStop(e.what()));
        status = 1;
    }
    std::fflush(stdout);
    if (options.plot && !cli::writePlot(*options.plot, plotted, options.decimalSeparator))
        status = 1;
    return status;
}
