// SPDX-License-Identifier: MIT
#pragma once
// Where the window hands what it must show the user in a box. Each call
// returns once the user has closed the box.

#include <exception>

namespace tsc {

class FailureDisplay {
public:
    // A command ended by `error`; a SilentAbort shows nothing.
    virtual void showFailure(std::exception_ptr error) = 0;
    // The exponential overflowed in the middle of a calculation, which goes
    // on once the box is closed.
    virtual void showExpOverflowReport() = 0;

protected:
    ~FailureDisplay() = default;
};

}  // namespace tsc
