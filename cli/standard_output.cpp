// SPDX-License-Identifier: MIT
#include "cli/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/replace_file.h"
#include "messages/file_reason.h"
#include "messages/full_stop.h"

namespace tsc::cli {
namespace {

// A stdio call may fail without setting errno; EIO then stands in, so a failure is not reported as
// error 0.
int lastError() { return errno != 0 ? errno : EIO; }

}  // namespace

// Takes the result of a printf-like call, where a negative number means failure.
void checkWritten(int result)
{
    if (result < 0)
        throw OutputFailure{lastError()};
}

void flushOutput()
{
    if (std::fflush(stdout) != 0)
        throw OutputFailure{lastError()};
}

void writeOutput(std::string_view text)
{
    // An empty view may have a null data pointer, so fwrite is skipped for it.
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        throw OutputFailure{lastError()};
}

void printToStandardError(const std::string& text)
{
    flushOutput();
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

void reportUnwritten(const std::string& path, const char* what, const FileFailure& failure)
{
    printToStandardError(
        withFullStop("'" + path + "' に" + what + "を書き込めません: " + fileFailureReason(failure.error())));
}

bool deliverTable(const std::string& path, const std::string& table, const char* what)
{
    if (path == "-") {
        writeOutput(table);
        // Without this flush a full disk could go unnoticed until after true was returned.
        flushOutput();
        return true;
    }
    try {
        replaceFile(path, table);
        return true;
    } catch (const FileFailure& failure) {
        reportUnwritten(path, what, failure);
        return false;
    }
}

int reportOutputFailure(const OutputFailure& failure)
{
    if (failure.error != EPIPE) {
        // Written directly, since printToStandardError would flush the failed stdout again and
        // could throw a second OutputFailure.
        std::fprintf(stderr, "tscsim-cli: write error: %s\n", std::strerror(failure.error));
        std::fflush(stderr);
    }
    return 1;
}

}  // namespace tsc::cli
