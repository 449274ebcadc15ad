#pragma once
// A file dialog component: runs the platform dialog and remembers the last
// accepted name, which it offers pre-filled the next time.

#include <QObject>
#include <QString>
#include <QStringList>

#include "file_picker.h"

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace tsc {

class TFileDialog : public QObject {
    Q_OBJECT
public:
    TFileDialog(TFileDialogKind kind, TFilePicker& picker, QWidget* window);

    // Empties Files, runs the dialog; on acceptance FileName becomes the full
    // path, Files holds it alone, and the result is true. After a cancel or
    // a failure FileName keeps its value and the result is false.
    bool Execute();

    const QString& FileName() const { return file_name_; }
    const QStringList& Files() const { return files_; }

private:
    TFileDialogKind kind_;
    TFilePicker& picker_;
    QWidget* window_;
    QString file_name_;
    QStringList files_;
};

}  // namespace tsc
