#include "row_limit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QString>

namespace tsc {
namespace {

constexpr char kTooManyRows[] = "%1 行は一度に表示できる %2 行を超えているため計算できません";

}  // namespace

std::optional<std::int64_t> CalculationRowCount(double start, double end)
{
    constexpr double kLastTemperature = std::numeric_limits<std::int32_t>::max();
    // The bounds of the computation's own truncation; NaN fails them too.
    if (!(start > -2147483649.0 && start < 2147483648.0) || std::isnan(end))
        return std::nullopt;
    const auto first = static_cast<std::int64_t>(std::trunc(start));
    const double last = std::min(std::floor(end), kLastTemperature);
    if (last < static_cast<double>(first))
        return 0;
    return static_cast<std::int64_t>(last) - first + 1;
}

void RefuseTooManyRows(const TCurveInputs& inputs)
{
    const std::optional<std::int64_t> rows = CalculationRowCount(inputs.StartTemperature, inputs.EndTemperature);
    if (rows && *rows > kMaxPressRows)
        throw ETooManyRows(QString::fromUtf8(kTooManyRows).arg(*rows).arg(kMaxPressRows).toStdString());
}

}  // namespace tsc
