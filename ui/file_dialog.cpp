// SPDX-License-Identifier: MIT
#include "ui/file_dialog.h"

#include <QWidget>

namespace tsc {

// The window, as parent, deletes this object; the picker is held by reference and must outlive it.
FileDialog::FileDialog(FileDialogKind kind, FilePicker& picker, QWidget* window)
    : QObject(window), kind_(kind), picker_(picker), window_(window)
{
}

bool FileDialog::execute()
{
    // Until a first acceptance the prefilled name is empty.
    const std::optional<QString> accepted = picker_.pickFile(window_, kind_, fileName_);
    if (!accepted)
        return false;
    fileName_ = *accepted;
    return true;
}

}  // namespace tsc
