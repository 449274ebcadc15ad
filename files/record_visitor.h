// SPDX-License-Identifier: MIT
#pragma once
// A reader hands each record to its caller as soon as it is read, so that a
// file of many records never holds them all at once (a listing, FILE#N).

#include <functional>

#include "files/luminescence_record.h"

namespace tsc::files {

using RecordVisitor = std::function<void(LuminescenceRecord&&)>;

}  // namespace tsc::files
