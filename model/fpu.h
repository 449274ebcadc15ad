// SPDX-License-Identifier: MIT
#pragma once
// The floating-point environment of the computation and the number texts:
// x87 extended precision, rounding to nearest, and the three faults (invalid
// operation, division by zero, overflow) surfacing as exceptions.
//
// The faults are detected by testing the x87 status flags right after each
// operation that can raise them, so the hardware exceptions stay masked and
// no signal handler is involved.

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "tscsim needs long double to be the 80-bit x87 extended format (x86-64)");

namespace tsc::fpu {

// Extended precision, round to nearest, every exception masked (detected by
// flags); bit 6 is reserved and always reads as 1.
constexpr unsigned short kControlWord = 0x137F;

// Status-word bits of the three faults.
constexpr unsigned short kInvalid = 0x01;
constexpr unsigned short kZeroDivide = 0x04;
constexpr unsigned short kOverflow = 0x08;
constexpr unsigned short kFaults = kInvalid | kZeroDivide | kOverflow;

inline unsigned short statusWord()
{
    unsigned short sw;
    asm volatile("fnstsw %0" : "=am"(sw));
    return sw;
}

inline unsigned short controlWord()
{
    unsigned short cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

inline void setControlWord(unsigned short cw) { asm volatile("fldcw %0" : : "m"(cw)); }
inline void clearFlags() { asm volatile("fnclex"); }

// Loads kControlWord and clears the flags: the state at start-up and after a fault.
void installEnvironment();

// Clears the flags, loads kControlWord and throws InvalidOp, ZeroDivide or
// Overflow for the fault flagged in `status`.
[[noreturn]] void raiseFault(unsigned short status);

// Installs the environment for one computation and gives the caller's control
// word back afterwards, with the flags cleared either way.
class Scope {
public:
    Scope() : saved_(controlWord()) { installEnvironment(); }
    ~Scope()
    {
        clearFlags();
        setControlWord(saved_);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    unsigned short saved_;
};

// Keeps the compiler from moving floating-point work across a status test:
// the value must exist (in st(0) or an xmm register) at this point, and what
// is computed from the returned value happens after it.
inline long double pin(long double v)
{
    asm volatile("" : "+t"(v));
    return v;
}
inline double pin(double v)
{
    asm volatile("" : "+x"(v));
    return v;
}

inline void check()
{
    const unsigned short sw = statusWord();
    if (sw & kFaults) [[unlikely]]
        raiseFault(sw);
}

// One checked operation each: the operands are pinned before (so the
// operation cannot start before an earlier check) and the result after.
inline long double add(long double a, long double b)
{
    a = pin(a);
    b = pin(b);
    const long double r = pin(a + b);
    check();
    return r;
}
inline long double sub(long double a, long double b)
{
    a = pin(a);
    b = pin(b);
    const long double r = pin(a - b);
    check();
    return r;
}
inline long double mul(long double a, long double b)
{
    a = pin(a);
    b = pin(b);
    const long double r = pin(a * b);
    check();
    return r;
}
inline long double div(long double a, long double b)
{
    a = pin(a);
    b = pin(b);
    const long double r = pin(a / b);
    check();
    return r;
}
// Rounds to the nearest double; a finite value beyond the double range is
// the overflow fault, an infinity already there stays infinite.
inline double toDouble(long double v)
{
    v = pin(v);
    const double r = pin(static_cast<double>(v));
    check();
    return r;
}
// a <= b as an ordered comparison: a NaN operand is the invalid-operation fault.
inline bool lessEqual(long double a, long double b)
{
    if (a != a || b != b) [[unlikely]]
        raiseFault(kInvalid);
    return a <= b;
}

}  // namespace tsc::fpu
