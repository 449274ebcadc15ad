#include "file_picker.h"

#include <QFileDialog>

namespace tsc {

std::optional<QString> TQtFilePicker::PickFile(QWidget* window, TFileDialogKind kind, const QString& prefilled)
{
    const QString path = kind == TFileDialogKind::Open
                             ? QFileDialog::getOpenFileName(window, QString(), prefilled)
                             : QFileDialog::getSaveFileName(window, QString(), prefilled);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

}  // namespace tsc
