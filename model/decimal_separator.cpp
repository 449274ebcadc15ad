#include "model/decimal_separator.h"

namespace tsc {
namespace {

// Only the user-interface thread converts numbers, and the separator changes
// only between commands, so no locking is needed.
char currentSeparator = '.';

}  // namespace

char decimalSeparator() { return currentSeparator; }

void setDecimalSeparator(char separator) { currentSeparator = separator; }

}  // namespace tsc
