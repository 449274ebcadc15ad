// SPDX-License-Identifier: MIT
#include <vector>

#include <gtest/gtest.h>

#include <QLineSeries>
#include <QValueAxis>

#include "app/application.h"
#include "chart/chart.h"
#include "model/fpu.h"
#include "tests/gui/form_fixture.h"
#include "tests/gui/list_lines.h"
#include "ui/result_list_lines.h"

namespace tsc::test {
namespace {

using CalculateTest = FormTest;

constexpr char kFirstCurrent[] = "1.09217606917061E-18";
constexpr char kLastCurrent[] = "9.99913414806675E-9";

// The window's outputs, for checking that a command changed none of them.
struct Outputs {
    QString peak;
    QString memo;
    std::size_t points;
    bool operator==(const Outputs&) const = default;
};

Outputs outputs(const MainWindow& form)
{
    return Outputs{form.peakField().text(), form.resultList().text(), form.series().points().count()};
}

TEST_F(CalculateTest, ADefaultPressShowsEveryRow)
{
    int singleAppends = 0;
    QObject::connect(&form->series().drawing(), &QXYSeries::pointAdded, [&] { ++singleAppends; });
    calculate();

    EXPECT_TRUE(boxes().shown.empty());
    const QStringList lines = splitLines(memoText());
    ASSERT_EQ(lines.size(), 202);
    EXPECT_EQ(lines.front(), QString());
    EXPECT_EQ(lines[1], QString::fromLatin1(kFirstCurrent));
    EXPECT_EQ(lines.back(), QString::fromLatin1(kLastCurrent));
    EXPECT_TRUE(memoText().endsWith(u'\n'));

    EXPECT_EQ(form->peakField().text(), QString::fromLatin1(kLastCurrent));
    EXPECT_EQ(form->peakField().cursorPosition(), 0);

    const SeriesPoints& points = form->series().points();
    ASSERT_EQ(points.count(), 201u);
    for (std::size_t i = 0; i < points.count(); ++i)
        EXPECT_EQ(points[i].x, 200.0 + static_cast<double>(i));
    EXPECT_EQ(form->series().drawing().count(), 201);
    EXPECT_EQ(singleAppends, 0);
    EXPECT_EQ(form->chart().bottomAxis().min(), 200);
    EXPECT_EQ(form->chart().bottomAxis().max(), 400);
}

TEST_F(CalculateTest, ASecondPressInterleavesByTemperatureTheEarlierFirst)
{
    calculate();
    form->inputField(CurveInput::Area).setText(QStringLiteral("2"));  // doubles every current
    calculate();

    const QStringList lines = splitLines(memoText());
    ASSERT_EQ(lines.size(), 1 + 402);
    EXPECT_EQ(lines[201], QString::fromLatin1(kLastCurrent));
    EXPECT_EQ(form->peakField().text(), lines.back());

    const SeriesPoints& points = form->series().points();
    ASSERT_EQ(points.count(), 402u);
    for (std::size_t t = 0; t < 201; ++t) {
        const ChartPoint& earlier = points[2 * t];
        const ChartPoint& later = points[2 * t + 1];
        ASSERT_EQ(earlier.x, 200.0 + static_cast<double>(t));
        ASSERT_EQ(later.x, earlier.x);
        ASSERT_EQ(later.y, 2 * earlier.y);
    }
    EXPECT_EQ(form->series().drawing().count(), 402);
}

TEST_F(CalculateTest, ATextThatIsNotANumberChangesNothing)
{
    form->peakField().setText(QStringLiteral("typed"));
    const Outputs before = outputs(*form);
    form->inputField(CurveInput::ActivationEnergy).setText(QStringLiteral("abc"));
    form->inputField(CurveInput::EscapeFrequency)
        .setText(QStringLiteral("also bad"));  // never read: the first bad field is named
    calculate();
    ASSERT_EQ(boxes().shown.size(), 1u);
    EXPECT_EQ(boxes().shown[0].kind, ErrorBoxKind::Exception);
    EXPECT_EQ(boxes().shown[0].caption, testApplication().title());
    EXPECT_EQ(boxes().shown[0].text, QStringLiteral("'abc' は浮動小数点数ではありません."));
    EXPECT_EQ(outputs(*form), before);
}

TEST_F(CalculateTest, FailuresBeforeTheFirstRowChangeNothing)
{
    const struct {
        CurveInput field;
        const char* text;
        const char* shown;
    } cases[] = {
        {CurveInput::HeatingRate, "0", "0 による浮動小数点数除算."},
        {CurveInput::TrapDensity, "1e400", "浮動小数点数のオーバーフロー."},
        {CurveInput::Divisions, "", "'' は浮動小数点数ではありません."},
    };
    for (const auto& c : cases) {
        SetUp();
        unsigned short control = 0, faults = 0xFFFF;
        boxes().whileOpen = [&](const ShownBox&) {
            control = fpu::controlWord();
            faults = fpu::statusWord() & fpu::kFaults;
        };
        const Outputs before = outputs(*form);
        form->inputField(c.field).setText(QString::fromUtf8(c.text));
        calculate();
        ASSERT_EQ(boxes().shown.size(), 1u) << c.text;
        EXPECT_EQ(boxes().shown[0].text, QString::fromUtf8(c.shown));
        EXPECT_EQ(outputs(*form), before) << c.text;
        EXPECT_EQ(control, fpu::kControlWord) << c.text;
        EXPECT_EQ(faults, 0) << c.text;
    }
}

TEST_F(CalculateTest, EachReportBoxOpensOnTheRowsDeliveredSoFar)
{
    std::vector<Outputs> seen;
    boxes().whileOpen = [&](const ShownBox&) { seen.push_back(outputs(*form)); };
    form->inputField(CurveInput::StartTemperature).setText(QStringLiteral("-3"));
    calculate();

    ASSERT_EQ(boxes().shown.size(), 12u);
    const Outputs none{QString(), "\n", 0}, one{"0", "\n0\n", 1}, two{"0", "\n0\n0\n", 2};
    const std::vector<Outputs> expected = {none, none, one, one, one, one, two, two, two, two, two, two};
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(boxes().shown[i].kind, ErrorBoxKind::MathReport) << i;
        EXPECT_EQ(boxes().shown[i].caption, QStringLiteral("gui_tests"));
        EXPECT_EQ(boxes().shown[i].text, QStringLiteral("exp: OVERFLOW error"));
    }
    EXPECT_EQ(boxes().shown[11].kind, ErrorBoxKind::Exception);
    EXPECT_EQ(boxes().shown[11].text, QStringLiteral("0 による浮動小数点数除算."));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(outputs(*form), two);
    EXPECT_EQ(form->series().points()[0].x, -3);
    EXPECT_EQ(form->series().points()[1].x, -2);
}

TEST_F(CalculateTest, APressWithoutRowsKeepsTheTypedPeak)
{
    form->peakField().setText(QStringLiteral("typed"));
    form->inputField(CurveInput::EndTemperature).setText(QStringLiteral("100"));
    calculate();
    EXPECT_TRUE(boxes().shown.empty());
    EXPECT_EQ(outputs(*form), (Outputs{"typed", "\n", 0}));
}

TEST_F(CalculateTest, ANegativeAreaGivesNegativeCurrentsAndAZeroPeak)
{
    form->inputField(CurveInput::Area).setText(QStringLiteral("-1"));
    calculate();
    const QStringList lines = splitLines(memoText());
    ASSERT_EQ(lines.size(), 202);
    EXPECT_EQ(lines[1], QStringLiteral("-1.09217606917061E-18"));
    EXPECT_EQ(form->peakField().text(), QStringLiteral("0"));
}

TEST_F(CalculateTest, TheNumberTextsUseTheCurrentDecimalSeparator)
{
    form->setNumberFormat(NumberFormat{',', '.'});
    form->inputField(CurveInput::ActivationEnergy).setText(QStringLiteral("0,8"));
    calculate();
    EXPECT_TRUE(boxes().shown.empty());
    EXPECT_EQ(form->peakField().text(), QStringLiteral("9,99913414806675E-9"));
}

}  // namespace
}  // namespace tsc::test
