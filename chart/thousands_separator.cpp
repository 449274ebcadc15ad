#include "thousands_separator.h"

namespace tsc {
namespace {

// Written only between commands, like the decimal separator.
char currentSeparator = ',';

}  // namespace

char ThousandsSeparator() { return currentSeparator; }

void SetThousandsSeparator(char separator) { currentSeparator = separator; }

char FallbackThousandsSeparator(char decimal_separator) { return decimal_separator == ',' ? '.' : ','; }

}  // namespace tsc
