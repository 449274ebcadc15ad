#pragma once
// The text list's files: UTF-8 text, one line of the list per line.

#include <QString>
#include <QStringList>

#include "model/exceptions.h"

namespace tsc {

// A file could not be written or read; the message names the file and the reason.
class FileError : public Exception {
public:
    using Exception::Exception;
};

// The largest file the text list loads.
inline constexpr qint64 kLoadLimitBytes = 64 * 1024 * 1024;

// Writes `text` as UTF-8, atomically: after a failure an existing file is as
// it was. Throws FileError.
void saveTextFile(const QString& path, const QString& text);

// Reads the file as UTF-8, invalid bytes replaced, and splits it into lines
// (splitLines). Refuses a file over kLoadLimitBytes. Throws FileError.
QStringList loadTextFileLines(const QString& path);

}  // namespace tsc
