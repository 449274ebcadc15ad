#include "text_file.h"

#include <algorithm>

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include "memo_rules.h"

namespace tsc {
namespace {

[[noreturn]] void Fail(const char* form, const QString& path, const QString& reason)
{
    throw EFileError(QString::fromUtf8(form).arg(path, reason).toStdString());
}

[[noreturn]] void Fail(const char* form, const QString& path)
{
    throw EFileError(QString::fromUtf8(form).arg(path).toStdString());
}

constexpr char kCannotCreate[] = "ファイル '%1' を作成できません: %2";
constexpr char kCannotWrite[] = "ファイル '%1' に書き込めません: %2";
constexpr char kCannotSave[] = "ファイル '%1' を保存できません: %2";
constexpr char kCannotOpen[] = "ファイル '%1' を開けません: %2";
constexpr char kCannotRead[] = "ファイル '%1' を読み込めません: %2";
constexpr char kTooLarge[] = "ファイル '%1' は 64 MiB を超えているため読み込めません";

// Reads at most one byte over the limit, so that a device without a size
// (a pipe, an endless device) cannot make the list grow without bound.
QByteArray ReadUpToLimit(QFile& file, const QString& path)
{
    QByteArray bytes;
    if (!file.isSequential())
        bytes.reserve(static_cast<qsizetype>(std::min(file.size(), kLoadLimitBytes)));
    char chunk[64 * 1024];
    while (bytes.size() <= kLoadLimitBytes) {
        const qint64 wanted = std::min<qint64>(sizeof chunk, kLoadLimitBytes + 1 - bytes.size());
        const qint64 got = file.read(chunk, wanted);
        if (got < 0)
            Fail(kCannotRead, path, file.errorString());
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<qsizetype>(got));
    }
    return bytes;
}

}  // namespace

void SaveTextFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Fail(kCannotCreate, path, file.errorString());
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        Fail(kCannotWrite, path, reason);
    }
    if (!file.commit())
        Fail(kCannotSave, path, file.errorString());
}

QStringList LoadTextFileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(kCannotOpen, path, file.errorString());
    if (!file.isSequential() && file.size() > kLoadLimitBytes)
        Fail(kTooLarge, path);
    const QByteArray bytes = ReadUpToLimit(file, path);
    if (bytes.size() > kLoadLimitBytes)
        Fail(kTooLarge, path);
    return SplitLines(QString::fromUtf8(bytes));
}

}  // namespace tsc
