/*
 * Keeps one process-wide handler for failed commands and passes each reported exception to it.
 */
#include "ui/command.h"

#include <QObject>

namespace tsc {
namespace {

CommandFailureHandler installedHandler = nullptr;

}  // namespace

CommandFailureHandler setCommandFailureHandler(CommandFailureHandler handler)
{
    // Returned so that a caller can put it back later.
    const CommandFailureHandler previous = installedHandler;
    installedHandler = handler;
    return previous;
}

void commandFailed(QObject* sender, std::exception_ptr error)
{
    // With no handler installed, a failure ends the program.
    if (!installedHandler)
        std::terminate();
    installedHandler(sender, std::move(error));
}

}  // namespace tsc
