// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "tests/gui/form_fixture.h"

namespace tsc::test {
namespace {

// Sends key presses to focused widgets of the main window and checks what the window does with
// them. The fixture shows and activates the window first, since keyboard focus takes effect in an
// active window. If activation fails, the fatal assertion in SetUp keeps the test body from
// running.
class KeyboardTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

TEST_F(KeyboardTest, EnterAndSpacePressTheFocusedButtonButNotAField)
{
    // The cases run in order on one window: 1 start line plus 201 rows gives 202, clearing gives
    // 0, and the next press gives 201 because clearing took the start line too.
    const struct {
        QPushButton* (*button)(MainWindow&);
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int linesAfter;
    } cases[] = {
        {[](MainWindow& w) { return &w.calculateButton(); }, Qt::Key_Return, Qt::NoModifier, 202},
        {[](MainWindow& w) { return &w.clearButton(); }, Qt::Key_Enter, Qt::KeypadModifier, 0},
        {[](MainWindow& w) { return &w.calculateButton(); }, Qt::Key_Space, Qt::NoModifier, 201},
    };
    for (const auto& c : cases) {
        QPushButton* button = c.button(*form);
        button->setFocus();
        QTest::keyClick(button, c.key, c.modifiers);
        EXPECT_EQ(form->resultList().lineCount(), c.linesAfter) << button->text().toStdString();
    }
    QLineEdit& field = form->inputField(CurveInput::EndTemperature);
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(form->resultList().lineCount(), 201);  // no button is the default
    EXPECT_TRUE(boxes().shown.empty());
}

TEST_F(KeyboardTest, F10OpensTheMenu)
{
    form->calculateButton().setFocus();
    QTest::keyClick(&form->calculateButton(), Qt::Key_F10);
    EXPECT_EQ(form->menuBar()->activeAction(), form->fileMenu().menuAction());
    // Escape goes to the open popup if there is one, otherwise to the window, so that the menu
    // does not stay open after the test.
    QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : form.get(), Qt::Key_Escape);
}

}  // namespace
}  // namespace tsc::test
