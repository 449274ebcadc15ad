// SPDX-License-Identifier: MIT
#pragma once
// Why a file could not be read or written: the step that failed and the
// system's error number, or a reason of our own.

#include <stdexcept>
#include <string>

namespace tsc {

enum class FileStep {
    Open,    // finding, creating or opening the file
    Read,    // reading it
    Write,   // writing the new contents
    Commit,  // making them durable and putting them in the old file's place
};

// The path is not a regular file (a device, a FIFO, a socket): writing
// would replace the node, reading might never end.
inline constexpr int kNotRegularFile = -1;

class FileFailure : public std::runtime_error {
public:
    // `error` is an errno value or kNotRegularFile.
    FileFailure(std::string path, FileStep step, int error);

    const std::string& path() const { return path_; }
    FileStep step() const { return step_; }
    int error() const { return error_; }
    // The system's text for the error, or ours for kNotRegularFile.
    std::string reason() const;

private:
    std::string path_;
    FileStep step_;
    int error_;
};

}  // namespace tsc
