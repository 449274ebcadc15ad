// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QLineEdit;
QT_END_NAMESPACE

namespace tsc {

// Writes a field's text, which then shows from its start; nothing happens
// when the text is the same.
void writeEditText(QLineEdit& edit, const QString& text);

}  // namespace tsc
