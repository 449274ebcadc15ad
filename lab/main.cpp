// SPDX-License-Identifier: MIT
// tscsim-lab: the workbench window.

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <exception>
#include <optional>

#include "fit/solver_logging.h"
#include "lab/command_line.h"
#include "lab/main_window.h"
#include "lab/reason_text.h"
#include "lab/translation.h"

namespace {

void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("tscsim"));
    QCoreApplication::setApplicationName(QStringLiteral("tscsim-lab"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TSCSIM_VERSION));
}

// The arguments without those QApplication takes for itself (its own
// help lists them: -platform NAME, -style NAME, -reverse, ...), which the
// window's application removes before the parser sees them.
QStringList withoutToolkitOptions(const QStringList& arguments)
{
    static const QStringList valued = {"platform",        "platformpluginpath", "platformtheme", "plugin",
                                       "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
                                       "display",         "geometry",           "style",         "stylesheet"};
    static const QStringList plain = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    QStringList kept;
    for (qsizetype k = 0; k < arguments.size(); ++k) {
        QString name = arguments[k];
        if (k == 0 || !name.startsWith(u'-') || name.startsWith(QLatin1String("--"))) {
            kept << name;
            continue;
        }
        name.remove(0, 1);
        if (valued.contains(name))
            ++k;
        else if (!plain.contains(name))
            kept << arguments[k];
    }
    return kept;
}

// The command line read and checked before any display is asked for, so
// that --help, --version and a usage error need none: nothing for a
// window to open, else the exit status (0 for help and version, 2 for a
// usage error, as tscsim-cli's).
std::optional<int> answerWithoutWindow(int argc, char* argv[], tsc::lab::LabOptions& options)
{
    QCoreApplication application(argc, argv);
    nameApplication();
    tsc::lab::installTranslations(application, QLocale::system());
    QCommandLineParser parser;
    tsc::lab::describeOptions(parser);
    const QStringList arguments = withoutToolkitOptions(QCoreApplication::arguments());
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "tscsim-lab: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    // Help and version, answered and exited by the parser.
    parser.process(arguments);
    try {
        options = tsc::lab::readOptions(parser);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tscsim-lab: %s\n",
                     qPrintable(tsc::lab::translatedReason(QString::fromUtf8(error.what()))));
        return 2;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[])
{
    tsc::lab::LabOptions options;
    if (const std::optional<int> status = answerWithoutWindow(argc, argv, options))
        return *status;
    const QApplication application(argc, argv);
    nameApplication();
    tsc::lab::installTranslations(*QCoreApplication::instance(), QLocale::system());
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
