// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include "app/main_routine.h"
#include "model/float_to_str.h"
#include "tests/gui/form_fixture.h"
#include "tests/gui/list_lines.h"
#include "ui/progress_display.h"
#include "ui/result_list_lines.h"

namespace tsc::test {
namespace {

using namespace std::chrono_literals;

// Checks how long work reports its progress and how it stops when cancelled. The first tests drive
// the dialog display directly, with delays of zero or an hour so that the outcome does not hang on
// the machine's speed, and look for its box among the window's children. The form tests put a
// recording fake in its place and compare the label, total and advances of each piece of work with
// what the list and chart then hold. The last test uses the window with its own display and counts
// the boxes that appear.
QProgressDialog* progressBox(const QWidget& window) { return window.findChild<QProgressDialog*>(); }

// Records every progress box the toolkit shows.
class ShownBoxes : public QObject {
public:
    // A filter on the application object sees the events of the other objects too, so a box that
    // was shown and removed again before the test looks is still counted.
    ShownBoxes() { QCoreApplication::instance()->installEventFilter(this); }
    ~ShownBoxes() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(object))
            ++count;
        // Returning false passes the event on, so that counting a box does not keep it from being
        // shown.
        return false;
    }
};

TEST(DialogProgress, WorkEndingSoonShowsNothing)
{
    QWidget window;
    ShownBoxes shown;
    DialogProgressDisplay display;
    display.begin(window, QStringLiteral("計算中…"), 100);
    EXPECT_TRUE(display.advance(50));
    EXPECT_EQ(progressBox(window), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    display.end();
    // Checked after the end, so that a box shown by end() itself would count as well.
    EXPECT_EQ(shown.count, 0);
}

TEST(DialogProgress, LongWorkShowsAModalBoxThatCancels)
{
    QWidget window;
    DialogProgressDisplay display({.showAfter = 0ms, .repaintEvery = 0ms});
    display.begin(window, QStringLiteral("計算中…"), 2'000'001);
    // With both delays at zero a box would be due at once; it is the count reaching the total that
    // holds it back. The smaller count that follows does bring it up.
    EXPECT_TRUE(display.advance(2'000'001));  // the work ends: no box for it
    EXPECT_EQ(progressBox(window), nullptr);

    EXPECT_TRUE(display.advance(16384));
    QProgressDialog* box = progressBox(window);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(box->labelText(), QStringLiteral("計算中…"));
    EXPECT_EQ(box->maximum(), 2'000'001);
    EXPECT_EQ(box->value(), 16384);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);

    QPushButton* cancel = box->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("中止"));
    cancel->click();
    // The click itself stops nothing: the work learns of it from the false that the next advance
    // returns.
    EXPECT_FALSE(display.advance(32768));

    display.end();
    // The box must be gone from the window's children, not merely hidden, and the override cursor
    // taken back.
    EXPECT_EQ(progressBox(window), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Between repaints an advance only moves on.
TEST(DialogProgress, RepaintsOnlyEverySoOften)
{
    QWidget window;
    DialogProgressDisplay display({.showAfter = 0ms, .repaintEvery = 1h});
    display.begin(window, QStringLiteral("消去中…"), 100);
    EXPECT_TRUE(display.advance(10));
    EXPECT_TRUE(display.advance(20));
    ASSERT_NE(progressBox(window), nullptr);
    // The first advance creates the box at 10. The second falls within the hour, so the box still
    // says 10 although the work stands at 20, and the work is told to go on.
    EXPECT_EQ(progressBox(window)->value(), 10);
    display.end();
}

using ProgressTest = FormTest;

// What a press leaves on the window.
struct Shown {
    QString memo;
    QString peak;
    std::vector<ChartPoint> points;
};

TEST_F(ProgressTest, ACancelledPressKeepsTheRowsDeliveredAndShowsNoBox)
{
    const auto shown = [this] {
        // The span is a view of the series' points, so they are copied to keep the cancelled state
        // for the comparison with the later whole press.
        const std::span<const ChartPoint> points = form->series().points().all();
        return Shown{memoText(), form->peakField().text(), {points.begin(), points.end()}};
    };
    form->inputField(CurveInput::EndTemperature).setText(QStringLiteral("50199"));  // 50,000 rows
    progress.cancelAt = 1;
    calculate();
    ASSERT_EQ(progress.works.size(), 1u);
    const FakeProgressDisplay::Work& work = progress.works[0];
    EXPECT_EQ(work.label, QStringLiteral("計算中…"));
    EXPECT_EQ(work.total, 50000);
    ASSERT_EQ(work.advances.size(), 1u);
    EXPECT_TRUE(work.ended);
    EXPECT_TRUE(boxes().shown.empty());
    // The one advance tells how many rows had been delivered by then. The list must hold just
    // these below its start line, so no row may follow the refused advance.
    const std::int64_t delivered = work.advances[0];
    ASSERT_LT(delivered, 50000);
    EXPECT_EQ(form->resultList().lineCount(), 1 + delivered);
    const Shown cancelled = shown();

    // The rows a whole press delivers first, the peak the largest of them.
    SetUp();
    form->inputField(CurveInput::EndTemperature).setText(QStringLiteral("50199"));
    calculate();
    const Shown whole = shown();
    EXPECT_TRUE(whole.memo.startsWith(cancelled.memo));
    // The cancelled text must end at a line break; a prefix cut off within a number would pass the
    // check above.
    EXPECT_EQ(whole.memo.at(cancelled.memo.size() - 1), u'\n');
    ASSERT_EQ(cancelled.points.size(), static_cast<std::size_t>(delivered));
    double peak = 0;
    for (std::size_t i = 0; i < cancelled.points.size(); ++i) {
        ASSERT_TRUE(cancelled.points[i].x == whole.points[i].x && cancelled.points[i].y == whole.points[i].y) << i;
        peak = std::max(peak, whole.points[i].y);
    }
    // The peak field is compared as text, formatted in the same way from the largest of the
    // delivered rows, not of all 50,000.
    EXPECT_EQ(cancelled.peak, QString::fromStdString(floatToStr(static_cast<long double>(peak), NumberFormat{})));
}

// The rows count up in pieces to the end, each row a line below the start
// line; a press that fails ends its work before the box.
TEST_F(ProgressTest, APressCountsItsRowsAndEndsBeforeAnyFailureBox)
{
    form->inputField(CurveInput::EndTemperature).setText(QStringLiteral("50199"));
    calculate();
    ASSERT_EQ(progress.works.size(), 1u);
    const std::vector<std::int64_t>& advances = progress.works[0].advances;
    ASSERT_FALSE(advances.empty());
    for (std::size_t i = 1; i < advances.size(); ++i)
        EXPECT_GT(advances[i], advances[i - 1]);
    // The last advance may stay below the total, since ending the work needs no final count.
    EXPECT_LE(advances.back(), 50000);
    const QStringList lines = splitLines(memoText());
    ASSERT_EQ(lines.size(), 1 + 50000);
    ASSERT_EQ(pointCount(), 50000u);
    for (std::size_t i = 0; i < pointCount(); ++i) {
        const double current = form->series().points()[i].y;
        ASSERT_EQ(lines[static_cast<qsizetype>(i) + 1],
                  QString::fromStdString(floatToStr(static_cast<long double>(current), NumberFormat{})))
            << i;
    }

    bool endedBeforeBox = false;
    // The state is read while the box is open, because after the press the work has ended in
    // either order.
    boxes().whileOpen = [&](const ShownBox&) { endedBeforeBox = progress.works.back().ended; };
    form->inputField(CurveInput::HeatingRate).setText(QStringLiteral("0"));
    calculate();
    ASSERT_EQ(boxes().shown.size(), 1u);
    EXPECT_TRUE(endedBeforeBox);
}

TEST_F(ProgressTest, AClearCountsTheListsLinesThenTheChartsPoints)
{
    calculate();
    clear();
    ASSERT_EQ(progress.works.size(), 2u);
    const FakeProgressDisplay::Work& work = progress.works[1];
    EXPECT_EQ(work.label, QStringLiteral("消去中…"));
    // The list has 202 lines, the start line and 201 rows, and the chart 201 points, 403 steps in
    // all. The single advance comes at 202, when the lines are done and the points are still to
    // go.
    EXPECT_EQ(work.total, 202 + 201);
    EXPECT_EQ(work.advances, std::vector<std::int64_t>{202});
    EXPECT_TRUE(work.ended);
}

// A load counts its lines; cancelled, it leaves the list as it was.
TEST_F(ProgressTest, ALoadCountsItsLinesAndACancelKeepsTheOldList)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lines.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("1.5\n").repeated(50'000));
    // Closing writes out what the file object still buffers, so that the load finds all the lines.
    file.close();

    // Fills the list first, so that the cancelled load has an old text to keep; this press is
    // works[0] and the load works[1].
    calculate();
    const QString before = memoText();
    progress.cancelAt = 1;
    picker.answers = {path};
    load();
    ASSERT_EQ(progress.works.size(), 2u);
    const FakeProgressDisplay::Work& cancelled = progress.works[1];
    EXPECT_EQ(cancelled.label, QStringLiteral("読み込み中…"));
    EXPECT_EQ(cancelled.total, 50'000);
    EXPECT_TRUE(cancelled.ended);
    EXPECT_EQ(memoText(), before);
    EXPECT_TRUE(boxes().shown.empty());

    progress.cancelAt.reset();
    picker.answers = {path};
    load();
    ASSERT_EQ(progress.works.size(), 3u);
    // The lines are counted in pieces of 20,000, and the last piece holds the remaining 10,000.
    EXPECT_EQ(progress.works[2].advances, (std::vector<std::int64_t>{20'000, 40'000, 50'000}));
    EXPECT_EQ(form->resultList().lineCount(), 50'000);
    EXPECT_EQ(memoText(), QString::fromLatin1(QByteArray("1.5\n").repeated(50'000)));
}

// The window as the program makes it, with its own progress box.
TEST(ProgressWindow, AQuickPressShowsNoProgressBox)
{
    FakeFilePicker picker;
    std::unique_ptr<MainWindow> form = newMainWindow(testApplication(), picker);
    form->show();
    ShownBoxes shown;
    // The fake boxes are shared by the whole program and this test has no fixture, so boxes from
    // earlier tests must be dropped here.
    boxes().shown.clear();
    form->calculateButton().click();
    form->clearButton().click();
    EXPECT_EQ(shown.count, 0);
    EXPECT_TRUE(boxes().shown.empty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace tsc::test
