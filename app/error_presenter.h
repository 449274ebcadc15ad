// SPDX-License-Identifier: MIT
#pragma once
// Shows the user every failure and report of the window, in one of three
// boxes: a failure that ended a command (captioned with the application's
// title; file errors among them), a report of the math library (captioned
// with the executable's file name), and an exception of a class the program
// does not raise.

#include <exception>
#include <string>

#include <QString>

#include "ui/failure_display.h"

namespace tsc {

class Exception;
class MessageBox;

class ErrorPresenter final : public FailureDisplay {
public:
    // `boxes` shows every box and must outlive the presenter. `title`
    // captions the failure boxes, `executableName` the report boxes and
    // names the module in the box of a foreign exception.
    ErrorPresenter(MessageBox& boxes, QString title, QString executableName);

    // Unless `error` is a SilentAbort: after a clean floating-point
    // environment and a released mouse, its box.
    void showFailure(std::exception_ptr error) override;
    void showExpOverflowReport() override;

    // The message with its full stop, under the title.
    void showException(const Exception& error);
    // The text as it is, under the executable's file name.
    void showMathReport(const std::string& text);

private:
    void showForeignException();

    MessageBox& boxes_;
    QString title_;
    QString executableName_;
};

}  // namespace tsc
