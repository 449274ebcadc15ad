// SPDX-License-Identifier: MIT
#include "ui/text_file.h"

#include <optional>
#include <string>

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>

#include "files/file_failure.h"
#include "files/read_file.h"
#include "files/replace_file.h"
#include "messages/file_reason.h"

namespace tsc {
namespace {

// Moves the list's text to and from UTF-8 files, turning each FileFailure into a FileError whose
// message depends on the step that failed. Saving hands the whole encoded text to one replacing
// call. Loading reads within a byte limit, decodes, splits the text into lines and then checks
// their number and length.
constexpr char kCannotCreate[] = "ファイル '%1' を作成できません: %2";
constexpr char kCannotWrite[] = "ファイル '%1' に書き込めません: %2";
constexpr char kCannotSave[] = "ファイル '%1' を保存できません: %2";
constexpr char kCannotOpen[] = "ファイル '%1' を開けません: %2";
constexpr char kCannotRead[] = "ファイル '%1' を読み込めません: %2";
constexpr char kTooManyBytes[] = "ファイル '%1' は %2 MiB を超えているため読み込めません";
constexpr char kTooManyLines[] = "ファイル '%1' は %2 行を超えているため読み込めません";
constexpr char kTooLongLine[] = "ファイル '%1' には %2 文字を超える行があるため読み込めません";

// The name as the system spells it.
std::string systemName(const QString& path) { return QFile::encodeName(path).toStdString(); }

[[noreturn]] void fail(const char* form, const QString& path, const QString& detail)
{
    // Both values go in with one call, so a "%2" inside the path stays text instead of being
    // filled with the detail.
    throw FileError(QString::fromUtf8(form).arg(path, detail).toStdString());
}

QString reasonOf(const FileFailure& failure) { return QString::fromStdString(fileFailureReason(failure.error())); }

}  // namespace

void saveTextFile(const QString& path, const QString& text)
{
    try {
        replaceFile(systemName(path), text.toUtf8().toStdString());
    } catch (const FileFailure& failure) {
        switch (failure.step()) {
        case FileStep::Open: fail(kCannotCreate, path, reasonOf(failure));
        case FileStep::Write:
        case FileStep::Read: fail(kCannotWrite, path, reasonOf(failure));
        case FileStep::Commit: fail(kCannotSave, path, reasonOf(failure));
        }
        // fail never returns, so no case runs into the next; this rethrows the original failure
        // for a step none of them names.
        throw;
    }
}

ListText loadTextFile(const QString& path)
{
    std::optional<std::string> bytes;
    try {
        bytes = readRegularFile(systemName(path), kLoadLimitBytes);
    } catch (const FileFailure& failure) {
        fail(failure.step() == FileStep::Open ? kCannotOpen : kCannotRead, path, reasonOf(failure));
    }
    // No bytes and no exception means the file is over the limit, shown as 16 MiB.
    if (!bytes)
        fail(kTooManyBytes, path, QString::number(kLoadLimitBytes / (1024 * 1024)));

    // A byte order mark is text of the file like any other: kept, it is
    // written back by a save.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder(QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size())));
    ListText list = listTextOfFile(text);
    // Lines are known only after the split, so these limits come last; exactly 500,000 lines load,
    // 500,001 are refused.
    if (list.lineCount > kLoadLimitLines)
        fail(kTooManyLines, path, QString::number(kLoadLimitLines));
    if (list.longestLine > kLoadLimitLineLength)
        fail(kTooLongLine, path, QString::number(kLoadLimitLineLength));
    return list;
}

}  // namespace tsc
