// SPDX-License-Identifier: MIT
#pragma once
#include <string>

namespace tsc {

// The text an error box shows for a message: a "." is appended unless the
// message is empty or its last character has a code up to 0x2E. Any
// non-ASCII character (its last UTF-8 byte is 0x80 or above) counts as above.
std::string withFullStop(const std::string& message);

}  // namespace tsc
