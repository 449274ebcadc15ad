// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "app/application.h"

namespace tsc {

class FilePicker;
class MainWindow;
class ProgressDisplay;

// The main window, showing its failures through the application's presenter
// and following the user's number format as it changes; the progress of
// its long commands in a progress box of its own.
std::unique_ptr<MainWindow> newMainWindow(Application& application, FilePicker& filePicker);
// The same with `progress`, which must outlive the window.
std::unique_ptr<MainWindow> newMainWindow(Application& application, FilePicker& filePicker, ProgressDisplay& progress);

// Creates the main window and runs it until it closes. A failure on the way
// is shown in one box and ends the program; the result is 0 in every case.
int runMainWindow(Application& application, const std::function<std::unique_ptr<QWidget>()>& createWindow);

}  // namespace tsc
