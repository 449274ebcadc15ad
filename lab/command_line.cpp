// SPDX-License-Identifier: MIT
#include "lab/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <stdexcept>

namespace tsc::lab {

void describeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "The workbench of tscsim: opens glow curves, finds their peaks and fits them, with undo, "
                       "workspaces and exports."));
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
        if (!readable || !(rate > 0.0))
            throw std::invalid_argument("--rate: '" + given.toStdString() + "' is not a positive number of K/s");
        options.rate = rate;
    }
    if (parser.isSet(QStringLiteral("peaks"))) {
        const QString given = parser.value(QStringLiteral("peaks"));
        bool readable = false;
        const int peaks = given.toInt(&readable);
        if (!readable || peaks < 1)
            throw std::invalid_argument("--peaks: '" + given.toStdString() + "' is not a number of peaks");
        options.peaks = peaks;
    }
    return options;
}

}  // namespace tsc::lab
