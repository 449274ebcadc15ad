// SPDX-License-Identifier: MIT
#pragma once
// The workbench's window: the curves' table and the fit's settings on the
// left, the plot in the middle, the peaks' parameters below it, the fit's
// figures in the status line. Every command is an action with a shortcut;
// every edit goes through the session's undo stack; the fit runs on the
// runner's worker thread.

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>

#include "lab/curve_file.h"
#include "lab/fit_runner.h"
#include "lab/session.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QDockWidget;
class QLabel;
class QMenu;
class QProgressBar;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QTableWidgetItem;

namespace tsc::lab {

class ArrheniusView;
class PlotView;

// Shows a failure: a title and one line of reason. The window's own shows a
// box; the tests record them.
using FailureDisplay = std::function<void(const QString& title, const QString& reason)>;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(FailureDisplay failures = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    Session& session() { return session_; }
    FitRunner& runner() { return runner_; }
    PlotView* plot() const { return plot_; }
    QTableWidget* curveTable() const { return curves_; }
    QTableWidget* parameterTable() const { return parameters_; }
    QTableWidget* peakCountTable() const { return peakCounts_; }
    // The initial rise of the selected peak, the heating-rate method across the included curves.
    ArrheniusView* initialRiseView() const { return initialRise_; }
    ArrheniusView* heatingRateView() const { return heatingRate_; }
    QString statusText() const;

    // The commands behind the menus, with their file already chosen.
    void openFiles(const QStringList& paths, const CurveReading& reading = {});
    // The curve read again from its file as `reading` says, one undoable edit.
    void readCurveAs(int curve, const CurveReading& reading);
    bool openWorkspaceFrom(const QString& path);
    bool saveWorkspaceTo(const QString& path);
    bool exportResultsTo(const QString& path);
    bool exportCurveTo(const QString& path);
    bool exportReportTo(const QString& path);
    bool exportFigureTo(const QString& path);
    // The Arrhenius plot on show (initial rise or heating rate).
    bool exportArrheniusTo(const QString& path);
    void findPeaks();
    void fit();
    void chooseNumberOfPeaks();
    void cancelFit();
    void deleteSelectedPeak();
    // The peak's own ranges (none: the fit's), each edit undoable; false, after
    // showing why, for one the fit refuses.
    bool setPeakBounds(int peak, const PeakRanges& ranges);
    // The selected peak's ranges in a dialog.
    void editBounds();
    int selectedPeak() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildActions();
    void buildMenus();
    QWidget* buildSettingsPanel();
    void buildDocks();
    void refresh();
    void refreshCurves();
    void refreshSettings();
    void refreshParameters();
    void refreshPeakCounts();
    void markBounds(QTableWidgetItem* item, const LabPeak& peak, fit::Parameter parameter, bool counts) const;
    QString atBoundText(const fit::PeakEstimate& estimate, int peak, bool counts) const;
    void refreshArrhenius();
    // The same from a selection's signal, a failure shown.
    void showArrhenius();
    void refreshStatus();
    void refreshActions();
    void settingsEdited();
    void curveEdited(int row, int column);
    void parameterEdited(int row, int column);
    void startFit(FitJob job);
    void fitFinished(const LabResult& result);
    void rememberRecent(const QString& path);
    void refreshRecentMenu();
    bool writeExport(const QString& path, const std::string& text, const QString& what);
    void fail(const QString& title, const QString& reason);
    template <typename Edit>
    void edit(const QString& title, Edit&& apply);

    Session session_;
    FitRunner runner_;
    FailureDisplay failures_;
    QString workspacePath_;
    bool refreshing_ = false;
    int fitStartIndex_ = -1;  // the undo stack's index when the running fit started

    PlotView* plot_ = nullptr;
    QTableWidget* curves_ = nullptr;
    QTableWidget* parameters_ = nullptr;
    QTableWidget* peakCounts_ = nullptr;
    QDockWidget* peakCountDock_ = nullptr;
    QTabWidget* arrheniusTabs_ = nullptr;
    ArrheniusView* initialRise_ = nullptr;
    ArrheniusView* heatingRate_ = nullptr;
    QComboBox* kinetics_ = nullptr;
    QComboBox* distribution_ = nullptr;
    QComboBox* background_ = nullptr;
    QComboBox* weights_ = nullptr;
    QSpinBox* peaks_ = nullptr;
    QCheckBox* automaticPeaks_ = nullptr;
    QSpinBox* starts_ = nullptr;
    QDoubleSpinBox* smoothing_ = nullptr;
    QDoubleSpinBox* prominence_ = nullptr;
    QDoubleSpinBox* area_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* steps_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QMenu* recentMenu_ = nullptr;

    QAction* openAction_ = nullptr;
    QAction* openCelsiusAction_ = nullptr;
    QAction* openSortedAction_ = nullptr;
    QAction* openWorkspaceAction_ = nullptr;
    QAction* saveWorkspaceAction_ = nullptr;
    QAction* saveWorkspaceAsAction_ = nullptr;
    QAction* exportResultsAction_ = nullptr;
    QAction* exportCurveAction_ = nullptr;
    QAction* exportReportAction_ = nullptr;
    QAction* exportFigureAction_ = nullptr;
    QAction* exportArrheniusAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* deletePeakAction_ = nullptr;
    QAction* boundsAction_ = nullptr;
    QAction* findPeaksAction_ = nullptr;
    QAction* fitAction_ = nullptr;
    QAction* cancelAction_ = nullptr;
    QAction* autoPeaksAction_ = nullptr;
    QAction* showAllAction_ = nullptr;
};

}  // namespace tsc::lab
