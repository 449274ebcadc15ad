#pragma once
// The decimal separator comes from the user's numeric locale.

#include <QLocale>

namespace tsc {

// The locale's decimal symbol when it is one single-byte character, else ".".
char SeparatorOfLocale(const QLocale& locale);

// Sets the number texts' separator from the user's locale as it is now.
void ReadUserDecimalSeparator();

}  // namespace tsc
