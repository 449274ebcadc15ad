// SPDX-License-Identifier: MIT
#include "model/curve_constants.h"

#include <cstdint>

#include "model/curve_rows.h"
#include "model/fpu.h"

namespace tsc {
namespace {

// Truncation toward zero as the x87 does it into a 64-bit integer: NaN or a
// value outside that range is the invalid operation. Temperatures are 32-bit,
// so a truncation beyond that range is refused the same way rather than
// wrapped into a meaningless temperature.
std::int32_t truncateTemperature(double t)
{
    if (!isTruncatableTemperature(t))
        fpu::raiseFault(fpu::kInvalid);
    return static_cast<std::int32_t>(t);
}

}  // namespace

CurveConstants deriveCurveConstants(const CurveInputs& in)
{
    using namespace fpu;
    CurveConstants c;
    c.energyJoules = toDouble(mul(kModelElementaryCharge, in.activationEnergy));
    const double density = toDouble(mul(kDensityScale, in.trapDensity));
    const double area = toDouble(mul(kAreaScale, in.area));
    const long double charge = -static_cast<long double>(kModelElectronCharge);
    c.amplitude = toDouble(mul(mul(mul(charge, area), density), in.escapeFrequency));
    c.weight = toDouble(div(sub(in.endTemperature, in.startTemperature), in.divisions));
    c.firstTemperature = truncateTemperature(in.startTemperature);
    return c;
}

}  // namespace tsc
