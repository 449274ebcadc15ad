// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <string_view>

namespace tsc {

// Writes `bytes` as the whole contents of the file at `path` (the name as
// the system spells it, byte for byte), whole or not at all: the bytes go to
// a new file beside it, which is flushed to the disk and then renamed over
// the old name. After any failure (of the write, the flush, the rename) the
// old file is byte for byte as it was and no new file is left behind.
//
// Only a regular file is replaced; a symbolic link is followed to it. A
// device, a FIFO, a socket or a folder is refused and stays as it is. A
// replaced file keeps its permission bits; a hard link to the old file
// keeps the old contents. Throws FileFailure.
void replaceFile(const std::string& path, std::string_view bytes);

}  // namespace tsc
