#pragma once
// Stand-ins for the boxes and file dialogs: they record what was shown and
// answer as the test tells them. A real box left open would hang a test.

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "app/message_box.h"
#include "ui/file_picker.h"

namespace tsc {
class Application;
}

namespace tsc::test {

struct ShownBox {
    ErrorBoxKind kind;
    QString caption;
    QString text;
};

class FakeMessageBox final : public MessageBox {
public:
    void showError(ErrorBoxKind kind, const QString& caption, const QString& text) override;

    std::vector<ShownBox> shown;
    // Runs while a box is "open", to look at the window then.
    std::function<void(const ShownBox&)> whileOpen;
};

struct PickRequest {
    FileDialogKind kind;
    QString prefilled;
};

class FakeFilePicker final : public FilePicker {
public:
    std::optional<QString> pickFile(QWidget* window, FileDialogKind kind, const QString& prefilled) override;

    // The answers, first come first given; nothing queued means a cancel.
    std::deque<std::optional<QString>> answers;
    std::vector<PickRequest> requests;
};

// The box fake the test application shows its boxes with.
FakeMessageBox& boxes();

// The one application of the test program.
Application& testApplication();

}  // namespace tsc::test
