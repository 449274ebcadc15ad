#pragma once
// Stand-ins for the boxes and file dialogs: they record what was shown and
// answer as the test tells them. A real box left open would hang a test.

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "file_picker.h"
#include "message_box.h"

namespace tsc::test {

struct TShownBox {
    TErrorBoxKind Kind;
    QString Caption;
    QString Text;
};

class TFakeMessageBox final : public TMessageBox {
public:
    void ShowError(TErrorBoxKind kind, const QString& caption, const QString& text) override;

    std::vector<TShownBox> Shown;
    // Runs while a box is "open", to look at the window then.
    std::function<void(const TShownBox&)> WhileOpen;
};

struct TPickRequest {
    TFileDialogKind Kind;
    QString Prefilled;
};

class TFakeFilePicker final : public TFilePicker {
public:
    std::optional<QString> PickFile(QWidget* window, TFileDialogKind kind, const QString& prefilled) override;

    // The answers, first come first given; nothing queued means a cancel.
    std::deque<std::optional<QString>> Answers;
    std::vector<TPickRequest> Requests;
};

// The box fake the test application shows its boxes with.
TFakeMessageBox& Boxes();

}  // namespace tsc::test
