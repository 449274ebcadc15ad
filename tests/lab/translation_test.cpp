// SPDX-License-Identifier: MIT
// The workbench in Japanese: every text of the .ts translated, and the
// window under LANGUAGE=ja (ctest lab.JapaneseUnderLanguageJa) in Japanese,
// the toolkit's buttons with it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDialogButtonBox>
#include <QFile>
#include <QJsonObject>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <cmath>
#include <stdexcept>

#include "fit/parameter_text.h"
#include "lab/command_line.h"
#include "lab/main_window.h"
#include "lab/reason_text.h"
#include "lab/session_fit.h"
#include "lab/translation.h"
#include "lab/workspace_file.h"
#include "tests/lab/lab_fixture.h"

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

void removeTranslators()
{
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// The engine's reasons, English from its cores, shown in Japanese: a file
// fault in the failure's box, a verdict in the status line.
TEST(Translation, JapaneseReasonsUnderTheSystemLanguage)
{
    if (!QLocale::system().uiLanguages().value(0).startsWith(u"ja"))
        GTEST_SKIP() << "runs under LANGUAGE=ja, as ctest lab.JapaneseUnderLanguageJa";
    ASSERT_TRUE(installTranslations(*QCoreApplication::instance(), QLocale::system()));
    {
        QStringList failures;
        MainWindow window([&](const QString&, const QString& reason) { failures << reason; });
        const QTemporaryDir folder;
        const QString path = folder.filePath("one.tsv");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("T_K\tI_A\n300\t1e-12\n");
        file.close();
        window.openFiles({path});
        ASSERT_EQ(failures.size(), 1);
        EXPECT_EQ(failures[0],
                  "'" + path + "': " + QString::fromUtf8("点が 1 個しかありません: 少なくとも 10 個必要です"));

        // One peak for the two of the curve: the fit leaves much unexplained.
        SessionState state = test::stateWith("two-peaks.tsv", 0.1);
        state.result = runSessionFit(state);
        ASSERT_FALSE(state.result->result.converged);
        window.session().replaceState(state);
        const QString english = QString::fromStdString(state.result->result.reason);
        ASSERT_TRUE(english.startsWith("the fit leaves much of the curve unexplained")) << english.toStdString();
        EXPECT_TRUE(window.statusText().contains(QString::fromUtf8("曲線の多くが説明されずに残っています")))
            << window.statusText().toStdString();
        EXPECT_FALSE(window.statusText().contains("unexplained")) << window.statusText().toStdString();
    }
    // Clause by clause, a bound's own "; " kept inside its brackets; an unknown text as it is.
    EXPECT_EQ(
        translatedReason("peak 1 has E at its bound (0.05 to 5 eV; x); the data do not determine peak 2"),
        QString::fromUtf8("ピーク 1 の E が境界上にあります (0.05 to 5 eV; x); データからピーク 2 が決まりません"));
    EXPECT_EQ(translatedReason("a reason of tomorrow: 3 K"), "a reason of tomorrow: 3 K");

    // Reasons the lab and the fit raise, taken from them: none left in English.
    SessionState state = test::stateWith("two-peaks.tsv", 0.1);
    state.peaks = foundPeaks(state);
    Session session;
    session.replaceState(state);
    QStringList english;
    english << QString::fromStdString(*fit::outOfBoundsReason(kinetics::Order::First, fit::Parameter::Energy, 9));
    for (const double least : {2.0, std::nan("")}) {
        PeakRanges ranges{};
        ranges[0] = fit::ParameterBounds{least, 1};
        try {
            session.setBounds(0, ranges);
        } catch (const std::invalid_argument& error) {
            english << QString::fromStdString(error.what());
        }
    }
    for (const auto& [key, value] : {std::pair<const char*, QJsonValue>{"background", 99},
                                     {"smoothing_K", -1},
                                     {"starts", 0},
                                     {"peaks", 99},
                                     {"area_cm2", "big"}}) {
        QJsonObject json = workspaceJson(state);
        QJsonObject settings = json["settings"].toObject();
        settings[key] = value;
        json["settings"] = settings;
        try {
            stateOfJson(json);
        } catch (const WorkspaceError& error) {
            english << QString::fromStdString(error.what());
        }
    }
    try {
        stateOfJson(QJsonObject{{"tscsim_lab_workspace", 2}});
    } catch (const WorkspaceError& error) {
        english << QString::fromStdString(error.what());
    }
    ASSERT_EQ(english.size(), 9) << english.join('\n').toStdString();
    for (const QString& reason : english) {
        const QString shown = translatedReason(reason);
        EXPECT_NE(shown, reason) << reason.toStdString();
        for (const char* word : {" is ", " the ", " takes ", " not "})
            EXPECT_FALSE(shown.contains(word)) << shown.toStdString();
    }
    {
        const MainWindow window;
        const QComboBox* kinetics = window.findChildren<QComboBox*>().value(0);
        ASSERT_TRUE(kinetics);
        for (int k = 0; k < kinetics->count(); ++k)
            EXPECT_NE(kinetics->itemText(k), "otor");
    }
    QCommandLineParser parser;
    describeOptions(parser);
    EXPECT_FALSE(parser.helpText().contains("Displays help")) << parser.helpText().toStdString();
    removeTranslators();
}

}  // namespace
}  // namespace tsc::lab
