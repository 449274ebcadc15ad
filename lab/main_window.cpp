// SPDX-License-Identifier: MIT
#include "lab/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

#include "files/file_failure.h"
#include "files/replace_file.h"
#include "fit/fit_option_fault.h"
#include "fit/fit_report.h"
#include "fit/free_covariance.h"
#include "fit/parameter_text.h"
#include "fit/peak_block.h"
#include "kinetics/kinetic_orders.h"
#include "lab/arrhenius_view.h"
#include "lab/bounds_dialog.h"
#include "lab/curve_file.h"
#include "lab/figure_export.h"
#include "lab/plot_view.h"
#include "lab/reason_text.h"
#include "lab/result_export.h"
#include "lab/session_fit.h"
#include "lab/workspace_file.h"
#include "lab/write_failure.h"

namespace tsc::lab {
namespace {

constexpr int kMostRecent = 8;
const char* const kRecentKey = "recentFiles";
const char* const kGeometryKey = "geometry";
const char* const kStateKey = "windowState";

// The parameter table's columns; the value columns carry the fix check box.
enum Column : int {
    kEnergy,
    kEnergySd,
    kNu,
    kNuSd,
    kFilled,
    kFilledSd,
    kOwn,
    kOwnSd,
    kWidth,
    kWidthSd,
    kTm,
    kIm,
    kAtBound,
    kColumns
};

const fit::Parameter kFixedOf[kColumns] = {
    fit::Parameter::Energy, fit::Parameter::Energy, fit::Parameter::Log10Frequency, fit::Parameter::Log10Frequency,
    fit::Parameter::Filled, fit::Parameter::Filled, fit::Parameter::OrderParameter, fit::Parameter::OrderParameter,
    fit::Parameter::Width,  fit::Parameter::Width};

bool isValueColumn(int column)
{
    return column == kEnergy || column == kNu || column == kFilled || column == kOwn || column == kWidth;
}

QString number(double value) { return std::isfinite(value) ? QString::number(value, 'g', 6) : QStringLiteral("nan"); }

// The cell's item, made where it has none: the tables are refreshed from
// their own edits' signals, so an item is changed in place, never replaced.
QTableWidgetItem* cellItem(QTableWidget* table, int row, int column, const QString& text, bool editable = false)
{
    QTableWidgetItem* item = table->item(row, column);
    if (item == nullptr) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    item->setText(text);
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    return item;
}

void setCheck(QTableWidgetItem* item, bool checked)
{
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// The range the fit keeps a value of `peak` in: its own, where it has one
// and the value is free (as fitOptionsOf hands it on), else the fit's.
std::optional<fit::ParameterBounds> ownRange(const LabPeak& peak, fit::Parameter parameter)
{
    const auto k = static_cast<std::size_t>(parameter);
    // The spread's width has no bounds of its own: the fit's range holds it.
    if (k >= peak.bounds.size() || peak.fixed[k])
        return std::nullopt;
    return peak.bounds[k];
}

void showBox(QWidget* parent, const QString& title, const QString& reason)
{
    QMessageBox::warning(parent, title, reason);
}

}  // namespace

MainWindow::MainWindow(FailureDisplay failures, QWidget* parent) : QMainWindow(parent), failures_(std::move(failures))
{
    if (!failures_)
        failures_ = [this](const QString& title, const QString& reason) { showBox(this, title, reason); };
    setWindowTitle(tr("tscsim workbench"));
    setAcceptDrops(true);
    plot_ = new PlotView(this);
    setCentralWidget(plot_);
    buildActions();
    buildMenus();
    buildDocks();
    status_ = new QLabel(this);
    steps_ = new QLabel(this);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 0);
    progress_->setMaximumWidth(200);
    progress_->hide();
    statusBar()->addWidget(status_, 1);
    statusBar()->addPermanentWidget(steps_);
    statusBar()->addPermanentWidget(progress_);

    connect(&session_, &Session::changed, this, &MainWindow::refresh);
    connect(&runner_, &FitRunner::finished, this, &MainWindow::fitFinished);
    connect(&runner_, &FitRunner::failed, this, [this](const QString& reason) {
        refreshActions();
        fail(tr("The fit failed"), reason);
    });
    connect(&runner_, &FitRunner::cancelled, this, [this] {
        refreshActions();
        statusBar()->showMessage(tr("Fit cancelled"), 5000);
    });
    connect(&runner_, &FitRunner::progress, this,
            [this](int steps) { steps_->setText(tr("%n step(s)", nullptr, steps)); });
    connect(&runner_, &FitRunner::startsDone, this, [this](int done, int total) {
        progress_->setRange(0, total);
        progress_->setValue(done);
        // The start in hand; the last once all are done.
        progress_->setFormat(tr("start %1 of %2").arg(std::min(done + 1, total)).arg(total));
    });
    connect(plot_, &PlotView::peakRequested, this,
            [this](double temperature) { edit(tr("Cannot add a peak"), [&] { session_.addPeakAt(temperature); }); });
    connect(plot_, &PlotView::peakMoved, this, [this](int peak, double temperature) {
        edit(tr("Cannot move the peak"), [&] { session_.movePeak(peak, temperature); });
    });
    connect(plot_, &PlotView::peakSelected, this, [this](int peak) { parameters_->selectRow(peak); });

    QSettings settings;
    restoreGeometry(settings.value(kGeometryKey).toByteArray());
    restoreState(settings.value(kStateKey).toByteArray());
    refreshRecentMenu();
    refresh();
}

MainWindow::~MainWindow()
{
    runner_.cancel();
    runner_.wait();
}

template <typename Edit>
void MainWindow::edit(const QString& title, Edit&& apply)
{
    try {
        apply();
    } catch (const std::exception& error) {
        fail(title, QString::fromStdString(error.what()));
        refresh();
    }
}

// Reasons come from the engine in English: shown in the user's language where known.
void MainWindow::fail(const QString& title, const QString& reason) { failures_(title, translatedReason(reason)); }

void MainWindow::buildActions()
{
    const auto action = [this](const QString& text, const char* name, const QKeySequence& keys, auto slot) {
        auto* made = new QAction(text, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setShortcut(keys);
        connect(made, &QAction::triggered, this, slot);
        return made;
    };
    openAction_ = action(tr("&Open…"), "openAction", QKeySequence(tr("Ctrl+O")), [this] {
        openFiles(QFileDialog::getOpenFileNames(this, tr("Open curves"), {},
                                                tr("Curves (*.tsv *.txt *.csv *.dat *.bin *.binx);;All files (*)")));
    });
    openCelsiusAction_ = action(tr("Open as °&C…"), "openCelsiusAction", QKeySequence(tr("Ctrl+Alt+O")), [this] {
        openFiles(QFileDialog::getOpenFileNames(this, tr("Open curves in °C"), {},
                                                tr("Curves (*.tsv *.txt *.csv *.dat);;All files (*)")),
                  {true, 1, false, ""});
    });
    // Points in any order (as fit --sort) are refused by a plain Open: sorting is asked for.
    openSortedAction_ = action(tr("Open &Sorted…"), "openSortedAction", QKeySequence(tr("Ctrl+Alt+Shift+O")), [this] {
        openFiles(QFileDialog::getOpenFileNames(this, tr("Open curves sorted by temperature"), {},
                                                tr("Curves (*.tsv *.txt *.csv *.dat *.bin *.binx);;All files (*)")),
                  {false, 1, true, ""});
    });
    openWorkspaceAction_ =
        action(tr("Open &Workspace…"), "openWorkspaceAction", QKeySequence(tr("Ctrl+Shift+O")), [this] {
            const QString path =
                QFileDialog::getOpenFileName(this, tr("Open workspace"), {}, tr("Workspaces (*.json);;All files (*)"));
            if (!path.isEmpty())
                openWorkspaceFrom(path);
        });
    saveWorkspaceAsAction_ =
        action(tr("Save Workspace &As…"), "saveWorkspaceAsAction", QKeySequence(tr("Ctrl+Shift+S")), [this] {
            const QString path =
                QFileDialog::getSaveFileName(this, tr("Save workspace"), {}, tr("Workspaces (*.json)"));
            if (!path.isEmpty())
                saveWorkspaceTo(path);
        });
    saveWorkspaceAction_ = action(tr("&Save Workspace"), "saveWorkspaceAction", QKeySequence(tr("Ctrl+S")), [this] {
        if (workspacePath_.isEmpty())
            saveWorkspaceAsAction_->trigger();
        else
            saveWorkspaceTo(workspacePath_);
    });
    const auto exporter = [this](const QString& title, bool (MainWindow::*write)(const QString&)) {
        return [this, title, write] {
            const QString path = QFileDialog::getSaveFileName(this, title, {}, tr("Tables (*.tsv *.txt)"));
            if (!path.isEmpty())
                (this->*write)(path);
        };
    };
    exportResultsAction_ = action(tr("Export &Results…"), "exportResultsAction", QKeySequence(tr("Ctrl+E")),
                                  exporter(tr("Export results"), &MainWindow::exportResultsTo));
    exportCurveAction_ = action(tr("Export Fitted &Curve…"), "exportCurveAction", QKeySequence(tr("Ctrl+Shift+E")),
                                exporter(tr("Export fitted curve"), &MainWindow::exportCurveTo));
    exportReportAction_ = action(tr("Export Re&port…"), "exportReportAction", QKeySequence(tr("Ctrl+Shift+R")),
                                 exporter(tr("Export report"), &MainWindow::exportReportTo));
    exportFigureAction_ = action(tr("Export &Figure…"), "exportFigureAction", QKeySequence(tr("Ctrl+Shift+F")), [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, tr("Export figure"), {}, tr("Figures (*.png *.svg *.pdf)"));
        if (!path.isEmpty())
            exportFigureTo(path);
    });
    exportArrheniusAction_ =
        action(tr("Export &Arrhenius Plot…"), "exportArrheniusAction", QKeySequence(tr("Ctrl+Shift+A")), [this] {
            const QString path =
                QFileDialog::getSaveFileName(this, tr("Export Arrhenius plot"), {}, tr("Figures (*.png *.svg *.pdf)"));
            if (!path.isEmpty())
                exportArrheniusTo(path);
        });
    quitAction_ = action(tr("&Quit"), "quitAction", QKeySequence(tr("Ctrl+Q")), [this] { close(); });
    undoAction_ = session_.undoStack()->createUndoAction(this, tr("&Undo"));
    undoAction_->setObjectName(QStringLiteral("undoAction"));
    undoAction_->setShortcut(QKeySequence(tr("Ctrl+Z")));
    redoAction_ = session_.undoStack()->createRedoAction(this, tr("&Redo"));
    redoAction_->setObjectName(QStringLiteral("redoAction"));
    redoAction_->setShortcuts({QKeySequence(tr("Ctrl+Shift+Z")), QKeySequence(tr("Ctrl+Y"))});
    deletePeakAction_ =
        action(tr("&Delete Peak"), "deletePeakAction", QKeySequence(tr("Del")), [this] { deleteSelectedPeak(); });
    boundsAction_ =
        action(tr("Peak &Bounds…"), "boundsAction", QKeySequence(tr("Ctrl+Shift+B")), [this] { editBounds(); });
    findPeaksAction_ =
        action(tr("&Find Peaks"), "findPeaksAction", QKeySequence(tr("Ctrl+F")), [this] { findPeaks(); });
    fitAction_ = action(tr("F&it"), "fitAction", QKeySequence(tr("F5")), [this] { fit(); });
    cancelAction_ = action(tr("&Cancel Fit"), "cancelAction", QKeySequence(tr("Esc")), [this] { cancelFit(); });
    autoPeaksAction_ =
        action(tr("&Auto N (BIC)"), "autoPeaksAction", QKeySequence(tr("Ctrl+B")), [this] { chooseNumberOfPeaks(); });
    showAllAction_ = action(tr("Show &All"), "showAllAction", QKeySequence(tr("Ctrl+0")), [this] { plot_->showAll(); });
}

void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(openAction_);
    file->addAction(openCelsiusAction_);
    file->addAction(openSortedAction_);
    recentMenu_ = file->addMenu(tr("Open &Recent"));
    recentMenu_->setObjectName(QStringLiteral("recentMenu"));
    file->addSeparator();
    file->addAction(openWorkspaceAction_);
    file->addAction(saveWorkspaceAction_);
    file->addAction(saveWorkspaceAsAction_);
    file->addSeparator();
    file->addAction(exportResultsAction_);
    file->addAction(exportCurveAction_);
    file->addAction(exportReportAction_);
    file->addAction(exportFigureAction_);
    file->addAction(exportArrheniusAction_);
    file->addSeparator();
    file->addAction(quitAction_);
    QMenu* editMenu = menuBar()->addMenu(tr("&Edit"));
    editMenu->addAction(undoAction_);
    editMenu->addAction(redoAction_);
    editMenu->addSeparator();
    editMenu->addAction(deletePeakAction_);
    editMenu->addAction(boundsAction_);
    QMenu* analysis = menuBar()->addMenu(tr("&Analysis"));
    analysis->addAction(findPeaksAction_);
    analysis->addAction(fitAction_);
    analysis->addAction(cancelAction_);
    analysis->addAction(autoPeaksAction_);
    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->addAction(showAllAction_);
}

QWidget* MainWindow::buildSettingsPanel()
{
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    kinetics_ = new QComboBox(panel);
    // The engine's names of the kinetics, listed here for lupdate.
    [[maybe_unused]] static constexpr const char* kineticsNames[] = {
        QT_TR_NOOP("first"), QT_TR_NOOP("second"), QT_TR_NOOP("general"), QT_TR_NOOP("mixed"), QT_TR_NOOP("otor")};
    for (const kinetics::KineticOrder& order : kinetics::kineticOrders())
        kinetics_->addItem(tr(order.name), static_cast<int>(order.order));
    distribution_ = new QComboBox(panel);
    distribution_->addItem(tr("none"), static_cast<int>(kinetics::Spread::None));
    distribution_->addItem(tr("Gaussian"), static_cast<int>(kinetics::Spread::Gauss));
    distribution_->addItem(tr("exponential"), static_cast<int>(kinetics::Spread::Exponential));
    distribution_->setToolTip(tr("Each peak's trap depth spread (first and general kinetics): a Gaussian of width σ "
                                 "about E, or an exponential of width w above E"));
    background_ = new QComboBox(panel);
    background_->addItem(tr("none"), static_cast<int>(fit::BackgroundKind::None));
    background_->addItem(tr("linear"), static_cast<int>(fit::BackgroundKind::Linear));
    background_->addItem(tr("exponential"), static_cast<int>(fit::BackgroundKind::Exponential));
    weights_ = new QComboBox(panel);
    weights_->addItem(tr("none"), static_cast<int>(fit::Weighting::None));
    weights_->addItem(tr("poisson"), static_cast<int>(fit::Weighting::Poisson));
    weights_->addItem(tr("poisson-ml"), static_cast<int>(fit::Weighting::PoissonLikelihood));
    weights_->addItem(tr("relative"), static_cast<int>(fit::Weighting::Relative));
    weights_->addItem(tr("σ column"), static_cast<int>(fit::Weighting::Sigma));
    weights_->setItemData(weights_->count() - 1, tr("Each curve's σ from its column in the curve table"),
                          Qt::ToolTipRole);
    peaks_ = new QSpinBox(panel);
    peaks_->setRange(1, fit::kMostPeaks);
    automaticPeaks_ = new QCheckBox(tr("auto (BIC)"), panel);
    starts_ = new QSpinBox(panel);
    starts_->setRange(1, fit::kMostStarts);
    smoothing_ = new QDoubleSpinBox(panel);
    smoothing_->setRange(0.01, 1000);
    smoothing_->setSuffix(tr(" K"));
    prominence_ = new QDoubleSpinBox(panel);
    prominence_->setRange(0.01, 1);
    prominence_->setSingleStep(0.05);
    area_ = new QDoubleSpinBox(panel);
    area_->setDecimals(4);
    area_->setRange(1e-4, 1e4);
    area_->setSuffix(tr(" cm²"));
    form->addRow(tr("&Kinetics"), kinetics_);
    form->addRow(tr("&Distribution"), distribution_);
    form->addRow(tr("&Background"), background_);
    form->addRow(tr("&Weights"), weights_);
    form->addRow(tr("&Peaks"), peaks_);
    form->addRow(QString(), automaticPeaks_);
    form->addRow(tr("&Starts"), starts_);
    form->addRow(tr("S&moothing"), smoothing_);
    form->addRow(tr("P&rominence"), prominence_);
    form->addRow(tr("&Area"), area_);
    for (QComboBox* box : {kinetics_, distribution_, background_, weights_})
        connect(box, &QComboBox::activated, this, &MainWindow::settingsEdited);
    for (QSpinBox* box : {peaks_, starts_})
        connect(box, &QSpinBox::valueChanged, this, &MainWindow::settingsEdited);
    for (QDoubleSpinBox* box : {smoothing_, prominence_, area_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &MainWindow::settingsEdited);
    connect(automaticPeaks_, &QCheckBox::toggled, this, &MainWindow::settingsEdited);
    return panel;
}

void MainWindow::buildDocks()
{
    curves_ = new QTableWidget(0, 7, this);
    curves_->setObjectName(QStringLiteral("curveTable"));
    curves_->setHorizontalHeaderLabels(
        {tr("File"), tr("Rate (K/s)"), tr("Signal"), tr("Unit"), tr("Fit"), tr("Sort"), tr("σ column")});
    curves_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(curves_, &QTableWidget::cellChanged, this, &MainWindow::curveEdited);
    auto* side = new QWidget(this);
    auto* layout = new QVBoxLayout(side);
    layout->addWidget(curves_);
    layout->addWidget(buildSettingsPanel());
    auto* curvesDock = new QDockWidget(tr("Curves and settings"), this);
    curvesDock->setObjectName(QStringLiteral("curvesDock"));
    curvesDock->setWidget(side);
    addDockWidget(Qt::LeftDockWidgetArea, curvesDock);

    parameters_ = new QTableWidget(0, kColumns, this);
    parameters_->setObjectName(QStringLiteral("parameterTable"));
    parameters_->setSelectionBehavior(QAbstractItemView::SelectRows);
    parameters_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(parameters_, &QTableWidget::cellChanged, this, &MainWindow::parameterEdited);
    connect(parameters_, &QTableWidget::currentCellChanged, this, [this](int row) { plot_->setSelectedPeak(row); });
    auto* parametersDock = new QDockWidget(tr("Peaks"), this);
    parametersDock->setObjectName(QStringLiteral("parametersDock"));
    parametersDock->setWidget(parameters_);
    addDockWidget(Qt::BottomDockWidgetArea, parametersDock);

    peakCounts_ = new QTableWidget(0, 4, this);
    peakCounts_->setObjectName(QStringLiteral("peakCountTable"));
    peakCounts_->setHorizontalHeaderLabels({tr("Peaks"), tr("FOM (%)"), tr("BIC"), tr("Pinned")});
    peakCounts_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    peakCountDock_ = new QDockWidget(tr("Number of peaks"), this);
    peakCountDock_->setObjectName(QStringLiteral("peakCountDock"));
    peakCountDock_->setWidget(peakCounts_);
    addDockWidget(Qt::RightDockWidgetArea, peakCountDock_);

    initialRise_ = new ArrheniusView(tr("ln(I / A)"), this);
    initialRise_->setObjectName(QStringLiteral("initialRiseView"));
    heatingRate_ = new ArrheniusView(tr("ln(Tm²/β / (K s))"), this);
    heatingRate_->setObjectName(QStringLiteral("heatingRateView"));
    arrheniusTabs_ = new QTabWidget(this);
    arrheniusTabs_->addTab(initialRise_, tr("Initial rise"));
    arrheniusTabs_->addTab(heatingRate_, tr("Heating rate"));
    auto* arrheniusDock = new QDockWidget(tr("Arrhenius plots"), this);
    arrheniusDock->setObjectName(QStringLiteral("arrheniusDock"));
    arrheniusDock->setWidget(arrheniusTabs_);
    addDockWidget(Qt::RightDockWidgetArea, arrheniusDock);
    connect(parameters_, &QTableWidget::currentCellChanged, this, [this] { showArrhenius(); });
    connect(plot_, &PlotView::peakSelected, this, [this] { showArrhenius(); });
}

void MainWindow::showArrhenius()
{
    try {
        refreshArrhenius();
    } catch (const std::exception& error) {
        fail(tr("Cannot show the Arrhenius plots"), QString::fromStdString(error.what()));
    }
}

void MainWindow::refreshArrhenius()
{
    const SessionState& state = session_.state();
    initialRise_->setLine(initialRiseOf(state, selectedPeak()));
    heatingRate_->setLine(heatingRateOf(state));
}

void MainWindow::refresh()
{
    // Called from the session's signal: nothing may escape into Qt's loop.
    refreshing_ = true;
    try {
        refreshCurves();
        refreshSettings();
        refreshParameters();
        refreshPeakCounts();
        refreshArrhenius();
    } catch (const std::exception& error) {
        refreshing_ = false;
        fail(tr("Cannot show the session"), QString::fromStdString(error.what()));
    }
    refreshing_ = false;
    refreshStatus();
    refreshActions();
    const std::vector<LabCurve>& curves = session_.state().curves;
    plot_->setCounts(!curves.empty() && curves.front().signal == analysis::SignalKind::Counts);
    try {
        plot_->setData(plotDataOf(session_.state()));
    } catch (const std::exception& error) {
        plot_->setData({});
        statusBar()->showMessage(translatedReason(QString::fromStdString(error.what())), 5000);
    }
}

void MainWindow::refreshCurves()
{
    const std::vector<LabCurve>& curves = session_.state().curves;
    curves_->setRowCount(static_cast<int>(curves.size()));
    for (int row = 0; row < curves_->rowCount(); ++row) {
        const LabCurve& curve = curves[static_cast<std::size_t>(row)];
        cellItem(curves_, row, 0, QFileInfo(curve.path).fileName())
            ->setToolTip(curve.path + "\nSHA-256 " + curve.sha256);
        cellItem(curves_, row, 1, number(curve.rate), true);
        cellItem(curves_, row, 2, curve.signal == analysis::SignalKind::Counts ? tr("counts") : tr("current"));
        QTableWidgetItem* unit = cellItem(curves_, row, 3, curve.celsius ? tr("°C") : tr("K"));
        // A text file's temperatures may be read either way; a reader's file says its own.
        if (curve.signal == analysis::SignalKind::Current || curve.celsius)
            setCheck(unit, curve.celsius);
        unit->setToolTip(tr("Checked: the file's temperatures are °C"));
        setCheck(cellItem(curves_, row, 4, QString()), curve.included);
        QTableWidgetItem* sorted = cellItem(curves_, row, 5, QString());
        setCheck(sorted, curve.sorted);
        sorted->setToolTip(tr("Checked: the points are sorted by temperature, those of one temperature made one "
                              "(currents averaged, counts summed)"));
        // A record has no columns to take σ from.
        cellItem(curves_, row, 6, QString::fromStdString(curve.sigmaColumn),
                 curve.signal == analysis::SignalKind::Current)
            ->setToolTip(tr("The column of each point's σ, by number or header name, for weights by σ column"));
    }
}

void MainWindow::refreshSettings()
{
    const LabSettings& settings = session_.state().settings;
    const QSignalBlocker blockPeaks(peaks_);
    const QSignalBlocker blockAutomatic(automaticPeaks_);
    const QSignalBlocker blockStarts(starts_);
    const QSignalBlocker blockSmoothing(smoothing_);
    const QSignalBlocker blockProminence(prominence_);
    const QSignalBlocker blockArea(area_);
    kinetics_->setCurrentIndex(kinetics_->findData(static_cast<int>(settings.order)));
    distribution_->setCurrentIndex(distribution_->findData(static_cast<int>(settings.spread)));
    background_->setCurrentIndex(background_->findData(static_cast<int>(settings.background)));
    weights_->setCurrentIndex(weights_->findData(static_cast<int>(settings.weighting)));
    peaks_->setValue(settings.peaks);
    automaticPeaks_->setChecked(settings.automaticPeaks);
    starts_->setValue(settings.starts);
    smoothing_->setValue(settings.smoothing);
    prominence_->setValue(settings.prominence);
    area_->setValue(settings.area);
}

void MainWindow::refreshParameters()
{
    const SessionState& state = session_.state();
    const char* own = kinetics::orderParameterKey(state.settings.order);
    const kinetics::Spread spread = state.settings.spread;
    const bool counts = !state.curves.empty() && state.curves.front().signal == analysis::SignalKind::Counts;
    parameters_->setHorizontalHeaderLabels(
        {tr("E (eV)"), tr("± E"), tr("ν (s⁻¹)"), tr("± log₁₀ν"), counts ? tr("n₀ (fit units)") : tr("n₀ (cm⁻²)"),
         tr("± n₀"), own ? QString::fromLatin1(own) : tr("order"), tr("±"),
         spread == kinetics::Spread::Exponential ? tr("w (eV)") : tr("σ (eV)"), tr("±"), tr("Tm (K)"),
         counts ? tr("Im (counts)") : tr("Im (A)"), tr("At bound")});
    parameters_->setColumnHidden(kOwn, own == nullptr);
    parameters_->setColumnHidden(kOwnSd, own == nullptr);
    parameters_->setColumnHidden(kWidth, spread == kinetics::Spread::None);
    parameters_->setColumnHidden(kWidthSd, spread == kinetics::Spread::None);
    const fit::FitResult* result =
        state.result && state.result->result.peaks.size() == state.peaks.size() ? &state.result->result : nullptr;
    parameters_->setRowCount(static_cast<int>(state.peaks.size()));
    for (int row = 0; row < parameters_->rowCount(); ++row) {
        const LabPeak& peak = state.peaks[static_cast<std::size_t>(row)];
        const fit::PeakEstimate* estimate = result ? &result->peaks[static_cast<std::size_t>(row)] : nullptr;
        const fit::PeakMaximum maximum = maximumOf(state, peak.start);
        const double values[kColumns] = {peak.start.energy,
                                         estimate ? estimate->sd.energy : NAN,
                                         std::pow(10.0, peak.start.log10Frequency),
                                         estimate ? estimate->sd.log10Frequency : NAN,
                                         peak.start.filled,
                                         estimate ? estimate->sd.filled : NAN,
                                         peak.start.orderParameter,
                                         estimate ? estimate->sd.orderParameter : NAN,
                                         startWidthOf(peak.start),
                                         estimate ? estimate->sd.width : NAN,
                                         estimate ? estimate->peakTemperature : maximum.temperature,
                                         estimate ? estimate->peakCurrent : maximum.current,
                                         0};
        for (int column = 0; column < kAtBound; ++column) {
            const bool deviation = column % 2 == 1 && column < kTm;
            QTableWidgetItem* item =
                cellItem(parameters_, row, column, deviation && !estimate ? QString() : number(values[column]),
                         isValueColumn(column));
            if (isValueColumn(column) && (column != kOwn || own != nullptr))
                markBounds(item, peak, kFixedOf[column], counts);
        }
        cellItem(parameters_, row, kAtBound, estimate ? atBoundText(*estimate, row, counts) : QString());
        parameters_->setVerticalHeaderItem(row, new QTableWidgetItem(QString::number(row + 1)));
    }
    parameters_->resizeColumnsToContents();
}

// A value's cell: its check box (fixed), and the range the fit keeps it in
// as a tooltip, marked by a square where that range is the peak's own. A
// column of ranges would double the table's width for what is set seldom
// and read at a glance; the cell's text stays the number that is edited.
void MainWindow::markBounds(QTableWidgetItem* item, const LabPeak& peak, fit::Parameter parameter, bool counts) const
{
    setCheck(item, peak.fixed[static_cast<std::size_t>(parameter)]);
    const std::optional<fit::ParameterBounds> own = ownRange(peak, parameter);
    const analysis::SignalKind signal = counts ? analysis::SignalKind::Counts : analysis::SignalKind::Current;
    const QString range = QString::fromStdString(fit::userRangeText(
        parameter, own ? *own : fit::parameterBounds(session_.state().settings.order, parameter), signal));
    item->setToolTip(tr("Edit the value to start from it; checked, the fit holds it") + '\n' +
                     (own ? tr("Its own bounds: %1") : tr("The fit's bounds: %1")).arg(range));
    item->setData(Qt::DecorationRole, own ? QVariant(palette().color(QPalette::Highlight)) : QVariant());
}

// The values at a bound, each that ended at its peak's own named with the
// end it reached ("E at its own 0.9 eV"); "-" for none.
QString MainWindow::atBoundText(const fit::PeakEstimate& estimate, int peak, bool counts) const
{
    const SessionState& state = session_.state();
    const analysis::SignalKind signal = counts ? analysis::SignalKind::Counts : analysis::SignalKind::Current;
    QStringList names;
    for (const fit::Parameter parameter : estimate.atBound) {
        const QString name = parameter == fit::Parameter::Width
                                 ? QString::fromLatin1(fit::widthKey(state.settings.spread))
                                 : QString::fromStdString(fit::userParameterName(state.settings.order, parameter));
        const std::vector<fit::PeakBound>& bounds = state.result->options.bounds;
        const auto own = std::find_if(bounds.begin(), bounds.end(), [&](const fit::PeakBound& bound) {
            return bound.peak == peak && bound.parameter == parameter;
        });
        if (own == bounds.end()) {
            names << name;
            continue;
        }
        const double end = fit::nearerEnd(parameter, fit::valueOf(estimate.value, parameter), own->range);
        names << tr("%1 at its own %2").arg(name, QString::fromStdString(fit::userValueText(parameter, end, signal)));
    }
    return names.isEmpty() ? QStringLiteral("-") : names.join(',');
}

void MainWindow::refreshPeakCounts()
{
    const std::optional<LabResult>& result = session_.state().result;
    const std::vector<fit::PeakCountRow> rows = result ? result->peakCounts : std::vector<fit::PeakCountRow>{};
    peakCounts_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < peakCounts_->rowCount(); ++row) {
        const fit::PeakCountRow& count = rows[static_cast<std::size_t>(row)];
        cellItem(peakCounts_, row, 0, QString::number(count.peaks));
        cellItem(peakCounts_, row, 1, number(count.fomPercent));
        cellItem(peakCounts_, row, 2, number(count.bic));
        cellItem(peakCounts_, row, 3, count.pinned ? tr("yes") : tr("no"));
        for (int column = 0; column < peakCounts_->columnCount(); ++column) {
            QFont font = peakCounts_->font();
            font.setBold(row == result->chosenRow);
            peakCounts_->item(row, column)->setFont(font);
        }
    }
    // Shown only with a table to show: a choice of the number of peaks.
    peakCountDock_->setVisible(!rows.empty());
}

void MainWindow::refreshStatus()
{
    const std::optional<LabResult>& result = session_.state().result;
    if (!result) {
        status_->setText(session_.state().curves.empty() ? tr("Open a curve to begin (Ctrl+O)") : tr("Not fitted"));
        return;
    }
    const fit::FitResult& fit = result->result;
    QString text = tr("FOM %1 %   reduced χ² %2   AIC %3   BIC %4   ")
                       .arg(number(fit.fomPercent), number(fit.reducedChi2), number(fit.aic), number(fit.bic));
    text += fit.converged ? tr("converged")
                          : tr("not converged: %1").arg(translatedReason(QString::fromStdString(fit.reason)));
    status_->setText(text);
}

QString MainWindow::statusText() const { return status_->text(); }

void MainWindow::refreshActions()
{
    const bool running = runner_.isRunning();
    const bool curves = !session_.state().curves.empty();
    const bool result = session_.state().result.has_value();
    findPeaksAction_->setEnabled(curves && !running);
    fitAction_->setEnabled(curves && !running);
    autoPeaksAction_->setEnabled(curves && !running);
    cancelAction_->setEnabled(running);
    deletePeakAction_->setEnabled(!session_.state().peaks.empty());
    boundsAction_->setEnabled(!session_.state().peaks.empty());
    exportResultsAction_->setEnabled(result);
    exportCurveAction_->setEnabled(result);
    exportReportAction_->setEnabled(result);
    exportFigureAction_->setEnabled(curves);
    exportArrheniusAction_->setEnabled(curves);
    progress_->setVisible(running);
    steps_->setVisible(running);
    for (QWidget* widget : std::initializer_list<QWidget*>{kinetics_, distribution_, background_, weights_, peaks_,
                                                           automaticPeaks_, starts_, smoothing_, prominence_, area_})
        widget->setEnabled(!running);
}

void MainWindow::settingsEdited()
{
    if (refreshing_)
        return;
    // Only the control that changed: the others show their values rounded.
    const QObject* from = sender();
    LabSettings settings = session_.state().settings;
    if (from == kinetics_)
        settings.order = static_cast<kinetics::Order>(kinetics_->currentData().toInt());
    else if (from == distribution_)
        settings.spread = static_cast<kinetics::Spread>(distribution_->currentData().toInt());
    else if (from == background_)
        settings.background = static_cast<fit::BackgroundKind>(background_->currentData().toInt());
    else if (from == weights_)
        settings.weighting = static_cast<fit::Weighting>(weights_->currentData().toInt());
    else if (from == peaks_)
        settings.peaks = peaks_->value();
    else if (from == automaticPeaks_)
        settings.automaticPeaks = automaticPeaks_->isChecked();
    else if (from == starts_)
        settings.starts = starts_->value();
    else if (from == smoothing_)
        settings.smoothing = smoothing_->value();
    else if (from == prominence_)
        settings.prominence = prominence_->value();
    else if (from == area_)
        settings.area = area_->value();
    edit(tr("Cannot change the settings"), [&] { session_.setSettings(settings); });
}

void MainWindow::curveEdited(int row, int column)
{
    if (refreshing_)
        return;
    QTableWidgetItem* item = curves_->item(row, column);
    if (column == 4)
        edit(tr("Cannot change the curve"), [&] { session_.setCurveIncluded(row, item->checkState() == Qt::Checked); });
    const LabCurve curve = session_.state().curves[static_cast<std::size_t>(row)];
    CurveReading reading{curve.celsius, curve.rate, curve.sorted, curve.sigmaColumn};
    const bool checked = item->checkState() == Qt::Checked;
    if (column == 3 && checked != curve.celsius) {
        reading.celsius = checked;
        readCurveAs(row, reading);
    }
    if (column == 5 && checked != curve.sorted) {
        reading.sort = checked;
        readCurveAs(row, reading);
    }
    if (column == 6 && item->text().trimmed().toStdString() != curve.sigmaColumn) {
        reading.sigmaColumn = item->text().trimmed().toStdString();
        readCurveAs(row, reading);
    }
    if (column != 1)
        return;
    bool readable = false;
    const double rate = item->text().toDouble(&readable);
    edit(tr("Cannot change the heating rate"), [&] {
        if (!readable)
            throw std::invalid_argument("'" + item->text().toStdString() + "' is not a number of K/s");
        session_.setCurveRate(row, rate);
    });
}

void MainWindow::parameterEdited(int row, int column)
{
    if (refreshing_ || !isValueColumn(column))
        return;
    QTableWidgetItem* item = parameters_->item(row, column);
    const fit::Parameter parameter = kFixedOf[column];
    const LabPeak& peak = session_.state().peaks[static_cast<std::size_t>(row)];
    const bool fixed = item->checkState() == Qt::Checked;
    if (peak.fixed[static_cast<std::size_t>(parameter)] != fixed) {
        edit(tr("Cannot fix the value"), [&] { session_.setFixed(row, parameter, fixed); });
        return;
    }
    // The check box is as it was: the text was edited.
    const double values[] = {peak.start.energy, std::pow(10.0, peak.start.log10Frequency), peak.start.filled,
                             peak.start.orderParameter, startWidthOf(peak.start)};
    if (item->text() == number(values[column / 2]))
        return;
    bool readable = false;
    const double value = item->text().toDouble(&readable);
    edit(tr("Cannot change the value"), [&] {
        if (!readable || !std::isfinite(value))
            throw std::invalid_argument("'" + item->text().toStdString() + "' is not a number");
        if (parameter == fit::Parameter::Log10Frequency && !(value > 0))
            throw std::invalid_argument("nu must be above 0");
        session_.setPeakValue(row, parameter, parameter == fit::Parameter::Log10Frequency ? std::log10(value) : value);
    });
}

void MainWindow::readCurveAs(int curve, const CurveReading& reading)
{
    const LabCurve old = session_.state().curves.at(static_cast<std::size_t>(curve));
    edit(tr("Cannot read the curve again"), [&] {
        const std::vector<LabCurve> read = readCurveFile(old.path, reading);
        if (read.front().sha256 != old.sha256)
            throw CurveFileError("'" + old.path.toStdString() + "' has changed since it was opened: open it again");
        session_.replaceCurvePoints(curve, read.front());
    });
}

void MainWindow::openFiles(const QStringList& paths, const CurveReading& reading)
{
    std::vector<LabCurve> curves;
    QStringList failures;
    for (const QString& path : paths) {
        try {
            const std::vector<LabCurve> read = readCurveFile(path, reading);
            curves.insert(curves.end(), read.begin(), read.end());
            rememberRecent(path);
        } catch (const std::exception& error) {
            failures << QString::fromStdString(error.what());
        }
    }
    if (!curves.empty())
        session_.addCurves(curves);
    if (!failures.isEmpty())
        fail(tr("Cannot open the curve"), failures.join('\n'));
}

bool MainWindow::openWorkspaceFrom(const QString& path)
{
    try {
        session_.replaceState(openWorkspace(path));
    } catch (const std::exception& error) {
        fail(tr("Cannot open the workspace"), QString::fromStdString(error.what()));
        return false;
    }
    workspacePath_ = path;
    rememberRecent(path);
    return true;
}

bool MainWindow::saveWorkspaceTo(const QString& path)
{
    try {
        saveWorkspace(path, session_.state());
    } catch (const std::exception& error) {
        fail(tr("Cannot save the workspace"), QString::fromStdString(error.what()));
        return false;
    }
    workspacePath_ = path;
    session_.undoStack()->setClean();
    return true;
}

bool MainWindow::writeExport(const QString& path, const std::string& text, const QString& what)
{
    try {
        replaceFile(path.toStdString(), text);
        return true;
    } catch (const FileFailure& failure) {
        fail(tr("Cannot export the %1").arg(what), QString::fromStdString(writeFailureText(failure)));
        return false;
    }
}

bool MainWindow::exportResultsTo(const QString& path)
{
    const SessionState& state = session_.state();
    if (!state.result)
        return false;
    try {
        return writeExport(path, resultTable(state, *state.result), tr("results"));
    } catch (const std::exception& error) {
        fail(tr("Cannot export the results"), QString::fromStdString(error.what()));
        return false;
    }
}

bool MainWindow::exportCurveTo(const QString& path)
{
    const SessionState& state = session_.state();
    if (!state.result)
        return false;
    try {
        return writeExport(path, fittedCurveTable(state, *state.result), tr("fitted curve"));
    } catch (const std::exception& error) {
        fail(tr("Cannot export the fitted curve"), QString::fromStdString(error.what()));
        return false;
    }
}

bool MainWindow::exportReportTo(const QString& path)
{
    const SessionState& state = session_.state();
    if (!state.result)
        return false;
    const LabResult& result = *state.result;
    try {
        return writeExport(
            path, fit::fitReportOf(result.result, result.options, fit::freeCovarianceOf(result.result, result.options)),
            tr("report"));
    } catch (const std::exception& error) {
        fail(tr("Cannot export the report"), QString::fromStdString(error.what()));
        return false;
    }
}

bool MainWindow::exportFigureTo(const QString& path)
{
    try {
        exportFigure(*plot_, path);
        return true;
    } catch (const std::exception& error) {
        fail(tr("Cannot export the figure"), QString::fromStdString(error.what()));
        return false;
    }
}

bool MainWindow::exportArrheniusTo(const QString& path)
{
    try {
        exportFigure(*arrheniusTabs_->currentWidget(), path);
        return true;
    } catch (const std::exception& error) {
        fail(tr("Cannot export the Arrhenius plot"), QString::fromStdString(error.what()));
        return false;
    }
}

void MainWindow::findPeaks()
{
    edit(tr("Cannot find peaks"), [&] { session_.findPeaks(); });
}

void MainWindow::startFit(FitJob job)
{
    if (!runner_.start(session_.state(), job))
        return;
    fitStartIndex_ = session_.undoStack()->index();
    steps_->setText(QString());
    // Busy until the fit tells how many starts it fits.
    progress_->setRange(0, 0);
    progress_->reset();
    refreshActions();
}

void MainWindow::fit() { startFit(FitJob::Fit); }

void MainWindow::chooseNumberOfPeaks() { startFit(FitJob::PeakCount); }

void MainWindow::cancelFit() { runner_.cancel(); }

void MainWindow::fitFinished(const LabResult& result)
{
    // A fit of a session edited since (or undone) belongs to none of its states.
    if (session_.undoStack()->index() == fitStartIndex_)
        session_.applyFit(result);
    else
        statusBar()->showMessage(tr("The session changed during the fit: its result is left out"), 10000);
    refreshActions();
}

int MainWindow::selectedPeak() const
{
    const int row = parameters_->currentRow();
    if (row >= 0)
        return row;
    return plot_->selectedPeak();
}

void MainWindow::deleteSelectedPeak()
{
    const int peak = selectedPeak();
    if (peak < 0 || static_cast<std::size_t>(peak) >= session_.state().peaks.size())
        return;
    edit(tr("Cannot delete the peak"), [&] { session_.deletePeak(peak); });
}

bool MainWindow::setPeakBounds(int peak, const PeakRanges& ranges)
{
    try {
        session_.setBounds(peak, ranges);
        return true;
    } catch (const std::exception& error) {
        fail(tr("Cannot bound the values"), QString::fromStdString(error.what()));
        return false;
    }
}

void MainWindow::editBounds()
{
    const int peak = selectedPeak();
    if (peak < 0 || static_cast<std::size_t>(peak) >= session_.state().peaks.size())
        return;
    BoundsDialog dialog(session_.state().settings.order, session_.state().peaks[static_cast<std::size_t>(peak)].bounds,
                        this);
    while (dialog.exec() == QDialog::Accepted) {
        QString reason;
        if (const std::optional<PeakRanges> ranges = dialog.ranges(reason)) {
            if (setPeakBounds(peak, *ranges))
                return;
        } else {
            fail(tr("Cannot bound the values"), reason);
        }
    }
}

void MainWindow::rememberRecent(const QString& path)
{
    QSettings settings;
    QStringList recent = settings.value(kRecentKey).toStringList();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kMostRecent)
        recent.removeLast();
    settings.setValue(kRecentKey, recent);
    refreshRecentMenu();
}

void MainWindow::refreshRecentMenu()
{
    recentMenu_->clear();
    const QStringList recent = QSettings().value(kRecentKey).toStringList();
    for (const QString& path : recent)
        recentMenu_
            ->addAction(QFileInfo(path).fileName(), this,
                        [this, path] {
                            if (path.endsWith(QLatin1String(".json")))
                                openWorkspaceFrom(path);
                            else
                                openFiles({path});
                        })
            ->setToolTip(path);
    recentMenu_->setEnabled(!recent.isEmpty());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    runner_.cancel();
    runner_.wait();
    QSettings settings;
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState());
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    openFiles(paths);
    event->acceptProposedAction();
}

}  // namespace tsc::lab
