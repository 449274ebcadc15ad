// SPDX-License-Identifier: MIT
#include "python/floating_point_guard.h"

#include "model/fpu.h"

// Out of line on purpose: at a call the x87 register stack is empty (the
// System V ABI), so loading a saved environment, tag word included, never
// marks a live register empty.

namespace tsc::python {
namespace {

// Round to nearest, every exception masked, no flush to zero: the state a
// process starts in, which the command line computes in.
constexpr std::uint32_t kEngineMxcsr = 0x1F80;

}  // namespace

FloatingPointGuard::FloatingPointGuard()
{
    // fnstenv masks every x87 exception as it stores; fldenv undoes that at once.
    asm volatile("fnstenv %0" : "=m"(x87_));
    asm volatile("fldenv %0" : : "m"(x87_));
    asm volatile("stmxcsr %0" : "=m"(mxcsr_));
    enterEngine();
}

FloatingPointGuard::~FloatingPointGuard() { enterCaller(); }

void FloatingPointGuard::enterCaller() const
{
    asm volatile("fldenv %0" : : "m"(x87_));
    asm volatile("ldmxcsr %0" : : "m"(mxcsr_));
}

void FloatingPointGuard::enterEngine()
{
    fpu::installEnvironment();
    const std::uint32_t mxcsr = kEngineMxcsr;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

}  // namespace tsc::python
