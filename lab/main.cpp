// SPDX-License-Identifier: MIT
// tscsim-lab: the workbench window.

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "fit/solver_logging.h"
#include "lab/command_line.h"
#include "lab/main_window.h"
#include "lab/translation.h"

namespace {

// --help and --version need no display: they are answered before the
// window's application (and its connection to a display) exists.
bool asksForTextOnly(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "--help", "-v", "--version", "--help-all"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    }
    return false;
}

void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("tscsim"));
    QCoreApplication::setApplicationName(QStringLiteral("tscsim-lab"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TSCSIM_VERSION));
}

}  // namespace

int main(int argc, char* argv[])
{
    std::unique_ptr<QCoreApplication> application;
    if (asksForTextOnly(argc, argv))
        application = std::make_unique<QCoreApplication>(argc, argv);
    else
        application = std::make_unique<QApplication>(argc, argv);
    nameApplication();
    tsc::lab::installTranslations(*application, QLocale::system());
    QCommandLineParser parser;
    tsc::lab::describeOptions(parser);
    parser.process(*application);
    tsc::lab::LabOptions options;
    try {
        options = tsc::lab::readOptions(parser);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tscsim-lab: %s\n", error.what());
        return 2;
    }
    QGuiApplication::setDesktopFileName(QStringLiteral("tscsim-lab"));
    tsc::fit::silenceSolverLogging();
    tsc::lab::MainWindow window;
    window.show();
    // Curves named on the command line open at once.
    if (!options.files.isEmpty())
        window.openFiles(options.files);
    if (options.rate)
        for (int curve = 0; curve < static_cast<int>(window.session().state().curves.size()); ++curve)
            window.session().setCurveRate(curve, *options.rate);
    if (options.peaks) {
        tsc::lab::LabSettings settings = window.session().state().settings;
        settings.peaks = *options.peaks;
        window.session().setSettings(settings);
    }
    if (options.fitOnStart) {
        window.findPeaks();
        window.fit();
    }
    return QApplication::exec();
}
