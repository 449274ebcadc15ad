// SPDX-License-Identifier: MIT
// The toolkit's dialogs and questions, and the file error boxes, speak
// Japanese: no word in Latin letters shows but the file's own name.

#include <functional>
#include <set>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "tests/gui/form_fixture.h"
#include "ui/file_picker.h"

namespace tsc::test {
namespace {

// Words of two or more Latin letters in `text`, less those of `allowed`.
QStringList latinWords(const QString& text, const QStringList& allowed)
{
    QStringList words;
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    for (auto match = word.globalMatch(text); match.hasNext();) {
        const QString found = match.next().captured();
        if (!allowed.contains(found))
            words << found;
    }
    return words;
}

// The texts a dialog shows: its title, its labels, its buttons, its boxes.
QStringList shownTexts(QWidget& dialog)
{
    QStringList texts{dialog.windowTitle()};
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisible())
            texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QPushButton*>())
        if (button->isVisible())
            texts << button->text();
    for (const QComboBox* box : dialog.findChildren<QComboBox*>())
        if (box->isVisible())
            texts << box->currentText();
    return texts;
}

// As the user types a name: selectFile() leaves the name box alone while it
// has the focus.
void typeFileName(QFileDialog& dialog, const QString& path)
{
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
}

class JapaneseDialogsTest : public FormTest {
protected:
    // Runs `pick` while `drive` is called on every modal dialog that shows,
    // a few times a second, until it returns. What `drive` does that opens
    // a dialog of its own must be queued: a timer does not fire again while
    // its handler runs.
    std::optional<QString> withDriver(const std::function<std::optional<QString>()>& pick,
                                      const std::function<void(QWidget&)>& drive)
    {
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget())
                drive(*modal);
        });
        driver.start(50);
        return pick();
    }

    void expectJapanese(const QStringList& texts)
    {
        QStringList allowed =
            QDir(directory.path()).absolutePath().split(QRegularExpression(QStringLiteral("[^A-Za-z]+")));
        allowed << QStringLiteral("old") << QStringLiteral("txt") << QStringLiteral("missing");
        allowed << QStringLiteral("OK");  // as Japanese desktops label that button too
        for (const QString& text : texts)
            EXPECT_TRUE(latinWords(text, allowed).isEmpty()) << text.toStdString();
    }

    QTemporaryDir directory;
    StandardFilePicker dialogs;
};

TEST_F(JapaneseDialogsTest, TheSaveDialogAndItsQuestionBeforeReplacingAFile)
{
    const QString existing = directory.filePath(QStringLiteral("old.txt"));
    QFile(existing).open(QIODevice::WriteOnly);
    QStringList texts;
    int dialogsSeen = 0, questionsSeen = 0;
    const auto drive = [&](QWidget& modal) {
        if (auto* question = qobject_cast<QMessageBox*>(&modal)) {
            ++questionsSeen;
            texts << shownTexts(*question);
            question->button(QMessageBox::No)->click();  // keep the old file
        } else if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) {
            if (++dialogsSeen == 1) {
                texts << shownTexts(*dialog);
                typeFileName(*dialog, existing);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);  // asks before replacing
            } else {
                dialog->reject();
            }
        }
    };
    const auto picked =
        withDriver([&] { return dialogs.pickFile(form.get(), FileDialogKind::Save, directory.path()); }, drive);
    EXPECT_FALSE(picked);
    EXPECT_EQ(questionsSeen, 1);
    ASSERT_GE(texts.size(), 5);
    expectJapanese(texts);
}

TEST_F(JapaneseDialogsTest, TheOpenDialogAndItsNoticeOfAMissingFile)
{
    QStringList texts;
    int dialogsSeen = 0, noticesSeen = 0;
    const auto drive = [&](QWidget& modal) {
        if (auto* notice = qobject_cast<QMessageBox*>(&modal)) {
            ++noticesSeen;
            texts << shownTexts(*notice);
            notice->accept();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) {
            if (++dialogsSeen == 1) {
                texts << shownTexts(*dialog);
                typeFileName(*dialog, directory.filePath(QStringLiteral("missing.txt")));
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);  // the file is not there
            } else {
                dialog->reject();
            }
        }
    };
    EXPECT_FALSE(
        withDriver([&] { return dialogs.pickFile(form.get(), FileDialogKind::Open, directory.path()); }, drive));
    EXPECT_EQ(noticesSeen, 1);
    expectJapanese(texts);
}

TEST_F(JapaneseDialogsTest, FileErrorBoxesGiveTheirReasonsInJapanese)
{
    const QString paths[] = {directory.filePath(QStringLiteral("missing/old.txt")), directory.path()};
    for (const QString& path : paths) {
        picker.answers = {path};
        save();
    }
    picker.answers = {directory.filePath(QStringLiteral("missing.txt"))};
    load();
    ASSERT_EQ(boxes().shown.size(), 3u);
    for (const ShownBox& box : boxes().shown)
        expectJapanese({box.caption == testApplication().title() ? QString() : box.caption, box.text});
}

}  // namespace
}  // namespace tsc::test
