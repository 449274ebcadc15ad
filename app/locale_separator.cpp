#include "locale_separator.h"

#include <QString>

#include "decimal_separator.h"
#include "thousands_separator.h"

namespace tsc {

char SeparatorOfLocale(const QLocale& locale)
{
    const QString symbol = locale.decimalPoint();
    if (symbol.size() == 1 && symbol.front().unicode() < 0x80)
        return static_cast<char>(symbol.front().unicode());
    return '.';
}

char ThousandsSeparatorOfLocale(const QLocale& locale, char decimal_separator)
{
    const QString symbol = locale.groupSeparator();
    if (symbol.size() == 1 && symbol.front().unicode() < 0x80)
        return static_cast<char>(symbol.front().unicode());
    if (symbol.size() == 1 && symbol.front().isSpace())
        return ' ';
    return FallbackThousandsSeparator(decimal_separator);
}

void ReadUserSeparators()
{
    const QLocale user = QLocale::system();
    const char decimal = SeparatorOfLocale(user);
    SetDecimalSeparator(decimal);
    SetThousandsSeparator(ThousandsSeparatorOfLocale(user, decimal));
}

}  // namespace tsc
