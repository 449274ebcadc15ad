// SPDX-License-Identifier: MIT
// The workbench reads a text table as one curve and each TL record of a
// Risø BIN/BINX file as one of counts, each with the file's SHA-256.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "lab/curve_file.h"
#include "tests/files/binx_writer.h"
#include "tests/lab/lab_fixture.h"

namespace tsc::lab {
namespace {

QString written(const QTemporaryDir& folder, const QString& name, const std::string& bytes)
{
    QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

TEST(CurveFile, ChecksumIsSha256)
{
    // FIPS 180-2's example of one block.
    EXPECT_EQ(checksumOf("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CurveFile, ReadsEachTlRecordAsCountsAtItsRate)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<std::int32_t> counts(20);
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = static_cast<std::int32_t>(100 + i * i);
    const std::vector<tsc::test::BinxRecordPlan> records{
        {8, {{"LTYPE", 0L}, {"LOW", 20.0f}, {"HIGH", 220.0f}, {"RATE", 2.0f}}, counts},
        {8, {{"LTYPE", 2L}}, {1, 2, 3}},  // OSL: no temperatures
        {8, {{"LTYPE", 0L}, {"LOW", 0.0f}, {"HIGH", 400.0f}, {"RATE", 5.0f}}, counts}};
    const std::string bytes = tsc::test::binxFile(records);
    const std::vector<LabCurve> curves = readCurveFile(written(folder, "run.binx", bytes), {});
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0].rate, 2);
    EXPECT_EQ(curves[1].rate, 5);
    for (const LabCurve& curve : curves) {
        EXPECT_EQ(curve.signal, analysis::SignalKind::Counts);
        EXPECT_EQ(curve.sha256, checksumOf(bytes));
        ASSERT_EQ(curve.points->currents.size(), counts.size());
        EXPECT_EQ(curve.points->currents[3], 109);
    }
    // Channel i ends at LOW + (i + 1)(HIGH - LOW)/NPOINTS °C.
    EXPECT_NEAR(curves[0].points->temperatures[0], 30 + 273.15, 1e-9);
    EXPECT_NEAR(curves[1].points->temperatures[19], 400 + 273.15, 1e-9);
}

// Ten points of 50 to 95 in the file, under a header `name`.
std::string tenPoints(const char* name)
{
    std::string text = std::string(name) + "\tI\n";
    for (int i = 0; i < 10; ++i)
        text += std::to_string(50 + 5 * i) + "\t" + std::to_string(1 + i % 4) + "e-12\n";
    return text;
}

TEST(CurveFile, TakesTheUnitItsHeaderStates)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* header;
        bool celsius;  // as opened
        bool shownCelsius;
        double first;  // K
    };
    for (const Case& c : {Case{"T_C", false, true, 323.15}, Case{"T", false, false, 50}, Case{"T", true, true, 323.15},
                          Case{"T (K)", false, false, 50}}) {
        CurveReading reading;
        reading.celsius = c.celsius;
        const std::vector<LabCurve> curves = readCurveFile(written(folder, "t.tsv", tenPoints(c.header)), reading);
        EXPECT_EQ(curves[0].celsius, c.shownCelsius) << c.header;
        EXPECT_EQ(curves[0].points->temperatures[0], c.first) << c.header;
    }
}

TEST(CurveFile, NamesTheFileInItsRefusals)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString text = written(folder, "short.tsv", "T_K\tI_A\n300\t1\n301\t2\n");
    const std::string osl = tsc::test::binxFile({{8, {{"LTYPE", 2L}}, {1, 2, 3}}});
    const QString reader = written(folder, "osl.binx", osl);
    for (const auto& [path, reason] : {std::pair{text, "short.tsv': only 2 points: at least 10 are needed"},
                                       std::pair{reader, "osl.binx': no TL record of at least 10 points"}}) {
        try {
            readCurveFile(path, {});
            ADD_FAILURE() << path.toStdString();
        } catch (const CurveFileError& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace tsc::lab
