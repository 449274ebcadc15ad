// SPDX-License-Identifier: MIT
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "chart/chart.h"
#include "tests/gui/form_fixture.h"
#include "tests/gui/text_room.h"
#include "ui/file_dialog.h"
#include "ui/window_layout.h"

namespace tsc::test {
namespace {

using LayoutTest = FormTest;

// Where a control sits on the client area.
QPoint place(const QWidget* control) { return control->pos(); }

TEST_F(LayoutTest, TheWindowOpensAsDesigned)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(form->caption(), QStringLiteral("Form1"));
    // A fresh list holds one empty line, and its text is that line's break alone.
    EXPECT_EQ(memoText(), QStringLiteral("\n"));
    EXPECT_EQ(form->resultList().lineCount(), 1);
    EXPECT_EQ(pointCount(), 0u);
    EXPECT_EQ(form->series().drawing().count(), 0);
    EXPECT_TRUE(form->peakField().text().isEmpty());
    EXPECT_EQ(form->chart().title(), QStringLiteral("ぐらふ"));
    // Qt::NoFocus keeps the chart out of the Tab order, which a later test walks control by
    // control.
    EXPECT_EQ(form->chart().focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(form->openDialog().objectName(), QStringLiteral("OpenDialog1"));
    EXPECT_EQ(form->saveDialog().objectName(), QStringLiteral("SaveDialog1"));
    EXPECT_TRUE(form->openDialog().fileName().isEmpty());
}

TEST_F(LayoutTest, FieldsAndButtonsSitWhereDesignedWithTheirTexts)
{
    const struct {
        const char* name;
        QRect geometry;
        const char* text;
    } fields[] = {
        {"Edit1", {136, 8, 121, 20}, "200"},  {"Edit2", {136, 32, 121, 20}, "400"},
        {"Edit3", {136, 56, 121, 20}, "0.8"}, {"Edit4", {136, 80, 121, 20}, "1e8"},
        {"Edit5", {136, 104, 121, 20}, "2"},  {"Edit6", {136, 128, 121, 20}, "1e13"},
        {"Edit7", {136, 152, 121, 20}, "50"}, {"Edit8", {136, 176, 121, 20}, "1"},
        {"Edit9", {136, 200, 121, 20}, ""},
    };
    for (const auto& f : fields) {
        // findChild() searches the whole tree below the window by object name, so it does not
        // matter how deep the control is nested. The ASSERT that follows ends the test before a
        // null pointer is used.
        const auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(f.name));
        ASSERT_NE(edit, nullptr) << f.name;
        EXPECT_EQ(edit->geometry(), f.geometry) << f.name;
        EXPECT_EQ(edit->text(), QString::fromUtf8(f.text)) << f.name;
        EXPECT_FALSE(edit->isReadOnly()) << f.name;
        // QLineEdit stops at 32767 characters by default, so this limit has to be set explicitly.
        EXPECT_EQ(edit->maxLength(), std::numeric_limits<int>::max()) << f.name;
    }
    const struct {
        const char* name;
        QRect geometry;
        const char* caption;
    } buttons[] = {
        {"Button1", {336, 16, 75, 25}, "けいさん"},
        {"Button2", {336, 48, 75, 25}, "くりあ"},
        {"Button3", {336, 80, 75, 25}, "おわり"},
    };
    for (const auto& b : buttons) {
        const auto* button = form->findChild<QPushButton*>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->geometry(), b.geometry) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_FALSE(button->isDefault() || button->autoDefault()) << b.name;
    }
    EXPECT_EQ(form->resultList().geometry(), QRect(440, 32, 241, 457));
    EXPECT_EQ(form->chart().geometry(), QRect(16, 224, 409, 274));
}

TEST_F(LayoutTest, LabelsSitWhereDesignedAndFitTheirCaptions)
{
    // The table gives places but no sizes, since a label's size follows from its font and caption;
    // the loop compares it with the size hint instead.
    const struct {
        const char* name;
        QPoint place;
        const char* caption;
    } labels[] = {
        {"Label1", {8, 8}, "開始温度　To"},
        {"Label2", {8, 32}, "終了温度　T"},
        {"Label3", {8, 56}, "活性化エネルギー　Et"},
        {"Label4", {8, 80}, "脱出周波数  νt"},
        {"Label5", {8, 104}, "温度上昇率　β"},
        {"Label6", {8, 128}, "トラップ密度　Nt"},
        {"Label7", {8, 152}, "分割数　n"},
        {"Label8", {264, 8}, "[K]"},
        {"Label9", {264, 32}, "[K]"},
        {"Label10", {264, 56}, "[eV]"},
        {"Label11", {264, 80}, "[Hz]"},
        {"Label12", {264, 104}, "[K/min]"},
        {"Label13", {264, 128}, "[cm-2]"},
        {"Label14", {8, 176}, "面積　S"},
        {"Label15", {8, 200}, "ピーク電流　Imax"},
        {"Label16", {264, 152}, ""},
        {"Label17", {264, 176}, "[mm]"},
        {"Label18", {264, 200}, "[A]"},
    };
    for (const auto& l : labels) {
        const auto* label = form->findChild<QLabel*>(QString::fromLatin1(l.name));
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(place(label), l.place) << l.name;
        EXPECT_EQ(label->text(), QString::fromUtf8(l.caption)) << l.name;
        // Label16 takes this branch: with no caption it is expected to be as wide as one space in
        // its own font. Every other label has exactly its size hint, so its caption is neither cut
        // off nor padded.
        if (label->text().isEmpty())
            EXPECT_EQ(label->width(), QFontMetrics(label->font()).horizontalAdvance(u' ')) << l.name;
        else
            EXPECT_EQ(label->size(), label->sizeHint()) << l.name;
    }
}

TEST_F(LayoutTest, FontsAreTheJapaneseFacesTwelvePixelsHigh)
{
    const QFont windowFont = form->inputField(CurveInput::StartTemperature).font();
    EXPECT_EQ(windowFont.pixelSize(), 12);
    // QFont gives back the family that was requested, while QFontInfo gives the one really in use.
    // The check therefore fails when the face is not available and another is substituted.
    EXPECT_EQ(QFontInfo(windowFont).family(), QStringLiteral("Ume P Gothic"));
    const QFont chartFont = form->chart().textFont();
    EXPECT_EQ(chartFont.pixelSize(), 12);
    EXPECT_EQ(QFontInfo(chartFont).family(), QStringLiteral("Ume P Mincho"));
}

TEST_F(LayoutTest, EveryCaptionEndsLeftOfTheControlToItsRight)
{
    using namespace windowLayout;
    // The peak row is kept apart from the input rows, so they are copied into a vector it can be
    // added to.
    std::vector<RowNames> rows(kInputRowNames.begin(), kInputRowNames.end());
    rows.push_back(kPeakRowNames);
    for (const RowNames& row : rows) {
        const auto* caption = form->findChild<QLabel*>(QString::fromLatin1(row.caption));
        const auto* unit = form->findChild<QLabel*>(QString::fromLatin1(row.unit));
        ASSERT_TRUE(caption && unit) << row.caption;
        // QRect::right() is the last pixel column inside the rectangle, so a caption may touch the
        // field but not overlap it. For a caption at x 8 and a field at 136, a width of 128 ends
        // at 135 and passes; 129 ends at 136 and fails.
        EXPECT_LT(caption->geometry().right(), kFieldLeft) << row.caption;
        EXPECT_LT(unit->geometry().right(), kCalculateButton.place.x()) << row.unit;
    }
}

// Where the field draws the cursor before the first character, as it is
// scrolled now.
QRect startCursor(QLineEdit& field)
{
    // Moving the cursor does not scroll the text back at once, as the field settles its scrolling
    // when it paints. The rectangle thus still carries the offset of the last paint.
    field.setCursorPosition(0);
    return field.inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

// The field shows its text whole: the text fits the field's visible text
// rectangle, and painted with the cursor at the text's end, the field has
// not scrolled it.
void expectShownWhole(QLineEdit& field)
{
    const QString text = field.text();
    const QRect visible = visibleTextRect(field);
    // Room the text needs, laid from the top left corner of the visible part: its used width by
    // the height of one line.
    const QRect used(visible.topLeft(), QSize(usedTextWidth(field, text), QFontMetrics(field.font()).height()));
    EXPECT_TRUE(visible.contains(used)) << text.toStdString() << ": " << used.width() << " px of " << visible.width();
    // The image from grab() is dropped; it is called because it makes the field paint and so
    // settle its scrolling. This first paint, with the cursor at the start, gives the position to
    // compare with.
    field.setCursorPosition(0);
    (void)field.grab();
    const QRect unscrolled = startCursor(field);
    // This has to follow the measurement above, which leaves the cursor at 0. Had the text been
    // too wide, painting with the cursor at its end would shift it left, and its start with it.
    field.setCursorPosition(static_cast<int>(text.size()));
    (void)field.grab();
    EXPECT_EQ(startCursor(field).left(), unscrolled.left()) << text.toStdString() << " scrolled";
}

TEST_F(LayoutTest, ThePeakFieldShowsItsWholeText)
{
    calculate();
    QLineEdit& peak = form->peakField();
    // The result of the values the window opens with; no field is changed before calculate().
    ASSERT_EQ(peak.text(), QStringLiteral("9.99913414806675E-9"));
    expectShownWhole(peak);

    // Two characters longer than the calculated text: a minus sign and a second exponent digit.
    const QString widest = QStringLiteral("-9.99999999999999E-99");
    peak.setText(widest);
    expectShownWhole(peak);

    QFont wider = peak.font();
    // One step wider must already be too much. With the check before, this holds the stretch from
    // both sides: narrow enough for the text, but no narrower. The changed font needs no
    // resetting, since SetUp() makes a new window for each test.
    wider.setStretch(wider.stretch() + 1);
    peak.setFont(wider);
    EXPECT_FALSE(showsWholeText(peak, widest)) << "the face is narrowed further than this text needs";
}

TEST_F(LayoutTest, TheMenuHoldsSaveAndLoadUnderFile)
{
    EXPECT_EQ(form->menuBar()->objectName(), QStringLiteral("MainMenu1"));
    const QList<QAction*> top = form->menuBar()->actions();
    ASSERT_EQ(top.size(), 1);
    EXPECT_EQ(top[0]->text(), QStringLiteral("ファイル"));
    EXPECT_EQ(top[0]->menu(), &form->fileMenu());
    const QList<QAction*> entries = form->fileMenu().actions();
    ASSERT_EQ(entries.size(), 2);
    // Addresses are compared, so the menu entry is the very action that the fixture's save()
    // triggers.
    EXPECT_EQ(entries[0], &form->saveAction());
    EXPECT_EQ(entries[0]->text(), QStringLiteral("セーブ"));
    EXPECT_EQ(entries[1], &form->loadAction());
    EXPECT_EQ(entries[1]->text(), QStringLiteral("ロード"));
    EXPECT_TRUE(entries[0]->shortcut().isEmpty() && entries[1]->shortcut().isEmpty());
}

TEST_F(LayoutTest, OpensAtItsPlaceWithFocusOnCalculateAndTabsInTheDesignedOrder)
{
    form->show();
    form->activateWindow();
    // Qt reports a focus widget only while a window of the application is active, and activation
    // comes from the window system with a delay. Without the wait, the focus checks below could
    // see null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The frame includes title bar and borders, so position and size are those of the outer
    // window, not the client area.
    EXPECT_EQ(form->frameGeometry(), QRect(windowLayout::kOuterPosition, windowLayout::kOuterSize));
    ASSERT_EQ(QApplication::focusWidget(), &form->calculateButton());

    // Starts with the control after Calculate and ends with Calculate itself, so thirteen Tabs go
    // once round the ring. Area and the peak field come after the result list, although they sit
    // in the column of the other fields.
    const QWidget* const order[] = {&form->inputField(CurveInput::StartTemperature),
                                    &form->inputField(CurveInput::EndTemperature),
                                    &form->inputField(CurveInput::ActivationEnergy),
                                    &form->inputField(CurveInput::EscapeFrequency),
                                    &form->inputField(CurveInput::HeatingRate),
                                    &form->inputField(CurveInput::TrapDensity),
                                    &form->inputField(CurveInput::Divisions),
                                    &form->clearButton(),
                                    &form->quitButton(),
                                    &form->resultList(),
                                    &form->inputField(CurveInput::Area),
                                    &form->peakField(),
                                    &form->calculateButton()};
    for (const QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // An ASSERT, since each key goes to the control that has the focus: after one wrong step
        // the later ones would start from the wrong place.
        ASSERT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
    }
    // A field entered by Tab has its whole text selected.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(form->inputField(CurveInput::StartTemperature).selectedText(), QStringLiteral("200"));
}

TEST_F(LayoutTest, ASmallWindowScrollsAndALargeOneLeavesTheControlsInPlace)
{
    form->show();
    auto* scroller = form->findChild<QScrollArea*>();
    ASSERT_NE(scroller, nullptr);

    // Smaller than the controls need both ways: the result list reaches 440 + 241 = 681 across and
    // the chart 224 + 274 = 498 down.
    form->resize(300, 200);
    // Lets pending resize and layout events run, so that the scroll bars are settled before they
    // are looked at.
    QApplication::processEvents();
    EXPECT_TRUE(scroller->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());

    form->resize(1200, 900);
    QApplication::processEvents();
    EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());
    // Mapped to the scroll area because pos() is relative to the parent, and would not change if
    // the contents as a whole were centred or shifted in the large window.
    EXPECT_EQ(form->calculateButton().mapTo(scroller, QPoint(0, 0)), QPoint(336, 16));
    EXPECT_EQ(form->resultList().mapTo(scroller, QPoint(0, 0)), QPoint(440, 32));
}

}  // namespace
}  // namespace tsc::test
