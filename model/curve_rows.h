// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <optional>

namespace tsc {

// Whether `start` truncates toward zero into a 32-bit temperature; any other
// start (NaN included) is the computation's invalid-operation fault.
bool isTruncatableTemperature(double start);

// How many rows a calculation from `start` to `end` delivers unless it
// faults: the whole kelvins from `start` truncated toward zero up to `end`
// (inclusive, compared as a real number), at most up to the largest
// temperature. Nothing when the start's truncation does not fit a
// temperature or `end` is not a number: the computation itself refuses
// those with its invalid-operation fault.
std::optional<std::int64_t> calculationRowCount(double start, double end);

}  // namespace tsc
