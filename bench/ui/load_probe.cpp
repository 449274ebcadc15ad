// SPDX-License-Identifier: MIT
// What loading the largest files the text list accepts costs, offscreen:
// the window is shown, one file of the given kind is loaded through
// "ロード" and painted, and the time of the load and the peak resident size
// of the process (VmHWM) are printed beside the size before it. Run once per
// kind, each in a fresh process:
//
//   tscsim_load_probe lines|empty|long
//
//   lines  500,000 lines of a current's text (21 bytes with the break)
//   empty  500,000 empty lines
//   long   16 MiB of lines of 16,384 digits

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "app/application.h"
#include "app/main_routine.h"
#include "app/message_box.h"
#include "bench/bench_process.h"
#include "ui/file_picker.h"
#include "ui/main_window.h"
#include "ui/result_list.h"
#include "ui/text_file.h"

namespace {

using namespace tsc;
using bench::PrintedBoxes;
using bench::statusKib;


class OneFile final : public FilePicker {
public:
    explicit OneFile(QString path) : path_(std::move(path)) {}
    std::optional<QString> pickFile(QWidget*, FileDialogKind, const QString&) override { return path_; }

private:
    QString path_;
};


QByteArray largestFile(const char* kind)
{
    if (std::strcmp(kind, "empty") == 0)
        return QByteArray(kLoadLimitLines, '\n');
    if (std::strcmp(kind, "long") == 0) {
        const QByteArray line = QByteArray(kLoadLimitLineLength, '7') + '\n';
        return line.repeated(kLoadLimitBytes / line.size());
    }
    return QByteArray("1.09217606917061E-18\n").repeated(kLoadLimitLines);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s lines|empty|long\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrintedBoxes boxes;
    Application application(argc, argv, boxes);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("largest.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(largestFile(argv[1])) < 0)
            return 1;
    }
    OneFile picker(path);
    const std::unique_ptr<MainWindow> window = newMainWindow(application, picker);
    window->show();
    QCoreApplication::processEvents();  // the platform exposes the window
    window->grab();
    const long before = statusKib("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    window->loadAction().trigger();
    QCoreApplication::sendPostedEvents();
    window->grab();
    const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("kind=%s lines=%d seconds=%.2f rss_before_kib=%ld peak_kib=%ld\n", argv[1],
                window->resultList().lineCount(), elapsed, before, statusKib("VmHWM"));
    return 0;
}
