// SPDX-License-Identifier: MIT
// What tscsim-lab is asked on its command line: curves to open, their
// heating rate, the number of peaks, and a demonstration that finds peaks and fits at once.
#pragma once

#include <QStringList>
#include <optional>

class QCommandLineParser;

namespace tsc::lab {

struct LabOptions {
    QStringList files;
    std::optional<double> rate;  // K/s, for every curve opened
    std::optional<int> peaks;    // how many peaks Find Peaks looks for
    bool fitOnStart = false;     // Find Peaks then Fit once the curves are open
};

// The options, --help and --version described to the parser.
void describeOptions(QCommandLineParser& parser);
// The parsed options; throws std::invalid_argument for a rate that is not a
// positive number or a number of peaks outside the fit's 1 to 20.
LabOptions readOptions(const QCommandLineParser& parser);

}  // namespace tsc::lab
