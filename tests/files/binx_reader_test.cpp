// SPDX-License-Identifier: MIT
// The BIN/BINX reader against files of every version made by the tests'
// own writer (tests/files/binx_writer.h), and against malformed ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "files/binx_reader.h"
#include "tests/files/binx_writer.h"

namespace tsc::files {
namespace {

using test::binxFieldNames;
using test::binxFieldOffset;
using test::binxFile;
using test::binxFixture;
using test::binxHeaderSize;

constexpr int kVersions[] = {3, 4, 5, 6, 7, 8};

std::string metadataOf(const LuminescenceRecord& record, const std::string& name)
{
    for (const auto& [key, value] : record.metadata)
        if (key == name)
            return value;
    ADD_FAILURE() << "no metadata " << name;
    return {};
}

class BinxVersion : public testing::TestWithParam<int> {};

TEST_P(BinxVersion, readsTheRecordsAndTheirPlaceInTheSequence)
{
    const auto records = readBinx(binxFile(binxFixture(GetParam())));
    ASSERT_EQ(records.size(), 3U);
    const struct {
        const char* type;
        int position, run, set;
        std::vector<double> signal;
    } expected[] = {{"TL", 1, 1, 0, {}}, {"TL", 2, 3, 1, {7, -1, 2147483647}}, {"OSL", 1, 2, 2, {400, 300, 200, 100}}};
    for (std::size_t r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(records[r].index, r + 1);
        EXPECT_EQ(records[r].type, expected[r].type);
        EXPECT_EQ(records[r].position, expected[r].position);
        EXPECT_EQ(records[r].run, expected[r].run);
        EXPECT_EQ(records[r].set, expected[r].set);
        EXPECT_EQ(records[r].sample, "quartz " + std::to_string(expected[r].position));
        if (r > 0) {
            EXPECT_EQ(records[r].signal, expected[r].signal);
        }
    }
    ASSERT_EQ(records[0].signal.size(), 480U);
    EXPECT_EQ(records[0].signal[0], 0);
    EXPECT_EQ(records[0].signal[240], 240.0 * 240.0);
    EXPECT_EQ(records[0].heatingRate, 5.0);
    EXPECT_EQ(records[1].heatingRate, 2.0);
    EXPECT_TRUE(records[2].temperatures.empty());
    EXPECT_FALSE(records[2].heatingRate.has_value());
}

// Every header field comes back by its name, with the value the writer put
// at its own offset.
TEST_P(BinxVersion, givesEveryHeaderFieldByName)
{
    const int version = GetParam();
    const auto records = readBinx(binxFile(binxFixture(version)));
    const LuminescenceRecord& osl = records[2];
    const std::vector<std::string> names = binxFieldNames(version);
    std::vector<std::string> keys;
    for (const auto& entry : osl.metadata)
        keys.push_back(entry.first);
    EXPECT_EQ(keys, names);
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string& name = names[k];
        SCOPED_TRACE(name);
        std::string text;
        if (name == "VERSION")
            text = std::to_string(version);
        else if (name == "LENGTH")
            text = std::to_string(binxHeaderSize(version) + 16);
        else if (name == "PREVIOUS")
            text = std::to_string(binxHeaderSize(version) + 12);
        else if (name == "NPOINTS")
            text = "4";
        else if (name == "LTYPE")
            text = "OSL";
        else if (name == "DTYPE")
            text = "N+dose";
        else if (name == "POSITION" || name == "RUN" || name == "SET")
            text = name == "SET" ? "2" : name == "RUN" ? "2" : "1";
        else if (name == "SAMPLE")
            text = "quartz 1";
        else if (name == "LOW")
            text = "0";
        else if (name == "HIGH")
            text = "40";
        else if (test::isBinxText(version, name))
            text = "F" + std::to_string(k);
        else if (test::isBinxSingle(version, name))
            text = std::to_string(k) + ".5";
        else
            text = std::to_string(10 + k);
        EXPECT_EQ(metadataOf(osl, name), text);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, BinxVersion, testing::ValuesIn(kVersions));

// Channel i (from 0) ends at LOW + (i + 1) (HIGH - LOW) / NPOINTS °C.
TEST(BinxTemperatures, areTheChannelsEndsInKelvin)
{
    const struct {
        float low, high;
        std::size_t points;
        std::vector<double> celsius;
    } cases[] = {
        {0, 30, 3, {10, 20, 30}},
        {20, 500, 480, {}},  // 21, 22, ..., 500
        {100, 101, 4, {100.25, 100.5, 100.75, 101}},
        {50, 50, 2, {50, 50}},
    };
    for (const auto& c : cases) {
        for (const int version : kVersions) {
            SCOPED_TRACE(testing::Message() << c.low << ' ' << version);
            test::BinxRecordPlan plan{version, {{"LTYPE", 0L}, {"LOW", c.low}, {"HIGH", c.high}}, {}};
            plan.counts.assign(c.points, 1);
            const auto records = readBinx(binxFile({plan}));
            std::vector<double> celsius = c.celsius;
            if (celsius.empty())
                for (std::size_t i = 0; i < c.points; ++i)
                    celsius.push_back(21.0 + static_cast<double>(i));
            ASSERT_EQ(records[0].temperatures.size(), c.points);
            for (std::size_t i = 0; i < c.points; ++i)
                EXPECT_DOUBLE_EQ(records[0].temperatures[i], celsius[i] + 273.15) << i;
        }
    }
}

TEST(BinxReader, readsNoRecordsOfNoBytesAndRecordsOfMixedVersions)
{
    EXPECT_TRUE(readBinx("").empty());
    auto mixed = binxFixture(3);
    mixed.push_back(binxFixture(8)[1]);
    const auto records = readBinx(binxFile(mixed));
    ASSERT_EQ(records.size(), 4U);
    EXPECT_EQ(records[3].index, 4U);
    EXPECT_EQ(metadataOf(records[3], "VERSION"), "8");
    EXPECT_EQ(metadataOf(records[3], "PREVIOUS"), std::to_string(binxHeaderSize(3) + 16));
}

TEST(BinxReader, showsTextsAsUtf8OnOneLine)
{
    test::BinxRecordPlan plan{6, {{"SAMPLE", std::string("Quarz \xE9\n\x85")}}, {}};
    EXPECT_EQ(readBinx(binxFile({plan}))[0].sample, "Quarz \xC3\xA9??");
}

TEST(BinxReader, knowsBinxByItsFirstBytes)
{
    for (const int version : kVersions)
        EXPECT_TRUE(looksLikeBinx(binxFile(binxFixture(version)))) << version;
    for (const std::string& bytes :
         {std::string(), std::string(1, '\x08'), std::string("\x09\x00", 2), std::string("\x08\x01", 2),
          std::string("\x09\x00\xFF\xFF\xFF\x7F", 6), std::string("T (K)\tI (A)\n300\t1e-12\n")})
        EXPECT_FALSE(looksLikeBinx(bytes));
    // A version it does not know, with a LENGTH the file holds, is a BIN/BINX
    // file refused by its version, not a text curve.
    for (const int version : {4, 8}) {
        std::string unknown = binxFile(binxFixture(version));
        unknown[0] = 9;
        EXPECT_TRUE(looksLikeBinx(unknown)) << version;
        EXPECT_THROW(readBinx(unknown), RecordFormatError);
    }
}

// Malformed files: the second record of a fixture broken in one place.
struct Malformed {
    std::string name;
    std::function<void(std::string& file, std::size_t second, int version)> breakIt;
    std::function<std::size_t(std::size_t second, int version)> offset;  // of the fault, in the file
    std::string key;                                                     // a word of the message
};

void putLittle(std::string& file, std::size_t at, std::int64_t value, std::size_t width)
{
    for (std::size_t k = 0; k < width; ++k)
        file[at + k] = static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * k)) & 0xFFU);
}

std::size_t lengthWidth(int version) { return version <= 4 ? 2 : 4; }

void putField(std::string& file, std::size_t second, int version, const char* name, std::int64_t value)
{
    putLittle(file, second + binxFieldOffset(version, name), value, lengthWidth(version));
}

// A header with more reserved bytes than the table knows (a later revision)
// still gives the curve: the counts are the record's last 4 NPOINTS bytes.
TEST(BinxReader, takesTheCountsFromTheRecordsEnd)
{
    for (const int version : kVersions) {
        SCOPED_TRACE(version);
        test::BinxRecordPlan plan{version, {{"LTYPE", 42L}}, {5, 6, 7}};
        std::string file = binxFile({plan});
        file.insert(binxHeaderSize(version), 8, '\x7F');
        putField(file, 0, version, "LENGTH", static_cast<std::int64_t>(file.size()));
        const auto records = readBinx(file);
        ASSERT_EQ(records.size(), 1U);
        EXPECT_EQ(records[0].signal, (std::vector<double>{5, 6, 7}));
        EXPECT_EQ(records[0].type, "42");  // a code the manual names not
    }
}

std::vector<Malformed> malformedFiles()
{
    const auto at = [](const char* name) {
        return [name](std::size_t second, int version) { return second + binxFieldOffset(version, name); };
    };
    const auto start = [](std::size_t second, int) { return second; };
    const auto set = [](const char* name, std::int64_t value) {
        return [name, value](std::string& file, std::size_t second, int version) {
            putField(file, second, version, name, value);
        };
    };
    return {
        {"zero LENGTH", set("LENGTH", 0), at("LENGTH"), "LENGTH 0 is not positive"},
        {"negative LENGTH", set("LENGTH", -1), at("LENGTH"), "LENGTH -1 is not positive"},
        {"LENGTH within the header",
         [](std::string& file, std::size_t second, int version) {
             putField(file, second, version, "LENGTH", static_cast<std::int64_t>(binxHeaderSize(version)) - 1);
         },
         at("LENGTH"), "smaller than the header"},
        {"LENGTH beyond the end",
         [](std::string& file, std::size_t second, int version) {
             putField(file, second, version, "LENGTH", static_cast<std::int64_t>(file.size() - second) + 1);
         },
         at("LENGTH"), "beyond the file's end"},
        {"counts cut short",
         [](std::string& file, std::size_t second, int version) { file.resize(second + binxHeaderSize(version) + 5); },
         at("LENGTH"), "beyond the file's end"},
        {"negative NPOINTS", set("NPOINTS", -2), at("NPOINTS"), "NPOINTS -2 is negative"},
        {"NPOINTS beyond the record", set("NPOINTS", 4), at("NPOINTS"), "NPOINTS 4 needs 16 bytes"},
        {"version 9", [](std::string& file, std::size_t second, int) { file[second] = 9; }, start,
         "unknown BIN/BINX version 9 (known: 3 to 8)"},
        {"version 2", [](std::string& file, std::size_t second, int) { file[second] = 2; }, start,
         "unknown BIN/BINX version 2"},
        {"version's high byte", [](std::string& file, std::size_t second, int) { file[second + 1] = 1; }, start,
         "unknown BIN/BINX version"},
        {"SAMPLE longer than its field",
         [](std::string& file, std::size_t second, int version) {
             file[second + binxFieldOffset(version, "SAMPLE")] = 21;
         },
         at("SAMPLE"), "SAMPLE's length 21 exceeds its field (20 characters)"},
        {"LOW not a number",
         [](std::string& file, std::size_t second, int version) {
             putLittle(file, second + binxFieldOffset(version, "LOW"), 0x7FC00000, 4);
         },
         at("LOW"), "LOW is not a number"},
    };
}

std::string faultOf(const std::string& file)
{
    try {
        readBinx(file);
    } catch (const RecordFormatError& e) {
        return e.what();
    }
    return "no fault";
}

TEST(BinxMalformed, namesTheRecordAndTheByteOfTheFault)
{
    for (const int version : kVersions) {
        const std::string good = binxFile(binxFixture(version));
        const std::size_t second = binxHeaderSize(version) + 480 * 4;
        for (const Malformed& m : malformedFiles()) {
            SCOPED_TRACE(testing::Message() << m.name << ", version " << version);
            std::string file = good;
            m.breakIt(file, second, version);
            const std::string message = faultOf(file);
            const std::string place = "record 2, byte " + std::to_string(m.offset(second, version)) + ": ";
            EXPECT_EQ(message.rfind(place, 0), 0U) << message;
            EXPECT_NE(message.find(m.key), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos);
        }
    }
}

// A file cut at any field's start (and one byte into the version) ends within
// the header, which the message says at the file's end.
TEST(BinxMalformed, refusesAHeaderCutAtEveryFieldBoundary)
{
    for (const int version : kVersions) {
        const std::string good = binxFile(binxFixture(version));
        const std::size_t second = binxHeaderSize(version) + 480 * 4;
        std::vector<std::size_t> cuts = {1};
        for (const std::string& name : binxFieldNames(version))
            if (binxFieldOffset(version, name) > 0)
                cuts.push_back(binxFieldOffset(version, name));
        for (const std::size_t cut : cuts) {
            SCOPED_TRACE(testing::Message() << "version " << version << ", cut " << cut);
            const std::string message = faultOf(good.substr(0, second + cut));
            EXPECT_EQ(message.rfind("record 2, byte " + std::to_string(second + cut) + ": ", 0), 0U) << message;
        }
    }
}

}  // namespace
}  // namespace tsc::files
