#include "ui/row_limit.h"

#include <QString>

namespace tsc {
namespace {

constexpr char kTooManyRows[] = "%1 行は一度に表示できる %2 行を超えているため計算できません";

}  // namespace

void refuseTooManyRows(const CurveInputs& inputs)
{
    const std::optional<std::int64_t> rows = calculationRowCount(inputs.startTemperature, inputs.endTemperature);
    if (rows && *rows > kMaxPressRows)
        throw TooManyRows(QString::fromUtf8(kTooManyRows).arg(*rows).arg(kMaxPressRows).toStdString());
}

}  // namespace tsc
