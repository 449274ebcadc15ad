#pragma once
// Runs the window's commands. An exception that ends a command is caught
// right here, inside the slot, and handed once to the handler that the
// application installs: it never unwinds through the toolkit.

#include <exception>

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

namespace tsc {

using CommandFailureHandler = void (*)(QObject* sender, std::exception_ptr error);

// Installs `handler` and returns the previous one (none at first).
CommandFailureHandler setCommandFailureHandler(CommandFailureHandler handler);

// Hands `error` to the installed handler; without one the program cannot
// show it and ends.
void commandFailed(QObject* sender, std::exception_ptr error);

template <class Command>
void runCommand(QObject* sender, Command&& command)
{
    try {
        command();
    } catch (...) {
        commandFailed(sender, std::current_exception());
    }
}

}  // namespace tsc
