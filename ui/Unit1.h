#pragma once
// The one window of the program and its commands.

#include <QMainWindow>
#include <QSize>
#include <QPoint>

QT_BEGIN_NAMESPACE
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
QT_END_NAMESPACE

namespace tsc {

class Chart;
class FileDialog;
class FilePicker;
class LineSeries;
class ResultList;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The window as it opens: outer size and screen position of its frame.
    static constexpr QSize kOuterSize{706, 559};
    static constexpr QPoint kOuterPosition{221, 148};

    // `filePicker` runs the save and load dialogs; it must outlive the window.
    explicit MainWindow(FilePicker& filePicker, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The components, owned by the window, by their design names.
    QPushButton* Button1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QPushButton* Button2;
    QPushButton* Button3;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    ResultList* Memo1;
    Chart* Chart1;
    QLineEdit* Edit8;
    QLabel* Label14;
    LineSeries* Series1;
    QLineEdit* Edit9;
    FileDialog* OpenDialog1;
    FileDialog* SaveDialog1;
    QMenuBar* MainMenu1;
    QMenu* File1;
    QAction* N1;
    QAction* N2;
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label17;
    QLabel* Label18;

    // The commands; each ignores its sender and ends by an exception on failure.
    void Button1Click(QObject* sender);  // calculate
    void Button3Click(QObject* sender);  // quit
    void Button2Click(QObject* sender);  // clear
    void N1Click(QObject* sender);       // save the text list
    void N2Click(QObject* sender);       // load the text list

    QString caption() const;
    void setCaption(const QString& caption);

protected:
    bool event(QEvent* event) override;

private:
    QWidget* buildClientArea();
    void buildMenu();
    void bindCommands();
    void setUpTabOrder();
    void applyOuterGeometry();

    bool outerGeometryApplied_ = false;
};

// The window, once start-up has created it.
extern MainWindow* theMainWindow;

}  // namespace tsc
