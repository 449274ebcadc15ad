// SPDX-License-Identifier: MIT
// The worker's fit is the session's, delivered through the event loop; a
// cancel ends it without a result.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>

#include "lab/fit_runner.h"
#include "lab/result_export.h"
#include "lab/session_fit.h"
#include "tests/lab/lab_fixture.h"

namespace tsc::lab {
namespace {

TEST(FitRunner, DeliversTheSessionsFit)
{
    SessionState state = test::stateWith("two-peaks.tsv", 0.1);
    state.settings.peaks = 2;
    FitRunner runner;
    QSignalSpy finished(&runner, &FitRunner::finished);
    ASSERT_TRUE(runner.start(state, FitJob::Fit));
    EXPECT_FALSE(runner.start(state, FitJob::Fit));
    ASSERT_TRUE(finished.wait(120000));
    const LabResult result = finished.at(0).at(0).value<LabResult>();
    EXPECT_EQ(resultTable(state, result), resultTable(state, runSessionFit(state)));
}

TEST(FitRunner, ACancelledFitGivesNoResult)
{
    SessionState state = test::stateWith("four-peaks.tsv", 1);
    state.settings.automaticPeaks = true;
    FitRunner runner;
    QSignalSpy cancelled(&runner, &FitRunner::cancelled);
    QSignalSpy finished(&runner, &FitRunner::finished);
    ASSERT_TRUE(runner.start(state, FitJob::PeakCount));
    runner.cancel();
    ASSERT_TRUE(cancelled.wait(60000));
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(runner.isRunning());
}

// A fit long enough to watch (the number of peaks chosen from four-peaks
// with many starts each) tells its progress while it runs, its steps and
// its starts out of every number's, and a cancel then ends it within a few
// of the fit's checks, not at its end.
TEST(FitRunner, TellsProgressAndStopsSoonWhenCancelled)
{
    SessionState state = test::stateWith("four-peaks.tsv", 1);
    state.settings.automaticPeaks = true;
    state.settings.starts = 200;
    FitRunner runner;
    QSignalSpy progress(&runner, &FitRunner::progress);
    QSignalSpy starts(&runner, &FitRunner::startsDone);
    QSignalSpy cancelled(&runner, &FitRunner::cancelled);
    ASSERT_TRUE(runner.start(state, FitJob::PeakCount));
    // Two reports of each, the second further than the first: it moves.
    while ((progress.count() < 2 || starts.count() < 2) && runner.isRunning())
        progress.wait(1000);
    ASSERT_TRUE(runner.isRunning()) << "the fit ended before it could be cancelled";
    ASSERT_GE(progress.count(), 2);
    EXPECT_GT(progress.last().at(0).toInt(), 0);
    EXPECT_GE(progress.last().at(0).toInt(), progress.first().at(0).toInt());
    ASSERT_GE(starts.count(), 2);
    EXPECT_EQ(starts.first().at(0).toInt(), 0);
    EXPECT_GT(starts.last().at(0).toInt(), 0);
    EXPECT_LT(starts.last().at(0).toInt(), starts.last().at(1).toInt());
    EXPECT_EQ(starts.last().at(1).toInt() % 200, 0);  // every number of peaks tried fits 200
    QElapsedTimer clock;
    clock.start();
    runner.cancel();
    ASSERT_TRUE(cancelled.wait(10000));
    EXPECT_LT(clock.elapsed(), 5000);  // the fit checks every few solver steps
    EXPECT_FALSE(runner.isRunning());
}

TEST(FitRunner, TellsAFailure)
{
    SessionState state = test::stateWith("two-peaks.tsv", 0.1);
    state.curves[0].included = false;
    FitRunner runner;
    QSignalSpy failed(&runner, &FitRunner::failed);
    ASSERT_TRUE(runner.start(state, FitJob::Fit));
    ASSERT_TRUE(failed.wait(60000));
    EXPECT_EQ(failed.at(0).at(0).toString(), "no curve is included in the fit");
}

}  // namespace
}  // namespace tsc::lab
