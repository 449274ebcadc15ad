#include "row_limit.h"

#include <QString>

namespace tsc {
namespace {

constexpr char kTooManyRows[] = "%1 行は一度に表示できる %2 行を超えているため計算できません";

}  // namespace

void RefuseTooManyRows(const TCurveInputs& inputs)
{
    const std::optional<std::int64_t> rows = CalculationRowCount(inputs.StartTemperature, inputs.EndTemperature);
    if (rows && *rows > kMaxPressRows)
        throw ETooManyRows(QString::fromUtf8(kTooManyRows).arg(*rows).arg(kMaxPressRows).toStdString());
}

}  // namespace tsc
