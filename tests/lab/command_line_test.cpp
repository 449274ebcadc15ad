// SPDX-License-Identifier: MIT
// tscsim-lab's command line: files, rate, peaks and the demonstration read
// as given; rates and numbers of peaks that cannot be refused.

#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <stdexcept>

#include "lab/command_line.h"

namespace tsc::lab {
namespace {

LabOptions parsed(const QStringList& arguments)
{
    QCommandLineParser parser;
    describeOptions(parser);
    EXPECT_TRUE(parser.parse(QStringList{QStringLiteral("tscsim-lab")} + arguments))
        << parser.errorText().toStdString();
    return readOptions(parser);
}

TEST(CommandLine, ReadsFilesRatePeaksAndTheDemonstration)
{
    const LabOptions options = parsed({"--rate", "0.5", "--peaks", "4", "--fit-on-start", "a.tsv", "b.binx"});
    EXPECT_EQ(options.files, (QStringList{"a.tsv", "b.binx"}));
    EXPECT_EQ(options.rate, 0.5);
    EXPECT_EQ(options.peaks, 4);
    EXPECT_TRUE(options.fitOnStart);
    const LabOptions plain = parsed({"c.tsv"});
    EXPECT_FALSE(plain.rate || plain.peaks || plain.fitOnStart);
}

TEST(CommandLine, RefusesRatesAndPeaksThatAreNoNumbers)
{
    for (const QStringList& arguments :
         {QStringList{"--rate", "0"}, QStringList{"--rate", "-1"}, QStringList{"--rate", "fast"},
          QStringList{"--rate", "inf"}, QStringList{"--peaks", "0"}, QStringList{"--peaks", "2.5"},
          QStringList{"--peaks", "21"}, QStringList{"--peaks", "99"}})
        EXPECT_THROW(parsed(arguments), std::invalid_argument) << arguments.join(' ').toStdString();
}

}  // namespace
}  // namespace tsc::lab
