/*
 * Reads the decimal and thousands separators of a locale, each narrowed to a single char with a
 * fallback for symbols that do not fit. The system locale's pair goes to the two setters, the
 * decimal one first, because the thousands fallback depends on it.
 */
#include "app/locale_separator.h"

#include <QString>

#include "model/decimal_separator.h"
#include "chart/thousands_separator.h"

namespace tsc {

char separatorOfLocale(const QLocale& locale)
{
    const QString symbol = locale.decimalPoint();
    if (symbol.size() == 1 && symbol.front().unicode() < 0x80)
        return static_cast<char>(symbol.front().unicode());
    return '.';
}

char thousandsSeparatorOfLocale(const QLocale& locale, char decimalSeparator)
{
    const QString symbol = locale.groupSeparator();
    if (symbol.size() == 1 && symbol.front().unicode() < 0x80)
        return static_cast<char>(symbol.front().unicode());
    if (symbol.size() == 1 && symbol.front().isSpace())
        return ' ';
    return fallbackThousandsSeparator(decimalSeparator);
}

void readUserSeparators()
{
    // Asked anew on each call, so calling again picks up a changed setting.
    const QLocale user = QLocale::system();
    const char decimal = separatorOfLocale(user);
    setDecimalSeparator(decimal);
    setThousandsSeparator(thousandsSeparatorOfLocale(user, decimal));
}

}  // namespace tsc
