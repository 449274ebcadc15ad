// SPDX-License-Identifier: MIT
#include "app/error_presenter.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include <QWidget>

#include "app/box_text.h"
#include "app/message_box.h"
#include "messages/full_stop.h"
#include "model/exceptions.h"
#include "model/fpu.h"
#include "model/guarded_exp.h"

namespace tsc {
namespace {

constexpr char kApplicationErrorCaption[] = "アプリケーション エラー";
constexpr char kApplicationErrorForm[] = "%1がモジュール %2 で発生しました。\n";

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

ErrorPresenter::ErrorPresenter(MessageBox& boxes, QString title, QString executableName)
    : boxes_(boxes), title_(std::move(title)), executableName_(std::move(executableName))
{
}

void ErrorPresenter::showFailure(std::exception_ptr error)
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

void ErrorPresenter::showExpOverflowReport() { showMathReport(kExpOverflowReport); }

void ErrorPresenter::showException(const Exception& error)
{
    fpu::installEnvironment();
    boxes_.showError(ErrorBoxKind::Exception, title_,
                     shortenedForBox(QString::fromStdString(withFullStop(error.message))));
}

void ErrorPresenter::showMathReport(const std::string& text)
{
    boxes_.showError(ErrorBoxKind::MathReport, executableName_, QString::fromStdString(text));
}

// An exception of a class the program does not raise; it carries no message
// of ours, so the box names its class and the module.
void ErrorPresenter::showForeignException()
{
    const QString text = QString::fromUtf8(kApplicationErrorForm).arg(currentExceptionClassName(), executableName_);
    boxes_.showError(ErrorBoxKind::ApplicationError, QString::fromUtf8(kApplicationErrorCaption), text);
}

}  // namespace tsc
