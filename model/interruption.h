// SPDX-License-Identifier: MIT
#pragma once
// How a long computation learns that its caller wants it to stop (Ctrl+C in
// the Python module): the caller implements Interruption, the computation
// asks it every so many rows or solver steps and, once told to stop, ends
// as a SilentAbort. What it had computed is lost.

#include <cstddef>

#include "model/exceptions.h"

namespace tsc {

class Interruption {
public:
    // Asked often from the computation's inner loops: keep it cheap.
    virtual bool stopRequested() = 0;

protected:
    ~Interruption() = default;
};

// Rows of a loop between two questions: a few microseconds of work at the
// cheapest, a few milliseconds at the dearest.
inline constexpr std::size_t kRowsBetweenStopChecks = 1024;

// SilentAbort when `interruption` asks to stop; never without one.
inline void stopIfRequested(Interruption* interruption)
{
    if (interruption != nullptr && interruption->stopRequested())
        throw SilentAbort();
}

// For loops: asks only at every kRowsBetweenStopChecks-th row.
inline void stopIfRequestedAt(std::size_t row, Interruption* interruption)
{
    if (row % kRowsBetweenStopChecks == 0)
        stopIfRequested(interruption);
}

}  // namespace tsc
