// SPDX-License-Identifier: MIT
// The workbench's tests run in one offscreen application.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "fit/solver_logging.h"

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    tsc::fit::silenceSolverLogging();
    // Recent files and geometry go to a settings file of the tests' own.
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("tscsim-tests"));
    QApplication::setApplicationName(QStringLiteral("tscsim-lab-tests"));
    return RUN_ALL_TESTS();
}
