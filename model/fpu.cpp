// SPDX-License-Identifier: MIT
#include "model/fpu.h"

#include "model/exceptions.h"

namespace tsc::fpu {

// Flags are reset before the throw, so the next check() starts clear; invalid outranks zero
// divide, and other statuses give Overflow.
void installEnvironment()
{
    clearFlags();
    setControlWord(kControlWord);
}

void raiseFault(unsigned short status)
{
    installEnvironment();
    if (status & kInvalid)
        throw InvalidOp();
    if (status & kZeroDivide)
        throw ZeroDivide();
    throw Overflow();
}

}  // namespace tsc::fpu
