#include "show_request.h"

namespace tsc {

TShowState ShowStateForRequest(int request)
{
    switch (request) {
    case kShowMaximized:
        return TShowState::Maximized;
    case kShowMinimizedNoActivate:
        return TShowState::Minimized;
    default:
        return TShowState::Stored;
    }
}

}  // namespace tsc
