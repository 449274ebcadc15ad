#include "file_dialog.h"

#include <QWidget>

namespace tsc {

TFileDialog::TFileDialog(TFileDialogKind kind, TFilePicker& picker, QWidget* window)
    : QObject(window), kind_(kind), picker_(picker), window_(window)
{
}

bool TFileDialog::Execute()
{
    files_.clear();
    const std::optional<QString> accepted = picker_.PickFile(window_, kind_, file_name_);
    if (!accepted)
        return false;
    file_name_ = *accepted;
    files_.append(*accepted);
    return true;
}

}  // namespace tsc
