// SPDX-License-Identifier: MIT
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "app/application.h"
#include "chart/series_points.h"
#include "tests/gui/form_fixture.h"
#include "ui/row_limit.h"

namespace tsc::test {
namespace {

// Checks the limit on how many rows the window may show at once, from the row count to the message
// box. calculationRowCount turns the two temperatures into a number of rows, refuseTooManyRows
// throws when that number and the rows already shown exceed kMaxShownRows, and a press on the form
// shows the message of that error in a box. The form tests also settle which message wins when a
// press has several faults, and that a refused press leaves the list and chart alone.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(RowLimit, CountsTheRowsFromTheTruncatedStartToTheEnd)
{
    const struct {
        double start, end;
        // Zero and no value differ: 200 to 199.5 is a valid range without rows, while a NaN or a
        // start outside the 32-bit range gives no count. The full 32-bit range has 4,294,967,296
        // rows, so the count needs 64 bits.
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

QString refusal(std::int64_t rows, std::int64_t shown)
{
    // An empty window gets the shorter message, without the number of rows shown. Each arg() fills
    // the lowest marker left, so the calls must keep the order of the numbers. The final full stop
    // is missing here because the box adds it; the form tests append it themselves.
    return shown == 0
               ? QStringLiteral("%1 行は一度に表示できる %2 行を超えているため計算できません")
                     .arg(rows)
                     .arg(kMaxShownRows)
               : QStringLiteral("%1 行は表示中の %2 行と合わせると一度に表示できる %3 行を超えているため計算できません")
                     .arg(rows)
                     .arg(shown)
                     .arg(kMaxShownRows);
}

// A press may add rows up to the limit to those shown, and no more.
TEST(RowLimit, RefusesPressesThatWouldShowMoreRowsThanTheLimit)
{
    const struct {
        std::int64_t shown;
        std::int64_t rows;
        bool refused;
    } cases[] = {
        {0, kMaxShownRows, false},        {0, kMaxShownRows + 1, true}, {kMaxShownRows - 201, 201, false},
        {kMaxShownRows - 200, 201, true}, {kMaxShownRows, 0, false},    {kMaxShownRows, 1, true},
        {1, kMaxShownRows, true},
    };
    for (const auto& c : cases) {
        CurveInputs inputs{200, 0, 0.8, 1e8, 2, 1e13, 50, 1};
        // Counting from 200, an end of 200 + rows - 1 gives the wanted number: 201 rows end at
        // 400, and 0 rows end at 199, below the start. This replaces the 0 given for the end
        // above.
        inputs.endTemperature = 200.0 + static_cast<double>(c.rows - 1);
        try {
            refuseTooManyRows(inputs, c.shown);
            // Reached when nothing was thrown, so a case marked as refused fails here; the handler
            // below checks the opposite.
            EXPECT_FALSE(c.refused) << c.rows << " beside " << c.shown << " not refused";
        } catch (const TooManyRows& error) {
            EXPECT_TRUE(c.refused) << c.rows << " beside " << c.shown << " refused";
            EXPECT_EQ(QString::fromStdString(error.message), refusal(c.rows, c.shown));
        }
    }
    // A start the computation faults on itself is left to it, however full the window.
    const CurveInputs faulting{2147483648.0, 2147483650.0, 0.8, 1e8, 2, 1e13, 50, 1};
    EXPECT_NO_THROW(refuseTooManyRows(faulting, kMaxShownRows));
}

using RowLimitPressTest = FormTest;

// The conversions come first, then the limit, then the computation with its
// own faults.
TEST_F(RowLimitPressTest, ATooLargePressShowsOneBoxAndChangesNothing)
{
    const QString refused = refusal(999'999'801, 0) + u'.';
    const struct {
        const char* start;
        const char* end;
        // Names a further field to spoil, so that the press has two faults at once and the
        // expected text tells which is reported. For a zero heating rate or zero divisions that is
        // the division, not the number of rows. Without a field, otherText is null and must not be
        // read.
        std::optional<CurveInput> otherField;
        const char* otherText;
        QString shown;
    } cases[] = {
        {"200", "1e9", std::nullopt, nullptr, refused},
        {"200", "1e9", CurveInput::HeatingRate, "0", QStringLiteral("0 による浮動小数点数除算.")},  // in the first row
        {"200", "1e9", CurveInput::Divisions, "0", QStringLiteral("0 による浮動小数点数除算.")},    // in the constants
        {"-3", "1e9", std::nullopt, nullptr, refusal(1'000'000'004, 0) + u'.'},
        {"200", "1e9", CurveInput::Area, "abc", QStringLiteral("'abc' は浮動小数点数ではありません.")},
        {"200", "1e400", std::nullopt, nullptr, QStringLiteral("浮動小数点数のオーバーフロー.")},
        {"1e10", "1e11", std::nullopt, nullptr, QStringLiteral("不正な浮動小数点数演算命令.")},
    };
    for (const auto& c : cases) {
        // Sets the form up again for each case, because the checks below expect the start text and
        // an empty chart every time.
        SetUp();
        // A text no calculation would write, so that a press which cleared or replaced the peak
        // would be noticed.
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

// The chart's points are what the window shows, until "くりあ".
TEST_F(RowLimitPressTest, TheRowsShownCountUntilClear)
{
    constexpr auto kFull = static_cast<std::size_t>(kMaxShownRows);
    // As earlier presses would have left the chart, without their cost:
    // currents that overflowed draw no line.
    std::vector<ChartPoint> earlier(kFull - 201);
    // X rises by one from point to point, so the batch is already in the chart's ascending order.
    // 201 places are left free for the first press below.
    for (std::size_t i = 0; i < earlier.size(); ++i)
        earlier[i] = ChartPoint{static_cast<double>(i) - 1e7, kInf};
    form->series().addAll(earlier);

    // The presses share one window and build on each other. The first adds 201 points and reaches
    // the limit exactly, the second asks for 0 rows and is accepted, and the third asks for 1 row
    // and is refused. The last two show that a zero heating rate and an unreadable area are still
    // reported as such when the window is full.
    const struct {
        const char* end;
        std::optional<CurveInput> otherField;
        const char* otherText;
        std::size_t points;
        QString shown;
    } presses[] = {
        {"400", std::nullopt, nullptr, kFull, QString()},  // 201 rows fill the window
        {"199", std::nullopt, nullptr, kFull, QString()},  // no row fits a full window
        {"200", std::nullopt, nullptr, kFull, refusal(1, kMaxShownRows) + u'.'},
        {"200", CurveInput::HeatingRate, "0", kFull, QStringLiteral("0 による浮動小数点数除算.")},
        {"200", CurveInput::Area, "abc", kFull, QStringLiteral("'abc' は浮動小数点数ではありません.")},
    };
    for (const auto& press : presses) {
        boxes().shown.clear();
        form->inputField(CurveInput::EndTemperature).setText(QString::fromLatin1(press.end));
        if (press.otherField)
            form->inputField(*press.otherField).setText(QString::fromLatin1(press.otherText));
        const QString memoBefore = memoText();
        calculate();
        // The form is not set up again between presses, so the spoiled field gets its default
        // back; otherwise the zero heating rate would still be there in the next press.
        if (press.otherField)
            form->inputField(*press.otherField)
                .setText(QString::fromUtf8(kCurveInputFields[static_cast<std::size_t>(*press.otherField)].defaultText));
        SCOPED_TRACE(press.end);
        EXPECT_EQ(pointCount(), press.points);
        if (press.shown.isEmpty()) {
            EXPECT_TRUE(boxes().shown.empty());
        } else {
            ASSERT_EQ(boxes().shown.size(), 1u);
            EXPECT_EQ(boxes().shown[0].text, press.shown);
            // A press that ends in a box must leave the list's text as it was. The two accepted
            // presses are judged by the number of points.
            EXPECT_EQ(memoText(), memoBefore);
        }
    }

    // After clearing, the press for 200 to 400 that would have been refused a moment ago is
    // accepted, and its 201 points are all the chart holds.
    clear();
    form->inputField(CurveInput::EndTemperature).setText(QStringLiteral("400"));
    // The last press of the loop left a box recorded, which would fail the check below.
    boxes().shown.clear();
    calculate();
    EXPECT_TRUE(boxes().shown.empty());
    EXPECT_EQ(pointCount(), 201u);
}

}  // namespace
}  // namespace tsc::test
