#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "app/application.h"
#include "tests/gui/form_fixture.h"
#include "ui/row_limit.h"

namespace tsc::test {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(RowLimit, CountsTheRowsFromTheTruncatedStartToTheEnd)
{
    const struct {
        double start, end;
        std::optional<std::int64_t> rows;
    } cases[] = {
        {200, 400, 201},
        {200.7, 400.9, 201},  // rows from 200, the last one 400
        {200, 199.5, 0},
        {200, 200, 1},
        {-0.5, 3, 4},  // truncated toward zero: 0 to 3
        {-3.7, -3, 1},
        {200, -kInf, 0},
        {200, 1e9, 999'999'801},
        // The last temperature is the largest 32-bit one, however far the end lies.
        {2147483600, 1e300, 48},
        {2147483600, kInf, 48},
        {-2147483648.9, -2147483648, 1},
        {-2147483648, 2147483647, 4'294'967'296},
        // Starts the computation refuses with its own fault: no count to judge.
        {2147483648, 2147483650, std::nullopt},
        {-2147483649, 0, std::nullopt},
        {-1e19, 5, std::nullopt},
        {kNaN, 5, std::nullopt},
        {200, kNaN, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calculationRowCount(c.start, c.end), c.rows) << c.start << " to " << c.end;
}

TEST(RowLimit, RefusesOnlyPressesBeyondTheLimit)
{
    CurveInputs inputs{200, 0, 0.8, 1e8, 2, 1e13, 50, 1};
    inputs.endTemperature = 200.0 + static_cast<double>(kMaxPressRows - 1);
    EXPECT_NO_THROW(refuseTooManyRows(inputs));
    inputs.endTemperature += 1;
    try {
        refuseTooManyRows(inputs);
        ADD_FAILURE() << "not refused";
    } catch (const TooManyRows& error) {
        EXPECT_EQ(QString::fromStdString(error.message),
                  QStringLiteral("%1 行は一度に表示できる %2 行を超えているため計算できません")
                      .arg(kMaxPressRows + 1)
                      .arg(kMaxPressRows));
    }
}

using RowLimitPressTest = FormTest;

// The conversions come first, then the limit, then the computation with its
// own faults.
TEST_F(RowLimitPressTest, ATooLargePressShowsOneBoxAndChangesNothing)
{
    const QString refused = QStringLiteral("999999801 行は一度に表示できる %1 行を超えているため計算できません.")
                                .arg(kMaxPressRows);
    const struct {
        const char* start;
        const char* end;
        std::optional<CurveInput> otherField;
        const char* otherText;
        QString shown;
    } cases[] = {
        {"200", "1e9", std::nullopt, nullptr, refused},
        {"200", "1e9", CurveInput::HeatingRate, "0", refused},  // before the computation's division by zero
        {"-3", "1e9", std::nullopt, nullptr,
         QStringLiteral("1000000004 行は一度に表示できる %1 行を超えているため計算できません.").arg(kMaxPressRows)},
        {"200", "1e9", CurveInput::Area, "abc", QStringLiteral("'abc' は浮動小数点数ではありません.")},
        {"200", "1e400", std::nullopt, nullptr, QStringLiteral("浮動小数点数のオーバーフロー.")},
        {"1e10", "1e11", std::nullopt, nullptr, QStringLiteral("不正な浮動小数点数演算命令.")},
    };
    for (const auto& c : cases) {
        SetUp();
        form->peakField().setText(QStringLiteral("typed"));
        form->inputField(CurveInput::StartTemperature).setText(QString::fromLatin1(c.start));
        form->inputField(CurveInput::EndTemperature).setText(QString::fromLatin1(c.end));
        if (c.otherField)
            form->inputField(*c.otherField).setText(QString::fromLatin1(c.otherText));
        calculate();
        ASSERT_EQ(boxes().shown.size(), 1u) << c.start << " to " << c.end;
        EXPECT_EQ(boxes().shown[0].kind, ErrorBoxKind::Exception);
        EXPECT_EQ(boxes().shown[0].caption, testApplication().title());
        EXPECT_EQ(boxes().shown[0].text, c.shown);
        EXPECT_EQ(form->peakField().text(), QStringLiteral("typed"));
        EXPECT_EQ(memoText(), QStringLiteral("\n"));
        EXPECT_EQ(pointCount(), 0u);
    }
}

}  // namespace
}  // namespace tsc::test
