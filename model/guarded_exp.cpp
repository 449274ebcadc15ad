// SPDX-License-Identifier: MIT
#include "model/guarded_exp.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "model/fpu.h"

namespace tsc {
namespace {

// The range tests look only at the upper 32 bits of the argument, as the
// math library does; both thresholds have zero lower bits.
constexpr std::uint32_t kOverflowHigh = 0x40862E42;   // 709.7822265625
constexpr std::uint32_t kUnderflowHigh = 0xC086232B;  // -708.39599609375
constexpr std::uint32_t kSignBit = 0x80000000;
constexpr std::uint32_t kExponentMask = 0x7FF00000;

std::uint32_t upperBits(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return static_cast<std::uint32_t>(bits >> 32);
}

}  // namespace

long double guardedExp(double x, bool& overflowed)
{
    const std::uint32_t high = upperBits(x);
    overflowed = false;
    if (high < kSignBit) {
        if (high >= kOverflowHigh) {
            overflowed = true;
            return HUGE_VALL;
        }
    } else if (high >= kUnderflowHigh) {
        return 0.0L;
    }
    if ((high & kExponentMask) == 0)  // zero or subnormal
        return 1.0L;
    const bool flaggedBefore = fpu::statusWord() & fpu::kFaults;
    const long double result = std::exp(fpu::pin(static_cast<long double>(x)));
    // The library routine must not leave a fault flag of its own for the
    // caller's next status test; a flag the caller had raised before stays.
    if (!flaggedBefore && (fpu::statusWord() & fpu::kFaults))
        fpu::clearFlags();
    return fpu::pin(result);
}

}  // namespace tsc
