// SPDX-License-Identifier: MIT
// Writes BIN/BINX files of glow curves through the tests' own writer:
//   write_record_files fixtures FOLDER   the command line tests' files
//   write_record_files aliquots FILE     the README's example, examples/aliquots.binx
// Each TL record is the first-order kinetics of two trap levels heated at
// 2 K/s over 25 to 425 °C in 200 channels of 2 K, as photons per channel
// (the current over q times the channel's time): exactly rounded for the
// fixtures, Poisson counts of a fixed seed for the example.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "kinetics/physical_constants.h"
#include "kinetics/simulate.h"
#include "tests/files/binx_writer.h"

namespace {

using tsc::test::BinxRecordSpec;

constexpr float kLowCelsius = 25.0F;
constexpr float kHighCelsius = 425.0F;
constexpr int kChannels = 200;
constexpr double kRate = 2.0;  // K/s
constexpr double kChannelWidth = (kHighCelsius - kLowCelsius) / kChannels;

// Channel i's temperature in °C: the end of its 2 K, a whole number.
long channelCelsius(int i) { return std::lround(kLowCelsius + kChannelWidth * (i + 1)); }

// The photons expected in each channel from two first-order levels holding
// `first` and `second` filled traps.
std::vector<double> expectedCounts(double first, double second)
{
    const tsc::kinetics::Trap traps[] = {{1.0, 1e12, first}, {1.25, 1e13, second}};
    std::vector<double> temperatures;
    for (int i = 0; i < kChannels; ++i)
        temperatures.push_back(static_cast<double>(channelCelsius(i)) + 273.15);
    std::vector<double> currents(temperatures.size());
    tsc::kinetics::simulateCurrents(traps, {kLowCelsius + 273.15, kRate}, 1.0, temperatures, currents, {});
    for (double& current : currents)
        current *= kChannelWidth / kRate / tsc::kinetics::kElementaryCharge;
    return currents;
}

std::vector<std::int32_t> rounded(const std::vector<double>& expected)
{
    std::vector<std::int32_t> counts;
    for (const double value : expected)
        counts.push_back(static_cast<std::int32_t>(std::lround(value)));
    return counts;
}

BinxRecordSpec tlRecord(long position, long run, const std::vector<std::int32_t>& counts, float rate = kRate)
{
    BinxRecordSpec record;
    record.fields = {
        {"LTYPE", 0L},        {"POSITION", position}, {"RUN", run},   {"SET", 0L},
        {"LOW", kLowCelsius}, {"HIGH", kHighCelsius}, {"RATE", rate}, {"SAMPLE", "aliquot " + std::to_string(position)},
        {"DTYPE", 0L}};
    record.counts = counts;
    return record;
}

// An OSL decay: no temperature axis.
BinxRecordSpec oslRecord(long position, long run)
{
    BinxRecordSpec record;
    record.fields = {
        {"LTYPE", 1L}, {"POSITION", position}, {"RUN", run},   {"SET", 1L},
        {"LOW", 0.0F}, {"HIGH", 40.0F},        {"RATE", 0.0F}, {"SAMPLE", "aliquot " + std::to_string(position)}};
    for (int i = 0; i < 100; ++i)
        record.counts.push_back(static_cast<std::int32_t>(std::lround(5000 * std::exp(-i / 10.0))));
    return record;
}

bool write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out.flush()) {
        std::cerr << "write_record_files: cannot write " << path << '\n';
        return false;
    }
    return true;
}

// four.binx: TL at positions 1 and 2, OSL, TL at position 3; one-tl.binx:
// a TL and an OSL record; no-rate.binx: a TL record of RATE 0;
// record2.tsv: four.binx's record 2 as a text curve, °C and counts.
bool writeFixtures(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    const std::vector<std::int32_t> second = rounded(expectedCounts(2e5, 1e5));
    const std::string four =
        tsc::test::binxFile({tlRecord(1, 1, rounded(expectedCounts(1e5, 1e5))), tlRecord(2, 1, second), oslRecord(1, 2),
                             tlRecord(3, 1, rounded(expectedCounts(1e5, 2e5)))});
    std::string text = "T_C\tcounts\n";
    for (int i = 0; i < kChannels; ++i)
        text += std::to_string(channelCelsius(i)) + "\t" + std::to_string(second[i]) + "\n";
    return write(folder / "four.binx", four) &&
           write(folder / "one-tl.binx", tsc::test::binxFile({tlRecord(1, 1, second), oslRecord(1, 2)})) &&
           write(folder / "no-rate.binx", tsc::test::binxFile({tlRecord(1, 1, second, 0.0F)})) &&
           write(folder / "record2.tsv", text);
}

// Four aliquots of one sample, each its own dose (filled traps) with
// Poisson counts, and an OSL record after each of the first two.
bool writeAliquots(const std::filesystem::path& file)
{
    std::mt19937_64 random(20270103);
    std::vector<BinxRecordSpec> records;
    const double doses[] = {1.0, 1.6, 2.2, 3.0};
    for (int k = 0; k < 4; ++k) {
        std::vector<std::int32_t> counts;
        for (const double expected : expectedCounts(4e4 * doses[k], 2.5e4 * doses[k]))
            counts.push_back(static_cast<std::int32_t>(std::poisson_distribution<long>(expected + 20.0)(random)));
        records.push_back(tlRecord(k + 1, 1, counts));
        if (k < 2)
            records.push_back(oslRecord(k + 1, 2));
    }
    return write(file, tsc::test::binxFile(records));
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string what = argc == 3 ? argv[1] : "";
    if (what == "fixtures")
        return writeFixtures(argv[2]) ? 0 : 1;
    if (what == "aliquots")
        return writeAliquots(argv[2]) ? 0 : 1;
    std::cerr << "usage: write_record_files fixtures FOLDER | aliquots FILE\n";
    return 2;
}
