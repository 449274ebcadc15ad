// SPDX-License-Identifier: MIT
#include "ui/main_window.h"

#include <cstddef>
#include <iterator>
#include <limits>

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>

#include "chart/chart.h"
#include "chart/fonts.h"
#include "chart/line_series.h"
#include "model/calculate_curve.h"
#include "model/curve_rows.h"
#include "ui/command.h"
#include "ui/edit_text.h"
#include "ui/file_dialog.h"
#include "ui/long_work.h"
#include "ui/result_list.h"
#include "ui/row_batch.h"
#include "ui/row_limit.h"
#include "ui/text_file.h"
#include "ui/window_layout.h"

namespace tsc {
namespace {

using namespace windowLayout;

// These labels hold UTF-8 bytes, so they must go through QString::fromUtf8; fromLatin1, which the
// object names use, would garble them.
constexpr char kCalculatingLabel[] = "計算中…";
constexpr char kClearingLabel[] = "消去中…";
constexpr char kLoadingLabel[] = "読み込み中…";

template <class Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Captions fit themselves to their text; an empty one keeps the width of a space.
QLabel* newCaption(QWidget* client, const char* name, QPoint place, const char* text)
{
    auto* caption = named(new QLabel(QString::fromUtf8(text), client), name);
    caption->move(place);
    caption->adjustSize();
    if (caption->text().isEmpty()) {
        const QFontMetrics metrics(caption->font());
        caption->resize(metrics.horizontalAdvance(u' '), metrics.height());
    }
    return caption;
}

QLineEdit* newField(QWidget* client, const char* name, int top, const char* text)
{
    auto* field = named(new QLineEdit(QString::fromUtf8(text), client), name);
    field->setGeometry(QRect(QPoint(kFieldLeft, top), kFieldSize));
    field->setMaxLength(std::numeric_limits<int>::max());  // no limit of its own
    // The constructor leaves the caret behind the text; at 0 a text wider than the field shows its
    // beginning.
    field->setCursorPosition(0);
    return field;
}

// No button is the default: Enter in a field presses nothing.
QPushButton* newButton(QWidget* client, const ButtonLayout& layout)
{
    auto* button = named(new QPushButton(QString::fromUtf8(layout.caption), client), layout.name);
    button->setGeometry(QRect(layout.place, kButtonSize));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

MainWindow::MainWindow(FilePicker& filePicker, ProgressDisplay& progress, FailureDisplay& failures,
                       const NumberFormat& format, QWidget* parent)
    : QMainWindow(parent), progress_(progress), failures_(failures), numberFormat_(format)
{
    setObjectName(QString::fromLatin1(kWindowName));
    setWindowTitle(QString::fromLatin1(kWindowName));
    // A first approximation that leaves out the frame; applyOuterGeometry() corrects it when the
    // window is first activated.
    resize(kOuterSize);
    move(kOuterPosition);

    auto* scroller = named(new QScrollArea(this), kClientAreaName);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(false);
    scroller->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The client area has no parent until here; the scroll area takes ownership of it.
    scroller->setWidget(buildClientArea());
    setCentralWidget(scroller);

    openDialog_ = named(new FileDialog(FileDialogKind::Open, filePicker, this), kMenuNames.openDialog);
    saveDialog_ = named(new FileDialog(FileDialogKind::Save, filePicker, this), kMenuNames.saveDialog);
    // The order matters: bindCommands() connects the buttons and menu actions, bindKeys() uses the
    // buttons and setUpTabOrder() links the fields, so the client area and the menu must exist
    // first.
    buildMenu();
    bindCommands();
    bindKeys();
    setUpTabOrder();
    calculateButton_->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow() = default;

// The enum value is the row index, unchecked: CurveInput must count from 0 in the order of
// kCurveInputFields, because buildClientArea() fills the arrays by that table.
QLineEdit& MainWindow::inputField(CurveInput input) const { return *inputFields_[static_cast<std::size_t>(input)]; }

QLabel& MainWindow::inputCaption(CurveInput input) const { return *inputCaptions_[static_cast<std::size_t>(input)]; }

LineSeries& MainWindow::series() const { return chart_->series(); }

// The controls sit at fixed places on a client area as large as their
// extent: a smaller window scrolls, a larger one leaves them where they are.
QWidget* MainWindow::buildClientArea()
{
    auto* client = new QWidget;
    // Set before the children exist, since the captions measure themselves with the font they
    // inherit.
    client->setFont(windowFont());
    client->setBackgroundRole(QPalette::Window);
    client->setAutoFillBackground(true);

    // Both tables and both arrays share one row index, so a new input needs its entry at the same
    // place in each table. The unit captions are kept in no member.
    for (std::size_t row = 0; row < kCurveInputCount; ++row) {
        const CurveInputField& input = kCurveInputFields[row];
        const RowNames& names = kInputRowNames[row];
        inputCaptions_[row] = newCaption(client, names.caption, QPoint(kCaptionLeft, rowTop(row)), input.label);
        inputFields_[row] = newField(client, names.field, rowTop(row), input.defaultText);
        newCaption(client, names.unit, QPoint(kUnitLeft, rowTop(row)), input.unit);
    }
    // The peak's row follows the inputs: eight of them fill rows 0 to 7, so this is the top of row
    // 8.
    const int peakTop = rowTop(kCurveInputCount);
    newCaption(client, kPeakRowNames.caption, QPoint(kCaptionLeft, peakTop), kPeakCaption);
    peakField_ = newField(client, kPeakRowNames.field, peakTop, "");
    newCaption(client, kPeakRowNames.unit, QPoint(kUnitLeft, peakTop), kPeakUnit);

    calculateButton_ = newButton(client, kCalculateButton);
    clearButton_ = newButton(client, kClearButton);
    quitButton_ = newButton(client, kQuitButton);

    resultList_ = named(new ResultList(client), kResultListName);
    resultList_->setGeometry(kResultListGeometry);
    resultList_->setText(resultListStartText());

    chart_ = named(new Chart(client), kChartName);
    chart_->setGeometry(kChartGeometry);
    chart_->setNumberFormat(numberFormat_);

    // QRect's right and bottom are the last pixel inside: a child at x 10, 100 wide, ends at 109,
    // and the area must be 110 wide. Measuring from the origin keeps the left and top margins. The
    // controls must have their geometry by now.
    client->resize(client->childrenRect().bottomRight().x() + 1, client->childrenRect().bottomRight().y() + 1);
    return client;
}

void MainWindow::buildMenu()
{
    named(menuBar(), kMenuNames.bar);
    fileMenu_ = named(menuBar()->addMenu(QStringLiteral("ファイル")), kMenuNames.fileMenu);
    saveAction_ = named(fileMenu_->addAction(QStringLiteral("セーブ")), kMenuNames.saveAction);
    loadAction_ = named(fileMenu_->addAction(QStringLiteral("ロード")), kMenuNames.loadAction);
}

void MainWindow::bindCommands()
{
    // A command may end by throwing, so the slot hands it to runCommand with the failure display
    // instead of calling it bare. The member pointer is copied, because bind's own parameter is
    // gone when the signal comes.
    const auto bind = [this](auto* control, auto signal, void (MainWindow::*command)()) {
        connect(control, signal, this, [this, command] { runCommand(failures_, [&] { (this->*command)(); }); });
    };
    bind(calculateButton_, &QPushButton::clicked, &MainWindow::calculate);
    bind(quitButton_, &QPushButton::clicked, &MainWindow::quit);
    bind(clearButton_, &QPushButton::clicked, &MainWindow::clear);
    bind(saveAction_, &QAction::triggered, &MainWindow::saveResults);
    bind(loadAction_, &QAction::triggered, &MainWindow::loadResults);
}

// The keys of a dialog-like window: Enter presses the focused button (no
// button is the default, so Enter in a field still presses nothing), and
// F10 opens the menu as Alt does.
void MainWindow::bindKeys()
{
    for (QPushButton* button : {calculateButton_, clearButton_, quitButton_})
        button->installEventFilter(this);
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] { menuBar()->setActiveAction(fileMenu_->menuAction()); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        // The keypad's Enter arrives with KeypadModifier set, so that bit is masked out; Enter
        // with Shift, Ctrl or Alt goes on to the base class.
        if (button && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // click() emits clicked, so Enter runs the command along the same path as the mouse;
            // returning true then stops the event here.
            button->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Calculate, the eight inputs, clear, quit, the text list, and round again
// (the area's field comes last of the inputs, after the text list); the
// peak's field ends the round. The chart takes no focus.
void MainWindow::setUpTabOrder()
{
    using enum CurveInput;
    QWidget* const order[] = {calculateButton_,
                              &inputField(StartTemperature),
                              &inputField(EndTemperature),
                              &inputField(ActivationEnergy),
                              &inputField(EscapeFrequency),
                              &inputField(HeatingRate),
                              &inputField(TrapDensity),
                              &inputField(Divisions),
                              clearButton_,
                              quitButton_,
                              resultList_,
                              &inputField(Area),
                              peakField_};
    // setTabOrder places its second widget right after its first, so the pairs have to be linked
    // from front to back: 13 entries give 12 calls.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MainWindow::calculate()
{
    CurveInputTexts texts;
    for (std::size_t k = 0; k < kCurveInputCount; ++k)
        texts[k] = inputFields_[k]->text().toStdString();
    const CurveInputs inputs = readCurveInputs(texts, numberFormat_);
    // The refusal replaces rows, never a fault the computation raises first.
    raiseFaultBeforeFirstOutput(inputs);
    refuseTooManyRows(inputs, static_cast<std::int64_t>(chart_->series().points().count()));

    // Without a row count the total is 0, and DialogProgressDisplay then opens no box, since any
    // count from 0 up has reached the total.
    const std::int64_t rowCount = calculationRowCount(inputs.startTemperature, inputs.endTemperature).value_or(0);
    LongWork work(progress_, *this, QString::fromUtf8(kCalculatingLabel), rowCount);
    RowBatch rows(*peakField_, *resultList_, *chart_, failures_, work, numberFormat_);
    rows.reserve(rowCount);
    try {
        calculateCurve(inputs, rows);
    } catch (...) {
        // A fault or a cancel midway lands here: the rows handed over so far are flushed, and the
        // bare throw passes the same exception on to the caller.
        rows.flush();
        throw;
    }
    rows.flush();
}

void MainWindow::quit() { close(); }

// Counted in lines and points: the list's, then the chart's.
void MainWindow::clear()
{
    const int lines = resultList_->lineCount();
    const auto points = static_cast<std::int64_t>(chart_->series().points().count());
    // The total is fixed before anything is removed. With 300 lines and 200 points it is 500, and
    // the advance below reports 300 of them; with no points, 300 of 300 opens no box in
    // DialogProgressDisplay.
    LongWork work(progress_, *this, QString::fromUtf8(kClearingLabel), lines + points);
    writeEditText(*peakField_, QString());
    resultList_->removeAllLines();
    // A stop asked for here throws SilentAbort: the list is empty by then and the chart keeps its
    // points.
    work.advance(lines);
    chart_->series().clear();
}

// The title shows the path only once the text list is safely in the file.
void MainWindow::saveResults()
{
    if (!saveDialog_->execute())
        return;
    const QString path = saveDialog_->fileName();
    saveTextFile(path, resultList_->text());
    setCaption(path);
}

void MainWindow::loadResults()
{
    if (!openDialog_->execute())
        return;
    // The file is read before the progress starts, because its line count is the total.
    const ListText list = loadTextFile(openDialog_->fileName());
    LongWork work(progress_, *this, QString::fromUtf8(kLoadingLabel), list.lineCount);
    // The list is built in a separate document and swapped in at the end, so a SilentAbort thrown
    // from the callback leaves the old list whole. 50,000 lines are reported as 20,000, 40,000 and
    // 50,000.
    resultList_->assignFileText(list, [&](qsizetype lines) { work.advance(lines); });
}

QString MainWindow::caption() const { return windowTitle(); }

void MainWindow::setCaption(const QString& caption)
{
    if (caption != windowTitle())
        setWindowTitle(caption);
}

void MainWindow::setNumberFormat(const NumberFormat& format)
{
    numberFormat_ = format;
    chart_->setNumberFormat(format);
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !outerGeometryApplied_) {
        // Set before the call, so events caused by the resizing cannot start it again, and never
        // reset, so a later activation does not undo a size the user has chosen.
        outerGeometryApplied_ = true;
        applyOuterGeometry();
    }
    return QMainWindow::event(event);
}

// resize() sets the inner size; the frame is known only once the window is up.
void MainWindow::applyOuterGeometry()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    // The outer size less the frame: with a frame adding 16 by 39, an outer 800 by 600 leaves 784
    // by 561. move() places the frame's corner and needs no such correction.
    resize(kOuterSize - (frameGeometry().size() - geometry().size()));
    move(kOuterPosition);
}

}  // namespace tsc
