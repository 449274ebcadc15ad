// SPDX-License-Identifier: MIT
// tscsim: the window.

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "app/application.h"
#include "app/main_routine.h"
#include "app/message_box.h"
#include "ui/file_picker.h"
#include "ui/main_window.h"

namespace {

// What the toolkit says while it starts, held back: without a display it
// says several lines and aborts; the user gets one clear line instead.
struct HeldMessage {
    QtMsgType type;
    QString text;
};
std::vector<HeldMessage>& heldMessages()
{
    static std::vector<HeldMessage> messages;
    return messages;
}

constexpr char kNoDisplay[] =
    "tscsim: ウィンドウを表示するディスプレイがありません (tscsim-cli はディスプレイなしで動きます) / "
    "no display to show the window on (tscsim-cli runs without one)\n";

void holdStartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        std::_Exit(1);
    }
    heldMessages().push_back({type, qFormatLogMessage(type, context, text)});
}

}  // namespace

int main(int argc, char* argv[])
{
    // The program reads no argument, and the toolkit gets none either: its
    // own options (-reverse, -style, -qwindowgeometry…) would change the window.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    (void)argc;

    tsc::StandardMessageBox messageBox;
    tsc::StandardFilePicker filePicker;
    const QtMessageHandler previous = qInstallMessageHandler(holdStartUpMessage);
    tsc::Application application(toolkitArgc, toolkitArgv, messageBox);
    qInstallMessageHandler(previous);
    for (const HeldMessage& message : heldMessages())
        std::fprintf(stderr, "%s\n", qPrintable(message.text));
    heldMessages().clear();

    return tsc::runMainWindow(application, [&] { return tsc::newMainWindow(application, filePicker); });
}
