// SPDX-License-Identifier: MIT
#include "ui/file_picker.h"

#include <QFileDialog>

namespace tsc {

std::optional<QString> StandardFilePicker::pickFile(QWidget* window, FileDialogKind kind, const QString& prefilled)
{
    const QString path = kind == FileDialogKind::Open ? QFileDialog::getOpenFileName(window, QString(), prefilled)
                                                      : QFileDialog::getSaveFileName(window, QString(), prefilled);
    // Qt reports a cancel as an empty string; it becomes nullopt here, so a caller that gets a
    // value knows it is a path that was chosen.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

}  // namespace tsc
