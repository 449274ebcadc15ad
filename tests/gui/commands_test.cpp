#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "form_fixture.h"
#include "memo_rules.h"
#include "text_file.h"

namespace tsc::test {
namespace {

class CommandsTest : public FormTest {
protected:
    QString PathIn(const char* name) const { return directory.filePath(QString::fromUtf8(name)); }

    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QTemporaryDir directory;
};

TEST_F(CommandsTest, ClearEmptiesPeakMemoAndChartButKeepsTitleAndFields)
{
    Calculate();
    form->SetCaption(QStringLiteral("/saved/path"));
    Clear();
    EXPECT_TRUE(form->Edit9->text().isEmpty());
    EXPECT_EQ(MemoText(), QString());
    EXPECT_EQ(form->Memo1->LineCount(), 0);
    EXPECT_EQ(PointCount(), 0u);
    EXPECT_EQ(form->Series1->Drawing().count(), 0);
    EXPECT_EQ(form->Caption(), QStringLiteral("/saved/path"));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("200"));

    Clear();  // a second clear changes nothing
    EXPECT_EQ(MemoText(), QString());
    EXPECT_TRUE(Boxes().Shown.empty());
}

TEST_F(CommandsTest, AfterClearTheNextPressStartsOnTheFirstLine)
{
    Clear();
    Calculate();
    const QStringList lines = SplitLines(MemoText());
    ASSERT_EQ(lines.size(), 201);
    EXPECT_EQ(lines.front(), QStringLiteral("1.09217606917061E-18"));
    EXPECT_EQ(PointCount(), 201u);
}

TEST_F(CommandsTest, QuitClosesTheWindow)
{
    form->show();
    form->Button3->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(Boxes().Shown.empty());
}

TEST_F(CommandsTest, SaveWritesTheListAndThenShowsThePathAsTitle)
{
    Calculate();
    const QString path = PathIn("結果");  // no extension is added
    picker.Answers = {path};
    Save();
    EXPECT_TRUE(Boxes().Shown.empty());
    EXPECT_EQ(form->Caption(), path);
    EXPECT_EQ(Contents(path), MemoText().toUtf8());
    ASSERT_EQ(picker.Requests.size(), 1u);
    EXPECT_EQ(picker.Requests[0].Kind, TFileDialogKind::Save);

    // The next save offers the same name; the load dialog keeps its own.
    picker.Answers = {std::nullopt};
    Save();
    picker.Answers = {std::nullopt};
    Load();
    ASSERT_EQ(picker.Requests.size(), 3u);
    EXPECT_EQ(picker.Requests[1].Prefilled, path);
    EXPECT_EQ(picker.Requests[2].Kind, TFileDialogKind::Open);
    EXPECT_EQ(picker.Requests[2].Prefilled, QString());
}

TEST_F(CommandsTest, ACancelledSaveOrLoadChangesNothing)
{
    Calculate();
    const QString memo = MemoText();
    picker.Answers = {std::nullopt, std::nullopt};
    Save();
    Load();
    EXPECT_EQ(form->Caption(), QStringLiteral("Form1"));
    EXPECT_EQ(MemoText(), memo);
    EXPECT_TRUE(Boxes().Shown.empty());
    EXPECT_TRUE(directory.isValid() && QDir(directory.path()).isEmpty());
}

TEST_F(CommandsTest, AFailedSaveShowsTheFileAndLeavesTitleAndFilesAsTheyWere)
{
    const QString existing = PathIn("existing");
    Write(existing, "old\n");
    const QString unwritable[] = {PathIn("missing/folder/file"), directory.path()};
    for (const QString& path : unwritable) {
        Boxes().Shown.clear();
        picker.Answers = {path};
        Save();
        ASSERT_EQ(Boxes().Shown.size(), 1u) << path.toStdString();
        EXPECT_EQ(Boxes().Shown[0].Kind, TErrorBoxKind::Exception);
        EXPECT_TRUE(Boxes().Shown[0].Text.startsWith(QStringLiteral("ファイル '") + path + u'\''))
            << Boxes().Shown[0].Text.toStdString();
        EXPECT_EQ(form->Caption(), QStringLiteral("Form1"));
    }
    EXPECT_EQ(Contents(existing), QByteArray("old\n"));
}

TEST_F(CommandsTest, LoadReplacesTheLinesByTheFilesLines)
{
    const QString path = PathIn("input.txt");
    Write(path, "先頭\r\nsecond\xff\n\nlast");  // a CR LF, an invalid byte, an empty line, no final break
    Calculate();
    const QString peak = form->Edit9->text();
    picker.Answers = {path};
    Load();
    EXPECT_TRUE(Boxes().Shown.empty());
    EXPECT_EQ(MemoText(), QStringLiteral("先頭\nsecond\uFFFD\n\nlast\n"));
    EXPECT_EQ(form->Edit9->text(), peak);
    EXPECT_EQ(PointCount(), 201u);
    EXPECT_EQ(form->Caption(), QStringLiteral("Form1"));

    Calculate();  // below the loaded lines
    const QStringList lines = SplitLines(MemoText());
    ASSERT_EQ(lines.size(), 4 + 201);
    EXPECT_EQ(lines[4], QStringLiteral("1.09217606917061E-18"));
}

TEST_F(CommandsTest, SavedResultsLoadBackUnchanged)
{
    Calculate();
    const QString saved = MemoText();
    const QString path = PathIn("round-trip");
    picker.Answers = {path, path};
    Save();
    Clear();
    Load();
    EXPECT_TRUE(Boxes().Shown.empty());
    EXPECT_EQ(MemoText(), saved);
}

TEST_F(CommandsTest, AFileThatCannotBeLoadedLeavesTheListAsItWas)
{
    const QString too_large = PathIn("too-large");
    {
        QFile file(too_large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(kLoadLimitBytes + 1));  // sparse: costs no disk
    }
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {too_large, "64 MiB を超えている"},
        {PathIn("missing"), "を開けません"},
        {directory.path(), "を開けません"},
    };
    for (const auto& c : cases) {
        Boxes().Shown.clear();
        picker.Answers = {c.path};
        Load();
        ASSERT_EQ(Boxes().Shown.size(), 1u) << c.reason;
        const QString& text = Boxes().Shown[0].Text;
        EXPECT_TRUE(text.contains(c.path) && text.contains(QString::fromUtf8(c.reason))) << text.toStdString();
        EXPECT_EQ(MemoText(), QStringLiteral("\n"));
    }
}

}  // namespace
}  // namespace tsc::test
