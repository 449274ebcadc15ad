// SPDX-License-Identifier: MIT
// The memory a press of "けいさん" takes, offscreen: the window is shown with
// the initial texts and its range widened to ROWS rows, pressed PRESSES
// times (default once) and painted after each press; then the peak resident
// size of the process (VmHWM) is printed beside the size before the first
// press. Run once per row count, each in a fresh process:
//
//   tscsim_press_memory ROWS [PRESSES]

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <QByteArray>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <memory>

#include <QString>

#include "app/application.h"
#include "app/main_routine.h"
#include "app/message_box.h"
#include "bench/bench_process.h"
#include "ui/file_picker.h"
#include "ui/main_window.h"
#include "ui/result_list.h"

namespace {

using namespace tsc;
using bench::PrintedBoxes;
using bench::statusKib;


class NoFiles final : public FilePicker {
public:
    std::optional<QString> pickFile(QWidget*, FileDialogKind, const QString&) override { return std::nullopt; }
};

// A size line of /proc/self/status, in KiB.

// The work the press posted, then the whole window painted at once.
void paintNow(QWidget& window)
{
    QCoreApplication::sendPostedEvents();
    window.grab();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ROWS [PRESSES]\n", argv[0]);
        return 2;
    }
    const long long rows = std::atoll(argv[1]);
    const int presses = argc > 2 ? std::atoi(argv[2]) : 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrintedBoxes boxes;
    NoFiles noFiles;
    Application application(argc, argv, boxes);
    const std::unique_ptr<MainWindow> window = newMainWindow(application, noFiles);
    MainWindow& form = *window;
    form.setNumberFormat(NumberFormat{});
    form.inputField(CurveInput::EndTemperature).setText(QString::number(200 + rows - 1));
    form.show();
    QCoreApplication::processEvents();  // the platform exposes the window
    paintNow(form);
    const long before = statusKib("VmRSS");
    for (int n = 0; n < presses; ++n) {
        form.calculateButton().click();
        paintNow(form);
    }
    std::printf("rows=%lld presses=%d memo_lines=%d rss_before_kib=%ld peak_kib=%ld rss_after_kib=%ld\n", rows, presses,
                form.resultList().lineCount(), before, statusKib("VmHWM"), statusKib("VmRSS"));
    return 0;
}
