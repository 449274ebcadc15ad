// SPDX-License-Identifier: MIT
#pragma once
// The text list's files: UTF-8 text, one line of the list per line.

#include <QString>

#include "model/exceptions.h"
#include "ui/result_list_lines.h"

namespace tsc {

// A file could not be written or read; the message names the file and the reason.
class FileError : public Exception {
public:
    using Exception::Exception;
};

// The largest file the text list loads. Measured (bench/load_bench.cpp): the
// list lays out only the lines in view, but every line costs its place in
// the document, and a line in view costs more the longer it is, faster than
// its length grows (one of 64 Ki characters some 0.9 s, one of 256 Ki over
// 10 s). Within these bounds the largest file loads in a few seconds and a
// few hundred MiB.
inline constexpr qsizetype kLoadLimitBytes = 16 * 1024 * 1024;
inline constexpr qsizetype kLoadLimitLines = 500'000;
inline constexpr qsizetype kLoadLimitLineLength = 16'384;  // characters (UTF-16 code units)

// Writes `text` as UTF-8 to the file, whole or not at all: after a failure
// an existing file is as it was. Only a regular file (or a new name) is
// written. Throws FileError.
void saveTextFile(const QString& path, const QString& text);

// Reads a regular file as UTF-8 (invalid bytes replaced, a byte order mark
// kept) as the list's text. Refuses anything but a regular file, and a file
// beyond any of the load limits, before the list changes. Throws FileError.
ListText loadTextFile(const QString& path);

}  // namespace tsc
