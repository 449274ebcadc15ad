#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QObject>
#include <QPushButton>
#include <QTimer>

#include "Unit1.h"
#include "application.h"
#include "command.h"
#include "decimal_separator.h"
#include "fakes.h"
#include "fpu.h"
#include "locale_separator.h"
#include "main_routine.h"
#include "thousands_separator.h"

namespace tsc::test {
namespace {

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override
    {
        Boxes().Shown.clear();
        Boxes().WhileOpen = nullptr;
    }
};

TEST_F(ApplicationTest, TitleComesFromTheExecutable)
{
    EXPECT_EQ(Application->Title(), QStringLiteral("gui_tests"));
}

TEST_F(ApplicationTest, AnExceptionShowsItsMessageWithTheFullStopRule)
{
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"abc", "abc."},
        {"abc.", "abc."},      // already ends with a full stop
        {"(x)", "(x)"},        // ")" is below "."
        {"終わり。", "終わり。."},
        {"", ""},
    };
    for (const auto& c : cases)
        Application->ShowException(Exception(c.message));
    ASSERT_EQ(Boxes().Shown.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Boxes().Shown[i].Kind, TErrorBoxKind::Exception);
        EXPECT_EQ(Boxes().Shown[i].Caption, Application->Title());
        EXPECT_EQ(Boxes().Shown[i].Text, QString::fromUtf8(cases[i].shown));
    }
}

TEST_F(ApplicationTest, ACommandsFailureIsShownOnceAndAnAbortNotAtAll)
{
    QObject sender;
    RunCommand(&sender, [] { throw EAbort(); });
    EXPECT_TRUE(Boxes().Shown.empty());

    RunCommand(&sender, [] { throw EConvertError("'x' は浮動小数点数ではありません"); });
    ASSERT_EQ(Boxes().Shown.size(), 1u);
    EXPECT_EQ(Boxes().Shown[0].Text, QStringLiteral("'x' は浮動小数点数ではありません."));
}

TEST_F(ApplicationTest, AForeignExceptionGoesToTheGenericReport)
{
    QObject sender;
    RunCommand(&sender, [] { throw std::bad_alloc(); });
    ASSERT_EQ(Boxes().Shown.size(), 1u);
    EXPECT_EQ(Boxes().Shown[0].Kind, TErrorBoxKind::ApplicationError);
    EXPECT_EQ(Boxes().Shown[0].Caption, QStringLiteral("アプリケーション エラー"));
    EXPECT_EQ(Boxes().Shown[0].Text, QStringLiteral("std::bad_allocがモジュール gui_tests で発生しました。\n"));
}

class TThrowingObject : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw Exception("event failed");
        return QObject::event(event);
    }
};

TEST_F(ApplicationTest, AnEventHandlersExceptionIsCaughtOnceByTheDispatch)
{
    TThrowingObject receiver;
    QEvent event(QEvent::User);
    EXPECT_TRUE(QCoreApplication::sendEvent(&receiver, &event));
    ASSERT_EQ(Boxes().Shown.size(), 1u);
    EXPECT_EQ(Boxes().Shown[0].Text, QStringLiteral("event failed."));
}

TEST_F(ApplicationTest, TheFloatingPointEnvironmentIsCleanBeforeABoxOpens)
{
    unsigned short control = 0, faults = 0xFFFF;
    Boxes().WhileOpen = [&](const TShownBox&) {
        control = fpu::ControlWord();
        faults = fpu::StatusWord() & fpu::kFaults;
    };
    QObject sender;
    RunCommand(&sender, [] {
        fpu::SetControlWord(0x037F);
        volatile long double zero = 0;
        volatile long double quotient = 1 / zero;  // leaves the division-by-zero flag
        (void)quotient;
        throw EZeroDivide();
    });
    ASSERT_EQ(Boxes().Shown.size(), 1u);
    EXPECT_EQ(control, fpu::kControlWord);
    EXPECT_EQ(faults, 0);
}

TEST_F(ApplicationTest, AMathReportIsShownAsItIsUnderTheExecutablesName)
{
    Application->ShowMathReport("exp: OVERFLOW error");
    ASSERT_EQ(Boxes().Shown.size(), 1u);
    EXPECT_EQ(Boxes().Shown[0].Kind, TErrorBoxKind::MathReport);
    EXPECT_EQ(Boxes().Shown[0].Caption, QStringLiteral("gui_tests"));
    EXPECT_EQ(Boxes().Shown[0].Text, QStringLiteral("exp: OVERFLOW error"));
}

TEST_F(ApplicationTest, TheSeparatorsAreReadAgainWhenTheLocaleChanges)
{
    const char user = SeparatorOfLocale(QLocale::system());
    const char user_thousands = ThousandsSeparatorOfLocale(QLocale::system(), user);
    SetDecimalSeparator(user == ',' ? '.' : ',');
    SetThousandsSeparator(user_thousands == '\'' ? '_' : '\'');
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(Application, &change);
    EXPECT_EQ(DecimalSeparator(), user);
    EXPECT_EQ(ThousandsSeparator(), user_thousands);
}

TEST_F(ApplicationTest, AFailureWhileCreatingTheWindowShowsOneBoxAndEndsWithZero)
{
    EXPECT_EQ(MainRoutine(*Application, [] { throw Exception("window failed"); }), 0);
    EXPECT_EQ(Application->MainForm(), nullptr);
    ASSERT_EQ(Boxes().Shown.size(), 1u);
    EXPECT_EQ(Boxes().Shown[0].Text, QStringLiteral("window failed."));

    Boxes().Shown.clear();
    EXPECT_EQ(MainRoutine(*Application, [] { throw std::runtime_error("foreign"); }), 0);
    ASSERT_EQ(Boxes().Shown.size(), 1u);
    EXPECT_EQ(Boxes().Shown[0].Kind, TErrorBoxKind::ApplicationError);
}

// Last in this file: the window it creates stays with the application.
TEST_F(ApplicationTest, TheMainRoutineRunsTheWindowUntilItClosesAndEndsWithZero)
{
    static TFakeFilePicker picker;
    bool was_shown = false;
    QTimer::singleShot(0, [&] {
        was_shown = Form1 && Form1->isVisible();
        Form1->Button3->click();
    });
    EXPECT_EQ(MainRoutine(*Application, [] { Application->CreateForm(Form1, picker); }), 0);
    EXPECT_TRUE(was_shown);
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_TRUE(Boxes().Shown.empty());
}

}  // namespace
}  // namespace tsc::test
