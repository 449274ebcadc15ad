// SPDX-License-Identifier: MIT
#include "app/main_routine.h"

#include "model/exceptions.h"
#include "ui/main_window.h"
#include "ui/progress_display.h"

namespace tsc {

std::unique_ptr<MainWindow> newMainWindow(Application& application, FilePicker& filePicker)
{
    // Owned here until the window exists, so a failure while creating the window still frees it.
    auto progress = std::make_unique<DialogProgressDisplay>();
    std::unique_ptr<MainWindow> window = newMainWindow(application, filePicker, *progress);
    // From here the window, as parent, deletes it; keeping the unique_ptr as well would delete it
    // twice.
    progress.release()->setParent(window.get());
    return window;
}

std::unique_ptr<MainWindow> newMainWindow(Application& application, FilePicker& filePicker, ProgressDisplay& progress)
{
    auto window =
        std::make_unique<MainWindow>(filePicker, progress, application.errorPresenter(), application.numberFormat());
    // The constructor was given the format of this moment; the connection brings later ones and
    // ends by itself when the window is destroyed.
    QObject::connect(&application, &Application::numberFormatChanged, window.get(), &MainWindow::setNumberFormat);
    return window;
}

int runMainWindow(Application& application, const std::function<std::unique_ptr<QWidget>()>& createWindow)
{
    // Covers creating the window as well as running it. The window is local to this block, so it
    // is already destroyed when a handler below opens its box.
    try {
        // The window goes before the toolkit does.
        const std::unique_ptr<QWidget> window = createWindow();
        application.run(*window);
    } catch (const Exception& error) {
        application.errorPresenter().showException(error);
    } catch (...) {
        application.errorPresenter().showFailure(std::current_exception());
    }
    return 0;
}

}  // namespace tsc
