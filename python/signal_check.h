// SPDX-License-Identifier: MIT
#pragma once
// Ctrl+C while the engine computes without the GIL: when the engine asks,
// at most every few milliseconds by the clock, takes the GIL and lets Python
// run its signal handlers. An exception a handler raises (KeyboardInterrupt
// for Ctrl+C) stops the computation, which ends as a SilentAbort; the call
// then raises that exception.

#include <chrono>

#include "model/interruption.h"
#include "python/floating_point_guard.h"

namespace tsc::python {

class SignalCheck final : public Interruption {
public:
    explicit SignalCheck(const FloatingPointGuard& guard) : guard_(guard) {}

    // Without the GIL, from the engine.
    bool stopRequested() override;

    // With the GIL, after the engine has ended by a SilentAbort: raises the
    // handler's exception.
    [[noreturn]] static void raisePending();

    // Runs `work` (the engine, without the GIL) and raises the handler's
    // exception if a signal stopped it.
    template <class Work>
    static void run(Work work)
    {
        try {
            work();
        } catch (const SilentAbort&) {
            raisePending();
        }
    }

private:
    // Often enough for a prompt stop, seldom enough for the GIL to cost
    // nothing measurable.
    static constexpr std::chrono::milliseconds kInterval{10};

    const FloatingPointGuard& guard_;
    std::chrono::steady_clock::time_point nextCheck_ = std::chrono::steady_clock::now() + kInterval;
    bool stopped_ = false;
};

}  // namespace tsc::python
