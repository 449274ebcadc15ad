// SPDX-License-Identifier: MIT
// The workbench in Japanese: every text of the .ts translated, and the
// window under LANGUAGE=ja (ctest lab.JapaneseUnderLanguageJa) in Japanese,
// the toolkit's buttons with it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QTranslator>
#include <QXmlStreamReader>

#include "lab/main_window.h"
#include "lab/translation.h"

namespace tsc::lab {
namespace {

struct Unfinished {
    int messages = 0;
    QStringList sources;  // of texts without a finished translation
};

Unfinished unfinishedTexts(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    Unfinished found;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"message") {
            ++found.messages;
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const bool unfinished = !xml.attributes().value(QStringLiteral("type")).isEmpty();
            // Plural forms are elements of their own; a plain text is the element's.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (unfinished || text.trimmed().isEmpty())
                found.sources << source;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return found;
}

TEST(Translation, EveryTextOfEveryLanguageIsFinished)
{
    for (const QString& path : QStringLiteral(TSCSIM_LAB_TS_FILES).split(u';')) {
        const Unfinished found = unfinishedTexts(path);
        EXPECT_GT(found.messages, 100) << path.toStdString();
        EXPECT_TRUE(found.sources.isEmpty()) << path.toStdString() << ": " << found.sources.join(" | ").toStdString();
    }
}

TEST(Translation, JapaneseMenusUnderTheSystemLanguage)
{
    if (!QLocale::system().uiLanguages().value(0).startsWith(u"ja"))
        GTEST_SKIP() << "runs under LANGUAGE=ja, as ctest lab.JapaneseUnderLanguageJa";
    ASSERT_TRUE(installTranslations(*QCoreApplication::instance(), QLocale::system()));
    {
        const MainWindow window;
        QStringList titles;
        for (const QAction* menu : window.menuBar()->actions())
            titles << menu->text();
        for (const char* title : {"ファイル(&F)", "編集(&E)", "解析(&A)", "表示(&V)"})
            EXPECT_TRUE(titles.contains(QString::fromUtf8(title))) << titles.join(' ').toStdString();
        const QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("キャンセル"));
    }
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

}  // namespace
}  // namespace tsc::lab
