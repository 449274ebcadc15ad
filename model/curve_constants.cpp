#include "curve_constants.h"

#include <cstdint>

#include "curve_rows.h"
#include "fpu.h"

namespace tsc {
namespace {

// Truncation toward zero as the x87 does it into a 64-bit integer: NaN or a
// value outside that range is the invalid operation. Temperatures are 32-bit,
// so a truncation beyond that range is refused the same way rather than
// wrapped into a meaningless temperature.
std::int32_t TruncateTemperature(double t)
{
    if (!IsTruncatableTemperature(t))
        fpu::RaiseFault(fpu::kInvalid);
    return static_cast<std::int32_t>(t);
}

}  // namespace

TCurveConstants DeriveCurveConstants(const TCurveInputs& in)
{
    using namespace fpu;
    TCurveConstants c;
    c.EnergyJoules = ToDouble(Mul(kElementaryCharge, in.ActivationEnergy));
    const double density = ToDouble(Mul(kDensityScale, in.TrapDensity));
    const double area = ToDouble(Mul(kAreaScale, in.Area));
    const long double charge = -static_cast<long double>(kElectronCharge);
    c.Amplitude = ToDouble(Mul(Mul(Mul(charge, area), density), in.EscapeFrequency));
    c.Weight = ToDouble(Div(Sub(in.EndTemperature, in.StartTemperature), in.Divisions));
    c.FirstTemperature = TruncateTemperature(in.StartTemperature);
    return c;
}

long double Exponent(std::int64_t temperature, double energy_joules)
{
    using namespace fpu;
    const long double negated = -static_cast<long double>(energy_joules);
    return Div(negated, Mul(static_cast<long double>(temperature), kBoltzmann));
}

}  // namespace tsc
