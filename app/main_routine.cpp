#include "app/main_routine.h"

namespace tsc {

int mainRoutine(Application& application, const std::function<void()>& createForms)
{
    try {
        application.Initialize();
        createForms();
        application.run();
    } catch (const Exception& error) {
        application.showException(error);
    } catch (...) {
        application.handleException(nullptr, std::current_exception());
    }
    return 0;
}

}  // namespace tsc
