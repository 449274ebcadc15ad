// SPDX-License-Identifier: MIT
#pragma once
// A workspace that cannot be written or reopened, in one line.

#include <stdexcept>

namespace tsc::lab {

class WorkspaceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tsc::lab
