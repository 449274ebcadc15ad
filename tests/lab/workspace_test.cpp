// SPDX-License-Identifier: MIT
// A saved workspace reopens to the same state and fits again to the same
// bits; a curve file changed or gone since is a clear refusal.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "lab/curve_file.h"
#include "lab/result_export.h"
#include "lab/result_json.h"
#include "lab/session_fit.h"
#include "lab/workspace_file.h"
#include "tests/lab/lab_fixture.h"

namespace tsc::lab {
namespace {

QByteArray jsonOf(const SessionState& state) { return QJsonDocument(workspaceJson(state)).toJson(); }

class Workspace : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        curvePath_ = folder_.filePath("curve.tsv");
        ASSERT_TRUE(QFile::copy(test::examplePath("two-peaks.tsv"), curvePath_));
        CurveReading reading;
        reading.rate = 0.1;
        state_.curves = readCurveFile(curvePath_, reading);
        state_.settings.peaks = 2;
        state_.settings.background = fit::BackgroundKind::Exponential;
        state_.peaks = foundPeaks(state_);
        state_.peaks[0].fixed[static_cast<std::size_t>(fit::Parameter::Energy)] = true;
        state_.result = runSessionFit(state_);
        workspacePath_ = folder_.filePath("session.json");
    }

    QTemporaryDir folder_;
    QString curvePath_;
    QString workspacePath_;
    SessionState state_;
};

TEST_F(Workspace, ReopensToTheSameStateAndFitsAgainToTheSameBits)
{
    saveWorkspace(workspacePath_, state_);
    const SessionState reopened = openWorkspace(workspacePath_);
    EXPECT_EQ(jsonOf(reopened), jsonOf(state_));
    EXPECT_EQ(reopened.curves[0].points->currents, state_.curves[0].points->currents);
    ASSERT_TRUE(reopened.result);
    EXPECT_EQ(resultTable(reopened, *reopened.result), resultTable(state_, *state_.result));
    EXPECT_EQ(reopened.result->result.covariance.size(), state_.result->result.covariance.size());
    const LabResult again = runSessionFit(reopened);
    EXPECT_EQ(resultTable(reopened, again), resultTable(state_, runSessionFit(state_)));
}

TEST_F(Workspace, RefusesACurveChangedOrGoneSince)
{
    saveWorkspace(workspacePath_, state_);
    QFile curve(curvePath_);
    ASSERT_TRUE(curve.open(QIODevice::Append));
    curve.write("# a note added later\n");
    curve.close();
    try {
        openWorkspace(workspacePath_);
        ADD_FAILURE() << "a changed curve was taken";
    } catch (const WorkspaceError& error) {
        EXPECT_NE(std::string(error.what()).find("curve.tsv' has changed since the workspace was saved"),
                  std::string::npos)
            << error.what();
    }
    ASSERT_TRUE(QFile::remove(curvePath_));
    try {
        openWorkspace(workspacePath_);
        ADD_FAILURE() << "a missing curve was taken";
    } catch (const WorkspaceError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot read"), std::string::npos) << error.what();
    }
}

// A small curve of 12 points: with a sigma column, or last to first.
QString writtenCurve(const QTemporaryDir& folder, const QString& name, bool sigma)
{
    QByteArray text = sigma ? "T_K\tI_A\tsigma_A\n" : "T_K\tI_A\n";
    for (int i = 0; i < 12; ++i) {
        const int k = sigma ? i : 11 - i;
        text += QByteArray::number(300 + k) + "\t" + QByteArray::number((k + 1) * 1e-12);
        text += sigma ? "\t" + QByteArray::number((k + 1) * 1e-14) + "\n" : QByteArray("\n");
    }
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return file.fileName();
}

TEST_F(Workspace, KeepsEachCurvesSortingAndSigmaColumn)
{
    SessionState state;
    state.curves = readCurveFile(writtenCurve(folder_, "sigma.tsv", true), {false, 1, false, "sigma_A"});
    const std::vector<LabCurve> sorted =
        readCurveFile(writtenCurve(folder_, "reversed.tsv", false), {false, 1, true, ""});
    state.curves.insert(state.curves.end(), sorted.begin(), sorted.end());
    saveWorkspace(workspacePath_, state);
    const SessionState reopened = openWorkspace(workspacePath_);
    ASSERT_EQ(reopened.curves.size(), 2u);
    EXPECT_EQ(reopened.curves[0].sigmaColumn, "sigma_A");
    ASSERT_TRUE(reopened.curves[0].sigma);
    EXPECT_EQ(reopened.curves[0].sigma->front(), 1e-14);
    EXPECT_EQ(reopened.curves[0].sigma->size(), 12u);
    EXPECT_TRUE(reopened.curves[1].sorted);
    EXPECT_EQ(reopened.curves[1].points->temperatures.front(), 300);
    EXPECT_EQ(reopened.curves[1].points->currents.front(), 1e-12);

    // A workspace from before either: the file as it is.
    QJsonObject json = workspaceJson(state);
    QJsonArray curves = json["curves"].toArray();
    QJsonObject first = curves[0].toObject();
    first.remove("sorted");
    first.remove("sigma_column");
    json["curves"] = QJsonArray{first};
    const SessionState older = stateOfJson(json);
    ASSERT_EQ(older.curves.size(), 1u);
    EXPECT_FALSE(older.curves[0].sorted);
    EXPECT_FALSE(older.curves[0].sigma);
    EXPECT_TRUE(older.curves[0].sigmaColumn.empty());
}

TEST_F(Workspace, AFailedWriteLeavesTheOldFile)
{
    saveWorkspace(workspacePath_, state_);
    QFile file(workspacePath_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // A folder is not replaced, a missing one not made; replaceFile's own
    // tests inject the failures of a write (tests/files).
    EXPECT_THROW(saveWorkspace(folder_.path(), state_), WorkspaceError);
    EXPECT_THROW(saveWorkspace(folder_.filePath("missing/session.json"), state_), WorkspaceError);
    EXPECT_FALSE(QFile::exists(folder_.filePath("missing")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST(WorkspaceNumbers, ReadBackBitForBit)
{
    for (const double value : {0.1, 1.0 / 3, 5e-324, 1.7976931348623157e308, -2.5e-12, 0.0,
                               std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        const QJsonDocument document(QJsonObject{{"x", jsonNumber(value)}});
        const double back = numberOf(QJsonDocument::fromJson(document.toJson())["x"]);
        if (std::isnan(value))
            EXPECT_TRUE(std::isnan(back));
        else
            EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << value;
    }
}

}  // namespace
}  // namespace tsc::lab
