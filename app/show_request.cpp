#include "app/show_request.h"

namespace tsc {

ShowState showStateForRequest(int request)
{
    switch (request) {
    case kShowMaximized:
        return ShowState::Maximized;
    case kShowMinimizedNoActivate:
        return ShowState::Minimized;
    default:
        return ShowState::Stored;
    }
}

}  // namespace tsc
