#pragma once
// The application object: title and icon, the main window, the event loop,
// and the boxes in which failures reach the user.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QString>
#include <QWidget>

#include "command.h"
#include "exceptions.h"
#include "math_error_report.h"
#include "message_box.h"
#include "show_request.h"

namespace tsc {

class TApplication : public QApplication {
    Q_OBJECT
public:
    // Installs the floating-point environment and the decimal separator,
    // derives the title, sets the icon, and takes over the reports of the
    // math library and of failed commands. `message_box` shows every box
    // and must outlive the application.
    TApplication(int& argc, char** argv, TMessageBox& message_box);
    ~TApplication() override;

    const QString& Title() const { return title_; }
    QWidget* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Nothing to initialise; kept as the first step of the main routine.
    void Initialize() {}

    // Creates a window owned by the application; the first becomes the
    // main window. `reference` holds it until it is destroyed, and stays
    // empty when the construction fails.
    template <class Form, class... Args>
    void CreateForm(Form*& reference, Args&&... args)
    {
        reference = nullptr;
        auto form = std::make_unique<Form>(std::forward<Args>(args)...);
        reference = form.get();
        forms_.push_back(std::move(form));
        reference_resets_.push_back([&reference] { reference = nullptr; });
    }

    // Shows the main window as `show_request` asks and runs the event loop
    // until the main window closes.
    void Run(int show_request = kShowDefault);
    void Terminate();

    // Shows the failure `error` of an event or a command, unless it is an EAbort.
    void HandleException(QObject* sender, std::exception_ptr error);
    // The first kind of box: caption the title, the message with its full stop.
    void ShowException(const Exception& error);
    // The second kind of box: caption the executable's file name, the text as it is.
    void ShowMathReport(const std::string& text);

    // Catches whatever an event handler throws, once per event.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    void ShowForeignException();

    TMessageBox& message_box_;
    QString title_;
    QString executable_name_;
    std::vector<std::unique_ptr<QWidget>> forms_;
    std::vector<std::function<void()>> reference_resets_;
    MathErrorReporter previous_math_reporter_;
    TCommandFailureHandler previous_failure_handler_;
};

// The one application object while it exists.
extern TApplication* Application;

}  // namespace tsc
