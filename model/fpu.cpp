#include "fpu.h"

#include "exceptions.h"

namespace tsc::fpu {

void InstallEnvironment()
{
    ClearFlags();
    SetControlWord(kControlWord);
}

void RaiseFault(unsigned short status)
{
    InstallEnvironment();
    if (status & kInvalid)
        throw EInvalidOp();
    if (status & kZeroDivide)
        throw EZeroDivide();
    throw EOverflow();
}

}  // namespace tsc::fpu
