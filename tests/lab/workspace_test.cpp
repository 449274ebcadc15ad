// SPDX-License-Identifier: MIT
// A saved workspace reopens to the same state and fits again to the same
// bits; a curve file changed or gone since is a clear refusal.

#include <gtest/gtest.h>

#include <QDir>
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

// A QJsonObject keeps its keys sorted, so equal states give equal bytes and two states can be
// compared as text.
QByteArray jsonOf(const SessionState& state) { return QJsonDocument(workspaceJson(state)).toJson(); }

// The fixture builds a full session without a window: a curve, settings, peaks with one fixed
// value, and a fit result. Tests save and reopen it, or edit its JSON and read that back, and
// expect either an equal state or a WorkspaceError.
class Workspace : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        curvePath_ = folder_.filePath("curve.tsv");
        // The tests append to this file and delete it, so it is a copy of the example.
        ASSERT_TRUE(QFile::copy(test::examplePath("two-peaks.tsv"), curvePath_));
        CurveReading reading;
        reading.rate = 0.1;
        state_.curves = readCurveFile(curvePath_, reading);
        state_.settings.peaks = 2;
        // Another test expects the name "exponential" in the saved settings, so the two have to
        // change together.
        state_.settings.background = fit::BackgroundKind::Exponential;
        // The order matters: the peaks are found from the curve and settings set above, and the
        // fit then starts from these peaks with the energy of the first one fixed.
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
    // Covers each value that is saved. The currents come from the curve file, so they are compared
    // on their own, exactly and without a tolerance.
    EXPECT_EQ(jsonOf(reopened), jsonOf(state_));
    EXPECT_EQ(reopened.curves[0].points->currents, state_.curves[0].points->currents);
    ASSERT_TRUE(reopened.result);
    EXPECT_EQ(resultTable(reopened, *reopened.result), resultTable(state_, *state_.result));
    // Checks only that the covariance came back at its full size. Its values are covered by the
    // comparison of the JSON.
    EXPECT_EQ(reopened.result->result.covariance.size(), state_.result->result.covariance.size());
    // Fitting again from the reopened state must match a new fit of the original one. A start
    // value or setting lost in saving would show as a different table.
    const LabResult again = runSessionFit(reopened);
    EXPECT_EQ(resultTable(reopened, again), resultTable(state_, runSessionFit(state_)));
}

TEST_F(Workspace, RefusesACurveChangedOrGoneSince)
{
    saveWorkspace(workspacePath_, state_);
    QFile curve(curvePath_);
    ASSERT_TRUE(curve.open(QIODevice::Append));
    // A comment line changes the file but none of its points, and this is already enough for a
    // refusal.
    curve.write("# a note added later\n");
    curve.close();
    // The message matters as well as the type, hence a try block. An exception of another type is
    // not caught here and fails the test.
    try {
        openWorkspace(workspacePath_);
        ADD_FAILURE() << "a changed curve was taken";
    } catch (const WorkspaceError& error) {
        EXPECT_NE(std::string(error.what()).find("curve.tsv' has changed since the workspace was saved"),
                  std::string::npos)
            << error.what();
    }
    // The same workspace once more, now with its curve gone: the reason changes from a changed
    // file to one that cannot be read.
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
        // With sigma, k runs from 0 to 11, so temperatures rise from 300 to 311. Without it, k
        // runs from 11 to 0 and they fall. Current and sigma follow k, so 300 always goes with
        // 1e-12.
        const int k = sigma ? i : 11 - i;
        text += QByteArray::number(300 + k) + "\t" + QByteArray::number((k + 1) * 1e-12);
        text += sigma ? "\t" + QByteArray::number((k + 1) * 1e-14) + "\n" : QByteArray("\n");
    }
    QFile file(folder.filePath(name));
    // EXPECT and not ASSERT, as the fatal form works only in functions that return nothing.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    // The file is flushed and closed when the local object is destroyed at the return, so the
    // caller finds it complete.
    return file.fileName();
}

TEST_F(Workspace, KeepsEachCurvesSortingAndSigmaColumn)
{
    SessionState state;
    // The reading's fields in order: Celsius, rate, sorted, sigma column. This curve takes sigma_A
    // in the file's order, the next one is sorted and has no sigma.
    state.curves = readCurveFile(writtenCurve(folder_, "sigma.tsv", true), {false, 1, false, "sigma_A"});
    const std::vector<LabCurve> sorted =
        readCurveFile(writtenCurve(folder_, "reversed.tsv", false), {false, 1, true, ""});
    state.curves.insert(state.curves.end(), sorted.begin(), sorted.end());
    saveWorkspace(workspacePath_, state);
    const SessionState reopened = openWorkspace(workspacePath_);
    ASSERT_EQ(reopened.curves.size(), 2u);
    EXPECT_EQ(reopened.curves[0].sigmaColumn, "sigma_A");
    ASSERT_TRUE(reopened.curves[0].sigma);
    // The first point has k = 0, so its sigma is 1 times 1e-14.
    EXPECT_EQ(reopened.curves[0].sigma->front(), 1e-14);
    EXPECT_EQ(reopened.curves[0].sigma->size(), 12u);
    EXPECT_TRUE(reopened.curves[1].sorted);
    // The file still runs from 311 down, so 300 at the front shows that the sorting was applied
    // again on reopening. The current 1e-12 shows that each point kept its own value.
    EXPECT_EQ(reopened.curves[1].points->temperatures.front(), 300);
    EXPECT_EQ(reopened.curves[1].points->currents.front(), 1e-12);

    // A workspace from before either: the file as it is.
    QJsonObject json = workspaceJson(state);
    QJsonArray curves = json["curves"].toArray();
    QJsonObject first = curves[0].toObject();
    // Both keys are taken out of a copy of the first curve, the one with a sigma column. The
    // defaults must then win: unsorted, and no sigma although the file has such a column.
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
    // A good file is saved first, and its bytes must be the same after the two refused saves.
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
    // Opened anew, so the bytes are read from the start of the file as it is now on disk.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// The value at a path of keys and list places set (removed: undefined).
QJsonValue changedAt(const QJsonValue& root, QStringList path, const QJsonValue& value)
{
    // The end of the path: the new value takes the place of whatever was there. On the way back
    // each level puts the changed part into its own copy, since Qt's JSON values are copied and
    // not shared. For settings, background and 99, the inner call returns 99, the next the
    // settings with it, the outer the whole root.
    if (path.isEmpty())
        return value;
    const QString step = path.takeFirst();
    bool place = false;
    const int index = step.toInt(&place);
    // A step that reads as a number is a place in a list, so "0" in curves, 0, rate_K_per_s picks
    // the first curve. The place must exist already.
    if (place) {
        QJsonArray array = root.toArray();
        array[index] = changedAt(array[index], path, value);
        return array;
    }
    QJsonObject object = root.toObject();
    // The last step was just taken from the path, so an empty path means that this key is the
    // target. An undefined value removes it.
    if (path.isEmpty() && value.isUndefined())
        object.remove(step);
    else
        object[step] = changedAt(object[step], path, value);
    return object;
}

// One hand edit: where it goes, what is put there, and the key that the message must name. The key
// may differ from the path, as an emptied start is reported by the first value missing in it.
struct Mutation {
    const char* name;
    QStringList path;
    QJsonValue value;
    const char* key;  // the refusal names it
};

// Each a hand edit of a saved workspace that the fit would crash on, take
// silently or refuse only at Fit: refused at open, naming the key.
TEST_F(Workspace, RefusesEachHandEditedKeyNamingIt)
{
    // A hundred copies of a valid peak, so that only their number can be the reason for the
    // refusal.
    QJsonArray hundred;
    for (int p = 0; p < 100; ++p)
        hundred.append(workspaceJson(state_)["peaks"].toArray()[0]);
    const QJsonValue undefined(QJsonValue::Undefined);
    // The key is searched for as part of the message, so a short one also matches a longer name.
    // For at_bound, 99 and -7 are no parameter at all and the entry [0] is named, while 3, 4 and 5
    // are parameters that this fit did not vary and the list as a whole is named.
    const Mutation mutations[] = {
        {"background 99", {"settings", "background"}, 99, "settings.background"},
        {"kinetics 99", {"settings", "kinetics"}, 99, "settings.kinetics"},
        {"kinetics -1", {"settings", "kinetics"}, -1, "settings.kinetics"},
        {"weights 99", {"settings", "weights"}, 99, "settings.weights"},
        {"distribution 7", {"settings", "distribution"}, 7, "settings.distribution"},
        {"peaks -3", {"settings", "peaks"}, -3, "settings.peaks"},
        {"peaks 1000", {"settings", "peaks"}, 1000, "settings.peaks"},
        {"smoothing nan", {"settings", "smoothing_K"}, "nan", "settings.smoothing_K"},
        {"smoothing -1", {"settings", "smoothing_K"}, -1, "settings.smoothing_K"},
        {"prominence 5", {"settings", "prominence"}, 5, "settings.prominence"},
        {"starts 0", {"settings", "starts"}, 0, "settings.starts"},
        {"starts 1e9", {"settings", "starts"}, 1e9, "settings.starts"},
        {"max_iterations 0", {"settings", "max_iterations"}, 0, "settings.max_iterations"},
        {"area 0", {"settings", "area_cm2"}, 0, "settings.area_cm2"},
        {"area big", {"settings", "area_cm2"}, "big", "settings.area_cm2"},
        {"settings missing", {"settings"}, undefined, "settings"},
        {"rate missing", {"curves", "0", "rate_K_per_s"}, undefined, "curves[0].rate_K_per_s"},
        {"rate -1", {"curves", "0", "rate_K_per_s"}, -1, "curves[0].rate_K_per_s"},
        {"curves an object", {"curves"}, QJsonObject{}, "curves"},
        {"E nan", {"peaks", "0", "start", "E_eV"}, "nan", "peaks[0].start.E_eV"},
        {"E -5", {"peaks", "0", "start", "E_eV"}, -5, "peaks[0].start.E_eV"},
        {"start empty", {"peaks", "0", "start"}, QJsonObject{}, "peaks[0].start.E_eV"},
        {"bound nan", {"peaks", "1", "bounds", "0"}, QJsonArray{"nan", 1}, "peaks[1].bounds[0]"},
        {"bound upside down", {"peaks", "1", "bounds", "0"}, QJsonArray{2, 1}, "peaks[1].bounds"},
        {"100 peaks", {"peaks"}, hundred, "peaks"},
        {"result 5", {"result"}, 5, "result"},
        {"chosen row 99", {"result", "chosen_row"}, 99, "result.chosen_row"},
        {"at bound 99", {"result", "peaks", "0", "at_bound"}, QJsonArray{99}, "result.peaks[0].at_bound[0]"},
        {"at bound -7", {"result", "peaks", "0", "at_bound"}, QJsonArray{-7}, "result.peaks[0].at_bound[0]"},
        {"result kinetics 99", {"result", "options", "kinetics"}, 99, "result.options.kinetics"},
        {"short covariance", {"result", "covariance"}, QJsonArray{1, 2, 3}, "result.covariance"},
        // First order, no spread, N not fitted: none of them can end at a bound.
        {"at bound b of first order", {"result", "peaks", "0", "at_bound"}, QJsonArray{3}, "result.peaks[0].at_bound"},
        {"at bound N held", {"result", "peaks", "0", "at_bound"}, QJsonArray{4}, "result.peaks[0].at_bound"},
        {"at bound width unspread",
         {"result", "peaks", "0", "at_bound"},
         QJsonArray{5, 5, 0},
         "result.peaks[0].at_bound"},
        {"seven fixed flags",
         {"peaks", "0", "fixed"},
         QJsonArray{true, false, false, false, false, false, false},
         "peaks[0].fixed"},
        {"five ranges", {"peaks", "0", "bounds"}, QJsonArray{{}, {}, {}, {}, {}}, "peaks[0].bounds"},
        {"no backgrounds", {"result", "backgrounds"}, QJsonArray{}, "result.background"},
        {"points -5", {"result", "statistics", "points"}, -5, "result.statistics"},
        {"free parameters 1e9", {"result", "statistics", "free_parameters"}, 1e9, "result.statistics"},
    };
    const QJsonObject saved = workspaceJson(state_);
    // Each edit starts from the same saved object, so one mutation cannot hide another.
    for (const Mutation& mutation : mutations) {
        const QJsonObject edited = changedAt(saved, mutation.path, mutation.value).toObject();
        try {
            stateOfJson(edited);
            // Not fatal: the loop goes on, and one run lists all the edits that were accepted.
            ADD_FAILURE() << mutation.name << " was taken";
        } catch (const WorkspaceError& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("the key ") + mutation.key), std::string::npos)
                << mutation.name << ": " << error.what();
        }
    }
}

// Files from before enums were written by name hold their numbers.
TEST_F(Workspace, ReadsTheNumberedChoicesOfOlderFiles)
{
    QJsonObject json = workspaceJson(state_);
    // States today's form, a name. The edits below put numbers in its place, which the reader must
    // still take.
    EXPECT_EQ(json["settings"].toObject()["background"].toString(), "exponential");
    // Each call returns a new object that goes back into json, so the four edits add up before the
    // state is read once.
    json = changedAt(json, {"settings", "background"}, static_cast<int>(fit::BackgroundKind::Linear)).toObject();
    json = changedAt(json, {"settings", "kinetics"}, static_cast<int>(kinetics::Order::General)).toObject();
    json = changedAt(json, {"settings", "weights"}, static_cast<int>(fit::Weighting::Relative)).toObject();
    json = changedAt(json, {"result", "options", "kinetics"}, 0).toObject();
    const SessionState older = stateOfJson(json);
    EXPECT_EQ(older.settings.background, fit::BackgroundKind::Linear);
    EXPECT_EQ(older.settings.order, kinetics::Order::General);
    EXPECT_EQ(older.settings.weighting, fit::Weighting::Relative);
}

// A curve named relative to the workspace is read from the workspace's
// folder, wherever the program was started.
TEST_F(Workspace, ReadsARelativeCurvePathFromTheWorkspacesFolder)
{
    SessionState state = state_;
    // Only the curve's path is under test here, so the state is written without a fit result.
    state.result.reset();
    state.curves[0].path = "curve.tsv";
    // The JSON is written to the file directly, without saveWorkspace, after the path was cut to
    // the bare file name.
    const QByteArray bytes = QJsonDocument(workspaceJson(state)).toJson();
    QFile file(workspacePath_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Were the current folder the workspace's own, the relative path would be found either way and
    // the test would prove nothing.
    ASSERT_NE(QDir::currentPath(), folder_.path());
    const SessionState reopened = openWorkspace(workspacePath_);
    ASSERT_EQ(reopened.curves.size(), 1u);
    EXPECT_EQ(reopened.curves[0].points->currents, state_.curves[0].points->currents);
}

TEST(WorkspaceNumbers, ReadBackBitForBit)
{
    // The cases include the smallest and the largest finite double, a third that has no finite
    // decimal form, and NaN and infinity, for which JSON has no number.
    for (const double value : {0.1, 1.0 / 3, 5e-324, 1.7976931348623157e308, -2.5e-12, 0.0,
                               std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        const QJsonDocument document(QJsonObject{{"x", jsonNumber(value)}});
        // Goes through the JSON text and back, so the printed digits are tested and not only the
        // value in memory.
        const double back = numberOf(QJsonDocument::fromJson(document.toJson())["x"]);
        // NaN is unequal even to itself and its bits need not survive, so only its kind is
        // checked. The others are compared by their bits, which also tells 0.0 from -0.0.
        if (std::isnan(value))
            EXPECT_TRUE(std::isnan(back));
        else
            EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << value;
    }
}

}  // namespace
}  // namespace tsc::lab
