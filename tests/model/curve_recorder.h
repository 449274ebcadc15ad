// SPDX-License-Identifier: MIT
#pragma once
// Records everything a computation makes observable, in order: rows, math
// reports and how it ended, so two computations can be compared exactly.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/curve.h"

namespace tsc::testing {

struct Event {
    enum EventKind { Row, Report, End, Fault } kind;
    std::int32_t temperature = 0;
    std::uint64_t currentBits = 0;
    std::uint64_t peakBits = 0;
    std::string text;  // report text, or the fault's class and message

    bool operator==(const Event&) const = default;
};

std::uint64_t bits(double value);

// Runs `calculate` with a recording sink; the last event says
// how it ended (End, or Fault with the exception's class and message).
using CurveFunction = std::function<void(const CurveInputs&, CurveSink&)>;
std::vector<Event> record(const CurveFunction& calculate, const CurveInputs& inputs);

// The rows of a record, as (temperature, current) pairs, and a count of reports.
std::vector<CurveRow> rowsOf(const std::vector<Event>& events);
int reportsOf(const std::vector<Event>& events);

CurveInputs defaultInputs();

}  // namespace tsc::testing
