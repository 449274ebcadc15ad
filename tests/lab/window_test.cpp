// SPDX-License-Identifier: MIT
// The workbench's window driven as a user does: open, find peaks, add,
// move and delete a peak on the plot, fix a value, fit, cancel, undo and
// redo, export, save and reopen; offscreen, its failures recorded.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <QUrl>
#include <cmath>

#include "lab/main_window.h"
#include "lab/plot_view.h"
#include "lab/result_export.h"
#include "lab/session_fit.h"
#include "lab/workspace_file.h"
#include "tests/lab/lab_fixture.h"

namespace tsc::lab {
namespace {

// Returns the file's raw bytes. A file that cannot be opened gives an empty string rather than a
// failure, so callers first assert that the export or the command succeeded and only then compare
// texts.
std::string fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// GoogleTest builds a new fixture for each test, so each starts with its own window, an empty
// failure list and an empty folder. Tests act through table items, named actions and mouse or key
// events, then read the outcome from window_.session().state(), from the widgets and from
// failures_. A refusal therefore shows in two places: a reason in failures_ and a state that did
// not change.
class Window : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // missing folder or an inactive window.
        ASSERT_TRUE(folder_.isValid());
        window_.resize(1200, 800);
        window_.show();
        window_.activateWindow();
        // Key shortcuts such as Ctrl+Z and Escape are matched only in an active window, and
        // activation is asynchronous, so it is waited for here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    // The example open at `rate` (typed into the curve table) with `peaks` peaks.
    void open(const QString& example, const QString& rate, int peaks)
    {
        // Opening goes through the same call as the other tests' files. Exactly one row must
        // result, because the lines below and the callers address the curve as row 0.
        window_.openFiles({test::examplePath(example)});
        ASSERT_EQ(window_.curveTable()->rowCount(), 1);
        // Column 1 holds the heating rate. Setting an item's text emits the table's itemChanged
        // signal just as typing does, so the edit takes the user's path into the session.
        window_.curveTable()->item(0, 1)->setText(rate);
        // The spin box is found by type alone. The check that follows proves that its value
        // reached settings.peaks.
        window_.findChild<QSpinBox*>()->setValue(peaks);
        ASSERT_EQ(window_.session().state().settings.peaks, peaks);
    }

    // The name is the action's object name in the window, not its menu text. findChild gives null
    // for an unknown name, so renaming an action in the window means renaming it here too.
    void trigger(const char* action) { window_.findChild<QAction*>(action)->trigger(); }

    // Runs the fit to its end and demands a stored result. Tests in which a fit is cancelled or
    // overtaken by an edit expect none, so they wait on a spy of their own instead.
    void fitAndWait()
    {
        // The spy is connected before the action starts the fit, so the signal cannot be missed.
        // Its wait runs the event loop for at most 120 s.
        QSignalSpy finished(&window_.runner(), &FitRunner::finished);
        trigger("fitAction");
        ASSERT_TRUE(finished.wait(120000));
        ASSERT_TRUE(window_.session().state().result);
    }

    // Gives the whole pixel nearest to a temperature, a third of the way down the plot. Rounding
    // moves the point by up to half a pixel, which is why positions are later compared to within
    // one pixel's width in kelvin.
    QPoint plotPoint(double temperature) const
    {
        return {static_cast<int>(std::lround(window_.plot()->xOf(temperature))), window_.plot()->height() / 3};
    }

    // Works out the maximum from the peak's start values, not from a fit result, so it follows an
    // edit at once, without a fit. The index must be that of an existing peak.
    double tmOf(int peak)
    {
        return maximumOf(window_.session().state(), window_.session().state().peaks[peak].start).temperature;
    }

    // Declared before window_ on purpose: members are built in order and destroyed in reverse, so
    // the list that the window's handler writes to outlives the window.
    QStringList failures_;
    QTemporaryDir folder_;
    // The handler keeps the reason and drops its first argument. Tests count the entries as well
    // as read them, so one refusal reported twice would fail.
    MainWindow window_{[this](const QString&, const QString& reason) { failures_ << reason; }};
};

// The two found peaks have indices 0 and 1, and the one added by double click becomes index 2.
// That index is followed through the move, the deletion, the undo and the redo.
TEST_F(Window, EditsPeaksOnThePlotWithUndoAndRedo)
{
    open("two-peaks.tsv", "0.1", 2);
    EXPECT_EQ(window_.session().state().curves[0].rate, 0.1);
    trigger("findPeaksAction");
    ASSERT_EQ(window_.parameterTable()->rowCount(), 2);

    // The click is aimed at 360 K but lands on a whole pixel, so the new peak's maximum is near
    // 360 and not exactly there.
    QTest::mouseDClick(window_.plot(), Qt::LeftButton, {}, plotPoint(360));
    ASSERT_EQ(window_.session().state().peaks.size(), 3u);
    // The width of one pixel in kelvin, taken from two neighbouring columns of the plot. It is the
    // tolerance for each position set by mouse.
    const double pixel = window_.plot()->temperatureAt(1) - window_.plot()->temperatureAt(0);
    EXPECT_NEAR(tmOf(2), 360, pixel);

    // The press aims at where the peak really is, as it may lie up to a pixel from 360. The move
    // passes 370 and the release is at 380, so the check below shows that the release point
    // decides.
    QTest::mousePress(window_.plot(), Qt::LeftButton, {}, plotPoint(tmOf(2)));
    QTest::mouseMove(window_.plot(), plotPoint(370));
    QTest::mouseRelease(window_.plot(), Qt::LeftButton, {}, plotPoint(380));
    EXPECT_NEAR(tmOf(2), 380, pixel);
    EXPECT_EQ(window_.plot()->selectedPeak(), 2);

    window_.plot()->setFocus();
    // Delete acts on the selected peak, and the drag left peak 2 selected, as just checked.
    QTest::keyClick(window_.plot(), Qt::Key_Delete);
    EXPECT_EQ(window_.session().state().peaks.size(), 2u);
    // One undo brings back the deleted peak only. It must return at 380 and not at 360, which
    // shows that the move before it is a step of its own.
    QTest::keyClick(window_.plot(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(window_.session().state().peaks.size(), 3u);
    EXPECT_NEAR(tmOf(2), 380, pixel);
    // Redo repeats the deletion, leaving two peaks again.
    QTest::keyClick(window_.plot(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window_.session().state().peaks.size(), 2u);
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join('\n').toStdString();
}

TEST_F(Window, TakesAValueTypedIntoTheTable)
{
    open("two-peaks.tsv", "0.1", 2);
    trigger("findPeaksAction");
    // Column 0 is the energy in eV, and the session must hold exactly the typed number.
    window_.parameterTable()->item(0, 0)->setText("0.95");
    EXPECT_EQ(window_.session().state().peaks[0].start.energy, 0.95);
    // The table shows the frequency itself while the session keeps its decimal logarithm: 1e12
    // typed gives 12 stored.
    window_.parameterTable()->item(0, 2)->setText("1e12");
    EXPECT_EQ(window_.session().state().peaks[0].start.log10Frequency, 12);
    // 9 eV lies above the upper limit of 5, so the edit is refused with one message and the cell
    // goes back to the value it had.
    window_.parameterTable()->item(1, 0)->setText("9");
    ASSERT_EQ(failures_.size(), 1);
    EXPECT_EQ(failures_[0], "E 9 is outside 0.05 to 5 eV");
    EXPECT_NE(window_.parameterTable()->item(1, 0)->text(), "9");
    // The refused 9 left nothing to undo, so this undo reaches the edit before it, the 1e12. The
    // cell must then show ten to the power of the restored logarithm, with six significant digits.
    trigger("undoAction");
    EXPECT_EQ(window_.parameterTable()->item(0, 2)->text(),
              QString::number(std::pow(10.0, window_.session().state().peaks[0].start.log10Frequency), 'g', 6));
    EXPECT_NE(window_.session().state().peaks[0].start.log10Frequency, 12);
}

TEST_F(Window, ChangesOneSettingAtATime)
{
    open("two-peaks.tsv", "0.1", 2);
    LabSettings odd = window_.session().state().settings;
    odd.smoothing = 2.345;  // shown rounded, kept whole
    // The value is set on the session directly, because the window's own box could not hold all
    // its digits.
    window_.session().setSettings(odd);
    auto* kinetics = window_.findChild<QComboBox*>();
    kinetics->setCurrentIndex(kinetics->findText("general"));
    // Qt emits activated only when a user picks an entry. Changing the index from code does not,
    // so the signal is sent by hand.
    emit kinetics->activated(kinetics->currentIndex());
    EXPECT_EQ(window_.session().state().settings.order, kinetics::Order::General);
    // Only the kinetics may change. Were all settings read back from the boxes at each edit, the
    // rounded smoothing would replace 2.345 here.
    EXPECT_EQ(window_.session().state().settings.smoothing, 2.345);
    // The undo has to reach both the session and the box on screen, so both are checked.
    trigger("undoAction");
    EXPECT_EQ(window_.session().state().settings.order, kinetics::Order::First);
    EXPECT_EQ(kinetics->currentText(), "first");
}

TEST_F(Window, FixesAValueByItsCheckBox)
{
    open("two-peaks.tsv", "0.1", 2);
    trigger("findPeaksAction");
    // The check box sits in the same cell as the value, here the energy of the second peak.
    // Checking it emits the same signal as a change of text.
    window_.parameterTable()->item(1, 0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(window_.session().state().peaks[1].fixed[static_cast<std::size_t>(fit::Parameter::Energy)]);
    fitAndWait();
    // A fixed value is not fitted, so its standard deviation is exactly 0 and no tolerance is
    // needed.
    EXPECT_EQ(window_.session().state().result->result.peaks[1].sd.energy, 0);
    EXPECT_EQ(window_.parameterTable()->item(1, 0)->checkState(), Qt::Checked);
    // The fit is an undo step too: the first undo takes back its result, the second the check box.
    trigger("undoAction");
    trigger("undoAction");
    EXPECT_FALSE(window_.session().state().peaks[1].fixed[static_cast<std::size_t>(fit::Parameter::Energy)]);
    EXPECT_EQ(window_.parameterTable()->item(1, 0)->checkState(), Qt::Unchecked);
}

TEST_F(Window, ShowsASpreadsWidthWithItsDeviationAndFixBox)
{
    open("two-peaks.tsv", "0.1", 2);
    trigger("findPeaksAction");
    QTableWidget* table = window_.parameterTable();
    // Column 8 is the width and column 9 its deviation. The width stays hidden until a
    // distribution is chosen, so its column number is the same either way.
    const int width = 8;
    EXPECT_TRUE(table->isColumnHidden(width));
    QComboBox* distribution = nullptr;
    // The window has several combo boxes, so the right one is known by its entries: findText gives
    // -1 where there is no "Gaussian".
    for (QComboBox* box : window_.findChildren<QComboBox*>())
        if (box->findText("Gaussian") >= 0)
            distribution = box;
    ASSERT_NE(distribution, nullptr);
    distribution->setCurrentIndex(distribution->findText("Gaussian"));
    emit distribution->activated(distribution->currentIndex());
    EXPECT_EQ(window_.session().state().settings.spread, kinetics::Spread::Gauss);
    ASSERT_FALSE(table->isColumnHidden(width));
    EXPECT_EQ(table->horizontalHeaderItem(width)->text(), "σ (eV)");
    EXPECT_EQ(table->item(1, width)->text(), "0.02");  // the fit's own start
    // Only the second peak's width is fixed. The fit must then return its start of 0.02 unchanged
    // with a deviation of 0, while the first peak's free width gets a deviation above 0.
    table->item(1, width)->setCheckState(Qt::Checked);
    EXPECT_TRUE(window_.session().state().peaks[1].fixed[static_cast<std::size_t>(fit::Parameter::Width)]);
    fitAndWait();
    EXPECT_EQ(window_.session().state().result->result.peaks[1].value.width, 0.02);
    EXPECT_EQ(table->item(1, width + 1)->text(), "0");
    EXPECT_GT(table->item(0, width + 1)->text().toDouble(), 0);
}

// The window and the command line fit the same file at the same rate with the same number of
// peaks. Their tables and curves are compared byte for byte, so a difference in a default, in the
// fit or in the number format fails here.
TEST_F(Window, ExportsWhatTheCommandLinePrints)
{
    open("two-peaks.tsv", "0.1", 2);
    // No Find Peaks comes first: the fit also runs from a session without peaks, as the command
    // line does.
    fitAndWait();
    EXPECT_TRUE(window_.statusText().startsWith("FOM ")) << window_.statusText().toStdString();
    EXPECT_TRUE(window_.statusText().endsWith("converged")) << window_.statusText().toStdString();
    const QString curve = folder_.filePath("cli-curve.tsv");
    // The rate follows the file name after an @, so 0.1 here matches the rate typed into the
    // table.
    const test::CliRun cli =
        test::runCli({"fit", "--peaks", "2", test::examplePath("two-peaks.tsv") + "@0.1", "--curve", curve});
    ASSERT_EQ(cli.status, 0) << cli.errors;
    ASSERT_TRUE(window_.exportResultsTo(folder_.filePath("results.tsv")));
    EXPECT_EQ(fileText(folder_.filePath("results.tsv")), cli.output);
    ASSERT_TRUE(window_.exportCurveTo(folder_.filePath("curve.tsv")));
    EXPECT_EQ(fileText(folder_.filePath("curve.tsv")), fileText(curve));
    ASSERT_TRUE(window_.exportReportTo(folder_.filePath("report.txt")));
    const std::string report = fileText(folder_.filePath("report.txt"));
    // rfind with position 0 looks at the start of the text only, so this asks whether the report
    // begins with the heading.
    EXPECT_EQ(report.rfind("[[Fit Statistics]]\n", 0), 0u);
    // E_2 is the energy of the second peak, so the report must go as far as the last peak.
    EXPECT_NE(report.find("    E_2:"), std::string::npos) << report;
    // The folder does not exist, so nothing is written. The call returns false and the single
    // recorded reason names the path.
    EXPECT_FALSE(window_.exportResultsTo(folder_.filePath("missing/results.tsv")));
    ASSERT_EQ(failures_.size(), 1);
    EXPECT_TRUE(failures_[0].contains("missing/results.tsv")) << failures_[0].toStdString();
}

TEST_F(Window, ExportsTheFigureAsPngSvgAndPdf)
{
    open("two-peaks.tsv", "0.1", 2);
    fitAndWait();
    // The ending of the file name chooses the format. Each of the three is then recognised by its
    // content, not by its name.
    ASSERT_TRUE(window_.exportFigureTo(folder_.filePath("fit.png")));
    const QImage image(folder_.filePath("fit.png"));
    EXPECT_EQ(image.size(), window_.plot()->size());
    // The fitted total is drawn in black somewhere on the white.
    bool black = false;
    // Both loop conditions test the flag, so the search stops at the first pixel that is exactly
    // black. Softened edges of a line would not count.
    for (int y = 0; y < image.height() && !black; ++y)
        for (int x = 0; x < image.width() && !black; ++x)
            black = image.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_TRUE(black);
    ASSERT_TRUE(window_.exportFigureTo(folder_.filePath("fit.svg")));
    EXPECT_NE(fileText(folder_.filePath("fit.svg")).find("<svg"), std::string::npos);
    ASSERT_TRUE(window_.exportFigureTo(folder_.filePath("fit.pdf")));
    EXPECT_EQ(fileText(folder_.filePath("fit.pdf")).rfind("%PDF-", 0), 0u);
    // An ending outside the three is refused with a message that lists the ones allowed.
    EXPECT_FALSE(window_.exportFigureTo(folder_.filePath("fit.gif")));
    ASSERT_EQ(failures_.size(), 1);
    EXPECT_TRUE(failures_[0].startsWith("name the figure .png, .svg or .pdf")) << failures_[0].toStdString();
}

TEST_F(Window, ACancelledFitLeavesTheSessionAsItWas)
{
    open("four-peaks.tsv", "1", 4);
    trigger("findPeaksAction");
    // The whole state as text, so that a change in any saved field shows, not only in the peaks.
    const QByteArray before = QJsonDocument(workspaceJson(window_.session().state())).toJson();
    // The state alone would not reveal a step that was added and changes nothing, so the length of
    // the undo stack is compared as well.
    const int edits = window_.session().undoStack()->count();
    QSignalSpy cancelled(&window_.runner(), &FitRunner::cancelled);
    trigger("autoPeaksAction");
    // No event loop runs between the trigger and these checks, so they see the window as starting
    // the run left it, before any signal from the worker can be handled.
    EXPECT_TRUE(window_.findChild<QAction*>("cancelAction")->isEnabled());
    EXPECT_FALSE(window_.findChild<QAction*>("fitAction")->isEnabled());
    EXPECT_TRUE(window_.findChild<QProgressBar*>()->isVisible());
    // Escape goes to the window and not to a child widget, as the shortcut of the cancel command.
    // The fit ends some time later, hence the wait for cancelled.
    QTest::keyClick(&window_, Qt::Key_Escape);
    ASSERT_TRUE(cancelled.wait(60000));
    EXPECT_FALSE(window_.findChild<QProgressBar*>()->isVisible());
    EXPECT_EQ(QJsonDocument(workspaceJson(window_.session().state())).toJson(), before);
    EXPECT_EQ(window_.session().undoStack()->count(), edits);
    // A cancelled run must leave the window ready for the next fit.
    EXPECT_TRUE(window_.findChild<QAction*>("fitAction")->isEnabled());
}

// The bar counts the fit's starts, told from the worker in order, and is
// full once the fit has ended.
TEST_F(Window, TheProgressBarCountsTheStartsToTheEnd)
{
    open("two-peaks.tsv", "0.1", 2);
    LabSettings settings = window_.session().state().settings;
    // Four starts give the counter several values to pass through, and make the expected end 4 of
    // 4.
    settings.starts = 4;
    window_.session().setSettings(settings);
    // Each signal carries the starts done as argument 0 and their total as argument 1.
    QSignalSpy starts(&window_.runner(), &FitRunner::startsDone);
    fitAndWait();
    // At least the first report, 0 done, and the last, 4 done, must come.
    ASSERT_GE(starts.count(), 2);
    // A count may repeat but not fall. Reports arriving out of order, such as 2 after 3, would
    // fail here.
    for (int k = 1; k < starts.count(); ++k)
        EXPECT_GE(starts.at(k).at(0).toInt(), starts.at(k - 1).at(0).toInt()) << k;
    EXPECT_EQ(starts.first().at(0).toInt(), 0);
    EXPECT_EQ(starts.last().at(0).toInt(), 4);
    EXPECT_EQ(starts.last().at(1).toInt(), 4);
    const auto* bar = window_.findChild<QProgressBar*>();
    EXPECT_EQ(bar->maximum(), 4);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(bar->text(), "start 4 of 4");
}

// Each value's range shows in its tooltip, a peak's own marked; a value
// that ends at its own bound is named with it.
TEST_F(Window, ShowsTheBoundsAndNamesAnOwnOneReached)
{
    open("two-peaks.tsv", "0.1", 2);
    trigger("findPeaksAction");
    // An entry left empty means that the fit's general bounds hold. Only the energy of the first
    // peak gets a range of its own, 0.5 to 0.65 eV.
    PeakRanges ranges{};
    ranges[static_cast<std::size_t>(fit::Parameter::Energy)] = fit::ParameterBounds{0.5, 0.65};
    // Peaks are counted from 0 in calls and tables but from 1 in texts, so this peak is "peak 1"
    // in the status line below.
    ASSERT_TRUE(window_.setPeakBounds(0, ranges));
    const QTableWidgetItem* own = window_.parameterTable()->item(0, 0);
    const QTableWidgetItem* whole = window_.parameterTable()->item(1, 0);
    EXPECT_TRUE(own->toolTip().contains("Its own bounds: 0.5 to 0.65 eV")) << own->toolTip().toStdString();
    EXPECT_TRUE(whole->toolTip().contains("The fit's bounds: 0.05 to 5 eV")) << whole->toolTip().toStdString();
    // The bounds of the frequency are shown in its own unit, as the column is, and not as
    // logarithms.
    EXPECT_TRUE(window_.parameterTable()->item(0, 2)->toolTip().contains("The fit's bounds: 1 to 1e+25 s⁻¹"));
    // The mark is an icon under the decoration role. The second peak has no range of its own and
    // so must have none.
    EXPECT_TRUE(own->data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(whole->data(Qt::DecorationRole).isValid());
    // With the energy capped at 0.65 eV the fit ends at that upper bound, which the table and the
    // status line then name. The second peak, under the general bounds, shows only a dash.
    fitAndWait();
    const int kAtBoundColumn = window_.parameterTable()->columnCount() - 1;  // the table's last
    ASSERT_EQ(window_.parameterTable()->horizontalHeaderItem(kAtBoundColumn)->text(), "At bound");
    EXPECT_EQ(window_.parameterTable()->item(0, kAtBoundColumn)->text(), "E at its own 0.65 eV");
    EXPECT_EQ(window_.parameterTable()->item(1, kAtBoundColumn)->text(), "-");
    EXPECT_TRUE(window_.statusText().contains("peak 1 has E at its bound (0.65 eV of its own 0.5 to 0.65 eV)"))
        << window_.statusText().toStdString();
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join('\n').toStdString();
}

TEST_F(Window, LeavesOutAFitOfASessionEditedMeanwhile)
{
    open("four-peaks.tsv", "1", 4);
    QSignalSpy finished(&window_.runner(), &FitRunner::finished);
    trigger("fitAction");
    // The edit is made before the wait runs the event loop, so the session has already changed
    // when the end of the fit is handled, however fast the worker is.
    window_.session().addPeakAt(400);
    ASSERT_TRUE(finished.wait(120000));
    // The result belongs to a state that is gone, so it is dropped: the one peak is the one just
    // added, not four from the fit.
    EXPECT_FALSE(window_.session().state().result);
    EXPECT_EQ(window_.session().state().peaks.size(), 1u);
    EXPECT_TRUE(window_.findChild<QAction*>("fitAction")->isEnabled());
}

TEST_F(Window, ChoosesTheNumberOfPeaksAndShowsItsTable)
{
    // The count is set to 1 so that the chosen number has to come from the automatic choice and
    // not from the setting.
    open("two-peaks.tsv", "0.1", 1);
    QSignalSpy finished(&window_.runner(), &FitRunner::finished);
    trigger("autoPeaksAction");
    ASSERT_TRUE(finished.wait(120000));
    const test::CliRun cli = test::runCli({"fit", "--peaks", "auto", test::examplePath("two-peaks.tsv") + "@0.1"});
    const LabResult& result = *window_.session().state().result;
    // The command line prints the table of peak counts, a blank line and the result table. The
    // same text is put together here from the session's result.
    EXPECT_EQ(peakCountTable(result) + "\n" + resultTable(window_.session().state(), result), cli.output);
    ASSERT_EQ(window_.peakCountTable()->rowCount(), static_cast<int>(result.peakCounts.size()));
    ASSERT_GE(result.chosenRow, 0);
    // The chosen row stands out in bold, and its first column, the number of peaks, must agree
    // with the fitted result.
    EXPECT_TRUE(window_.peakCountTable()->item(result.chosenRow, 0)->font().bold());
    EXPECT_EQ(window_.peakCountTable()->item(result.chosenRow, 0)->text().toInt(),
              static_cast<int>(result.result.peaks.size()));
    EXPECT_EQ(window_.parameterTable()->rowCount(), static_cast<int>(result.result.peaks.size()));
}

TEST_F(Window, SavesAndReopensTheWorkspace)
{
    // The test later appends to the curve file, so it works on a copy and leaves the shared
    // example alone.
    QFile::copy(test::examplePath("two-peaks.tsv"), folder_.filePath("two.tsv"));
    window_.openFiles({folder_.filePath("two.tsv")});
    window_.curveTable()->item(0, 1)->setText("0.1");
    window_.findChild<QSpinBox*>()->setValue(2);
    fitAndWait();
    const QString workspace = folder_.filePath("session.json");
    ASSERT_TRUE(window_.saveWorkspaceTo(workspace));

    // The second window writes into the same failure list, so the count further down covers both
    // windows.
    MainWindow reopened([this](const QString&, const QString& reason) { failures_ << reason; });
    ASSERT_TRUE(reopened.openWorkspaceFrom(workspace));
    EXPECT_EQ(QJsonDocument(workspaceJson(reopened.session().state())).toJson(),
              QJsonDocument(workspaceJson(window_.session().state())).toJson());
    // The equal state above does not prove that the new window filled its table, so the texts of
    // the second peak's row are compared in each column.
    for (int column = 0; column < window_.parameterTable()->columnCount(); ++column)
        EXPECT_EQ(reopened.parameterTable()->item(1, column)->text(),
                  window_.parameterTable()->item(1, column)->text());
    EXPECT_EQ(reopened.statusText(), window_.statusText());

    QFile curve(folder_.filePath("two.tsv"));
    ASSERT_TRUE(curve.open(QIODevice::Append));
    // A comment line alters no point of the curve, yet the file counts as changed.
    curve.write("# changed\n");
    curve.close();
    const QByteArray before = QJsonDocument(workspaceJson(reopened.session().state())).toJson();
    // The window already holds a good session, which a refused open must leave in place.
    EXPECT_FALSE(reopened.openWorkspaceFrom(workspace));
    ASSERT_EQ(failures_.size(), 1);
    EXPECT_TRUE(failures_[0].contains("has changed since the workspace was saved")) << failures_[0].toStdString();
    EXPECT_EQ(QJsonDocument(workspaceJson(reopened.session().state())).toJson(), before);
}

TEST_F(Window, ReadsACurveAgainAsCelsius)
{
    const QString path = folder_.filePath("celsius.tsv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Writes 100 to 119 with no header line, so the file does not name a unit and its temperatures
    // may be read either way.
    for (int i = 0; i < 20; ++i)
        file.write(QByteArray::number(100 + i) + "\t" + QByteArray::number(1 + i % 3) + "e-12\n");
    file.close();
    window_.openFiles({path, test::examplePath("two-peaks.tsv")});
    window_.curveTable()->item(0, 1)->setText("0.5");
    // Column 3 is the Celsius box. The first temperature becomes 100 + 273.15 = 373.15 K, and the
    // rate typed before must survive the new reading.
    window_.curveTable()->item(0, 3)->setCheckState(Qt::Checked);
    const LabCurve& curve = window_.session().state().curves[0];
    EXPECT_TRUE(curve.celsius);
    EXPECT_EQ(curve.points->temperatures[0], 373.15);
    EXPECT_EQ(curve.rate, 0.5);
    EXPECT_EQ(window_.curveTable()->item(0, 3)->text(), "°C");
    trigger("undoAction");
    EXPECT_EQ(window_.session().state().curves[0].points->temperatures[0], 100);
    EXPECT_EQ(window_.curveTable()->item(0, 3)->checkState(), Qt::Unchecked);

    // This file says itself that it is in kelvin, so the box is refused: one message, and both the
    // curve and the check box stay as they were.
    window_.curveTable()->item(1, 3)->setCheckState(Qt::Checked);
    ASSERT_EQ(failures_.size(), 1);
    EXPECT_TRUE(failures_[0].contains("in kelvin, but the temperatures were given as °C"))
        << failures_[0].toStdString();
    EXPECT_FALSE(window_.session().state().curves[1].celsius);
    EXPECT_EQ(window_.curveTable()->item(1, 3)->checkState(), Qt::Unchecked);
}

// Sorting and the sigma column are edits of the curve table, each undone
// to the curve as it was; a sigma column that is the signal's is refused.
TEST_F(Window, SortsAndTakesSigmaInTheCurveTableWithUndo)
{
    const QString path = folder_.filePath("reversed.tsv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("T_K\tI_A\tsigma_A\n");
    // The temperatures fall from 311 to 300 while the currents rise from 1e-12 to 12e-12, so the
    // file runs backwards.
    for (int i = 0; i < 12; ++i)
        file.write(QByteArray::number(311 - i) + "\t" + QByteArray::number(1 + i) + "e-12\t1e-14\n");
    file.close();
    window_.openFiles({path});
    ASSERT_EQ(failures_.size(), 1);  // steps back: opened only when sorting is asked for
    EXPECT_TRUE(failures_[0].contains("steps back")) << failures_[0].toStdString();
    // The reading's fields in order: not Celsius, a rate of 1, sorted, no sigma column.
    window_.openFiles({path}, {false, 1, true, ""});
    ASSERT_EQ(window_.curveTable()->rowCount(), 1);
    // Column 5 is the sorting box and column 6 the name of the sigma column.
    EXPECT_EQ(window_.curveTable()->item(0, 5)->checkState(), Qt::Checked);
    EXPECT_EQ(window_.session().state().curves[0].points->temperatures.front(), 300);

    // A sigma column wants the file's order: refused while sorted, taken once not.
    window_.curveTable()->item(0, 6)->setText("sigma_A");
    ASSERT_EQ(failures_.size(), 2);
    EXPECT_FALSE(window_.session().state().curves[0].sigma);
    window_.openFiles({test::examplePath("two-peaks.tsv")});
    // The second file's curve is row 1, as the first stays open. I_A is already its signal, so the
    // name is refused and the cell emptied again.
    window_.curveTable()->item(1, 6)->setText("I_A");
    ASSERT_EQ(failures_.size(), 3);
    EXPECT_TRUE(failures_[2].contains("is the signal column")) << failures_[2].toStdString();
    EXPECT_EQ(window_.curveTable()->item(1, 6)->text(), "");
    window_.curveTable()->item(1, 5)->setCheckState(Qt::Checked);
    EXPECT_TRUE(window_.session().state().curves[1].sorted);
    // The refused sigma name left no step behind, so a single undo takes back the sorting.
    trigger("undoAction");
    EXPECT_FALSE(window_.session().state().curves[1].sorted);
    EXPECT_EQ(window_.curveTable()->item(1, 5)->checkState(), Qt::Unchecked);
}

// Peaks with no included curve have no frame for Tm and Im: shown blank
// (nan) and the window stays up, whether the only curve is left out after
// Find Peaks or a workspace reopens so.
TEST_F(Window, ShowsPeaksWithoutAnIncludedCurve)
{
    open("two-peaks.tsv", "0.1", 2);
    trigger("findPeaksAction");
    ASSERT_EQ(window_.parameterTable()->rowCount(), 2);
    // Column 4 says whether a curve takes part. The peaks stay in the table although no curve is
    // left to place them on.
    window_.curveTable()->item(0, 4)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(window_.session().state().curves[0].included);
    EXPECT_EQ(window_.parameterTable()->item(0, 10)->text(), "nan");
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join('\n').toStdString();

    const QString workspace = folder_.filePath("session.json");
    ASSERT_TRUE(window_.saveWorkspaceTo(workspace));
    MainWindow reopened([this](const QString&, const QString& reason) { failures_ << reason; });
    ASSERT_TRUE(reopened.openWorkspaceFrom(workspace));
    EXPECT_EQ(reopened.parameterTable()->rowCount(), 2);
    // Goes a step further than a curve left out: peaks with no curve at all. The change is made on
    // a copy and handed to the reopened window whole.
    SessionState none = window_.session().state();
    none.curves.clear();
    reopened.session().replaceState(none);
    EXPECT_EQ(reopened.parameterTable()->item(1, 11)->text(), "nan");
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join('\n').toStdString();
}

// A refused workspace is a box with its reason; the session stays as it was.
TEST_F(Window, RefusesAHandEditedWorkspaceLeavingTheSession)
{
    open("two-peaks.tsv", "0.1", 2);
    trigger("findPeaksAction");
    const QString workspace = folder_.filePath("session.json");
    ASSERT_TRUE(window_.saveWorkspaceTo(workspace));
    QJsonObject json = workspaceJson(window_.session().state());
    // toObject returns a copy, so the changed settings have to be put back into the outer object
    // before it is written.
    QJsonObject settings = json["settings"].toObject();
    settings["background"] = 99;
    json["settings"] = settings;
    QFile file(workspace);
    // WriteOnly empties the file first, so the edited text replaces the saved workspace entirely.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(json).toJson());
    file.close();
    const QByteArray before = QJsonDocument(workspaceJson(window_.session().state())).toJson();
    EXPECT_FALSE(window_.openWorkspaceFrom(workspace));
    ASSERT_EQ(failures_.size(), 1);
    EXPECT_TRUE(failures_[0].contains("the key settings.background takes none, linear or exponential, not 99"))
        << failures_[0].toStdString();
    EXPECT_EQ(QJsonDocument(workspaceJson(window_.session().state())).toJson(), before);
}

// A file that is there but cannot be replaced says so, its path named once.
TEST_F(Window, SaysWhyAnExportCannotBeWritten)
{
    open("two-peaks.tsv", "0.1", 1);
    fitAndWait();
    // Both paths exist on Linux but are no ordinary files that could be replaced: one belongs to
    // the kernel's proc file system, the other is a device. The two refusals are recorded in the
    // order of the calls.
    EXPECT_FALSE(window_.saveWorkspaceTo("/proc/version"));
    EXPECT_FALSE(window_.exportResultsTo("/dev/full"));
    ASSERT_EQ(failures_.size(), 2);
    EXPECT_EQ(failures_[0], "cannot write '/proc/version': it exists but cannot be replaced");
    EXPECT_EQ(failures_[1], "cannot write '/dev/full': Not a regular file");
}

TEST_F(Window, TellsWhyACurveCannotBeOpened)
{
    // The missing file comes first on purpose: its failure must not keep the second one from
    // opening.
    window_.openFiles({folder_.filePath("absent.tsv"), test::examplePath("two-peaks.tsv")});
    ASSERT_EQ(failures_.size(), 1);
    // Only the beginning is compared, as the rest is the reason given for the failed read.
    EXPECT_TRUE(failures_[0].startsWith("cannot read '" + folder_.filePath("absent.tsv") + "': "))
        << failures_[0].toStdString();
    EXPECT_EQ(window_.session().state().curves.size(), 1u);
}

TEST_F(Window, OpensDroppedFilesAndRemembersThem)
{
    // The events below only point to this object and do not own it, so it must live until both
    // have been delivered.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(test::examplePath("two-peaks.tsv")),
                  QUrl::fromLocalFile(test::examplePath("four-peaks.tsv"))});
    // sendEvent delivers straight to the window, without Qt's own drag handling, so the enter
    // event that would come before a drop has to be sent too.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window_, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window_, &drop);
    ASSERT_EQ(window_.curveTable()->rowCount(), 2);
    EXPECT_EQ(window_.curveTable()->item(1, 0)->text(), "four-peaks.tsv");

    // A second window can know the files only from a list kept outside the first one.
    MainWindow next([](const QString&, const QString&) {});
    QMenu* recent = next.findChild<QMenu*>("recentMenu");
    ASSERT_NE(recent, nullptr);
    ASSERT_GE(recent->actions().size(), 2);
    // The file opened last comes first. The entry shows just the name, but choosing it must open
    // the full path, as the last check confirms.
    EXPECT_EQ(recent->actions()[0]->text(), "four-peaks.tsv");
    EXPECT_EQ(recent->actions()[1]->text(), "two-peaks.tsv");
    recent->actions()[1]->trigger();
    ASSERT_EQ(next.session().state().curves.size(), 1u);
    EXPECT_EQ(next.session().state().curves[0].path, test::examplePath("two-peaks.tsv"));
}

TEST_F(Window, EveryMenuCommandHasAShortcut)
{
    // Looks at the entries directly in each top menu. Separators and entries that open a submenu
    // are passed over, and the submenu's own entries are not visited.
    for (QAction* menu : window_.menuBar()->actions())
        for (QAction* action : menu->menu()->actions()) {
            if (!action->isSeparator() && !action->menu()) {
                EXPECT_FALSE(action->shortcut().isEmpty()) << action->text().toStdString();
            }
        }
}

}  // namespace
}  // namespace tsc::lab
