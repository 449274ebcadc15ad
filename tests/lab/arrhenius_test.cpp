// SPDX-License-Identifier: MIT
// The workbench's Arrhenius plots against tscsim-cli analyze's own
// numbers: the selected peak's initial rise and the heating-rate method
// across the included curves; and their export.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lab/arrhenius_view.h"
#include "lab/main_window.h"
#include "tests/lab/lab_fixture.h"

namespace tsc::lab {
namespace {

using Row = std::map<std::string, std::string>;

std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream stream(line);
    for (std::string field; std::getline(stream, field, '\t');)
        fields.push_back(field);
    return fields;
}

// analyze's peak table, up to its first empty line, by column name.
std::vector<Row> peakRows(const std::string& output)
{
    std::istringstream stream(output);
    std::string line;
    std::getline(stream, line);
    const std::vector<std::string> header = fieldsOf(line);
    std::vector<Row> rows;
    while (std::getline(stream, line) && !line.empty()) {
        const std::vector<std::string> fields = fieldsOf(line);
        Row row;
        for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i)
            row[header[i]] = fields[i];
        rows.push_back(row);
    }
    return rows;
}

// The value on analyze's line "name<TAB>value"; NaN without one.
double namedValue(const std::string& output, const std::string& name)
{
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        if (line.rfind(name + "\t", 0) == 0)
            return std::stod(line.substr(name.size() + 1));
    return std::numeric_limits<double>::quiet_NaN();
}

class Arrhenius : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        window_.resize(1200, 800);
        window_.show();
    }

    // The examples open, at the rates typed into the curve table.
    void open(const std::vector<std::pair<QString, QString>>& examples)
    {
        const int first = window_.curveTable()->rowCount();
        QStringList paths;
        for (const auto& [example, rate] : examples)
            paths << test::examplePath(example);
        window_.openFiles(paths);
        ASSERT_EQ(window_.curveTable()->rowCount(), first + static_cast<int>(examples.size()));
        for (std::size_t row = 0; row < examples.size(); ++row)
            window_.curveTable()->item(first + static_cast<int>(row), 1)->setText(examples[row].second);
    }

    QStringList failures_;
    QTemporaryDir folder_;
    MainWindow window_{[this](const QString&, const QString& reason) { failures_ << reason; }};
};

TEST_F(Arrhenius, InitialRiseIsAnalyzesOfTheSelectedPeak)
{
    open({{"two-peaks.tsv", "0.1"}});
    window_.findChild<QSpinBox*>()->setValue(2);
    window_.findChild<QAction*>("findPeaksAction")->trigger();
    ASSERT_EQ(window_.parameterTable()->rowCount(), 2);
    const test::CliRun cli = test::runCli({"analyze", test::examplePath("two-peaks.tsv") + "@0.1"});
    ASSERT_EQ(cli.status, 0) << cli.errors;
    const std::vector<Row> rows = peakRows(cli.output);
    std::vector<double> shown;
    for (int peak = 0; peak < 2; ++peak) {
        window_.parameterTable()->selectRow(peak);
        const ArrheniusLine& line = window_.initialRiseView()->line();
        const Row* row = nullptr;
        for (const Row& candidate : rows)
            if (candidate.at("kind") == "maximum" && std::stod(candidate.at("Tm_K")) == line.peakTemperature)
                row = &candidate;
        ASSERT_NE(row, nullptr) << "no maximum of analyze at " << line.peakTemperature << " K";
        const double energy = std::stod(row->at("E_initial_rise_eV"));
        if (std::isnan(energy)) {
            // The second peak rises on the first's tail: analyze has no line, nor has the view.
            EXPECT_TRUE(std::isnan(line.energy));
            EXPECT_FALSE(line.missing.isEmpty());
            EXPECT_EQ(window_.initialRiseView()->summary(), line.missing);
        } else {
            ASSERT_TRUE(line.missing.isEmpty()) << line.missing.toStdString();
            EXPECT_EQ(line.energy, energy);
            EXPECT_EQ(line.energySd, std::stod(row->at("E_initial_rise_sd_eV")));
            // The points lie about the line drawn through them.
            ASSERT_GE(line.x.size(), 3u);
            for (std::size_t i = 0; i < line.x.size(); ++i)
                EXPECT_NEAR(line.y[i], line.intercept + line.slope * line.x[i], 0.1);
            EXPECT_TRUE(window_.initialRiseView()->summary().contains(QStringLiteral("±")));
        }
        shown.push_back(line.peakTemperature);
    }
    EXPECT_LT(shown[0], shown[1]);  // each selection its own peak
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join('\n').toStdString();
}

TEST_F(Arrhenius, HeatingRateIsAnalyzesAcrossTheIncludedCurves)
{
    open({{"rate-0.1.tsv", "0.1"}});
    EXPECT_FALSE(window_.heatingRateView()->line().missing.isEmpty());
    open({{"rate-0.3.tsv", "0.3"}, {"rate-1.tsv", "1"}});
    ASSERT_EQ(window_.curveTable()->rowCount(), 3);
    const ArrheniusLine& line = window_.heatingRateView()->line();
    ASSERT_TRUE(line.missing.isEmpty()) << line.missing.toStdString();
    const test::CliRun cli =
        test::runCli({"analyze", test::examplePath("rate-0.1.tsv") + "@0.1", test::examplePath("rate-0.3.tsv") + "@0.3",
                      test::examplePath("rate-1.tsv") + "@1"});
    ASSERT_EQ(cli.status, 0) << cli.errors;
    EXPECT_EQ(line.energy, namedValue(cli.output, "E_heating_rate_eV"));
    EXPECT_EQ(line.frequency, namedValue(cli.output, "nu_heating_rate_per_s"));
    EXPECT_EQ(line.energySd, namedValue(cli.output, "E_heating_rate_sd_eV"));
    EXPECT_EQ(line.x.size(), 3u);
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join('\n').toStdString();
}

TEST_F(Arrhenius, ExportsTheShownPlot)
{
    open({{"two-peaks.tsv", "0.1"}});
    window_.findChild<QAction*>("findPeaksAction")->trigger();
    const QString png = folder_.filePath("rise.png");
    ASSERT_TRUE(window_.exportArrheniusTo(png));
    EXPECT_EQ(QImage(png).size(), window_.initialRiseView()->size());
    const QString svg = folder_.filePath("rise.svg");
    ASSERT_TRUE(window_.exportArrheniusTo(svg));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<svg"));
    EXPECT_FALSE(window_.exportArrheniusTo(folder_.filePath("rise.bmp")));
    EXPECT_EQ(failures_.size(), 1);
}

}  // namespace
}  // namespace tsc::lab
