// SPDX-License-Identifier: MIT
#include "tests/model/curve_recorder.h"

#include "model/exceptions.h"
#include "model/guarded_exp.h"

namespace tsc::testing {
namespace {

// Turns a curve computation into a flat list of events that tests can compare with ==. The
// function record hands a sink to the computation, each callback appends one event in call order,
// and a closing event tells a normal return from a caught Exception. The helpers rowsOf and
// reportsOf then pull rows or a count back out of such a list.
class RecordingSink : public CurveSink {
public:
    explicit RecordingSink(std::vector<Event>& log) : log_(log) {}
    void acceptRow(const CurveRow& row, double peak) override
    {
        // Doubles are stored as bit patterns so that -0.0 differs from 0.0 and a NaN equals
        // itself.
        log_.push_back(Event{Event::Row, row.temperature, bits(row.current), bits(peak), {}});
    }
    void onExpOverflow() override { log_.push_back(Event{Event::Report, 0, 0, 0, kExpOverflowReport}); }

private:
    std::vector<Event>& log_;
};

}  // namespace

std::uint64_t bits(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::vector<Event> record(const CurveFunction& calculate, const CurveInputs& inputs)
{
    std::vector<Event> log;
    RecordingSink sink(log);
    try {
        calculate(inputs, sink);
        log.push_back(Event{Event::End, 0, 0, 0, {}});
    } catch (const Exception& e) {
        // Events logged before the fault stay in the list, so two computations must also agree on
        // how far they got.
        log.push_back(Event{Event::Fault, 0, 0, 0, e.message});
    }
    return log;
}

std::vector<CurveRow> rowsOf(const std::vector<Event>& events)
{
    std::vector<CurveRow> rows;
    for (const Event& e : events) {
        if (e.kind == Event::Row) {
            double current;
            std::memcpy(&current, &e.currentBits, sizeof current);
            rows.push_back(CurveRow{e.temperature, current});
        }
    }
    return rows;
}

int reportsOf(const std::vector<Event>& events)
{
    int n = 0;
    for (const Event& e : events)
        n += e.kind == Event::Report;
    return n;
}

// The values are positional and follow the declaration order of CurveInputs; reordering its
// members would silently reassign them.
CurveInputs defaultInputs() { return CurveInputs{200, 400, 0.8, 1e8, 2, 1e13, 50, 1}; }

}  // namespace tsc::testing
