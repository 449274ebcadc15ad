#include "app/application.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include <QEvent>
#include <QFile>

#include "app/application_icon.h"
#include "app/executable_names.h"
#include "model/fpu.h"
#include "model/full_stop.h"
#include "app/locale_separator.h"
#include "ui/row_batch.h"

namespace tsc {

Application* theApplication = nullptr;

namespace {

constexpr char kApplicationErrorCaption[] = "アプリケーション エラー";
constexpr char kApplicationErrorForm[] = "%1がモジュール %2 で発生しました。\n";

// The window must show every row delivered before the box opens over it.
void showMathReportBox(const std::string& text)
{
    RowBatch::flushOpenBatch();
    if (theApplication)
        theApplication->showMathReport(text);
}

void handleCommandFailure(QObject* sender, std::exception_ptr error)
{
    if (theApplication)
        theApplication->handleException(sender, std::move(error));
    else
        std::terminate();
}

// The readable name of the class of the exception being handled.
QString currentExceptionClassName()
{
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type)
        return QStringLiteral("?");
    int status = 0;
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : type->name());
    std::free(demangled);
    return name;
}

}  // namespace

Application::Application(int& argc, char** argv, MessageBox& messageBox)
    : QApplication(argc, argv), messageBox_(messageBox)
{
    fpu::installEnvironment();
    readUserSeparators();
    const QByteArray executablePath = QFile::encodeName(applicationFilePath());
    title_ = applicationTitle(executablePath);
    executableName_ = mathReportCaption(executablePath);
    setApplicationName(title_);
    setWindowIcon(applicationIcon());
    theApplication = this;
    previousMathReporter_ = setMathErrorReporter(&showMathReportBox);
    previousFailureHandler_ = setCommandFailureHandler(&handleCommandFailure);
}

Application::~Application()
{
    setCommandFailureHandler(previousFailureHandler_);
    setMathErrorReporter(previousMathReporter_);
    // The windows go before the toolkit does.
    while (!forms_.empty()) {
        forms_.pop_back();
        referenceResets_.back()();
        referenceResets_.pop_back();
    }
    theApplication = nullptr;
}

void Application::run(int showRequest)
{
    QWidget* window = mainForm();
    if (!window)
        return;
    switch (showStateForRequest(showRequest)) {
    case ShowState::Maximized:
        window->showMaximized();
        break;
    case ShowState::Minimized:
        window->showMinimized();
        break;
    case ShowState::Stored:
        window->show();
        break;
    }
    exec();
}

void Application::terminate() { quit(); }

// The sender would go to an exception hook of the program's own; there is none.
void Application::handleException(QObject* /*sender*/, std::exception_ptr error)
{
    fpu::installEnvironment();
    // A pressed button or a drag is let go before any box opens.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    try {
        std::rethrow_exception(std::move(error));
    } catch (const SilentAbort&) {
    } catch (const Exception& e) {
        showException(e);
    } catch (...) {
        showForeignException();
    }
}

void Application::showException(const Exception& error)
{
    fpu::installEnvironment();
    messageBox_.showError(ErrorBoxKind::Exception, title_,
                           QString::fromStdString(withFullStop(error.message)));
}

void Application::showMathReport(const std::string& text)
{
    messageBox_.showError(ErrorBoxKind::MathReport, executableName_, QString::fromStdString(text));
}

// An exception of a class the program does not raise; it carries no message
// of ours, so the box names its class and the module.
void Application::showForeignException()
{
    const QString text = QString::fromUtf8(kApplicationErrorForm).arg(currentExceptionClassName(), executableName_);
    messageBox_.showError(ErrorBoxKind::ApplicationError, QString::fromUtf8(kApplicationErrorCaption), text);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        const bool handled = QApplication::notify(receiver, event);
        // However it is closed, the main window's close ends the program.
        if (event->type() == QEvent::Close && event->isAccepted() && receiver == mainForm())
            terminate();
        return handled;
    } catch (...) {
        handleException(receiver, std::current_exception());
        return true;
    }
}

bool Application::event(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        readUserSeparators();
    return QApplication::event(event);
}

}  // namespace tsc
