// SPDX-License-Identifier: MIT
#pragma once
// Why a file could not be written, in one line that names it once
// ("cannot write 'x.tsv': Permission denied"), and says what is true of a
// file that exists but cannot be replaced (its folder takes no new file
// beside it, as /proc's do not) rather than the system's "No such file".

#include <string>

#include "files/file_failure.h"

namespace tsc::lab {

std::string writeFailureText(const FileFailure& failure);

}  // namespace tsc::lab
