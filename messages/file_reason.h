// SPDX-License-Identifier: MIT
#pragma once
#include <string>

namespace tsc {

// Why a file could not be read or written, in Japanese, for the errors a
// user meets (a missing file or folder, no permission, a full disk, a
// read-only file system, a folder or a node that is not a regular file, a
// name or a file too long, a failing disk); the system's own text for the
// rare rest. `error` is an errno value or kNotRegularFile.
std::string fileFailureReason(int error);

}  // namespace tsc
