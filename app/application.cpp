// SPDX-License-Identifier: MIT
#include "app/application.h"

#include <QEvent>
#include <QFile>
#include <QLibraryInfo>

#include "app/application_icon.h"
#include "app/executable_names.h"
#include "app/locale_number_format.h"
#include "model/fpu.h"

namespace tsc {
namespace {

QByteArray executablePath() { return QFile::encodeName(QCoreApplication::applicationFilePath()); }

}  // namespace

// The base class comes first because the executable's path is asked of the application object.
// `title_` must stay declared before `errorPresenter_`, which is built from it.
Application::Application(int& argc, char** argv, MessageBox& messageBox)
    : QApplication(argc, argv),
      title_(applicationTitle(executablePath())),
      errorPresenter_(messageBox, title_, mathReportCaption(executablePath())),
      numberFormat_(numberFormatOfLocale(QLocale::system()))
{
    fpu::installEnvironment();
    // The window is Japanese whatever the regional setting: so are the file
    // dialogs and the questions they ask.
    if (toolkitTranslation_.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&toolkitTranslation_);
    else
        qWarning("tscsim: the toolkit's Japanese texts (qtbase_ja.qm, package qt6-translations-l10n) are missing");
    setApplicationName(title_);
    setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    setWindowIcon(applicationIcon());
}

void Application::run(QWidget& window)
{
    // Set before the loop starts, so that notify can tell this window's close from that of any
    // other.
    mainWindow_ = &window;
    window.show();
    exec();
    mainWindow_ = nullptr;
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // An exception must not travel through the toolkit's event loop. Caught here, it costs one
    // event: the box is shown, the event counts as handled, and the loop goes on.
    try {
        // The handlers run first because they may refuse the close; only an event still accepted
        // afterwards ends the program.
        const bool handled = QApplication::notify(receiver, event);
        // However it is closed, the main window's close ends the program.
        if (event->type() == QEvent::Close && event->isAccepted() && receiver == mainWindow_)
            quit();
        return handled;
    } catch (...) {
        errorPresenter_.showFailure(std::current_exception());
        return true;
    }
}

bool Application::event(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        // Stored before the signal goes out, so a slot that calls numberFormat() already gets the
        // new separators. The event then still goes to the base class.
        numberFormat_ = numberFormatOfLocale(QLocale::system());
        emit numberFormatChanged(numberFormat_);
    }
    return QApplication::event(event);
}

}  // namespace tsc
