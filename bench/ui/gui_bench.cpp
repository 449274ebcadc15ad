// SPDX-License-Identifier: MIT
// A whole press of "けいさん" up to the first paint, offscreen, against its
// floor: what the toolkit alone spends to show the same rows, that is one
// bulk insert of their text into the text list, one replace of their points into
// the chart's line series and one paint of the window. The ratios between
// these, taken from one run, are what scripts/bench.sh prints.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QChart>
#include <QCoreApplication>
#include <QLineEdit>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QPushButton>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QXYSeries>

#include "app/application.h"
#include "app/main_routine.h"
#include "app/message_box.h"
#include "bench/bench_process.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "model/calculate_curve.h"
#include "model/curve_input_fields.h"
#include "model/float_to_str.h"
#include "ui/file_picker.h"
#include "ui/main_window.h"
#include "ui/progress_display.h"
#include "ui/result_list.h"
#include "ui/row_limit.h"

namespace {

using namespace tsc;

// The inputs are the initial ones with a longer range: a box means a broken benchmark.
class NoBoxes final : public MessageBox {
public:
    void showError(ErrorBoxKind, const QString& caption, const QString& text) override
    {
        std::fprintf(stderr, "unexpected box %s: %s\n", qPrintable(caption), qPrintable(text));
        std::abort();
    }
};

class NoFiles final : public FilePicker {
public:
    std::optional<QString> pickFile(QWidget*, FileDialogKind, const QString&) override { return std::nullopt; }
};

NoFiles noFiles;

// What a press of `rows` rows puts on the window, computed once per row count.
struct PressOutput {
    QString appendedText;  // the text list's lines, each followed by a line break
    QList<QPointF> points;
};

class Collector final : public CurveSink {
public:
    explicit Collector(PressOutput& output) : output_(output) {}
    void acceptRow(const CurveRow& row, double) override
    {
        output_.appendedText +=
            QString::fromStdString(floatToStr(static_cast<long double>(row.current), NumberFormat{}));
        output_.appendedText += u'\n';
        output_.points.append(QPointF(row.temperature, row.current));
    }
    void onExpOverflow() override { std::abort(); }  // the default inputs never overflow

private:
    PressOutput& output_;
};

QString endTemperatureText(std::int64_t rows) { return QString::number(200 + rows - 1); }

const PressOutput& pressOutput(std::int64_t rows)
{
    static std::map<std::int64_t, PressOutput> outputs;
    auto [it, added] = outputs.try_emplace(rows);
    if (added) {
        Collector collector(it->second);
        CurveInputTexts texts = defaultCurveInputTexts();
        texts[static_cast<std::size_t>(CurveInput::EndTemperature)] = endTemperatureText(rows).toStdString();
        calculateCurve(readCurveInputs(texts, NumberFormat{}), collector);
    }
    return it->second;
}

// The whole window with every control painted at once, as a picture.
void paint(QWidget& window) { benchmark::DoNotOptimize(window.grab()); }

// The first paint after a change: the work the change posted (layout
// requests, scene updates) is delivered, then the window is painted.
void paintNow(QWidget& window)
{
    QCoreApplication::sendPostedEvents();
    paint(window);
}

// Never shows a box.
class NoProgress final : public ProgressDisplay {
public:
    void begin(QWidget&, const QString&, std::int64_t) override {}
    bool advance(std::int64_t) override { return true; }
    void end() override {}
};

// The window's own progress box, and the longest stretch of a command
// without a call to it, in which the box cannot be repainted.
class TimedProgress final : public ProgressDisplay {
public:
    void begin(QWidget& window, const QString& label, std::int64_t total) override
    {
        real_.begin(window, label, total);
        last_ = Clock::now();
    }
    bool advance(std::int64_t done) override
    {
        note();
        const bool goOn = real_.advance(done);
        last_ = Clock::now();
        return goOn;
    }
    void end() override
    {
        note();
        real_.end();
    }
    double longestMs() const { return std::chrono::duration<double, std::milli>(longest_).count(); }

private:
    using Clock = std::chrono::steady_clock;
    void note() { longest_ = std::max(longest_, Clock::now() - last_); }

    DialogProgressDisplay real_;
    Clock::time_point last_;
    Clock::duration longest_{};
};

// A shown window holding the initial texts, its range widened to `rows`
// rows, exposed by the platform and painted once, as on a screen; its
// progress shown by `progress`, or as the program shows it.
std::unique_ptr<MainWindow> newWindow(std::int64_t rows, ProgressDisplay* progress = nullptr)
{
    auto& application = *static_cast<Application*>(QCoreApplication::instance());
    std::unique_ptr<MainWindow> form =
        progress ? newMainWindow(application, noFiles, *progress) : newMainWindow(application, noFiles);
    form->setNumberFormat(NumberFormat{});
    form->inputField(CurveInput::EndTemperature).setText(endTemperatureText(rows));
    form->show();
    QCoreApplication::processEvents();
    paintNow(*form);
    return form;
}

void press(MainWindow& form, std::int64_t expectedMemoLines)
{
    form.calculateButton().click();
    paintNow(form);
    if (form.resultList().lineCount() != expectedMemoLines) {
        std::fprintf(stderr, "a press left %d memo lines, not %lld\n", form.resultList().lineCount(),
                     static_cast<long long>(expectedMemoLines));
        std::abort();
    }
}

QXYSeries& lineDrawing(MainWindow& form) { return *static_cast<QXYSeries*>(form.chart().chart()->series().front()); }

void BM_FirstPress(benchmark::State& state)
{
    const std::int64_t rows = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto form = newWindow(rows);
        state.ResumeTiming();
        press(*form, 1 + rows);
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// A press with its progress box open from the first piece of rows, and the
// same press never showing one.
// A whole press with `progress` as the window's progress display.
void timePress(benchmark::State& state, ProgressDisplay& progress)
{
    const std::int64_t rows = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto form = newWindow(rows, &progress);
        state.ResumeTiming();
        press(*form, 1 + rows);
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_PressWithBox(benchmark::State& state)
{
    using namespace std::chrono_literals;
    DialogProgressDisplay progress({.showAfter = 0ms});
    timePress(state, progress);
}

void BM_PressWithoutBox(benchmark::State& state)
{
    NoProgress progress;
    timePress(state, progress);
}

// The same range again without clearing: the new points interleave with the old.
void BM_SecondPress(benchmark::State& state)
{
    const std::int64_t rows = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto form = newWindow(rows);
        press(*form, 1 + rows);
        state.ResumeTiming();
        press(*form, 1 + 2 * rows);
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// The press's text inserted into the memo in one go, undo off as the memo has it.
void BM_FloorMemoInsert(benchmark::State& state)
{
    const std::int64_t rows = state.range(0);
    const QString& text = pressOutput(rows).appendedText;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = newWindow(rows);
        QTextDocument& document = *form->resultList().document();
        document.setUndoRedoEnabled(false);
        state.ResumeTiming();
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// The press's points handed to the chart's line series in one replace.
void BM_FloorSeriesReplace(benchmark::State& state)
{
    const std::int64_t rows = state.range(0);
    const QList<QPointF>& points = pressOutput(rows).points;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = newWindow(rows);
        QXYSeries& drawing = lineDrawing(*form);
        state.ResumeTiming();
        drawing.replace(points);
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// One paint of the window as a press leaves it.
void BM_FloorPaint(benchmark::State& state)
{
    const std::int64_t rows = state.range(0);
    auto form = newWindow(rows);
    press(*form, 1 + rows);
    for (auto _ : state)
        paint(*form);
    state.SetItemsProcessed(state.iterations() * rows);
}

// The largest press the window takes, once: too long to repeat. Beside its
// time, the longest stretch in which its progress box went unrepainted.
void BM_LargestPress(benchmark::State& state)
{
    TimedProgress progress;
    timePress(state, progress);
    state.SetLabel("unrepainted " + std::to_string(static_cast<long>(progress.longestMs())) + " ms");
}

// "くりあ" after the largest press, up to the first paint.
void BM_ClearAfterLargestPress(benchmark::State& state)
{
    const std::int64_t rows = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto form = newWindow(rows);
        press(*form, 1 + rows);
        state.ResumeTiming();
        form->clearButton().click();
        paintNow(*form);
        state.PauseTiming();
        if (form->resultList().lineCount() != 0 || !form->chart().series().points().empty()) {
            std::fprintf(stderr, "a clear left lines or points\n");
            std::abort();
        }
        form.reset();
        state.ResumeTiming();
    }
}

void registerLargest(const char* name, void (*run)(benchmark::State&))
{
    benchmark::RegisterBenchmark(name, run)
        ->Arg(kMaxShownRows)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// Every iteration builds a window of its own outside the timing, so the
// iterations are counted rather than timed; three runs each, as on a shared
// machine the median is the figure to compare.
struct Size {
    std::int64_t rows;
    benchmark::IterationCount iterations;
};
constexpr Size kSizes[] = {{201, 50}, {20001, 10}, {200001, 2}};

void registerAt(const char* name, void (*run)(benchmark::State&), Size size)
{
    benchmark::RegisterBenchmark(name, run)
        ->Arg(size.rows)
        ->Iterations(size.iterations)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

void registerAtEachSize(const char* name, void (*run)(benchmark::State&))
{
    for (const Size& size : kSizes)
        registerAt(name, run, size);
}

void registerAtLongestSize(const char* name, void (*run)(benchmark::State&))
{
    registerAt(name, run, kSizes[std::size(kSizes) - 1]);
}

QtMessageHandler defaultMessageHandler = nullptr;

// The offscreen platform warns at every shown window that it keeps no size hints.
void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        defaultMessageHandler(type, context, message);
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultMessageHandler = qInstallMessageHandler(dropSizeHintWarnings);
    NoBoxes boxes;
    Application application(argc, argv, boxes);
    registerAtEachSize("BM_FirstPress", BM_FirstPress);
    registerAtEachSize("BM_SecondPress", BM_SecondPress);
    registerAtEachSize("BM_FloorMemoInsert", BM_FloorMemoInsert);
    registerAtEachSize("BM_FloorSeriesReplace", BM_FloorSeriesReplace);
    registerAtEachSize("BM_FloorPaint", BM_FloorPaint);
    registerAtLongestSize("BM_PressWithBox", BM_PressWithBox);
    registerAtLongestSize("BM_PressWithoutBox", BM_PressWithoutBox);
    registerLargest("BM_LargestPress", BM_LargestPress);
    registerLargest("BM_ClearAfterLargestPress", BM_ClearAfterLargestPress);
    return tsc::bench::runBenchmarks(argc, argv);
}
