/*
 * Turns one run of a curve computation into a list of events that can be compared exactly. Record
 * installs a reporter and a sink that append to the same log, so reports and rows keep their true
 * order, then adds how the run ended. RowsOf and ReportsOf read such a log afterwards.
 */
#include "curve_recorder.h"


#include "exceptions.h"
#include "math_error_report.h"

namespace tsc::testing {
namespace {

// Set only while Record runs. Calls must not nest, as the inner one would leave it null.
std::vector<TEvent>* current_log = nullptr;

void RecordReport(const std::string& text)
{
    current_log->push_back(TEvent{TEvent::Report, 0, 0, 0, text});
}

class RecordingSink : public TCurveSink {
public:
    explicit RecordingSink(std::vector<TEvent>& log) : log_(log) {}
    void AcceptRow(const TCurveRow& row, double peak) override
    {
        // Stored as bits, +0 and -0 differ and equal NaNs match.
        log_.push_back(TEvent{TEvent::Row, row.Temperature, Bits(row.Current), Bits(peak), {}});
    }

private:
    std::vector<TEvent>& log_;
};

}  // namespace

std::uint64_t Bits(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::vector<TEvent> Record(const CurveFunction& calculate, const TCurveInputs& inputs)
{
    std::vector<TEvent> log;
    current_log = &log;
    const MathErrorReporter previous = SetMathErrorReporter(&RecordReport);
    RecordingSink sink(log);
    try {
        calculate(inputs, sink);
        log.push_back(TEvent{TEvent::End, 0, 0, 0, {}});
    } catch (const Exception& e) {
        log.push_back(TEvent{TEvent::Fault, 0, 0, 0, e.Message});
    }
    // The earlier reporter returns before the log goes out of scope.
    SetMathErrorReporter(previous);
    current_log = nullptr;
    return log;
}

std::vector<TCurveRow> RowsOf(const std::vector<TEvent>& events)
{
    std::vector<TCurveRow> rows;
    for (const TEvent& e : events) {
        if (e.kind == TEvent::Row) {
            double current;
            std::memcpy(&current, &e.current_bits, sizeof current);
            rows.push_back(TCurveRow{e.temperature, current});
        }
    }
    return rows;
}

int ReportsOf(const std::vector<TEvent>& events)
{
    int n = 0;
    for (const TEvent& e : events)
        n += e.kind == TEvent::Report;
    return n;
}

TCurveInputs DefaultInputs()
{
    // The values are positional and must follow the member order of TCurveInputs.
    return TCurveInputs{200, 400, 0.8, 1e8, 2, 1e13, 50, 1};
}

}  // namespace tsc::testing
