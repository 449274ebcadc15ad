// SPDX-License-Identifier: MIT
#include "ui/row_limit.h"

#include <QString>

namespace tsc {
namespace {

// Turns a calculation's temperature range into a row count and throws when that exceeds the room
// left under the limit.
constexpr char kTooManyRows[] = "%1 行は一度に表示できる %2 行を超えているため計算できません";
constexpr char kTooManyRowsBesideShown[] =
    "%1 行は表示中の %2 行と合わせると一度に表示できる %3 行を超えているため計算できません";

}  // namespace

void refuseTooManyRows(const CurveInputs& inputs, std::int64_t shownRows)
{
    const std::optional<std::int64_t> rows = calculationRowCount(inputs.startTemperature, inputs.endTemperature);
    // An absent count passes here. With 2,000,000 rows shown the room is 1: one more row passes,
    // two throw.
    if (!rows || *rows <= kMaxShownRows - shownRows)
        return;
    if (shownRows == 0)
        throw TooManyRows(QString::fromUtf8(kTooManyRows).arg(*rows).arg(kMaxShownRows).toStdString());
    throw TooManyRows(
        QString::fromUtf8(kTooManyRowsBesideShown).arg(*rows).arg(shownRows).arg(kMaxShownRows).toStdString());
}

}  // namespace tsc
