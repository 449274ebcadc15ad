#include "chart/thousands_separator.h"

namespace tsc {
namespace {

// Written only between commands, like the decimal separator.
char currentSeparator = ',';

}  // namespace

char thousandsSeparator() { return currentSeparator; }

void setThousandsSeparator(char separator) { currentSeparator = separator; }

char fallbackThousandsSeparator(char decimalSeparator) { return decimalSeparator == ',' ? '.' : ','; }

}  // namespace tsc
