// SPDX-License-Identifier: MIT
// The plot shows the fit as the command line's --curve table has it, and
// zooms about the pointer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <sstream>

#include "lab/plot_data.h"
#include "lab/plot_view.h"
#include "lab/session_fit.h"
#include "tests/lab/lab_fixture.h"

namespace tsc::lab {
namespace {

// The columns of a --curve table, by row.
std::vector<std::vector<double>> tableRows(const std::string& text)
{
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        rows.emplace_back();
        for (double value = 0; fields >> value;)
            rows.back().push_back(value);
    }
    return rows;
}

TEST(PlotData, ShowsTheCommandLinesFittedCurve)
{
    SessionState state = test::stateWith("four-peaks.tsv", 1);
    state.settings.peaks = 4;
    state.settings.background = fit::BackgroundKind::Linear;
    state.result = runSessionFit(state);
    for (const fit::PeakEstimate& peak : state.result->result.peaks)
        state.peaks.push_back({peak.value, {}});
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString curve = folder.filePath("curve.tsv");
    const test::CliRun cli = test::runCli({"fit", "--peaks", "4", "--background", "linear",
                                           test::examplePath("four-peaks.tsv") + "@1", "--curve", curve});
    ASSERT_EQ(cli.status, 0) << cli.errors;
    QFile file(curve);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<std::vector<double>> rows = tableRows(file.readAll().toStdString());

    const PlotData data = plotDataOf(state);
    // measured, four peaks, the background, the total
    ASSERT_EQ(data.main.size(), 7u);
    ASSERT_EQ(data.residual.size(), 1u);
    ASSERT_EQ(rows.size(), data.main.back().y.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(data.main.back().y[i], rows[i][2]) << i;
        for (std::size_t p = 0; p < 4; ++p)
            EXPECT_EQ(data.main[1 + p].y[i], rows[i][3 + p]);
        EXPECT_EQ(data.main[5].y[i], rows[i][7]);
        EXPECT_EQ(data.residual[0].y[i], rows[i][1] - rows[i][2]);
    }
    ASSERT_EQ(data.markers.size(), 4u);
    for (std::size_t p = 0; p < 4; ++p)
        EXPECT_NEAR(data.markers[p].temperature, state.result->result.peaks[p].peakTemperature, 0.5);
}

TEST(PlotView, ZoomsAboutThePointerAndShowsAllAgain)
{
    PlotView view;
    view.resize(800, 600);
    SessionState state = test::stateWith("two-peaks.tsv", 0.1);
    view.setData(plotDataOf(state));
    const AxisRange all = view.temperatureRange();
    const double x = 300;
    const double under = view.temperatureAt(x);
    QWheelEvent wheel(QPointF(x, 200), view.mapToGlobal(QPointF(x, 200)), {}, {0, 240}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    const AxisRange zoomed = view.temperatureRange();
    EXPECT_NEAR(zoomed.hi - zoomed.lo, (all.hi - all.lo) * 0.64, 1e-9);
    EXPECT_NEAR(view.temperatureAt(x), under, 1e-9);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_NEAR(view.temperatureRange().lo, zoomed.lo + 0.1 * (zoomed.hi - zoomed.lo), 1e-9);
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(view.temperatureRange().lo, all.lo);
    EXPECT_EQ(view.temperatureRange().hi, all.hi);
}

}  // namespace
}  // namespace tsc::lab
