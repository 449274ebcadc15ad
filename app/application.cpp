#include "application.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include <QEvent>
#include <QFile>

#include "application_icon.h"
#include "executable_names.h"
#include "fpu.h"
#include "full_stop.h"
#include "locale_separator.h"
#include "row_batch.h"

namespace tsc {

TApplication* Application = nullptr;

namespace {

constexpr char kApplicationErrorCaption[] = "アプリケーション エラー";
constexpr char kApplicationErrorForm[] = "%1がモジュール %2 で発生しました。\n";

// The window must show every row delivered before the box opens over it.
void ShowMathReportBox(const std::string& text)
{
    TRowBatch::FlushOpenBatch();
    if (Application)
        Application->ShowMathReport(text);
}

void HandleCommandFailure(QObject* sender, std::exception_ptr error)
{
    if (Application)
        Application->HandleException(sender, std::move(error));
    else
        std::terminate();
}

// The readable name of the class of the exception being handled.
QString CurrentExceptionClassName()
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

TApplication::TApplication(int& argc, char** argv, TMessageBox& message_box)
    : QApplication(argc, argv), message_box_(message_box)
{
    fpu::InstallEnvironment();
    ReadUserSeparators();
    const QByteArray executable_path = QFile::encodeName(applicationFilePath());
    title_ = ApplicationTitle(executable_path);
    executable_name_ = MathReportCaption(executable_path);
    setApplicationName(title_);
    setWindowIcon(ApplicationIcon());
    Application = this;
    previous_math_reporter_ = SetMathErrorReporter(&ShowMathReportBox);
    previous_failure_handler_ = SetCommandFailureHandler(&HandleCommandFailure);
}

TApplication::~TApplication()
{
    SetCommandFailureHandler(previous_failure_handler_);
    SetMathErrorReporter(previous_math_reporter_);
    // The windows go before the toolkit does.
    while (!forms_.empty()) {
        forms_.pop_back();
        reference_resets_.back()();
        reference_resets_.pop_back();
    }
    Application = nullptr;
}

void TApplication::Run(int show_request)
{
    QWidget* main_form = MainForm();
    if (!main_form)
        return;
    switch (ShowStateForRequest(show_request)) {
    case TShowState::Maximized:
        main_form->showMaximized();
        break;
    case TShowState::Minimized:
        main_form->showMinimized();
        break;
    case TShowState::Stored:
        main_form->show();
        break;
    }
    exec();
}

void TApplication::Terminate() { quit(); }

// The sender would go to an exception hook of the program's own; there is none.
void TApplication::HandleException(QObject* /*sender*/, std::exception_ptr error)
{
    fpu::InstallEnvironment();
    // A pressed button or a drag is let go before any box opens.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    try {
        std::rethrow_exception(std::move(error));
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        ShowException(e);
    } catch (...) {
        ShowForeignException();
    }
}

void TApplication::ShowException(const Exception& error)
{
    fpu::InstallEnvironment();
    message_box_.ShowError(TErrorBoxKind::Exception, title_,
                           QString::fromStdString(WithFullStop(error.Message)));
}

void TApplication::ShowMathReport(const std::string& text)
{
    message_box_.ShowError(TErrorBoxKind::MathReport, executable_name_, QString::fromStdString(text));
}

// An exception of a class the program does not raise; it carries no message
// of ours, so the box names its class and the module.
void TApplication::ShowForeignException()
{
    const QString text = QString::fromUtf8(kApplicationErrorForm).arg(CurrentExceptionClassName(), executable_name_);
    message_box_.ShowError(TErrorBoxKind::ApplicationError, QString::fromUtf8(kApplicationErrorCaption), text);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        const bool handled = QApplication::notify(receiver, event);
        // However it is closed, the main window's close ends the program.
        if (event->type() == QEvent::Close && event->isAccepted() && receiver == MainForm())
            Terminate();
        return handled;
    } catch (...) {
        HandleException(receiver, std::current_exception());
        return true;
    }
}

bool TApplication::event(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        ReadUserSeparators();
    return QApplication::event(event);
}

}  // namespace tsc
