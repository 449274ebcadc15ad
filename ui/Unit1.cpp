/*
 * Builds the main window and carries out its commands. The constructor lays out the controls in a
 * scrolled client area, then adds the dialogs, the menu, the signal connections and the tab order,
 * each step relying on controls made before it. A click or menu choice goes through runCommand to
 * its handler. Calculating reads Edit1 to Edit8 and sends rows through a RowBatch to Edit9, Memo1
 * and Chart1; saving and loading work on the text of Memo1 alone. The outer size is corrected
 * once, when the window is first activated.
 */
#include "ui/Unit1.h"

#include <cstddef>
#include <iterator>
#include <limits>

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>

#include "model/calculate_curve.h"
#include "chart/chart.h"
#include "ui/command.h"
#include "ui/edit_text.h"
#include "ui/file_dialog.h"
#include "chart/fonts.h"
#include "chart/line_series.h"
#include "ui/memo.h"
#include "ui/row_batch.h"
#include "ui/row_limit.h"
#include "model/str_to_float.h"
#include "ui/text_file.h"

namespace tsc {

// Null until start-up assigns it.
MainWindow* theMainWindow = nullptr;

namespace {

constexpr QSize kEditSize{121, 20};
constexpr QSize kButtonSize{75, 25};
constexpr QRect kMemoGeometry{440, 32, 241, 457};
constexpr QRect kChartGeometry{16, 224, 409, 274};

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression.
template <class Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Labels fit themselves to their caption; an empty one keeps the width of a space.
QLabel* newLabel(QWidget* client, const char* name, int left, int top, const char* caption)
{
    auto* label = named(new QLabel(QString::fromUtf8(caption), client), name);
    label->move(left, top);
    label->adjustSize();
    if (label->text().isEmpty()) {
        const QFontMetrics metrics(label->font());
        label->resize(metrics.horizontalAdvance(u' '), metrics.height());
    }
    return label;
}

QLineEdit* newEdit(QWidget* client, const char* name, int left, int top, const char* text)
{
    auto* edit = named(new QLineEdit(QString::fromUtf8(text), client), name);
    edit->setGeometry(QRect(QPoint(left, top), kEditSize));
    // Without this QLineEdit cuts text at 32767 characters.
    edit->setMaxLength(std::numeric_limits<int>::max());  // no limit of its own
    edit->setCursorPosition(0);
    return edit;
}

// No button is the default: Enter in a field presses nothing.
QPushButton* newButton(QWidget* client, const char* name, int left, int top, const char* caption)
{
    auto* button = named(new QPushButton(QString::fromUtf8(caption), client), name);
    button->setGeometry(QRect(QPoint(left, top), kButtonSize));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

double readField(const QLineEdit& edit) { return readFieldValue(edit.text().toStdString()); }

}  // namespace

MainWindow::MainWindow(FilePicker& filePicker, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    // A first approximation: this sets the inner size, and applyOuterGeometry takes the frame off
    // later.
    resize(kOuterSize);
    move(kOuterPosition);

    auto* scroller = named(new QScrollArea(this), "ClientArea");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(false);
    scroller->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The client area is built without a parent; setWidget makes the scroll area its owner.
    scroller->setWidget(buildClientArea());
    setCentralWidget(scroller);

    OpenDialog1 = named(new FileDialog(FileDialogKind::Open, filePicker, this), "OpenDialog1");
    SaveDialog1 = named(new FileDialog(FileDialogKind::Save, filePicker, this), "SaveDialog1");
    buildMenu();
    bindCommands();
    // Needs the controls inside the window already, because setTabOrder links only widgets that
    // share a window.
    setUpTabOrder();
    Button1->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow() = default;

// The controls sit at fixed places on a client area as large as their
// extent: a smaller window scrolls, a larger one leaves them where they are.
QWidget* MainWindow::buildClientArea()
{
    auto* client = new QWidget;
    // The font must be set before the controls are created: newLabel sizes each label at once,
    // from the font it inherits here.
    client->setFont(windowFont());
    client->setBackgroundRole(QPalette::Window);
    client->setAutoFillBackground(true);

    // Rows are 24 pixels apart, from 8 down to 200. Captions start at 8, fields at 136, and units
    // at 264, just clear of the fields, which end at 136 + 121 = 257.
    Label1 = newLabel(client, "Label1", 8, 8, "開始温度　To");
    Label2 = newLabel(client, "Label2", 8, 32, "終了温度　T");
    Label3 = newLabel(client, "Label3", 8, 56, "活性化エネルギー　Et");
    Label4 = newLabel(client, "Label4", 8, 80, "脱出周波数  νt");
    Label5 = newLabel(client, "Label5", 8, 104, "温度上昇率　β");
    Label6 = newLabel(client, "Label6", 8, 128, "トラップ密度　Nt");
    Label7 = newLabel(client, "Label7", 8, 152, "分割数　n");
    Label8 = newLabel(client, "Label8", 264, 8, "[K]");
    Label9 = newLabel(client, "Label9", 264, 32, "[K]");
    Label10 = newLabel(client, "Label10", 264, 56, "[eV]");
    Label11 = newLabel(client, "Label11", 264, 80, "[Hz]");
    Label12 = newLabel(client, "Label12", 264, 104, "[K/min]");
    Label13 = newLabel(client, "Label13", 264, 128, "[cm-2]");
    Label14 = newLabel(client, "Label14", 8, 176, "面積　S");
    Label15 = newLabel(client, "Label15", 8, 200, "ピーク電流　Imax");
    Label16 = newLabel(client, "Label16", 264, 152, "");
    Label17 = newLabel(client, "Label17", 264, 176, "[mm]");
    Label18 = newLabel(client, "Label18", 264, 200, "[A]");

    Button1 = newButton(client, "Button1", 336, 16, "けいさん");
    Edit1 = newEdit(client, "Edit1", 136, 8, "200");
    Edit2 = newEdit(client, "Edit2", 136, 32, "400");
    Edit3 = newEdit(client, "Edit3", 136, 56, "0.8");
    Edit4 = newEdit(client, "Edit4", 136, 80, "1e8");
    Edit5 = newEdit(client, "Edit5", 136, 104, "2");
    Edit6 = newEdit(client, "Edit6", 136, 128, "1e13");
    Edit7 = newEdit(client, "Edit7", 136, 152, "50");
    Button2 = newButton(client, "Button2", 336, 48, "くりあ");
    Button3 = newButton(client, "Button3", 336, 80, "おわり");

    Memo1 = named(new ResultList(client), "Memo1");
    Memo1->setGeometry(kMemoGeometry);
    Memo1->setText(memoStartText());

    Chart1 = named(new Chart(client), "Chart1");
    Chart1->setGeometry(kChartGeometry);
    // Not a second series but a pointer to the one Button2Click clears.
    Series1 = &Chart1->series(0);

    Edit8 = newEdit(client, "Edit8", 136, 176, "1");
    Edit9 = newEdit(client, "Edit9", 136, 200, "");

    // Must follow the last control. QRect's bottom right is the last pixel inside, hence the + 1:
    // the memo reaches x 440 + 241 - 1 = 680 and the chart y 224 + 274 - 1 = 497, giving a client
    // area of 681 by 498.
    client->resize(client->childrenRect().bottomRight().x() + 1, client->childrenRect().bottomRight().y() + 1);
    return client;
}

void MainWindow::buildMenu()
{
    MainMenu1 = named(menuBar(), "MainMenu1");
    File1 = named(MainMenu1->addMenu(QStringLiteral("ファイル")), "File1");
    N1 = named(File1->addAction(QStringLiteral("セーブ")), "N1");
    N2 = named(File1->addAction(QStringLiteral("ロード")), "N2");
}

void MainWindow::bindCommands()
{
    // The slot outlives this call, so it copies sender and handler; the inner lambda may use
    // references because runCommand runs it at once. The slot takes no arguments, so the checked
    // flag of clicked and triggered is dropped.
    const auto bind = [this](auto* sender, auto signal, void (MainWindow::*handler)(QObject*)) {
        connect(sender, signal, this, [this, sender, handler] {
            runCommand(sender, [&] { (this->*handler)(sender); });
        });
    };
    bind(Button1, &QPushButton::clicked, &MainWindow::Button1Click);
    bind(Button3, &QPushButton::clicked, &MainWindow::Button3Click);
    bind(Button2, &QPushButton::clicked, &MainWindow::Button2Click);
    bind(N1, &QAction::triggered, &MainWindow::N1Click);
    bind(N2, &QAction::triggered, &MainWindow::N2Click);
}

// Button1, Edit1 to Edit7, Button2, Button3, Memo1, Edit8, Edit9, and round
// again; the chart takes no focus.
void MainWindow::setUpTabOrder()
{
    QWidget* const order[] = {Button1, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6,
                              Edit7,   Button2, Button3, Memo1, Edit8, Edit9};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MainWindow::Button1Click(QObject*)
{
    // All fields are read before any output is touched, so a field that cannot be read leaves the
    // previous results standing.
    CurveInputs inputs;
    inputs.startTemperature = readField(*Edit1);
    inputs.endTemperature = readField(*Edit2);
    inputs.activationEnergy = readField(*Edit3);
    inputs.escapeFrequency = readField(*Edit4);
    inputs.heatingRate = readField(*Edit5);
    inputs.trapDensity = readField(*Edit6);
    inputs.divisions = readField(*Edit7);
    inputs.area = readField(*Edit8);
    refuseTooManyRows(inputs);

    RowBatch rows(*Edit9, *Memo1, *Chart1);
    // The count only sizes the batch in advance; without one, 0 is passed and the calculation
    // still runs.
    rows.reserve(calculationRowCount(inputs.startTemperature, inputs.endTemperature).value_or(0));
    try {
        calculateCurve(inputs, rows);
    } catch (...) {
        // Rows gathered before the failure are still shown; the exception then goes on to
        // runCommand.
        rows.flush();
        throw;
    }
    rows.flush();
}

void MainWindow::Button3Click(QObject*) { close(); }

// Clears the results only; the input fields Edit1 to Edit8 keep their text.
void MainWindow::Button2Click(QObject*)
{
    writeEditText(*Edit9, QString());
    Memo1->setText(QString());
    Chart1->series(0).clear();
}

// The title shows the path only once the text list is safely in the file.
void MainWindow::N1Click(QObject*)
{
    if (!SaveDialog1->execute())
        return;
    const QString path = SaveDialog1->fileName();
    saveTextFile(path, Memo1->text());
    setCaption(path);
}

void MainWindow::N2Click(QObject*)
{
    if (!OpenDialog1->execute())
        return;
    // The file is read before assignLines is called, so a load that throws leaves the list as it
    // was. The title and the chart do not follow the loaded text.
    Memo1->assignLines(loadTextFileLines(OpenDialog1->fileName()));
}

QString MainWindow::caption() const { return windowTitle(); }

void MainWindow::setCaption(const QString& caption)
{
    if (caption != windowTitle())
        setWindowTitle(caption);
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !outerGeometryApplied_) {
        // Set before the call, so that an activation arriving during the resize or move cannot
        // start it again. Later activations leave the user's own size and position alone.
        outerGeometryApplied_ = true;
        applyOuterGeometry();
    }
    return QMainWindow::event(event);
}

// resize() sets the inner size; the frame is known only once the window is up.
void MainWindow::applyOuterGeometry()
{
    // The flag is already set by now, so a window first activated in one of these states is not
    // adjusted later.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    // Frame minus inner size is what the decoration adds. If that is 16 by 39, the inner size
    // becomes 690 by 520 and the frame measures 706 by 559. move() already counts from the frame's
    // corner.
    resize(kOuterSize - (frameGeometry().size() - geometry().size()));
    move(kOuterPosition);
}

}  // namespace tsc
