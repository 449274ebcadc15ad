// SPDX-License-Identifier: MIT
// A peak's own ranges: edited as one undoable step, refused with the fit's
// reason, kept by the workspace, typed into the dialog, and held by the fit.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QUndoStack>

#include <string>
#include <vector>

#include "lab/bounds_dialog.h"
#include "lab/session.h"
#include "lab/session_fit.h"
#include "lab/workspace_file.h"
#include "tests/lab/lab_fixture.h"

namespace tsc::lab {
namespace {

constexpr auto kEnergy = static_cast<std::size_t>(fit::Parameter::Energy);
constexpr auto kFrequency = static_cast<std::size_t>(fit::Parameter::Log10Frequency);

SessionState twoPeaks()
{
    SessionState state = test::stateWith("two-peaks.tsv", 0.1);
    state.settings.peaks = 2;
    state.peaks = foundPeaks(state);
    return state;
}

TEST(PeakBounds, EditUndoAndRefusal)
{
    Session session;
    session.replaceState(twoPeaks());
    PeakRanges ranges{};
    ranges[kEnergy] = fit::ParameterBounds{0.6, 0.8};
    session.setBounds(0, ranges);
    ASSERT_TRUE(session.state().peaks[0].bounds[kEnergy]);
    EXPECT_EQ(session.state().peaks[0].bounds[kEnergy]->upper, 0.8);
    session.undoStack()->undo();
    EXPECT_FALSE(session.state().peaks[0].bounds[kEnergy]);
    session.undoStack()->redo();
    EXPECT_TRUE(session.state().peaks[0].bounds[kEnergy]);

    struct Case {
        std::size_t parameter;
        fit::ParameterBounds range;
        std::string reason;
    };
    const Case refused[] = {
        {kEnergy, {0.8, 0.6}, "E of peak 2's least is not below its most"},
        {kEnergy, {0.01, 0.6}, "E 0.01 is outside 0.05 to 5 eV"},
        {kFrequency, {10, 30}, "nu 1e+30 is outside 1 to 1e+25 s⁻¹"},
    };
    for (const Case& c : refused) {
        PeakRanges bad{};
        bad[c.parameter] = c.range;
        try {
            session.setBounds(1, bad);
            ADD_FAILURE() << "took " << c.reason;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.reason);
        }
    }
    EXPECT_EQ(session.undoStack()->count(), 1);  // the refusals left no step
}

TEST(PeakBounds, TheWorkspaceKeepsThem)
{
    SessionState state = twoPeaks();
    state.peaks[1].bounds[kFrequency] = fit::ParameterBounds{10.25, 13.5};
    const SessionState back = stateOfJson(workspaceJson(state));
    ASSERT_TRUE(back.peaks[1].bounds[kFrequency]);
    EXPECT_EQ(back.peaks[1].bounds[kFrequency]->lower, 10.25);
    EXPECT_EQ(back.peaks[1].bounds[kFrequency]->upper, 13.5);
    EXPECT_FALSE(back.peaks[0].bounds[kFrequency]);
    EXPECT_FALSE(back.peaks[1].bounds[kEnergy]);
}

TEST(PeakBounds, TheDialogReadsNuAsTheTableShowsIt)
{
    PeakRanges start{};
    start[kEnergy] = fit::ParameterBounds{0.5, 0.9};
    BoundsDialog dialog(kinetics::Order::First, start);
    EXPECT_EQ(dialog.leastField(fit::Parameter::Energy)->text(), "0.5");
    dialog.leastField(fit::Parameter::Log10Frequency)->setText("1e8");
    dialog.mostField(fit::Parameter::Log10Frequency)->setText("1e12");
    QString reason;
    const std::optional<PeakRanges> read = dialog.ranges(reason);
    ASSERT_TRUE(read) << reason.toStdString();
    EXPECT_EQ((*read)[kFrequency]->lower, 8);
    EXPECT_EQ((*read)[kFrequency]->upper, 12);
    EXPECT_EQ((*read)[kEnergy]->upper, 0.9);
    dialog.mostField(fit::Parameter::Filled)->setText("1e13");
    EXPECT_FALSE(dialog.ranges(reason));
    EXPECT_EQ(reason, "give n0 both a least and a most number, or neither");
}

// The first peak's E held below its free optimum (about 0.70 eV) ends at
// the bound, and the fit says so, naming the peak's own bound.
TEST(PeakBounds, TheFitHoldsThem)
{
    SessionState state = twoPeaks();
    const LabResult free = runSessionFit(state);
    ASSERT_GT(free.result.peaks[0].value.energy, 0.65);
    state.peaks[0].bounds[kEnergy] = fit::ParameterBounds{0.5, 0.65};
    const LabResult bounded = runSessionFit(state);
    EXPECT_NEAR(bounded.result.peaks[0].value.energy, 0.65, 1e-6);
    EXPECT_EQ(bounded.result.peaks[0].atBound, std::vector<fit::Parameter>{fit::Parameter::Energy});
    EXPECT_TRUE(bounded.result.peaks[1].atBound.empty());
    EXPECT_NE(bounded.result.reason.find("peak 1 has E at its bound (0.65 eV of its own 0.5 to 0.65 eV)"),
              std::string::npos)
        << bounded.result.reason;
}

}  // namespace
}  // namespace tsc::lab
