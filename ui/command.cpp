#include "command.h"

#include <QObject>

namespace tsc {
namespace {

TCommandFailureHandler installed_handler = nullptr;

}  // namespace

TCommandFailureHandler SetCommandFailureHandler(TCommandFailureHandler handler)
{
    const TCommandFailureHandler previous = installed_handler;
    installed_handler = handler;
    return previous;
}

void CommandFailed(QObject* sender, std::exception_ptr error)
{
    if (!installed_handler)
        std::terminate();
    installed_handler(sender, std::move(error));
}

}  // namespace tsc
