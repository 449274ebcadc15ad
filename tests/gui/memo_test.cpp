// SPDX-License-Identifier: MIT
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>

#include "ui/result_list.h"
#include "ui/result_list_lines.h"

namespace tsc {
namespace {

// Checks the rules of the result list's text, first as plain string functions and then on the
// widget that holds it. A batch of lines goes through appendedText, which is told whether the
// present text ends in an unfinished line, while text read from a file goes through listTextOfFile
// before the widget takes it. The shared rule is that a final break ends the last line and starts
// no further one, so an empty text counts as 0 lines and the start text as 1.
LineBatch batch(const QStringList& lines)
{
    LineBatch batch;
    for (const QString& line : lines)
        batch.add(line);
    return batch;
}

TEST(MemoRules, LineCountLeavesOutAnEmptyLastLine)
{
    const struct {
        const char* text;
        int lines;
    } cases[] = {{"", 0}, {"\n", 1}, {"a", 1}, {"a\n", 1}, {"a\nb", 2}, {"\n\n", 2}, {"a\n\nb\n", 3}};
    for (const auto& c : cases)
        EXPECT_EQ(resultListLineCount(QString::fromUtf8(c.text)), c.lines) << c.text;
    EXPECT_EQ(resultListLineCount(resultListStartText()), 1);
}

// Appending a batch at once gives the text that appending each line would.
TEST(MemoRules, AppendingFillsTheEmptyLastLineOrStartsANewOne)
{
    const struct {
        const char* before;
        QStringList lines;
        const char* after;
    } cases[] = {
        {"\n", {"1", "2"}, "\n1\n2\n"},  // the start text: below the empty first line
        {"", {"1"}, "1\n"},              // after clearing: on the first line
        {"a", {"1", "2"}, "a\n1\n2"},    // a last line with text gets a break first
        {"a", {"", "2"}, "a\n2\n"},      // an empty line there is filled by the next
        {"a\n", {""}, "a\n\n"},
        {"/tmp/f\n", {"1"}, "/tmp/f\n1\n"},  // after a load: below the loaded line
    };
    for (const auto& c : cases) {
        const QString before = QString::fromUtf8(c.before);
        // With "a" the last line is open, so the batch 1, 2 adds "\n1\n2" and leaves the text open
        // again; after "\n" the same batch adds "1\n2\n".
        EXPECT_EQ(before + appendedText(endsInOpenLine(before), batch(c.lines)), QString::fromUtf8(c.after))
            << c.before;
        QString oneByOne = before;
        // The open state is worked out anew for each line: "a" plus an empty line gives "a\n",
        // which is no longer open, so "2" then fills the last line and gets its own break.
        for (const QString& line : c.lines)
            oneByOne += appendedText(endsInOpenLine(oneByOne), batch({line}));
        EXPECT_EQ(oneByOne, QString::fromUtf8(c.after)) << c.before;
    }
}

TEST(MemoRules, AFilesTextBecomesLinesEachEndingWithABreak)
{
    const struct {
        const char16_t* text;
        const char* listText;
        qsizetype lines;
        qsizetype longest;
        // Each pair is a line's index from 0 and a number for the break that ended it in the file:
        // 0 for CR LF, 1 for CR, 2 for U+2029, 3 for U+FDD0, 4 for U+FDD1. LF breaks and the break
        // added to an unfinished last line are not listed.
        std::vector<std::pair<qsizetype, int>> kept;
    } cases[] = {
        {u"", "", 0, 0, {}},
        {u"\n", "\n", 1, 0, {}},
        {u"a", "a\n", 1, 1, {}},
        {u"a\nbc\n", "a\nbc\n", 2, 2, {}},
        {u"a\r\nb", "a\nb\n", 2, 1, {{0, 0}}},
        {u"a\rb\r", "a\nb\n", 2, 1, {{0, 1}, {1, 1}}},
        {u"a\r\n\r\nb", "a\n\nb\n", 3, 1, {{0, 0}, {1, 0}}},
        {u"a\u2029b\uFDD0c\uFDD1", "a\nb\nc\n", 3, 1, {{0, 2}, {1, 3}, {2, 4}}},
        {u"\u00A0\u2028\uFEFF\n", "\u00A0\u2028\uFEFF\n", 1, 3, {}},  // not line breaks
    };
    for (const auto& c : cases) {
        const ListText list = listTextOfFile(QStringView(c.text));
        EXPECT_EQ(list.text, QString::fromUtf8(c.listText)) << c.listText;
        EXPECT_EQ(list.lineCount, c.lines) << c.listText;
        EXPECT_EQ(list.longestLine, c.longest) << c.listText;
        EXPECT_EQ(list.keptBreaks, c.kept) << c.listText;
    }
}

TEST(Memo, AppendsInOneInsertionAndLeavesTheCaretAtTheEnd)
{
    ResultList memo;
    memo.setText(resultListStartText());
    EXPECT_EQ(memo.lineCount(), 1);
    memo.appendLines(batch({"1", "2"}));
    EXPECT_EQ(memo.text(), QStringLiteral("\n1\n2\n"));
    EXPECT_EQ(memo.lineCount(), 3);
    EXPECT_TRUE(memo.textCursor().atEnd());
    EXPECT_FALSE(memo.document()->isUndoAvailable());
}

TEST(Memo, TextWriteAndLinesAssignment)
{
    ResultList memo;
    memo.setText(QStringLiteral("x\ny"));
    EXPECT_EQ(memo.lineCount(), 2);
    memo.setText(QString());
    EXPECT_EQ(memo.lineCount(), 0);
    memo.appendLines(batch({"1"}));
    EXPECT_EQ(memo.text(), QStringLiteral("1\n"));

    memo.assignFileText(listTextOfFile(u"path\r\n\r\nz"));
    EXPECT_EQ(memo.lineCount(), 3);
    // The list counts three lines, yet text() gives back the file's CR LF breaks, with an LF after
    // the last line, which had no break.
    EXPECT_EQ(memo.text(), QStringLiteral("path\r\n\r\nz\n"));
    memo.appendLines(batch({"1"}));
    EXPECT_EQ(memo.text(), QStringLiteral("path\r\n\r\nz\n1\n"));
}

// Whatever the list held, it then looks and goes on as one whose text was
// set empty, in its own font.
TEST(Memo, RemovingAllLinesLeavesWhatAnEmptyTextWould)
{
    QFont font = ResultList().font();
    // A size other than the default makes a loss of the font show in the comparisons below.
    font.setPointSize(font.pointSize() + 5);
    ResultList removed;
    ResultList emptied;
    for (ResultList* memo : {&removed, &emptied}) {
        memo->setFont(font);
        memo->resize(200, 120);
        memo->setText(QStringLiteral("x\ny\n"));
    }
    removed.removeAllLines();
    emptied.setText(QString());
    EXPECT_EQ(removed.text(), QString());
    EXPECT_EQ(removed.lineCount(), 0);
    EXPECT_FALSE(removed.document()->isUndoAvailable());
    EXPECT_EQ(removed.document()->defaultFont(), font);
    // The pictures are compared after the removal and again after an append, so a difference in
    // layout or font would show even where the texts agree.
    EXPECT_EQ(removed.grab().toImage(), emptied.grab().toImage());

    for (ResultList* memo : {&removed, &emptied})
        memo->appendLines(batch({"1.5E-10"}));
    EXPECT_EQ(removed.text(), QStringLiteral("1.5E-10\n"));
    EXPECT_EQ(removed.grab().toImage(), emptied.grab().toImage());
}

TEST(Memo, WritingTheSameTextChangesNothing)
{
    ResultList memo;
    memo.setText(QStringLiteral("abc"));
    QTextCursor cursor = memo.textCursor();
    // Position 2 is neither the start nor the end of "abc", so a rewrite that moved the caret to
    // either would be noticed.
    cursor.setPosition(2);
    memo.setTextCursor(cursor);
    memo.setText(QStringLiteral("abc"));
    EXPECT_EQ(memo.textCursor().position(), 2);
}

}  // namespace
}  // namespace tsc
