// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tsc::test {

// The lines of the list's text, split at LF; a final break ends the last line.
inline QStringList splitLines(QStringView text)
{
    QStringList lines = text.toString().split(u'\n');
    if (text.isEmpty() || text.endsWith(u'\n'))
        lines.removeLast();
    return lines;
}

}  // namespace tsc::test
