// SPDX-License-Identifier: MIT
// Every edit of a session is undone and redone exactly; a peak added or
// moved to a temperature has its maximum there.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QJsonDocument>

#include <algorithm>
#include <functional>

#include "lab/session.h"
#include "lab/session_fit.h"
#include "lab/workspace_file.h"
#include "tests/lab/lab_fixture.h"

namespace tsc::lab {
namespace {

QByteArray snapshot(const Session& session)
{
    return QJsonDocument(workspaceJson(session.state())).toJson(QJsonDocument::Compact);
}

struct Edit {
    const char* name;
    std::function<void(Session&)> apply;
};

class SessionEdit : public testing::TestWithParam<Edit> {};

TEST_P(SessionEdit, UndoesAndRedoesExactly)
{
    Session session;
    session.addCurves(test::stateWith("two-peaks.tsv", 0.1).curves);
    session.addPeakAt(330);
    session.addPeakAt(390);
    const QByteArray before = snapshot(session);
    const int depth = session.undoStack()->count();
    GetParam().apply(session);
    const QByteArray after = snapshot(session);
    EXPECT_NE(after, before);
    EXPECT_EQ(session.undoStack()->count(), depth + 1);
    session.undoStack()->undo();
    EXPECT_EQ(snapshot(session), before);
    session.undoStack()->redo();
    EXPECT_EQ(snapshot(session), after);
}

LabSettings secondOrder()
{
    LabSettings settings;
    settings.order = kinetics::Order::Second;
    return settings;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SessionEdit,
    testing::Values(Edit{"AddPeak", [](Session& s) { s.addPeakAt(360); }},
                    Edit{"DeletePeak", [](Session& s) { s.deletePeak(0); }},
                    Edit{"MovePeak", [](Session& s) { s.movePeak(1, 400); }},
                    Edit{"FixValue", [](Session& s) { s.setFixed(0, fit::Parameter::Energy, true); }},
                    Edit{"SetValue", [](Session& s) { s.setPeakValue(1, fit::Parameter::Log10Frequency, 11.5); }},
                    Edit{"Setting", [](Session& s) { s.setSettings(secondOrder()); }},
                    Edit{"Include", [](Session& s) { s.setCurveIncluded(0, false); }},
                    Edit{"Rate", [](Session& s) { s.setCurveRate(0, 0.3); }},
                    Edit{"FindPeaks", [](Session& s) { s.findPeaks(); }},
                    Edit{"ApplyFit", [](Session& s) { s.applyFit(runSessionFit(s.state())); }}),
    [](const testing::TestParamInfo<Edit>& row) { return std::string(row.param.name); });

// Where the first-order peak's current is highest on a grid of 0.01 K,
// from the kinetics' own curve (not the peak condition the session uses).
double curveMaximum(const SessionState& state, const fit::PeakValues& values)
{
    analysis::MeasuredCurve grid;
    const double first = state.curves[0].points->temperatures.front();
    for (double t = first; t < 600; t += 0.01) {
        grid.temperatures.push_back(t);
        grid.currents.push_back(0);
    }
    fit::FitResult result;
    result.peaks.push_back({values, {}, 0, 0, 0, {}});
    result.backgrounds.resize(1);
    fit::FitOptions options;
    const fit::RatedCurve curve{&grid, state.curves[0].rate};
    const std::vector<double> current = fit::evaluateModel(result, options, curve, 0).peaks[0];
    return grid
        .temperatures[static_cast<std::size_t>(std::max_element(current.begin(), current.end()) - current.begin())];
}

TEST(Session, AddedAndMovedPeaksHaveTheirMaximumThere)
{
    Session session;
    session.addCurves(test::stateWith("two-peaks.tsv", 0.1).curves);
    session.addPeakAt(350);
    EXPECT_NEAR(curveMaximum(session.state(), session.state().peaks[0].start), 350, 0.02);
    const double energy = session.state().peaks[0].start.energy;
    session.movePeak(0, 372.5);
    EXPECT_NEAR(curveMaximum(session.state(), session.state().peaks[0].start), 372.5, 0.02);
    EXPECT_EQ(session.state().peaks[0].start.energy, energy);
}

TEST(Session, AppliedFitKeepsTheFixedMarksAndUndoGivesTheOldResultBack)
{
    Session session;
    session.addCurves(test::stateWith("two-peaks.tsv", 0.1).curves);
    session.setSettings([] {
        LabSettings settings;
        settings.peaks = 2;
        return settings;
    }());
    session.findPeaks();
    session.setFixed(0, fit::Parameter::Log10Frequency, true);
    const LabResult result = runSessionFit(session.state());
    session.applyFit(result);
    EXPECT_TRUE(session.state().peaks[0].fixed[static_cast<std::size_t>(fit::Parameter::Log10Frequency)]);
    EXPECT_EQ(session.state().peaks[1].start.energy, result.result.peaks[1].value.energy);
    ASSERT_TRUE(session.state().result);
    session.undoStack()->undo();
    EXPECT_FALSE(session.state().result);
}

TEST(Session, RefusesAPeakItDoesNotHave)
{
    Session session;
    session.addCurves(test::stateWith("two-peaks.tsv", 0.1).curves);
    EXPECT_THROW(session.deletePeak(0), std::out_of_range);
    EXPECT_EQ(session.undoStack()->count(), 1);
}

// A rate a workspace could not hold is no edit: inf was taken and then
// saved as a file that did not reopen.
TEST(Session, RefusesARateThatIsNoFiniteNumberAbove0)
{
    Session session;
    session.addCurves(test::stateWith("two-peaks.tsv", 0.1).curves);
    for (const double rate : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_THROW(session.setCurveRate(0, rate), std::invalid_argument) << rate;
    EXPECT_EQ(session.undoStack()->count(), 1);
}

}  // namespace
}  // namespace tsc::lab
