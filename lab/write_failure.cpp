// SPDX-License-Identifier: MIT
#include "lab/write_failure.h"

#include <sys/stat.h>

#include <cerrno>

namespace tsc::lab {

std::string writeFailureText(const FileFailure& failure)
{
    std::string reason = failure.reason();
    struct stat status {};
    // The new contents are written beside the file and renamed over it: a
    // folder that refuses the new file says ENOENT of a file that is there.
    if (failure.error() == ENOENT && ::stat(failure.path().c_str(), &status) == 0)
        reason = "it exists but cannot be replaced";
    return "cannot write '" + failure.path() + "': " + reason;
}

}  // namespace tsc::lab
