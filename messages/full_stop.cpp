// SPDX-License-Identifier: MIT
#include "messages/full_stop.h"

namespace tsc {

std::string withFullStop(const std::string& message)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed and pass this
    // test.
    if (message.empty() || static_cast<unsigned char>(message.back()) <= 0x2E)
        return message;
    return message + ".";
}

}  // namespace tsc
