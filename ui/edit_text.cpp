// SPDX-License-Identifier: MIT
#include "ui/edit_text.h"

#include <QLineEdit>

namespace tsc {

void writeEditText(QLineEdit& edit, const QString& text)
{
    if (edit.text() == text)
        return;
    edit.setText(text);
    // setText leaves the cursor at the end, where a long text would show its tail.
    edit.setCursorPosition(0);
}

}  // namespace tsc
