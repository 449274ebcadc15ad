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

#include "ui/command.h"
#include "model/exceptions.h"
#include "model/math_error_report.h"
#include "ui/message_box.h"
#include "app/show_request.h"

namespace tsc {

class Application : public QApplication {
    Q_OBJECT
public:
    // Installs the floating-point environment and the decimal separator,
    // derives the title, sets the icon, and takes over the reports of the
    // math library and of failed commands. `messageBox` shows every box
    // and must outlive the application.
    Application(int& argc, char** argv, MessageBox& messageBox);
    ~Application() override;

    const QString& title() const { return title_; }
    QWidget* mainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Nothing to initialise; kept as the first step of the main routine.
    void Initialize() {}

    // Creates a window owned by the application; the first becomes the
    // main window. `reference` holds it until it is destroyed, and stays
    // empty when the construction fails.
    template <class Form, class... Args>
    void createForm(Form*& reference, Args&&... args)
    {
        reference = nullptr;
        auto form = std::make_unique<Form>(std::forward<Args>(args)...);
        reference = form.get();
        forms_.push_back(std::move(form));
        referenceResets_.push_back([&reference] { reference = nullptr; });
    }

    // Shows the main window as `showRequest` asks and runs the event loop
    // until the main window closes.
    void run(int showRequest = kShowDefault);
    void terminate();

    // Shows the failure `error` of an event or a command, unless it is a SilentAbort.
    void handleException(QObject* sender, std::exception_ptr error);
    // The first kind of box: caption the title, the message with its full stop.
    void showException(const Exception& error);
    // The second kind of box: caption the executable's file name, the text as it is.
    void showMathReport(const std::string& text);

    // Catches whatever an event handler throws, once per event.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    void showForeignException();

    MessageBox& messageBox_;
    QString title_;
    QString executableName_;
    std::vector<std::unique_ptr<QWidget>> forms_;
    std::vector<std::function<void()>> referenceResets_;
    MathErrorReporter previousMathReporter_;
    CommandFailureHandler previousFailureHandler_;
};

// The one application object while it exists.
extern Application* theApplication;

}  // namespace tsc
