#pragma once
// The largest calculation the window takes on. Every row becomes a line of
// the text list and a chart point, and a range such as 200 K to 1e9 K would
// need more memory than a desktop has: the program would be killed and everything on
// the window lost. Such a press is refused before anything is computed.

#include <cstdint>

#include "model/curve.h"
#include "model/curve_rows.h"
#include "model/exceptions.h"

namespace tsc {

// The largest press measured: offscreen on x86-64 Linux with Qt 6.4
// (bench/press_memory.cpp), a press of 200,001 rows peaked 80 MiB above the
// shown window and one of 2,000,001 rows 708 MiB, some 370 bytes a row in
// the text list's document and the chart's points and line; the larger
// press took about 8 s. So one press stays under 1 GiB, while 200 K to
// 1e9 K would need some 340 GiB.
inline constexpr std::int64_t kMaxPressRows = 2'000'001;

// The refusal; its message names the rows asked for and the limit.
class TooManyRows : public Exception {
public:
    using Exception::Exception;
};

// Throws TooManyRows when the calculation of `inputs` would deliver more
// than kMaxPressRows rows.
void refuseTooManyRows(const CurveInputs& inputs);

}  // namespace tsc
