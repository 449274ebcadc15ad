// SPDX-License-Identifier: MIT
#pragma once
// Drawing without a display: the toolkit's application started on the
// offscreen platform for just the drawing, its own chatter kept off stderr.

#include <QtGlobal>

#include <string>

namespace tsc::cli {

// The toolkit's own messages (a missing runtime folder, say) would break the
// tool's promise of one line per failure on stderr.
inline void dropToolkitMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// Runs `draw` (returning a file's bytes) while an `Application`
// (QGuiApplication, or QApplication for widgets) lives on the offscreen
// platform.
template <typename Application, typename Draw>
std::string drawOffscreen(Draw draw)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QtMessageHandler previous = qInstallMessageHandler(dropToolkitMessages);
    std::string bytes;
    {
        // The toolkit keeps these while the application lives: this block.
        int argc = 1;
        char name[] = "tscsim-cli";
        char* argv[] = {name, nullptr};
        const Application application(argc, argv);
        bytes = draw();
    }
    qInstallMessageHandler(previous);
    return bytes;
}

}  // namespace tsc::cli
