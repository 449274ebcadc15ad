// SPDX-License-Identifier: MIT
#pragma once
// The caller's floating-point environment around each call into the engine.
// Python code (numpy.longdouble among it) keeps its own x87 control word and
// status flags and its own MXCSR; the engine needs the command line's
// environment to give the command line's bits, and it clears flags as it
// goes. So each call saves the caller's environment whole, installs the
// command line's, and gives the caller's back however the call ends.

#include <cstdint>

namespace tsc::python {

class FloatingPointGuard {
public:
    FloatingPointGuard();
    ~FloatingPointGuard();
    FloatingPointGuard(const FloatingPointGuard&) = delete;
    FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

    // For Python code called back in the middle of a computation: the
    // caller's environment while it runs, the engine's again afterwards.
    void enterCaller() const;
    static void enterEngine();

private:
    // What fnstenv stores in 64-bit mode: control, status and tag words,
    // the last instruction's and operand's pointers.
    struct X87Environment {
        unsigned char bytes[28];
    };
    X87Environment x87_;
    std::uint32_t mxcsr_ = 0;
};

}  // namespace tsc::python
