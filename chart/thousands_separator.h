#pragma once
// The character that groups thousands in the chart's numbers (axis labels
// and legend). Process-wide beside the decimal separator; "," until set.

namespace tsc {

char thousandsSeparator();
void setThousandsSeparator(char separator);

// Where no usable grouping symbol is known: ",", or "." when "," already
// separates the decimals, so that a number never reads two ways.
char fallbackThousandsSeparator(char decimalSeparator);

}  // namespace tsc
