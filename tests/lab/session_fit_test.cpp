// SPDX-License-Identifier: MIT
// The session fits as tscsim-cli fit does: its printed table, byte for
// byte, from the same curves and settings.

#include <gtest/gtest.h>

#include <cmath>

#include "fit/multi_start.h"
#include "lab/result_export.h"
#include "lab/session_fit.h"
#include "tests/lab/lab_fixture.h"

namespace tsc::lab {
namespace {

struct CliCase {
    const char* name;
    const char* example;
    double rate;
    LabSettings settings;
    QStringList options;
};

LabSettings settingsOf(int peaks, kinetics::Order order, fit::BackgroundKind background, fit::Weighting weighting)
{
    LabSettings settings;
    settings.peaks = peaks;
    settings.order = order;
    settings.background = background;
    settings.weighting = weighting;
    return settings;
}

class SessionFitMatchesCli : public testing::TestWithParam<CliCase> {};

TEST_P(SessionFitMatchesCli, PrintsTheSameTable)
{
    const CliCase& c = GetParam();
    SessionState state = test::stateWith(c.example, c.rate);
    state.settings = c.settings;
    const LabResult result = runSessionFit(state);
    const test::CliRun cli = test::runCli(QStringList{"fit"} + c.options +
                                          QStringList{test::examplePath(c.example) + "@" + QString::number(c.rate)});
    ASSERT_EQ(cli.status, 0) << cli.errors;
    EXPECT_EQ(resultTable(state, result), cli.output);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionFitMatchesCli,
    testing::Values(CliCase{"TwoFirstOrder",
                            "two-peaks.tsv",
                            0.1,
                            settingsOf(2, kinetics::Order::First, fit::BackgroundKind::None, fit::Weighting::None),
                            {"--peaks", "2"}},
                    CliCase{"FourLinearBackground",
                            "four-peaks.tsv",
                            1,
                            settingsOf(4, kinetics::Order::First, fit::BackgroundKind::Linear, fit::Weighting::None),
                            {"--peaks", "4", "--background", "linear"}},
                    CliCase{
                        "TwoGeneralRelative",
                        "two-peaks.tsv",
                        0.1,
                        settingsOf(2, kinetics::Order::General, fit::BackgroundKind::None, fit::Weighting::Relative),
                        {"--peaks", "2", "--kinetics", "general", "--weights", "relative"}}),
    [](const testing::TestParamInfo<CliCase>& row) { return std::string(row.param.name); });

TEST(SessionFit, AutomaticCountPrintsTheCommandsTables)
{
    SessionState state = test::stateWith("two-peaks.tsv", 0.1);
    state.settings.automaticPeaks = true;
    const LabResult result = runSessionFit(state);
    const test::CliRun cli = test::runCli({"fit", "--peaks", "auto", test::examplePath("two-peaks.tsv") + "@0.1"});
    ASSERT_EQ(cli.status, 0) << cli.errors;
    EXPECT_EQ(peakCountTable(result) + "\n" + resultTable(state, result), cli.output);
}

// With peaks of its own the session fits from them, holding what is fixed,
// as the library does from those starts and --fix values written out here.
TEST(SessionFit, FromPeaksIsTheLibrarysFitFromThoseStarts)
{
    SessionState state = test::stateWith("two-peaks.tsv", 0.1);
    state.settings.peaks = 2;
    state.peaks = foundPeaks(state);
    ASSERT_EQ(state.peaks.size(), 2u);
    state.peaks[1].start.energy = 1.1;
    state.peaks[1].fixed[static_cast<std::size_t>(fit::Parameter::Energy)] = true;

    fit::FitOptions options;
    options.start = {state.peaks[0].start, state.peaks[1].start};
    options.fixed = {{1, fit::Parameter::Energy, 1.1}};
    const fit::RatedCurve curve{state.curves[0].points.get(), 0.1};
    const fit::MultiStartFit expected = fit::fitFromStarts({&curve, 1}, options, fit::kDefaultStarts);

    const LabResult result = runSessionFit(state);
    EXPECT_EQ(result.result.peaks[1].value.energy, 1.1);
    EXPECT_EQ(result.result.peaks[1].sd.energy, 0);
    EXPECT_EQ(resultTable(state, result), resultTable(state, {options, expected.result, {}}));
    EXPECT_EQ(result.result.chiSquare, expected.result.chiSquare);
}

TEST(SessionFit, RefusesWithoutAnIncludedCurve)
{
    SessionState state = test::stateWith("two-peaks.tsv", 0.1);
    state.curves[0].included = false;
    EXPECT_THROW(runSessionFit(state), std::invalid_argument);
}

}  // namespace
}  // namespace tsc::lab
