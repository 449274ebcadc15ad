#include "main_routine.h"

namespace tsc {

int MainRoutine(TApplication& application, const std::function<void()>& create_forms)
{
    try {
        application.Initialize();
        create_forms();
        application.Run();
    } catch (const Exception& error) {
        application.ShowException(error);
    } catch (...) {
        application.HandleException(nullptr, std::current_exception());
    }
    return 0;
}

}  // namespace tsc
