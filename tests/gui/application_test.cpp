// SPDX-License-Identifier: MIT
#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QObject>
#include <QPushButton>
#include <QTimer>

#include "app/application.h"
#include "app/locale_number_format.h"
#include "app/main_routine.h"
#include "model/exceptions.h"
#include "model/fpu.h"
#include "tests/gui/fakes.h"
#include "ui/command.h"
#include "ui/main_window.h"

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
    EXPECT_EQ(testApplication().title(), QStringLiteral("gui_tests"));
}

TEST_F(ApplicationTest, TheDesktopEntryIsNamedForTheProgram)
{
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("tscsim"));
}

// Every size from 16 to 256 pixels is drawn: a white tile, opaque but at its
// rounded corners, with the curve in blue on it.
TEST_F(ApplicationTest, TheIconComesInSizesFrom16To256EachDrawn)
{
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    ASSERT_FALSE(sizes.isEmpty());
    const auto [smallest, largest] =
        std::minmax_element(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(*smallest, QSize(16, 16));
    EXPECT_EQ(*largest, QSize(256, 256));
    for (const QSize size : sizes) {
        const QImage image = QApplication::windowIcon().pixmap(size).toImage();
        ASSERT_EQ(image.size(), size);
        int opaque = 0, white = 0, blue = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                opaque += pixel.alpha() == 255;
                white += pixel == QColor(Qt::white);
                blue += pixel.blue() > 160 && pixel.red() < 128 && pixel.green() < 128;
            }
        }
        const int area = size.width() * size.height();
        EXPECT_GT(opaque, area * 9 / 10) << size.width();
        EXPECT_GT(white, area / 3) << size.width();
        EXPECT_GT(blue, size.width()) << size.width();
    }
}

TEST_F(ApplicationTest, AnExceptionShowsItsMessageWithTheFullStopRule)
{
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"abc", "abc."},
        {"abc.", "abc."},  // already ends with a full stop
        {"(x)", "(x)"},    // ")" is below "."
        {"終わり。", "終わり。."},
        {"", ""},
    };
    for (const auto& c : cases)
        testApplication().errorPresenter().showException(Exception(c.message));
    ASSERT_EQ(boxes().shown.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(boxes().shown[i].kind, ErrorBoxKind::Exception);
        EXPECT_EQ(boxes().shown[i].caption, testApplication().title());
        EXPECT_EQ(boxes().shown[i].text, QString::fromUtf8(cases[i].shown));
    }
}

TEST_F(ApplicationTest, ACommandsFailureIsShownOnceAndAnAbortNotAtAll)
{
    runCommand(testApplication().errorPresenter(), [] { throw SilentAbort(); });
    EXPECT_TRUE(boxes().shown.empty());

    runCommand(testApplication().errorPresenter(), [] { throw ConvertError("'x' は浮動小数点数ではありません"); });
    ASSERT_EQ(boxes().shown.size(), 1u);
    EXPECT_EQ(boxes().shown[0].text, QStringLiteral("'x' は浮動小数点数ではありません."));
}

TEST_F(ApplicationTest, AForeignExceptionGoesToTheGenericReport)
{
    runCommand(testApplication().errorPresenter(), [] { throw std::bad_alloc(); });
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
    runCommand(testApplication().errorPresenter(), [] {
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
    testApplication().errorPresenter().showExpOverflowReport();
    ASSERT_EQ(boxes().shown.size(), 1u);
    EXPECT_EQ(boxes().shown[0].kind, ErrorBoxKind::MathReport);
    EXPECT_EQ(boxes().shown[0].caption, QStringLiteral("gui_tests"));
    EXPECT_EQ(boxes().shown[0].text, QStringLiteral("exp: OVERFLOW error"));
}

TEST_F(ApplicationTest, TheNumberFormatIsReadAgainAndHandedOnWhenTheLocaleChanges)
{
    const NumberFormat user = numberFormatOfLocale(QLocale::system());
    std::optional<NumberFormat> handedOn;
    const auto connection = QObject::connect(&testApplication(), &Application::numberFormatChanged,
                                             [&](const NumberFormat& format) { handedOn = format; });
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(&testApplication(), &change);
    QObject::disconnect(connection);
    ASSERT_TRUE(handedOn);
    EXPECT_EQ(handedOn->decimalSeparator, user.decimalSeparator);
    EXPECT_EQ(handedOn->thousandsSeparator, user.thousandsSeparator);
    EXPECT_EQ(testApplication().numberFormat().decimalSeparator, user.decimalSeparator);
}

TEST_F(ApplicationTest, AFailureWhileCreatingTheWindowShowsOneBoxAndEndsWithZero)
{
    const auto failing = [](auto error) { return [error]() -> std::unique_ptr<QWidget> { throw error; }; };
    EXPECT_EQ(runMainWindow(testApplication(), failing(Exception("window failed"))), 0);
    EXPECT_EQ(testApplication().mainWindow(), nullptr);
    ASSERT_EQ(boxes().shown.size(), 1u);
    EXPECT_EQ(boxes().shown[0].text, QStringLiteral("window failed."));

    boxes().shown.clear();
    EXPECT_EQ(runMainWindow(testApplication(), failing(std::runtime_error("foreign"))), 0);
    ASSERT_EQ(boxes().shown.size(), 1u);
    EXPECT_EQ(boxes().shown[0].kind, ErrorBoxKind::ApplicationError);
}

TEST_F(ApplicationTest, TheMainRoutineRunsTheWindowUntilItClosesAndEndsWithZero)
{
    FakeFilePicker picker;
    MainWindow* created = nullptr;
    bool wasShownAsMain = false;
    QTimer::singleShot(0, [&] {
        wasShownAsMain = created && created->isVisible() && testApplication().mainWindow() == created;
        created->quitButton().click();
    });
    const auto create = [&] {
        auto window = newMainWindow(testApplication(), picker);
        created = window.get();
        return window;
    };
    EXPECT_EQ(runMainWindow(testApplication(), create), 0);
    EXPECT_TRUE(wasShownAsMain);
    EXPECT_EQ(testApplication().mainWindow(), nullptr);
    EXPECT_TRUE(boxes().shown.empty());
}

}  // namespace
}  // namespace tsc::test
