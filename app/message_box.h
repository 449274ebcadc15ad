// SPDX-License-Identifier: MIT
#pragma once
// The error boxes, behind an interface that tests replace. Every box has the
// error icon and one OK button, and keeps every window of the program
// disabled until it is closed.

#include <QString>

namespace tsc {

enum class ErrorBoxKind {
    Exception,         // an exception that ended a command, captioned with the title
    MathReport,        // a math library report, captioned with the executable's name
    ApplicationError,  // an exception of a foreign class
};

class MessageBox {
public:
    virtual ~MessageBox() = default;

    // Returns when the user has closed the box.
    virtual void showError(ErrorBoxKind kind, const QString& caption, const QString& text) = 0;
};

class StandardMessageBox final : public MessageBox {
public:
    void showError(ErrorBoxKind kind, const QString& caption, const QString& text) override;
};

}  // namespace tsc
