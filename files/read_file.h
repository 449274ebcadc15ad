// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace tsc {

// The contents of the regular file at `path`, or nothing when it holds more
// than `limit` bytes (found without reading them all). Anything but a
// regular file (a FIFO, a device, a folder) is refused at once, without
// waiting for a writer. Throws FileFailure.
std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit);

}  // namespace tsc
