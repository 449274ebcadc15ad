// SPDX-License-Identifier: MIT
#pragma once
// Stand-ins for the boxes and file dialogs: they record what was shown and
// answer as the test tells them. A real box left open would hang a test.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "app/message_box.h"
#include "ui/file_picker.h"
#include "ui/progress_display.h"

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

// Records each piece of long work and asks to stop when told.
class FakeProgressDisplay final : public ProgressDisplay {
public:
    void begin(QWidget& window, const QString& label, std::int64_t total) override;
    bool advance(std::int64_t done) override;
    void end() override;

    struct Work {
        QString label;
        std::int64_t total = 0;
        std::vector<std::int64_t> advances;
        bool ended = false;
    };
    std::vector<Work> works;
    // The user asks to stop at the first advance reaching this many steps.
    std::optional<std::int64_t> cancelAt;
};

// The box fake the test application shows its boxes with.
FakeMessageBox& boxes();

// The one application of the test program.
Application& testApplication();

}  // namespace tsc::test
