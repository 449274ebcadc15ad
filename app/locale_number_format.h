// SPDX-License-Identifier: MIT
#pragma once
// The separators of the numbers on the window come from the user's numeric
// locale: the decimal separator of the number texts, and the thousands
// separator of the chart's labels and legend.

#include <QLocale>

#include "model/number_format.h"

namespace tsc {

// The locale's decimal symbol when it is one single-byte character, else ".".
char separatorOfLocale(const QLocale& locale);

// The locale's grouping symbol when it is one single-byte character; a plain
// space for any other space (several locales group with a no-break space);
// else fallbackThousandsSeparator(decimalSeparator).
char thousandsSeparatorOfLocale(const QLocale& locale, char decimalSeparator);

// Both separators of `locale`.
NumberFormat numberFormatOfLocale(const QLocale& locale);

}  // namespace tsc
