#include <vector>

#include <gtest/gtest.h>

#include <QLineSeries>
#include <QValueAxis>

#include "application.h"
#include "chart.h"
#include "form_fixture.h"
#include "fpu.h"
#include "memo_rules.h"

namespace tsc::test {
namespace {

using CalculateTest = FormTest;

constexpr char kFirstCurrent[] = "1.09217606917061E-18";
constexpr char kLastCurrent[] = "9.99913414806675E-9";

// The window's outputs, for checking that a command changed none of them.
struct TOutputs {
    QString peak;
    QString memo;
    std::size_t points;
    bool operator==(const TOutputs&) const = default;
};

TOutputs Outputs(const TForm1& form)
{
    return TOutputs{form.Edit9->text(), form.Memo1->Text(), form.Series1->Points().Count()};
}

TEST_F(CalculateTest, ADefaultPressShowsEveryRow)
{
    int single_appends = 0;
    QObject::connect(&form->Series1->Drawing(), &QXYSeries::pointAdded, [&] { ++single_appends; });
    Calculate();

    EXPECT_TRUE(Boxes().Shown.empty());
    const QStringList lines = SplitLines(MemoText());
    ASSERT_EQ(lines.size(), 202);
    EXPECT_EQ(lines.front(), QString());
    EXPECT_EQ(lines[1], QString::fromLatin1(kFirstCurrent));
    EXPECT_EQ(lines.back(), QString::fromLatin1(kLastCurrent));
    EXPECT_TRUE(MemoText().endsWith(u'\n'));

    EXPECT_EQ(form->Edit9->text(), QString::fromLatin1(kLastCurrent));
    EXPECT_EQ(form->Edit9->cursorPosition(), 0);

    const TSeriesPoints& points = form->Series1->Points();
    ASSERT_EQ(points.Count(), 201u);
    for (std::size_t i = 0; i < points.Count(); ++i) {
        EXPECT_EQ(points[i].X, 200.0 + static_cast<double>(i));
        EXPECT_EQ(points[i].Color, kDefaultColor);
        EXPECT_TRUE(points[i].Label.isEmpty());
    }
    EXPECT_EQ(form->Series1->Drawing().count(), 201);
    EXPECT_EQ(single_appends, 0);
    EXPECT_EQ(form->Chart1->BottomAxis().min(), 200);
    EXPECT_EQ(form->Chart1->BottomAxis().max(), 400);
}

TEST_F(CalculateTest, ASecondPressInterleavesByTemperatureTheEarlierFirst)
{
    Calculate();
    form->Edit8->setText(QStringLiteral("2"));  // doubles every current
    Calculate();

    const QStringList lines = SplitLines(MemoText());
    ASSERT_EQ(lines.size(), 1 + 402);
    EXPECT_EQ(lines[201], QString::fromLatin1(kLastCurrent));
    EXPECT_EQ(form->Edit9->text(), lines.back());

    const TSeriesPoints& points = form->Series1->Points();
    ASSERT_EQ(points.Count(), 402u);
    for (std::size_t t = 0; t < 201; ++t) {
        const TChartPoint& earlier = points[2 * t];
        const TChartPoint& later = points[2 * t + 1];
        ASSERT_EQ(earlier.X, 200.0 + static_cast<double>(t));
        ASSERT_EQ(later.X, earlier.X);
        ASSERT_EQ(later.Y, 2 * earlier.Y);
    }
    EXPECT_EQ(form->Series1->Drawing().count(), 402);
}

TEST_F(CalculateTest, ATextThatIsNotANumberChangesNothing)
{
    form->Edit9->setText(QStringLiteral("typed"));
    const TOutputs before = Outputs(*form);
    form->Edit3->setText(QStringLiteral("abc"));
    form->Edit4->setText(QStringLiteral("also bad"));  // never read: the first bad field is named
    Calculate();
    ASSERT_EQ(Boxes().Shown.size(), 1u);
    EXPECT_EQ(Boxes().Shown[0].Kind, TErrorBoxKind::Exception);
    EXPECT_EQ(Boxes().Shown[0].Caption, Application->Title());
    EXPECT_EQ(Boxes().Shown[0].Text, QStringLiteral("'abc' は浮動小数点数ではありません."));
    EXPECT_EQ(Outputs(*form), before);
}

TEST_F(CalculateTest, FailuresBeforeTheFirstRowChangeNothing)
{
    const struct {
        QLineEdit* TForm1::*field;
        const char* text;
        const char* shown;
    } cases[] = {
        {&TForm1::Edit5, "0", "0 による浮動小数点数除算."},
        {&TForm1::Edit6, "1e400", "浮動小数点数のオーバーフロー."},
        {&TForm1::Edit7, "", "'' は浮動小数点数ではありません."},
    };
    for (const auto& c : cases) {
        SetUp();
        unsigned short control = 0, faults = 0xFFFF;
        Boxes().WhileOpen = [&](const TShownBox&) {
            control = fpu::ControlWord();
            faults = fpu::StatusWord() & fpu::kFaults;
        };
        const TOutputs before = Outputs(*form);
        (form.get()->*c.field)->setText(QString::fromUtf8(c.text));
        Calculate();
        ASSERT_EQ(Boxes().Shown.size(), 1u) << c.text;
        EXPECT_EQ(Boxes().Shown[0].Text, QString::fromUtf8(c.shown));
        EXPECT_EQ(Outputs(*form), before) << c.text;
        EXPECT_EQ(control, fpu::kControlWord) << c.text;
        EXPECT_EQ(faults, 0) << c.text;
    }
}

TEST_F(CalculateTest, EachReportBoxOpensOnTheRowsDeliveredSoFar)
{
    std::vector<TOutputs> seen;
    Boxes().WhileOpen = [&](const TShownBox&) { seen.push_back(Outputs(*form)); };
    form->Edit1->setText(QStringLiteral("-3"));
    Calculate();

    ASSERT_EQ(Boxes().Shown.size(), 12u);
    const TOutputs none{QString(), "\n", 0}, one{"0", "\n0\n", 1}, two{"0", "\n0\n0\n", 2};
    const std::vector<TOutputs> expected = {none, none, one, one, one, one, two, two, two, two, two, two};
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(Boxes().Shown[i].Kind, TErrorBoxKind::MathReport) << i;
        EXPECT_EQ(Boxes().Shown[i].Caption, QStringLiteral("gui_tests"));
        EXPECT_EQ(Boxes().Shown[i].Text, QStringLiteral("exp: OVERFLOW error"));
    }
    EXPECT_EQ(Boxes().Shown[11].Kind, TErrorBoxKind::Exception);
    EXPECT_EQ(Boxes().Shown[11].Text, QStringLiteral("0 による浮動小数点数除算."));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Outputs(*form), two);
    EXPECT_EQ(form->Series1->Points()[0].X, -3);
    EXPECT_EQ(form->Series1->Points()[1].X, -2);
}

TEST_F(CalculateTest, APressWithoutRowsKeepsTheTypedPeak)
{
    form->Edit9->setText(QStringLiteral("typed"));
    form->Edit2->setText(QStringLiteral("100"));
    Calculate();
    EXPECT_TRUE(Boxes().Shown.empty());
    EXPECT_EQ(Outputs(*form), (TOutputs{"typed", "\n", 0}));
}

TEST_F(CalculateTest, ANegativeAreaGivesNegativeCurrentsAndAZeroPeak)
{
    form->Edit8->setText(QStringLiteral("-1"));
    Calculate();
    const QStringList lines = SplitLines(MemoText());
    ASSERT_EQ(lines.size(), 202);
    EXPECT_EQ(lines[1], QStringLiteral("-1.09217606917061E-18"));
    EXPECT_EQ(form->Edit9->text(), QStringLiteral("0"));
}

TEST_F(CalculateTest, TheNumberTextsUseTheCurrentDecimalSeparator)
{
    SetDecimalSeparator(',');
    form->Edit3->setText(QStringLiteral("0,8"));
    Calculate();
    EXPECT_TRUE(Boxes().Shown.empty());
    EXPECT_EQ(form->Edit9->text(), QStringLiteral("9,99913414806675E-9"));
    SetDecimalSeparator('.');
}

}  // namespace
}  // namespace tsc::test
