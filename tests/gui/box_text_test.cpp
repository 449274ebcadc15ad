// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "app/box_text.h"
#include "app/message_box.h"
#include "model/exceptions.h"
#include "tests/gui/form_fixture.h"

namespace tsc::test {
namespace {

TEST(BoxText, AnOverlongMessageKeepsItsStartAndEnd)
{
    const QString field(1 << 20, u'7');
    const QString message = u'\'' + field + QStringLiteral("' は浮動小数点数ではありません.");
    const QString shown = shortenedForBox(message);
    EXPECT_LE(shown.size(), kLongestBoxMessage + 1);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("'777")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("777' は浮動小数点数ではありません.")));
    EXPECT_EQ(shown.count(u'…'), 1);
    EXPECT_EQ(shortenedForBox(QStringLiteral("short")), QStringLiteral("short"));

    // A cut never splits a character outside the basic plane.
    for (const QString& text : {QString::fromUcs4(U"😀").repeated(300), u'x' + QString::fromUcs4(U"😀").repeated(300)}) {
        const QString cut = shortenedForBox(text);
        const qsizetype mark = cut.indexOf(u'…');
        ASSERT_GT(mark, 0);
        EXPECT_FALSE(cut[mark - 1].isHighSurrogate());
        EXPECT_FALSE(cut[mark + 1].isLowSurrogate());
    }
}

TEST(BoxText, LinesAreBrokenAtTheWidthEvenWithoutSpaces)
{
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const QString text = QString(3000, u'9') + QStringLiteral("\nshort line\n");
    const QString wrapped = wrappedToWidth(text, font, 300);
    EXPECT_EQ(QString(wrapped).remove(u'\n'), QString(text).remove(u'\n'));
    const QStringList lines = wrapped.split(u'\n');
    EXPECT_GT(lines.size(), 5);
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), 300) << line.toStdString();
    EXPECT_TRUE(wrapped.endsWith(QStringLiteral("\nshort line\n")));
}

using BoxTextWindowTest = FormTest;

// Shortened in the box only: the field keeps its whole text.
TEST_F(BoxTextWindowTest, AHugeInvalidFieldShowsItsStartAndEndInTheBox)
{
    const QString field = QString(1 << 20, u'x');
    form->inputField(CurveInput::Area).setText(field);
    calculate();
    ASSERT_EQ(boxes().shown.size(), 1u);
    const QString& text = boxes().shown[0].text;
    EXPECT_LE(text.size(), kLongestBoxMessage + 1);
    EXPECT_TRUE(text.startsWith(QStringLiteral("'xxx")) && text.contains(u'…'));
    EXPECT_TRUE(text.endsWith(QStringLiteral("xxx' は浮動小数点数ではありません.")));
    EXPECT_EQ(form->inputField(CurveInput::Area).text(), field);
}

// The real box, for a field of a megabyte and for a file error with a long
// path: no wider than the screen, and the toolkit never wraps our lines a
// second time (which would leave stubs of a few characters).
TEST(BoxText, TheRealBoxFitsTheScreenAndBreaksLinesOnce)
{
    const QString messages[] = {
        QStringLiteral("'") + QString(1 << 20, u'7') + QStringLiteral("' は浮動小数点数ではありません."),
        QStringLiteral("ファイル '/tmp/a/long/folder/name/missing/results-of-the-second-run.txt' を作成できません: "
                       "ファイルまたはフォルダーが見つかりません."),
    };
    for (const QString& message : messages) {
        StandardMessageBox boxes;
        QRect shown;
        bool rewrapped = true;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->frameGeometry();
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            rewrapped = label->wordWrap();
            box->accept();
        });
        boxes.showError(ErrorBoxKind::Exception, QStringLiteral("title"), shortenedForBox(message));
        ASSERT_TRUE(shown.isValid());
        EXPECT_LE(shown.width(), QGuiApplication::primaryScreen()->availableGeometry().width());
        EXPECT_FALSE(rewrapped) << message.left(80).toStdString();
    }
}

}  // namespace
}  // namespace tsc::test
