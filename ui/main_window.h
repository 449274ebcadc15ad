// SPDX-License-Identifier: MIT
#pragma once
// The one window of the program and its commands.

#include <array>

#include <QMainWindow>
#include <QPoint>
#include <QSize>

#include "model/curve_input_fields.h"
#include "model/number_format.h"

QT_BEGIN_NAMESPACE
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
QT_END_NAMESPACE

namespace tsc {

class Chart;
class FailureDisplay;
class FileDialog;
class FilePicker;
class LineSeries;
class ProgressDisplay;
class ResultList;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `filePicker` runs the save and load dialogs, `progress` shows how far
    // a long command is, `failures` shows what ends a command and the
    // calculation's reports; all must outlive the window. Numbers are read
    // and shown in `format` until it is replaced.
    MainWindow(FilePicker& filePicker, ProgressDisplay& progress, FailureDisplay& failures, const NumberFormat& format,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    QLineEdit& inputField(CurveInput input) const;
    QLabel& inputCaption(CurveInput input) const;
    QLineEdit& peakField() const { return *peakField_; }
    ResultList& resultList() const { return *resultList_; }
    Chart& chart() const { return *chart_; }
    LineSeries& series() const;
    QPushButton& calculateButton() const { return *calculateButton_; }
    QPushButton& clearButton() const { return *clearButton_; }
    QPushButton& quitButton() const { return *quitButton_; }
    QMenu& fileMenu() const { return *fileMenu_; }
    QAction& saveAction() const { return *saveAction_; }
    QAction& loadAction() const { return *loadAction_; }
    FileDialog& openDialog() const { return *openDialog_; }
    FileDialog& saveDialog() const { return *saveDialog_; }

    // The commands; each ends by an exception on failure. A long press or
    // clear shows its progress, and a press can be cancelled.
    void calculate();
    void clear();
    void quit();
    void saveResults();  // the text list into a file the user picks
    void loadResults();  // the text list from a file the user picks

    QString caption() const;
    void setCaption(const QString& caption);

    // Takes the separators of a changed regional setting: the next press
    // reads and shows numbers with them, the chart's labels change at once.
    void setNumberFormat(const NumberFormat& format);

protected:
    bool event(QEvent* event) override;
    // Enter on a focused button presses it, as Space does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildClientArea();
    void buildMenu();
    void bindCommands();
    void bindKeys();
    void setUpTabOrder();
    void applyOuterGeometry();

    ProgressDisplay& progress_;
    FailureDisplay& failures_;
    NumberFormat numberFormat_;

    // The controls, owned by the window.
    std::array<QLabel*, kCurveInputCount> inputCaptions_{};
    std::array<QLineEdit*, kCurveInputCount> inputFields_{};
    QLineEdit* peakField_ = nullptr;
    QPushButton* calculateButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* quitButton_ = nullptr;
    ResultList* resultList_ = nullptr;
    Chart* chart_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* loadAction_ = nullptr;
    FileDialog* openDialog_ = nullptr;
    FileDialog* saveDialog_ = nullptr;

    bool outerGeometryApplied_ = false;
};

}  // namespace tsc
