// SPDX-License-Identifier: MIT
#pragma once
// The most rows the window shows. Every row becomes a line of the text list
// and a chart point, and every press adds to what is shown, so a range such
// as 200 K to 1e9 K, or enough presses of smaller ones, would need more
// memory than a desktop has: the program would be killed and everything on
// the window lost. A press that would make the window show more rows than
// it can is refused before anything is computed.

#include <cstdint>

#include "model/curve.h"
#include "model/curve_rows.h"
#include "model/exceptions.h"

namespace tsc {

// The largest press measured: offscreen on x86-64 Linux with Qt 6.4
// (bench/ui/press_memory.cpp), a press of 200,001 rows peaked 61 MiB above the
// shown window and one of 2,000,001 rows 582 MiB, some 300 bytes a row in
// the text list's document and the chart's points and line. So the window
// stays under 1 GiB, while 200 K to 1e9 K would need some 280 GiB.
inline constexpr std::int64_t kMaxShownRows = 2'000'001;

// The refusal; its message names the rows asked for, the rows already
// shown when there are any, and the limit.
class TooManyRows : public Exception {
public:
    using Exception::Exception;
};

// Throws TooManyRows when the calculation of `inputs` would deliver more
// rows than the window can show beside the `shownRows` it shows (the
// chart's points, which "くりあ" removes).
void refuseTooManyRows(const CurveInputs& inputs, std::int64_t shownRows);

}  // namespace tsc
