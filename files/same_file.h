// SPDX-License-Identifier: MIT
#pragma once
#include <string>

namespace tsc {

// Whether two names lead to one file, so that writing both would leave only
// the last: the same file when both exist (through symbolic or hard links
// too), else the same path once "." and ".." are gone and the folders'
// links are followed. Never throws; a name it cannot resolve is compared as
// written.
bool nameTheSameFile(const std::string& first, const std::string& second);

}  // namespace tsc
