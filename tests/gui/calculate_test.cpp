#include <vector>

#include <gtest/gtest.h>

#include <QLineSeries>
#include <QValueAxis>

#include "app/application.h"
#include "chart/chart.h"
#include "tests/gui/form_fixture.h"
#include "model/fpu.h"
#include "ui/memo_rules.h"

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
    return Outputs{form.Edit9->text(), form.Memo1->text(), form.Series1->points().count()};
}

TEST_F(CalculateTest, ADefaultPressShowsEveryRow)
{
    int singleAppends = 0;
    QObject::connect(&form->Series1->drawing(), &QXYSeries::pointAdded, [&] { ++singleAppends; });
    calculate();

    EXPECT_TRUE(boxes().shown.empty());
    const QStringList lines = splitLines(memoText());
    ASSERT_EQ(lines.size(), 202);
    EXPECT_EQ(lines.front(), QString());
    EXPECT_EQ(lines[1], QString::fromLatin1(kFirstCurrent));
    EXPECT_EQ(lines.back(), QString::fromLatin1(kLastCurrent));
    EXPECT_TRUE(memoText().endsWith(u'\n'));

    EXPECT_EQ(form->Edit9->text(), QString::fromLatin1(kLastCurrent));
    EXPECT_EQ(form->Edit9->cursorPosition(), 0);

    const SeriesPoints& points = form->Series1->points();
    ASSERT_EQ(points.count(), 201u);
    for (std::size_t i = 0; i < points.count(); ++i) {
        EXPECT_EQ(points[i].x, 200.0 + static_cast<double>(i));
        EXPECT_EQ(points[i].color, kDefaultColor);
        EXPECT_TRUE(points[i].label.isEmpty());
    }
    EXPECT_EQ(form->Series1->drawing().count(), 201);
    EXPECT_EQ(singleAppends, 0);
    EXPECT_EQ(form->Chart1->bottomAxis().min(), 200);
    EXPECT_EQ(form->Chart1->bottomAxis().max(), 400);
}

TEST_F(CalculateTest, ASecondPressInterleavesByTemperatureTheEarlierFirst)
{
    calculate();
    form->Edit8->setText(QStringLiteral("2"));  // doubles every current
    calculate();

    const QStringList lines = splitLines(memoText());
    ASSERT_EQ(lines.size(), 1 + 402);
    EXPECT_EQ(lines[201], QString::fromLatin1(kLastCurrent));
    EXPECT_EQ(form->Edit9->text(), lines.back());

    const SeriesPoints& points = form->Series1->points();
    ASSERT_EQ(points.count(), 402u);
    for (std::size_t t = 0; t < 201; ++t) {
        const ChartPoint& earlier = points[2 * t];
        const ChartPoint& later = points[2 * t + 1];
        ASSERT_EQ(earlier.x, 200.0 + static_cast<double>(t));
        ASSERT_EQ(later.x, earlier.x);
        ASSERT_EQ(later.y, 2 * earlier.y);
    }
    EXPECT_EQ(form->Series1->drawing().count(), 402);
}

TEST_F(CalculateTest, ATextThatIsNotANumberChangesNothing)
{
    form->Edit9->setText(QStringLiteral("typed"));
    const Outputs before = outputs(*form);
    form->Edit3->setText(QStringLiteral("abc"));
    form->Edit4->setText(QStringLiteral("also bad"));  // never read: the first bad field is named
    calculate();
    ASSERT_EQ(boxes().shown.size(), 1u);
    EXPECT_EQ(boxes().shown[0].kind, ErrorBoxKind::Exception);
    EXPECT_EQ(boxes().shown[0].caption, theApplication->title());
    EXPECT_EQ(boxes().shown[0].text, QStringLiteral("'abc' は浮動小数点数ではありません."));
    EXPECT_EQ(outputs(*form), before);
}

TEST_F(CalculateTest, FailuresBeforeTheFirstRowChangeNothing)
{
    const struct {
        QLineEdit* MainWindow::*field;
        const char* text;
        const char* shown;
    } cases[] = {
        {&MainWindow::Edit5, "0", "0 による浮動小数点数除算."},
        {&MainWindow::Edit6, "1e400", "浮動小数点数のオーバーフロー."},
        {&MainWindow::Edit7, "", "'' は浮動小数点数ではありません."},
    };
    for (const auto& c : cases) {
        SetUp();
        unsigned short control = 0, faults = 0xFFFF;
        boxes().whileOpen = [&](const ShownBox&) {
            control = fpu::controlWord();
            faults = fpu::statusWord() & fpu::kFaults;
        };
        const Outputs before = outputs(*form);
        (form.get()->*c.field)->setText(QString::fromUtf8(c.text));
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
    form->Edit1->setText(QStringLiteral("-3"));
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
    EXPECT_EQ(form->Series1->points()[0].x, -3);
    EXPECT_EQ(form->Series1->points()[1].x, -2);
}

TEST_F(CalculateTest, APressWithoutRowsKeepsTheTypedPeak)
{
    form->Edit9->setText(QStringLiteral("typed"));
    form->Edit2->setText(QStringLiteral("100"));
    calculate();
    EXPECT_TRUE(boxes().shown.empty());
    EXPECT_EQ(outputs(*form), (Outputs{"typed", "\n", 0}));
}

TEST_F(CalculateTest, ANegativeAreaGivesNegativeCurrentsAndAZeroPeak)
{
    form->Edit8->setText(QStringLiteral("-1"));
    calculate();
    const QStringList lines = splitLines(memoText());
    ASSERT_EQ(lines.size(), 202);
    EXPECT_EQ(lines[1], QStringLiteral("-1.09217606917061E-18"));
    EXPECT_EQ(form->Edit9->text(), QStringLiteral("0"));
}

TEST_F(CalculateTest, TheNumberTextsUseTheCurrentDecimalSeparator)
{
    setDecimalSeparator(',');
    form->Edit3->setText(QStringLiteral("0,8"));
    calculate();
    EXPECT_TRUE(boxes().shown.empty());
    EXPECT_EQ(form->Edit9->text(), QStringLiteral("9,99913414806675E-9"));
    setDecimalSeparator('.');
}

}  // namespace
}  // namespace tsc::test
