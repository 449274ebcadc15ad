#include "ui/text_file.h"

#include <algorithm>

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include "ui/result_list_lines.h"

namespace tsc {
namespace {

[[noreturn]] void fail(const char* form, const QString& path, const QString& reason)
{
    throw FileError(QString::fromUtf8(form).arg(path, reason).toStdString());
}

[[noreturn]] void fail(const char* form, const QString& path)
{
    throw FileError(QString::fromUtf8(form).arg(path).toStdString());
}

constexpr char kCannotCreate[] = "ファイル '%1' を作成できません: %2";
constexpr char kCannotWrite[] = "ファイル '%1' に書き込めません: %2";
constexpr char kCannotSave[] = "ファイル '%1' を保存できません: %2";
constexpr char kCannotOpen[] = "ファイル '%1' を開けません: %2";
constexpr char kCannotRead[] = "ファイル '%1' を読み込めません: %2";
constexpr char kTooLarge[] = "ファイル '%1' は 64 MiB を超えているため読み込めません";

// Reads at most one byte over the limit, so that a device without a size
// (a pipe, an endless device) cannot make the list grow without bound.
QByteArray readUpToLimit(QFile& file, const QString& path)
{
    QByteArray bytes;
    if (!file.isSequential())
        bytes.reserve(static_cast<qsizetype>(std::min(file.size(), kLoadLimitBytes)));
    char chunk[64 * 1024];
    while (bytes.size() <= kLoadLimitBytes) {
        const qint64 wanted = std::min<qint64>(sizeof chunk, kLoadLimitBytes + 1 - bytes.size());
        const qint64 got = file.read(chunk, wanted);
        if (got < 0)
            fail(kCannotRead, path, file.errorString());
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<qsizetype>(got));
    }
    return bytes;
}

}  // namespace

void saveTextFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(kCannotCreate, path, file.errorString());
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        fail(kCannotWrite, path, reason);
    }
    if (!file.commit())
        fail(kCannotSave, path, file.errorString());
}

QStringList loadTextFileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(kCannotOpen, path, file.errorString());
    if (!file.isSequential() && file.size() > kLoadLimitBytes)
        fail(kTooLarge, path);
    const QByteArray bytes = readUpToLimit(file, path);
    if (bytes.size() > kLoadLimitBytes)
        fail(kTooLarge, path);
    return splitLines(QString::fromUtf8(bytes));
}

}  // namespace tsc
