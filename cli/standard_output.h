// SPDX-License-Identifier: MIT
#pragma once
// The command line's two streams: stdout checked at every write, stderr for
// one-line messages.

#include <string>
#include <string_view>

#include "files/file_failure.h"

namespace tsc::cli {

// stdout took no more; the run ends at the first failed write.
struct OutputFailure {
    int error = 0;  // errno
};

// stdout is fully buffered, so a write fails at the call that flushes the
// buffer: the check follows every call. Both throw OutputFailure.
void checkWritten(int result);
void flushOutput();

// Writes `text` to stdout.
void writeOutput(std::string_view text);

// One line on stderr. stdout is flushed first: rows and reports then
// interleave truly on a shared terminal.
void printToStandardError(const std::string& text);

// One line naming the file that could not be written (`what`, in Japanese
// as the window's boxes say it) and why.
void reportUnwritten(const std::string& path, const char* what, const FileFailure& failure);

// Puts a table (a summary, a fitted curve) where its option names: "-" is
// stdout, anything else the file, whole or not at all. Returns false after
// one line on stderr when the file cannot be written (`what` as in
// reportUnwritten); throws OutputFailure when stdout cannot.
bool deliverTable(const std::string& path, const std::string& table, const char* what);

// As the system's own tools do: one line with the system's text, status 1.
// A reader that has gone away (EPIPE, with SIGPIPE ignored) ends the run quietly.
int reportOutputFailure(const OutputFailure& failure);

}  // namespace tsc::cli
