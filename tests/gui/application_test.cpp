#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QObject>
#include <QPushButton>
#include <QTimer>

#include "ui/Unit1.h"
#include "app/application.h"
#include "ui/command.h"
#include "model/decimal_separator.h"
#include "tests/gui/fakes.h"
#include "model/fpu.h"
#include "app/locale_separator.h"
#include "app/main_routine.h"
#include "chart/thousands_separator.h"

namespace tsc::test {
namespace {

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override
    {
        boxes().shown.clear();
        boxes().whileOpen = nullptr;
    }
};

TEST_F(ApplicationTest, TitleComesFromTheExecutable)
{
    EXPECT_EQ(theApplication->title(), QStringLiteral("gui_tests"));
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
        theApplication->showException(Exception(c.message));
    ASSERT_EQ(boxes().shown.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(boxes().shown[i].kind, ErrorBoxKind::Exception);
        EXPECT_EQ(boxes().shown[i].caption, theApplication->title());
        EXPECT_EQ(boxes().shown[i].text, QString::fromUtf8(cases[i].shown));
    }
}

TEST_F(ApplicationTest, ACommandsFailureIsShownOnceAndAnAbortNotAtAll)
{
    QObject sender;
    runCommand(&sender, [] { throw SilentAbort(); });
    EXPECT_TRUE(boxes().shown.empty());

    runCommand(&sender, [] { throw ConvertError("'x' は浮動小数点数ではありません"); });
    ASSERT_EQ(boxes().shown.size(), 1u);
    EXPECT_EQ(boxes().shown[0].text, QStringLiteral("'x' は浮動小数点数ではありません."));
}

TEST_F(ApplicationTest, AForeignExceptionGoesToTheGenericReport)
{
    QObject sender;
    runCommand(&sender, [] { throw std::bad_alloc(); });
    ASSERT_EQ(boxes().shown.size(), 1u);
    EXPECT_EQ(boxes().shown[0].kind, ErrorBoxKind::ApplicationError);
    EXPECT_EQ(boxes().shown[0].caption, QStringLiteral("アプリケーション エラー"));
    EXPECT_EQ(boxes().shown[0].text, QStringLiteral("std::bad_allocがモジュール gui_tests で発生しました。\n"));
}

class ThrowingObject : public QObject {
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
    ThrowingObject receiver;
    QEvent event(QEvent::User);
    EXPECT_TRUE(QCoreApplication::sendEvent(&receiver, &event));
    ASSERT_EQ(boxes().shown.size(), 1u);
    EXPECT_EQ(boxes().shown[0].text, QStringLiteral("event failed."));
}

TEST_F(ApplicationTest, TheFloatingPointEnvironmentIsCleanBeforeABoxOpens)
{
    unsigned short control = 0, faults = 0xFFFF;
    boxes().whileOpen = [&](const ShownBox&) {
        control = fpu::controlWord();
        faults = fpu::statusWord() & fpu::kFaults;
    };
    QObject sender;
    runCommand(&sender, [] {
        fpu::setControlWord(0x037F);
        volatile long double zero = 0;
        volatile long double quotient = 1 / zero;  // leaves the division-by-zero flag
        (void)quotient;
        throw ZeroDivide();
    });
    ASSERT_EQ(boxes().shown.size(), 1u);
    EXPECT_EQ(control, fpu::kControlWord);
    EXPECT_EQ(faults, 0);
}

TEST_F(ApplicationTest, AMathReportIsShownAsItIsUnderTheExecutablesName)
{
    theApplication->showMathReport("exp: OVERFLOW error");
    ASSERT_EQ(boxes().shown.size(), 1u);
    EXPECT_EQ(boxes().shown[0].kind, ErrorBoxKind::MathReport);
    EXPECT_EQ(boxes().shown[0].caption, QStringLiteral("gui_tests"));
    EXPECT_EQ(boxes().shown[0].text, QStringLiteral("exp: OVERFLOW error"));
}

TEST_F(ApplicationTest, TheSeparatorsAreReadAgainWhenTheLocaleChanges)
{
    const char user = separatorOfLocale(QLocale::system());
    const char userThousands = thousandsSeparatorOfLocale(QLocale::system(), user);
    setDecimalSeparator(user == ',' ? '.' : ',');
    setThousandsSeparator(userThousands == '\'' ? '_' : '\'');
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(theApplication, &change);
    EXPECT_EQ(decimalSeparator(), user);
    EXPECT_EQ(thousandsSeparator(), userThousands);
}

TEST_F(ApplicationTest, AFailureWhileCreatingTheWindowShowsOneBoxAndEndsWithZero)
{
    EXPECT_EQ(mainRoutine(*theApplication, [] { throw Exception("window failed"); }), 0);
    EXPECT_EQ(theApplication->mainForm(), nullptr);
    ASSERT_EQ(boxes().shown.size(), 1u);
    EXPECT_EQ(boxes().shown[0].text, QStringLiteral("window failed."));

    boxes().shown.clear();
    EXPECT_EQ(mainRoutine(*theApplication, [] { throw std::runtime_error("foreign"); }), 0);
    ASSERT_EQ(boxes().shown.size(), 1u);
    EXPECT_EQ(boxes().shown[0].kind, ErrorBoxKind::ApplicationError);
}

// Last in this file: the window it creates stays with the application.
TEST_F(ApplicationTest, TheMainRoutineRunsTheWindowUntilItClosesAndEndsWithZero)
{
    static FakeFilePicker picker;
    bool wasShown = false;
    QTimer::singleShot(0, [&] {
        wasShown = theMainWindow && theMainWindow->isVisible();
        theMainWindow->Button3->click();
    });
    EXPECT_EQ(mainRoutine(*theApplication, [] { theApplication->createForm(theMainWindow, picker); }), 0);
    EXPECT_TRUE(wasShown);
    EXPECT_EQ(theApplication->mainForm(), theMainWindow);
    EXPECT_FALSE(theMainWindow->isVisible());
    EXPECT_TRUE(boxes().shown.empty());
}

}  // namespace
}  // namespace tsc::test
