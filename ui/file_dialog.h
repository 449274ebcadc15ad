// SPDX-License-Identifier: MIT
#pragma once
// A file dialog component: runs the platform dialog and remembers the last
// accepted name, which it offers pre-filled the next time.

#include <QObject>
#include <QString>

#include "ui/file_picker.h"

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace tsc {

class FileDialog : public QObject {
    Q_OBJECT
public:
    FileDialog(FileDialogKind kind, FilePicker& picker, QWidget* window);

    // Runs the dialog; on acceptance fileName becomes the full path and the
    // result is true. After a cancel or a failure fileName keeps its value
    // and the result is false.
    bool execute();

    const QString& fileName() const { return fileName_; }

private:
    FileDialogKind kind_;
    FilePicker& picker_;
    QWidget* window_;
    QString fileName_;
};

}  // namespace tsc
