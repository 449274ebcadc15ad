// SPDX-License-Identifier: MIT
// The workbench's tests run in one offscreen application.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "fit/solver_logging.h"

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    tsc::fit::silenceSolverLogging();
    QApplication application(argc, argv);
    // Recent files and geometry go to settings of this process alone: ctest
    // runs the tests side by side.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication::setOrganizationName(QStringLiteral("tscsim-tests"));
    QApplication::setApplicationName(QStringLiteral("tscsim-lab-tests"));
    return RUN_ALL_TESTS();
}
