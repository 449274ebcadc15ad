#include "app/main_routine.h"

#include "model/exceptions.h"
#include "ui/main_window.h"

namespace tsc {

std::unique_ptr<MainWindow> newMainWindow(Application& application, FilePicker& filePicker)
{
    auto window = std::make_unique<MainWindow>(filePicker, application.errorPresenter(), application.numberFormat());
    QObject::connect(&application, &Application::numberFormatChanged, window.get(), &MainWindow::setNumberFormat);
    return window;
}

int runMainWindow(Application& application, const std::function<std::unique_ptr<QWidget>()>& createWindow)
{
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
