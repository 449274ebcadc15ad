// SPDX-License-Identifier: MIT
// The workbench in the user's language: its own texts and the toolkit's.
#pragma once

#include <QLocale>

class QCoreApplication;

namespace tsc::lab {

// Installs, owned by the application, the workbench's texts for the first
// of the locale's languages that has them, and with them the toolkit's own
// (file dialogs, message boxes' buttons) in that language. Returns whether
// the workbench's were found; English, its source language, needs none.
bool installTranslations(QCoreApplication& application, const QLocale& locale);

}  // namespace tsc::lab
