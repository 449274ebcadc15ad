// SPDX-License-Identifier: MIT
#include "app/locale_number_format.h"

#include <QString>

namespace tsc {

char separatorOfLocale(const QLocale& locale)
{
    const QString symbol = locale.decimalPoint();
    // The symbol is a string and may hold several characters. Below 0x80 the cast to char keeps
    // the character as it is.
    if (symbol.size() == 1 && symbol.front().unicode() < 0x80)
        return static_cast<char>(symbol.front().unicode());
    return '.';
}

char thousandsSeparatorOfLocale(const QLocale& locale, char decimalSeparator)
{
    const QString symbol = locale.groupSeparator();
    if (symbol.size() == 1 && symbol.front().unicode() < 0x80)
        return static_cast<char>(symbol.front().unicode());
    // A no-break space (U+00A0) fails the test above but counts as a space here.
    if (symbol.size() == 1 && symbol.front().isSpace())
        return ' ';
    return fallbackThousandsSeparator(decimalSeparator);
}

NumberFormat numberFormatOfLocale(const QLocale& locale)
{
    // The decimal separator is settled first, since the fallback for the thousands separator is
    // chosen from it.
    const char decimal = separatorOfLocale(locale);
    return NumberFormat{decimal, thousandsSeparatorOfLocale(locale, decimal)};
}

}  // namespace tsc
