// SPDX-License-Identifier: MIT
#pragma once
// The application object: title, desktop entry and icon, the user's number format, the
// presenter of failures, and the event loop of the main window.

#include <QApplication>
#include <QString>
#include <QTranslator>
#include <QWidget>

#include "app/error_presenter.h"
#include "model/number_format.h"

namespace tsc {

class MessageBox;

// The name of the program's desktop entry (data/tscsim.desktop), by which
// task bars and switchers find its title and icon.
inline constexpr char kDesktopFileName[] = "tscsim";

class Application : public QApplication {
    Q_OBJECT
public:
    // Installs the floating-point environment and the toolkit's Japanese
    // texts, reads the user's number format, derives the title, names the
    // desktop entry and sets the icon. `messageBox` shows every box and must
    // outlive the application.
    Application(int& argc, char** argv, MessageBox& messageBox);

    const QString& title() const { return title_; }
    ErrorPresenter& errorPresenter() { return errorPresenter_; }
    const NumberFormat& numberFormat() const { return numberFormat_; }
    // The window `run` shows, while it runs.
    QWidget* mainWindow() const { return mainWindow_; }

    // Shows `window` and runs the event loop until it closes.
    void run(QWidget& window);

    // Catches whatever an event handler throws, once per event.
    bool notify(QObject* receiver, QEvent* event) override;

signals:
    // The user's regional setting has changed its separators.
    void numberFormatChanged(const tsc::NumberFormat& format);

protected:
    bool event(QEvent* event) override;

private:
    QTranslator toolkitTranslation_;  // the toolkit's own texts (dialogs, questions) in Japanese
    QString title_;
    ErrorPresenter errorPresenter_;
    NumberFormat numberFormat_;
    QWidget* mainWindow_ = nullptr;
};

}  // namespace tsc
