// SPDX-License-Identifier: MIT
#pragma once
// The platform's file dialogs, behind an interface that tests replace.

#include <optional>

#include <QString>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace tsc {

enum class FileDialogKind { Open, Save };

class FilePicker {
public:
    virtual ~FilePicker() = default;

    // Runs the dialog modally over `window` with its name box pre-filled by
    // `prefilled`; gives the accepted full path, or nothing after a cancel
    // or a failure. The save dialog asks before an existing file is chosen.
    virtual std::optional<QString> pickFile(QWidget* window, FileDialogKind kind, const QString& prefilled) = 0;
};

// The toolkit's standard dialogs, at their default settings: every file
// listed, one selection, no extension added.
class StandardFilePicker final : public FilePicker {
public:
    std::optional<QString> pickFile(QWidget* window, FileDialogKind kind, const QString& prefilled) override;
};

}  // namespace tsc
