// SPDX-License-Identifier: MIT
#include "files/file_failure.h"

#include <cstring>

namespace tsc {

// The base class is initialised first, so the message is built from path while it is still whole;
// only then is it moved into path_.
FileFailure::FileFailure(std::string path, FileStep step, int error)
    : std::runtime_error(path + ": " + (error == kNotRegularFile ? "not a regular file" : std::strerror(error))),
      path_(std::move(path)),
      step_(step),
      error_(error)
{
}

std::string FileFailure::reason() const
{
    return error_ == kNotRegularFile ? "Not a regular file" : std::strerror(error_);
}

}  // namespace tsc
