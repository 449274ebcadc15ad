#include "Unit1.h"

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

#include "calculate_curve.h"
#include "chart.h"
#include "command.h"
#include "edit_text.h"
#include "file_dialog.h"
#include "fonts.h"
#include "line_series.h"
#include "memo.h"
#include "row_batch.h"
#include "row_limit.h"
#include "str_to_float.h"
#include "text_file.h"

namespace tsc {

TForm1* Form1 = nullptr;

namespace {

constexpr QSize kEditSize{121, 20};
constexpr QSize kButtonSize{75, 25};
constexpr QRect kMemoGeometry{440, 32, 241, 457};
constexpr QRect kChartGeometry{16, 224, 409, 274};

template <class Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Labels fit themselves to their caption; an empty one keeps the width of a space.
QLabel* NewLabel(QWidget* client, const char* name, int left, int top, const char* caption)
{
    auto* label = Named(new QLabel(QString::fromUtf8(caption), client), name);
    label->move(left, top);
    label->adjustSize();
    if (label->text().isEmpty()) {
        const QFontMetrics metrics(label->font());
        label->resize(metrics.horizontalAdvance(u' '), metrics.height());
    }
    return label;
}

QLineEdit* NewEdit(QWidget* client, const char* name, int left, int top, const char* text)
{
    auto* edit = Named(new QLineEdit(QString::fromUtf8(text), client), name);
    edit->setGeometry(QRect(QPoint(left, top), kEditSize));
    edit->setMaxLength(std::numeric_limits<int>::max());  // no limit of its own
    edit->setCursorPosition(0);
    return edit;
}

// No button is the default: Enter in a field presses nothing.
QPushButton* NewButton(QWidget* client, const char* name, int left, int top, const char* caption)
{
    auto* button = Named(new QPushButton(QString::fromUtf8(caption), client), name);
    button->setGeometry(QRect(QPoint(left, top), kButtonSize));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

double ReadField(const QLineEdit& edit) { return ReadFieldValue(edit.text().toStdString()); }

}  // namespace

TForm1::TForm1(TFilePicker& file_picker, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    resize(kOuterSize);
    move(kOuterPosition);

    auto* scroller = Named(new QScrollArea(this), "ClientArea");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(false);
    scroller->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroller->setWidget(BuildClientArea());
    setCentralWidget(scroller);

    OpenDialog1 = Named(new TFileDialog(TFileDialogKind::Open, file_picker, this), "OpenDialog1");
    SaveDialog1 = Named(new TFileDialog(TFileDialogKind::Save, file_picker, this), "SaveDialog1");
    BuildMenu();
    BindCommands();
    SetTabOrder();
    Button1->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1() = default;

// The controls sit at fixed places on a client area as large as their
// extent: a smaller window scrolls, a larger one leaves them where they are.
QWidget* TForm1::BuildClientArea()
{
    auto* client = new QWidget;
    client->setFont(WindowFont());
    client->setBackgroundRole(QPalette::Window);
    client->setAutoFillBackground(true);

    Label1 = NewLabel(client, "Label1", 8, 8, "開始温度　To");
    Label2 = NewLabel(client, "Label2", 8, 32, "終了温度　T");
    Label3 = NewLabel(client, "Label3", 8, 56, "活性化エネルギー　Et");
    Label4 = NewLabel(client, "Label4", 8, 80, "脱出周波数  νt");
    Label5 = NewLabel(client, "Label5", 8, 104, "温度上昇率　β");
    Label6 = NewLabel(client, "Label6", 8, 128, "トラップ密度　Nt");
    Label7 = NewLabel(client, "Label7", 8, 152, "分割数　n");
    Label8 = NewLabel(client, "Label8", 264, 8, "[K]");
    Label9 = NewLabel(client, "Label9", 264, 32, "[K]");
    Label10 = NewLabel(client, "Label10", 264, 56, "[eV]");
    Label11 = NewLabel(client, "Label11", 264, 80, "[Hz]");
    Label12 = NewLabel(client, "Label12", 264, 104, "[K/min]");
    Label13 = NewLabel(client, "Label13", 264, 128, "[cm-2]");
    Label14 = NewLabel(client, "Label14", 8, 176, "面積　S");
    Label15 = NewLabel(client, "Label15", 8, 200, "ピーク電流　Imax");
    Label16 = NewLabel(client, "Label16", 264, 152, "");
    Label17 = NewLabel(client, "Label17", 264, 176, "[mm]");
    Label18 = NewLabel(client, "Label18", 264, 200, "[A]");

    Button1 = NewButton(client, "Button1", 336, 16, "けいさん");
    Edit1 = NewEdit(client, "Edit1", 136, 8, "200");
    Edit2 = NewEdit(client, "Edit2", 136, 32, "400");
    Edit3 = NewEdit(client, "Edit3", 136, 56, "0.8");
    Edit4 = NewEdit(client, "Edit4", 136, 80, "1e8");
    Edit5 = NewEdit(client, "Edit5", 136, 104, "2");
    Edit6 = NewEdit(client, "Edit6", 136, 128, "1e13");
    Edit7 = NewEdit(client, "Edit7", 136, 152, "50");
    Button2 = NewButton(client, "Button2", 336, 48, "くりあ");
    Button3 = NewButton(client, "Button3", 336, 80, "おわり");

    Memo1 = Named(new TMemo(client), "Memo1");
    Memo1->setGeometry(kMemoGeometry);
    Memo1->SetText(MemoStartText());

    Chart1 = Named(new TChart(client), "Chart1");
    Chart1->setGeometry(kChartGeometry);
    Series1 = &Chart1->Series(0);

    Edit8 = NewEdit(client, "Edit8", 136, 176, "1");
    Edit9 = NewEdit(client, "Edit9", 136, 200, "");

    client->resize(client->childrenRect().bottomRight().x() + 1, client->childrenRect().bottomRight().y() + 1);
    return client;
}

void TForm1::BuildMenu()
{
    MainMenu1 = Named(menuBar(), "MainMenu1");
    File1 = Named(MainMenu1->addMenu(QStringLiteral("ファイル")), "File1");
    N1 = Named(File1->addAction(QStringLiteral("セーブ")), "N1");
    N2 = Named(File1->addAction(QStringLiteral("ロード")), "N2");
}

void TForm1::BindCommands()
{
    const auto bind = [this](auto* sender, auto signal, void (TForm1::*handler)(QObject*)) {
        connect(sender, signal, this, [this, sender, handler] {
            RunCommand(sender, [&] { (this->*handler)(sender); });
        });
    };
    bind(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    bind(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    bind(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    bind(N1, &QAction::triggered, &TForm1::N1Click);
    bind(N2, &QAction::triggered, &TForm1::N2Click);
}

// Button1, Edit1 to Edit7, Button2, Button3, Memo1, Edit8, Edit9, and round
// again; the chart takes no focus.
void TForm1::SetTabOrder()
{
    QWidget* const order[] = {Button1, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6,
                              Edit7,   Button2, Button3, Memo1, Edit8, Edit9};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TForm1::Button1Click(QObject*)
{
    TCurveInputs inputs;
    inputs.StartTemperature = ReadField(*Edit1);
    inputs.EndTemperature = ReadField(*Edit2);
    inputs.ActivationEnergy = ReadField(*Edit3);
    inputs.EscapeFrequency = ReadField(*Edit4);
    inputs.HeatingRate = ReadField(*Edit5);
    inputs.TrapDensity = ReadField(*Edit6);
    inputs.Divisions = ReadField(*Edit7);
    inputs.Area = ReadField(*Edit8);
    RefuseTooManyRows(inputs);

    TRowBatch rows(*Edit9, *Memo1, *Chart1);
    rows.Reserve(CalculationRowCount(inputs.StartTemperature, inputs.EndTemperature).value_or(0));
    try {
        CalculateCurve(inputs, rows);
    } catch (...) {
        rows.Flush();
        throw;
    }
    rows.Flush();
}

void TForm1::Button3Click(QObject*) { close(); }

void TForm1::Button2Click(QObject*)
{
    WriteEditText(*Edit9, QString());
    Memo1->SetText(QString());
    Chart1->Series(0).Clear();
}

// The title shows the path only once the text list is safely in the file.
void TForm1::N1Click(QObject*)
{
    if (!SaveDialog1->Execute())
        return;
    const QString path = SaveDialog1->FileName();
    SaveTextFile(path, Memo1->Text());
    SetCaption(path);
}

void TForm1::N2Click(QObject*)
{
    if (!OpenDialog1->Execute())
        return;
    Memo1->AssignLines(LoadTextFileLines(OpenDialog1->FileName()));
}

QString TForm1::Caption() const { return windowTitle(); }

void TForm1::SetCaption(const QString& caption)
{
    if (caption != windowTitle())
        setWindowTitle(caption);
}

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !outer_geometry_applied_) {
        outer_geometry_applied_ = true;
        ApplyOuterGeometry();
    }
    return QMainWindow::event(event);
}

// resize() sets the inner size; the frame is known only once the window is up.
void TForm1::ApplyOuterGeometry()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    resize(kOuterSize - (frameGeometry().size() - geometry().size()));
    move(kOuterPosition);
}

}  // namespace tsc
