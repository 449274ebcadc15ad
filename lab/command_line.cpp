// SPDX-License-Identifier: MIT
#include "lab/command_line.h"

#include <cmath>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <optional>
#include <stdexcept>
#include <string>

#include "fit/fit_option_fault.h"

namespace tsc::lab {

void describeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "The workbench of tscsim: opens glow curves, finds their peaks and fits them, with undo, "
                       "workspaces and exports."));
    // Qt's own texts of its help options, which its translations may lack.
    [[maybe_unused]] static constexpr const char* toolkitTexts[] = {
        QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help on commandline options."),
        QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help including Qt specific options.")};
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("rate"),
                      QCoreApplication::translate("CommandLine", "Heating rate of every curve opened, in K/s."),
                      QCoreApplication::translate("CommandLine", "K/s")});
    parser.addOption({QStringLiteral("peaks"),
                      QCoreApplication::translate("CommandLine", "Number of peaks Find Peaks looks for."),
                      QCoreApplication::translate("CommandLine", "N")});
    parser.addOption(
        {QStringLiteral("fit-on-start"),
         QCoreApplication::translate("CommandLine", "Find peaks and fit as soon as the curves are open.")});
    parser.addPositionalArgument(
        QStringLiteral("files"),
        QCoreApplication::translate("CommandLine", "Curves to open (TSV, CSV, BIN/BINX, ...)."),
        QCoreApplication::translate("CommandLine", "[file...]"));
}

LabOptions readOptions(const QCommandLineParser& parser)
{
    LabOptions options;
    options.files = parser.positionalArguments();
    options.fitOnStart = parser.isSet(QStringLiteral("fit-on-start"));
    if (parser.isSet(QStringLiteral("rate"))) {
        const QString given = parser.value(QStringLiteral("rate"));
        bool readable = false;
        const double rate = given.toDouble(&readable);
        if (!readable || !(rate > 0.0) || !std::isfinite(rate))
            throw std::invalid_argument("--rate: '" + given.toStdString() + "' is not a positive number of K/s");
        options.rate = rate;
    }
    if (parser.isSet(QStringLiteral("peaks"))) {
        const QString given = parser.value(QStringLiteral("peaks"));
        bool readable = false;
        const int peaks = given.toInt(&readable);
        if (!readable)
            throw std::invalid_argument("--peaks: '" + given.toStdString() + "' is not a number of peaks");
        // The fit's own limit, in its words.
        if (const std::optional<std::string> reason = fit::peakCountReason(peaks))
            throw std::invalid_argument("--peaks " + *reason);
        options.peaks = peaks;
    }
    return options;
}

}  // namespace tsc::lab
