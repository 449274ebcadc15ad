// SPDX-License-Identifier: MIT
// An error box for a field of a megabyte, opened and closed offscreen,
// against the box for an ordinary field: the box shows the start and end of
// an over-long text, so both cost about the same.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "app/box_text.h"
#include "app/error_presenter.h"
#include "app/message_box.h"
#include "bench/bench_process.h"
#include "model/exceptions.h"

namespace {

using namespace tsc;

void showAndClose(benchmark::State& state, qsizetype fieldLength)
{
    StandardMessageBox boxes;
    ErrorPresenter presenter(boxes, QStringLiteral("Tscsim"), QStringLiteral("tscsim"));
    const ConvertError error("'" + std::string(static_cast<std::size_t>(fieldLength), '7') +
                             "' は浮動小数点数ではありません");
    for (auto _ : state) {
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        presenter.showException(error);
    }
}

void BM_ErrorBoxShortField(benchmark::State& state) { showAndClose(state, 8); }
void BM_ErrorBoxHugeField(benchmark::State& state) { showAndClose(state, qsizetype{1} << 20); }

BENCHMARK(BM_ErrorBoxShortField)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ErrorBoxHugeField)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return tsc::bench::runBenchmarks(argc, argv);
}
