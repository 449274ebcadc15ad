// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <random>
#include <string>
#include <string_view>

#include "tests/gui/form_fixture.h"
#include "tests/gui/list_lines.h"
#include "ui/result_list_lines.h"
#include "ui/text_file.h"

namespace tsc::test {
namespace {

// Runs the form's calculate, clear, save, load and quit commands and checks what they leave in the
// form, on disk and in error boxes. Files are real and live in a temporary folder. The file
// dialogs are answered by the picker: a test sets its answers before the command, one per dialog
// in order, with an empty optional for a cancel, and the picker records what was asked. Errors
// collect in boxes().shown, which loops over failures empty before each round. FailedSaveTest adds
// full disks, failing calls and special files.
class CommandsTest : public FormTest {
protected:
    QString pathIn(const char* name) const { return directory.filePath(QString::fromUtf8(name)); }

    // A file that cannot be opened reads as empty, so a missing output fails a comparison with
    // non-empty text.
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Replaces what the file held. The file is closed on return, so a command run next sees all
    // the bytes. A failed assertion leaves just this helper, not the calling test.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Deletes the folder and its contents when the fixture goes, after TearDown.
    QTemporaryDir directory;
};

TEST_F(CommandsTest, ClearEmptiesPeakMemoAndChartButKeepsTitleAndFields)
{
    calculate();
    // A title other than the initial one, as after a save, shows that clearing does not reset it.
    form->setCaption(QStringLiteral("/saved/path"));
    clear();
    EXPECT_TRUE(form->peakField().text().isEmpty());
    EXPECT_EQ(memoText(), QString());
    EXPECT_EQ(form->resultList().lineCount(), 0);
    EXPECT_EQ(pointCount(), 0u);
    EXPECT_EQ(form->series().drawing().count(), 0);
    EXPECT_EQ(form->caption(), QStringLiteral("/saved/path"));
    EXPECT_EQ(form->inputField(CurveInput::StartTemperature).text(), QStringLiteral("200"));

    clear();  // a second clear changes nothing
    EXPECT_EQ(memoText(), QString());
    EXPECT_TRUE(boxes().shown.empty());
}

TEST_F(CommandsTest, AfterClearTheNextPressStartsOnTheFirstLine)
{
    // An untouched list holds one empty line; clearing removes that too, so the first result lands
    // on line one.
    clear();
    calculate();
    const QStringList lines = splitLines(memoText());
    ASSERT_EQ(lines.size(), 201);
    EXPECT_EQ(lines.front(), QStringLiteral("1.09217606917061E-18"));
    EXPECT_EQ(pointCount(), 201u);
}

TEST_F(CommandsTest, QuitClosesTheWindow)
{
    // The window has to be visible first, or the check below would hold without a click.
    form->show();
    form->quitButton().click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(boxes().shown.empty());
}

TEST_F(CommandsTest, SaveWritesTheListAndThenShowsThePathAsTitle)
{
    calculate();
    const QString path = pathIn("結果");  // no extension is added
    picker.answers = {path};
    save();
    EXPECT_TRUE(boxes().shown.empty());
    EXPECT_EQ(form->caption(), path);
    EXPECT_EQ(contents(path), memoText().toUtf8());
    ASSERT_EQ(picker.requests.size(), 1u);
    EXPECT_EQ(picker.requests[0].kind, FileDialogKind::Save);

    // The next save offers the same name; the load dialog keeps its own.
    picker.answers = {std::nullopt};
    save();
    picker.answers = {std::nullopt};
    load();
    // Cancelled dialogs are recorded too: the real save, the cancelled save and the cancelled
    // load.
    ASSERT_EQ(picker.requests.size(), 3u);
    EXPECT_EQ(picker.requests[1].prefilled, path);
    EXPECT_EQ(picker.requests[2].kind, FileDialogKind::Open);
    EXPECT_EQ(picker.requests[2].prefilled, QString());
}

TEST_F(CommandsTest, ACancelledSaveOrLoadChangesNothing)
{
    calculate();
    const QString memo = memoText();
    // One cancel for each of the two dialogs.
    picker.answers = {std::nullopt, std::nullopt};
    save();
    load();
    EXPECT_EQ(form->caption(), QStringLiteral("Form1"));
    EXPECT_EQ(memoText(), memo);
    EXPECT_TRUE(boxes().shown.empty());
    // An invalid temporary folder has an empty path, which QDir takes as the current directory, so
    // validity is checked first.
    EXPECT_TRUE(directory.isValid() && QDir(directory.path()).isEmpty());
}

TEST_F(CommandsTest, AFailedSaveShowsTheFileAndLeavesTitleAndFilesAsTheyWere)
{
    const QString existing = pathIn("existing");
    write(existing, "old\n");
    // One path lies in a folder that does not exist, the other is itself a folder.
    const QString unwritable[] = {pathIn("missing/folder/file"), directory.path()};
    for (const QString& path : unwritable) {
        boxes().shown.clear();
        picker.answers = {path};
        save();
        ASSERT_EQ(boxes().shown.size(), 1u) << path.toStdString();
        EXPECT_EQ(boxes().shown[0].kind, ErrorBoxKind::Exception);
        EXPECT_TRUE(boxes().shown[0].text.startsWith(QStringLiteral("ファイル '") + path + u'\''))
            << boxes().shown[0].text.toStdString();
        EXPECT_EQ(form->caption(), QStringLiteral("Form1"));
    }
    EXPECT_EQ(contents(existing), QByteArray("old\n"));
}

// Saving where it cannot be done: the old file stays byte for byte, nothing
// else is left in the folder, the title stays, one box names the file.
class FailedSaveTest : public CommandsTest {
protected:
    // Environment variables outlive the test and would reach later ones in the same process. The
    // unmount has to come before the temporary folder is deleted, since a mount point cannot be
    // removed.
    void TearDown() override
    {
        qunsetenv("TSCSIM_FAIL");
        qunsetenv("TSCSIM_FAIL_DIR");
        if (mounted)
            ::umount(QFile::encodeName(directory.path()).constData());
        CommandsTest::TearDown();
    }

    // A 64 KiB file system on the folder, holding `old` and filled up.
    bool mountFullDisk(const QString& old)
    {
        // Mounting needs privileges; on failure the caller skips its test.
        if (::mount("tmpfs", QFile::encodeName(directory.path()).constData(), "tmpfs", 0, "size=64k") != 0)
            return false;
        // Set at once, so that TearDown unmounts even if a later step here fails.
        mounted = true;
        // Written before the filling, while there is still room for it.
        write(old, "old\n");
        QFile filler(pathIn("filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        // The condition does the work. Without the flush, QFile would only buffer the bytes and
        // report success on a full disk; the loop ends at the first write or flush that fails.
        while (filler.write(QByteArray(1024, 'x')) == 1024 && filler.flush()) {
        }
        return true;
    }

    // Lists the folder before and after the save, so a leftover temporary file shows up as a
    // difference. The reason is the part of the message that tells one failure from another.
    void expectRefusedSave(const QString& path, const char* reason)
    {
        // Hidden adds dot files, System adds FIFOs and device nodes, which a plain listing would
        // leave out.
        const QStringList before = QDir(directory.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        boxes().shown.clear();
        picker.answers = {path};
        save();
        ASSERT_EQ(boxes().shown.size(), 1u) << reason;
        const QString& text = boxes().shown[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("ファイル '") + path + u'\'') &&
                    text.contains(QString::fromUtf8(reason)))
            << text.toStdString();
        EXPECT_EQ(form->caption(), QStringLiteral("Form1")) << reason;
        EXPECT_EQ(QDir(directory.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before) << reason;
    }

    bool mounted = false;
};

TEST_F(FailedSaveTest, AFullDiskKeepsTheOldFile)
{
    const QString old = pathIn("old.txt");
    if (!mountFullDisk(old))
        GTEST_SKIP() << "mounting a small file system is not allowed here";
    calculate();  // some 4 KiB of text
    expectRefusedSave(old, "ディスクの空き領域が足りません");
    EXPECT_EQ(contents(old), QByteArray("old\n"));
}

TEST_F(FailedSaveTest, AFailingWriteFlushOrRenameKeepsTheOldFile)
{
    const QString old = pathIn("old.txt");
    write(old, "old\n");
    calculate();
    // Set after the old file is written, so that preparing the test is not affected.
    qputenv("TSCSIM_FAIL_DIR", QFile::encodeName(directory.path()));
    // Each entry pairs a call with an error number: 28 has to produce the message about disk
    // space, 5 the one about input and output.
    for (const char* failure : {"write:28", "fsync:5", "close:5", "rename:5"}) {
        qputenv("TSCSIM_FAIL", failure);
        // Just one entry starts with a w, so the first letter is enough to pick the message.
        expectRefusedSave(old, failure[0] == 'w' ? "ディスクの空き領域が足りません" : "入出力エラー");
        EXPECT_EQ(contents(old), QByteArray("old\n")) << failure;
    }
}

TEST_F(FailedSaveTest, DevicesFifosAndSocketsAreNotReplaced)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(pathIn("fifo")).constData(), 0644), 0);
    expectRefusedSave(pathIn("fifo"), "通常のファイルではありません");
    // Still there and still not a regular file, so the save did not rename a new file over it.
    EXPECT_TRUE(QFileInfo(pathIn("fifo")).exists() && !QFileInfo(pathIn("fifo")).isFile());
    // Creating a device node needs privileges; where that is refused, this half is passed over.
    if (::mknod(QFile::encodeName(pathIn("null")).constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) {
        expectRefusedSave(pathIn("null"), "通常のファイルではありません");
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(pathIn("null")).constData(), &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode));
    }
}

TEST_F(CommandsTest, LoadReplacesTheLinesByTheFilesLines)
{
    const QString path = pathIn("input.txt");
    write(path, "先頭\r\nsecond\xff\n\nlast");  // a CR LF, an invalid byte, an empty line, no final break
    calculate();
    const QString peak = form->peakField().text();
    picker.answers = {path};
    load();
    EXPECT_TRUE(boxes().shown.empty());
    // The CR LF becomes a plain line feed, the invalid byte the replacement character, and the
    // last line gains a break.
    EXPECT_EQ(form->resultList().toPlainText(), QStringLiteral("先頭\nsecond\uFFFD\n\nlast\n"));
    EXPECT_EQ(form->resultList().lineCount(), 4);
    // Loading touches the list alone: peak, chart points and title still belong to the earlier
    // calculation.
    EXPECT_EQ(form->peakField().text(), peak);
    EXPECT_EQ(pointCount(), 201u);
    EXPECT_EQ(form->caption(), QStringLiteral("Form1"));

    calculate();  // below the loaded lines
    const QStringList lines = splitLines(form->resultList().toPlainText());
    // Four loaded lines come first, so the new results start at index 4.
    ASSERT_EQ(lines.size(), 4 + 201);
    EXPECT_EQ(lines[4], QStringLiteral("1.09217606917061E-18"));
}

// A file loaded and saved unchanged comes back byte for byte; only a last
// line without a break gets one.
TEST_F(CommandsTest, ALoadedFileSavesBackByteForByte)
{
    const QString in = pathIn("in"), out = pathIn("out");
    // The load takes the first answer, the save the second. With separate files, the input cannot
    // pass for the output if nothing was saved.
    const auto roundTrip = [&](const QByteArray& bytes) {
        write(in, bytes);
        picker.answers = {in, out};
        load();
        save();
        return contents(out);
    };
    using namespace std::string_view_literals;
    // The sv suffix keeps the full length, so the NUL in the middle does not end the text. Some
    // literals are split because a hex escape swallows following hex digits: \xa0 directly before
    // "break" would take the b as well.
    const std::string_view texts[] = {
        "no\xc2\xa0"
        "break\n"sv,                      // U+00A0
        "line\xe2\x80\xa8separator\n"sv,  // U+2028
        "para\xe2\x80\xa9separator\n"sv,  // U+2029
        "non\xef\xb7\x90"
        "char\xef\xb7\x91"
        "acters\xef\xbf\xbe\n"sv,  // U+FDD0, U+FDD1, U+FFFE
        "\xef\xbb\xbf"
        "byte order mark\n"sv,
        "tab\tnul\0vt\x0b ff\x0c nel\xc2\x85\n"sv,
        "crlf\r\n\r\ncr\rcr\r"sv,
        "\xf0\x9f\x98\x80 emoji \xe6\x97\xa5\xe6\x9c\xac\n"sv,
    };
    for (const std::string_view text : texts) {
        const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
        EXPECT_EQ(roundTrip(bytes), bytes) << text;
    }
    EXPECT_EQ(roundTrip("last line"), QByteArray("last line\n"));
    EXPECT_TRUE(boxes().shown.empty());
}

// Random valid UTF-8: code points from every plane and the characters the
// list's document treats specially, lines ended by every kind of break.
TEST_F(CommandsTest, RandomUtf8TextSavesBackByteForByte)
{
    // The fixed seed gives the same texts on each run, so the file number in a failure message can
    // be reproduced.
    std::mt19937 random(20261216);
    const char32_t special[] = {0x00A0, 0x2028, 0x2029, 0xFDD0, 0xFDD1, 0xFEFF, 0xFFFC, 0xFFFE,  0xFFFF,
                                0x0000, 0x0009, 0x000B, 0x000C, 0x0085, 0x00AD, 0x200B, 0x10FFFF};
    const char* const breaks[] = {"\n", "\r\n", "\r"};
    const auto codePoint = [&]() -> char32_t {
        switch (random() % 5) {
        case 0: return special[random() % std::size(special)];
        // 0x20 to 0x7E, the printable ASCII characters.
        case 1: return static_cast<char32_t>(0x20 + random() % 0x5F);
        // 0x80 to 0x7FF, the characters that take two bytes in UTF-8.
        case 2: return static_cast<char32_t>(0x80 + random() % 0x780);
        case 3: {
            // 0x800 to 0xFFFF takes three bytes, but the surrogates D800 to DFFF in it have no
            // valid UTF-8 form and are swapped for U+4E00.
            const auto c = static_cast<char32_t>(0x800 + random() % 0xF800);
            return c >= 0xD800 && c <= 0xDFFF ? char32_t{0x4E00} : c;
        }
        // 0x10000 to 0x10FFFF, four bytes each.
        default: return static_cast<char32_t>(0x10000 + random() % 0x100000);
        }
    };
    const QString in = pathIn("random-in"), out = pathIn("random-out");
    for (int file = 0; file < 200; ++file) {
        std::u32string text;
        // Up to 11 lines of up to 29 characters. Counting down draws each length once; a random
        // call in the condition would draw again on every pass.
        for (int line = static_cast<int>(random() % 12); line > 0; --line) {
            for (int length = static_cast<int>(random() % 30); length > 0; --length)
                text += codePoint();
            // The last line gets a break too, since saving would add a missing one and the bytes
            // would differ.
            for (const char* b = breaks[random() % std::size(breaks)]; *b; ++b)
                text += static_cast<char32_t>(*b);
        }
        const QByteArray bytes = QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
        write(in, bytes);
        picker.answers = {in, out};
        load();
        save();
        ASSERT_EQ(contents(out), bytes) << "file " << file;
    }
    EXPECT_TRUE(boxes().shown.empty());
}

TEST_F(CommandsTest, SavedResultsLoadBackUnchanged)
{
    calculate();
    const QString saved = memoText();
    const QString path = pathIn("round-trip");
    picker.answers = {path, path};
    save();
    // Emptied in between, so that the text compared below can only come from the file.
    clear();
    load();
    EXPECT_TRUE(boxes().shown.empty());
    EXPECT_EQ(memoText(), saved);
}

TEST_F(CommandsTest, AFileThatCannotBeLoadedLeavesTheListAsItWas)
{
    const QString tooLarge = pathIn("too-large");
    {
        QFile file(tooLarge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over the limit.
        ASSERT_TRUE(file.resize(kLoadLimitBytes + 1));  // sparse: costs no disk
    }
    write(pathIn("too-many-lines"), QByteArray(kLoadLimitLines + 1, '\n'));
    // The first line has exactly the longest length allowed; the second is one character over and
    // has to cause the refusal.
    write(pathIn("too-long-line"),
          QByteArray(kLoadLimitLineLength, '7') + "\n" + QByteArray(kLoadLimitLineLength + 1, '7'));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pathIn("fifo")).constData(), 0644), 0);
    // Where device nodes may not be created, the last case below repeats the FIFO.
    const bool device = ::mknod(QFile::encodeName(pathIn("null")).constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {tooLarge, "16 MiB を超えている"},
        {pathIn("too-many-lines"), "500000 行を超えている"},
        {pathIn("too-long-line"), "16384 文字を超える行がある"},
        {pathIn("missing"), "を開けません"},
        {directory.path(), "を開けません"},
        {pathIn("fifo"), "を開けません: 通常のファイルではありません"},  // at once: no writer is waited for
        {device ? pathIn("null") : pathIn("fifo"), "を開けません: 通常のファイルではありません"},
    };
    for (const auto& c : cases) {
        boxes().shown.clear();
        picker.answers = {c.path};
        load();
        ASSERT_EQ(boxes().shown.size(), 1u) << c.reason;
        const QString& text = boxes().shown[0].text;
        EXPECT_TRUE(text.contains(c.path) && text.contains(QString::fromUtf8(c.reason))) << text.toStdString();
        // The single empty line of an untouched list: nothing was calculated, and no refused load
        // may leave part of its text.
        EXPECT_EQ(memoText(), QStringLiteral("\n"));
    }
}

}  // namespace
}  // namespace tsc::test
