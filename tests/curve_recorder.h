#pragma once
// Records everything a computation makes observable, in order: rows, math
// reports and how it ended, so two computations can be compared exactly.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "curve.h"

namespace tsc::testing {

struct TEvent {
    enum Kind { Row, Report, End, Fault } kind;
    std::int32_t temperature = 0;
    std::uint64_t current_bits = 0;
    std::uint64_t peak_bits = 0;
    std::string text;  // report text, or the fault's class and message

    bool operator==(const TEvent&) const = default;
};

std::uint64_t Bits(double value);

// Runs `calculate` with a recording sink and reporter; the last event says
// how it ended (End, or Fault with the exception's class and message).
using CurveFunction = std::function<void(const TCurveInputs&, TCurveSink&)>;
std::vector<TEvent> Record(const CurveFunction& calculate, const TCurveInputs& inputs);

// The rows of a record, as (temperature, current) pairs, and a count of reports.
std::vector<TCurveRow> RowsOf(const std::vector<TEvent>& events);
int ReportsOf(const std::vector<TEvent>& events);

TCurveInputs DefaultInputs();

}  // namespace tsc::testing
