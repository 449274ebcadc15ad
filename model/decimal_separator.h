#pragma once

namespace tsc {

// The one character that separates integer and fraction digits, both when a
// number is read and when it is shown. Process-wide; "." until set.
char decimalSeparator();
void setDecimalSeparator(char separator);

}  // namespace tsc
