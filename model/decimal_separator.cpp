#include "decimal_separator.h"

namespace tsc {
namespace {

// Only the user-interface thread converts numbers, and the separator changes
// only between commands, so no locking is needed.
char currentSeparator = '.';

}  // namespace

char DecimalSeparator() { return currentSeparator; }

void SetDecimalSeparator(char separator) { currentSeparator = separator; }

}  // namespace tsc
