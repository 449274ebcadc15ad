#include "locale_separator.h"

#include <QString>

#include "decimal_separator.h"

namespace tsc {

char SeparatorOfLocale(const QLocale& locale)
{
    const QString symbol = locale.decimalPoint();
    if (symbol.size() == 1 && symbol.front().unicode() < 0x80)
        return static_cast<char>(symbol.front().unicode());
    return '.';
}

void ReadUserDecimalSeparator() { SetDecimalSeparator(SeparatorOfLocale(QLocale::system())); }

}  // namespace tsc
