// SPDX-License-Identifier: MIT
// The session fits as tscsim-cli fit does: its printed table, byte for
// byte, from the same curves and settings.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>

#include "fit/multi_start.h"
#include "lab/curve_file.h"
#include "lab/result_export.h"
#include "lab/session_fit.h"
#include "tests/lab/lab_fixture.h"

namespace tsc::lab {
namespace {

// The example as it is, its points last to first with one temperature
// twice (for sorting), or with a third column sigma_A (for weights by it).
enum class Variant { AsIs, Reversed, WithSigma };

struct CliCase {
    const char* name;
    const char* example;
    double rate;
    LabSettings settings;
    QStringList options;
    Variant variant = Variant::AsIs;
    bool sort = false;
    const char* sigmaColumn = "";
};

QString variantOf(const QTemporaryDir& folder, const QString& example, Variant variant)
{
    if (variant == Variant::AsIs)
        return test::examplePath(example);
    QFile in(test::examplePath(example));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QStringList data;
    QString header;
    for (const QString& line : QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        if (header.isEmpty())
            header = line;
        else
            data << line;
    }
    if (variant == Variant::Reversed) {
        std::reverse(data.begin(), data.end());
        // A second point at the top's temperature, its current another: sorting averages the two.
        const QStringList top = data[data.size() / 2].split(u'\t');
        data.insert(data.size() / 3, top[0] + "\t" + QString::number(1.5 * top[1].toDouble(), 'g', 17));
    } else {
        header += QStringLiteral("\tsigma_A");
        for (QString& line : data)
            line += "\t" + QString::number(0.01 * std::abs(line.split(u'\t')[1].toDouble()) + 1e-15, 'g', 17);
    }
    QString path = folder.filePath(example);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write((header + "\n" + data.join(u'\n') + "\n").toUtf8());
    return path;
}

LabSettings settingsOf(int peaks, kinetics::Order order, fit::BackgroundKind background, fit::Weighting weighting,
                       kinetics::Spread spread = kinetics::Spread::None)
{
    LabSettings settings;
    settings.spread = spread;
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
    const QTemporaryDir folder;
    const QString path = variantOf(folder, c.example, c.variant);
    SessionState state;
    state.curves = readCurveFile(path, {false, c.rate, c.sort, c.sigmaColumn});
    state.settings = c.settings;
    const LabResult result = runSessionFit(state);
    const test::CliRun cli =
        test::runCli(QStringList{"fit"} + c.options + QStringList{path + "@" + QString::number(c.rate)});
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
                        {"--peaks", "2", "--kinetics", "general", "--weights", "relative"}},
                    CliCase{"TwoSorted",
                            "two-peaks.tsv",
                            0.1,
                            settingsOf(2, kinetics::Order::First, fit::BackgroundKind::None, fit::Weighting::None),
                            {"--peaks", "2", "--sort"},
                            Variant::Reversed,
                            true},
                    CliCase{"TwoSigmaColumnByName",
                            "two-peaks.tsv",
                            0.1,
                            settingsOf(2, kinetics::Order::First, fit::BackgroundKind::Linear, fit::Weighting::Sigma),
                            {"--peaks", "2", "--background", "linear", "--weights", "column=sigma_A"},
                            Variant::WithSigma,
                            false,
                            "sigma_A"},
                    CliCase{"TwoSigmaColumnByNumber",
                            "two-peaks.tsv",
                            0.1,
                            settingsOf(2, kinetics::Order::First, fit::BackgroundKind::None, fit::Weighting::Sigma),
                            {"--peaks", "2", "--weights", "column=3"},
                            Variant::WithSigma,
                            false,
                            "3"},
                    CliCase{"TwoGaussianSpread",
                            "two-peaks.tsv",
                            0.1,
                            settingsOf(2, kinetics::Order::First, fit::BackgroundKind::None, fit::Weighting::None,
                                       kinetics::Spread::Gauss),
                            {"--peaks", "2", "--distribution", "gauss"}}),
    [](const testing::TestParamInfo<CliCase>& row) { return std::string(row.param.name); });

// A sigma column that is the temperature's or the signal's is refused by
// its number and by its header's name, by the workbench and by fit.
struct ReadColumn {
    const char* sigma;
    const char* which;
};

class SigmaColumnOfItsOwn : public testing::TestWithParam<ReadColumn> {};

TEST_P(SigmaColumnOfItsOwn, IsRefusedByBoth)
{
    const QTemporaryDir folder;
    const QString path = variantOf(folder, "two-peaks.tsv", Variant::WithSigma);
    const std::string sigma = GetParam().sigma;
    const std::string reason = std::string("is the ") + GetParam().which + " column";
    try {
        readCurveFile(path, {false, 0.1, false, sigma});
        ADD_FAILURE() << sigma << " was taken";
    } catch (const CurveFileError& error) {
        EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
    }
    const test::CliRun cli =
        test::runCli({"fit", "--peaks", "2", "--weights", QString::fromStdString("column=" + sigma), path + "@0.1"});
    EXPECT_NE(cli.status, 0);
    EXPECT_NE(cli.errors.find(reason), std::string::npos) << cli.errors;
}

INSTANTIATE_TEST_SUITE_P(Columns, SigmaColumnOfItsOwn,
                         testing::Values(ReadColumn{"1", "temperature"}, ReadColumn{"T_K", "temperature"},
                                         ReadColumn{"2", "signal"}, ReadColumn{"I_A", "signal"}),
                         [](const testing::TestParamInfo<ReadColumn>& row) {
                             return std::string(row.param.sigma) == "1" || std::string(row.param.sigma) == "2"
                                        ? std::string("Number") + row.param.sigma
                                        : std::string("Name") + (row.param.sigma[0] == 'T' ? "T" : "I");
                         });

TEST(SessionFit, SigmaColumnWithSortingIsRefused)
{
    const QTemporaryDir folder;
    EXPECT_THROW(readCurveFile(variantOf(folder, "two-peaks.tsv", Variant::WithSigma), {false, 0.1, true, "sigma_A"}),
                 CurveFileError);
}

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

// A width checked in the table holds what it shows: the fit's own start
// where the peak has none yet.
TEST(SessionFit, HoldsASpreadsWidthAsShown)
{
    SessionState state = test::stateWith("two-peaks.tsv", 0.1);
    state.settings.peaks = 2;
    state.settings.spread = kinetics::Spread::Exponential;
    state.peaks = foundPeaks(state);
    ASSERT_EQ(state.peaks.size(), 2u);
    state.peaks[1].fixed[static_cast<std::size_t>(fit::Parameter::Width)] = true;
    const LabResult result = runSessionFit(state);
    EXPECT_EQ(result.result.peaks[1].value.width, startWidthOf(state.peaks[1].start));
    EXPECT_EQ(result.result.peaks[1].sd.width, 0);
    EXPECT_GT(result.result.peaks[0].sd.width, 0);
}

TEST(SessionFit, RefusesWithoutAnIncludedCurve)
{
    SessionState state = test::stateWith("two-peaks.tsv", 0.1);
    state.curves[0].included = false;
    EXPECT_THROW(runSessionFit(state), std::invalid_argument);
}

}  // namespace
}  // namespace tsc::lab
