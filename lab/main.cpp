// SPDX-License-Identifier: MIT
// tscsim-lab: the workbench window.

#include <QApplication>
#include <QStringList>

#include "fit/solver_logging.h"
#include "lab/main_window.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("tscsim"));
    QApplication::setApplicationName(QStringLiteral("tscsim-lab"));
    tsc::fit::silenceSolverLogging();
    tsc::lab::MainWindow window;
    window.show();
    // Curves named on the command line open at once.
    const QStringList paths = QApplication::arguments().mid(1);
    if (!paths.isEmpty())
        window.openFiles(paths);
    return QApplication::exec();
}
