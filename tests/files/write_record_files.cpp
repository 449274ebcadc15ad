// SPDX-License-Identifier: MIT
// Writes BIN/BINX files of glow curves through the tests' own writer:
//   write_record_files fixtures FOLDER   the command line tests' files
//   write_record_files aliquots FILE     the README's example, examples/aliquots.binx
// Each TL record is the first-order kinetics of two trap levels (E 1 and
// 1.25 eV, nu 1e12 and 1e13 /s) heated at 2 K/s over 400 K in 200 channels,
// as photons per channel (the current over q times the channel's time):
// exactly rounded for the fixtures, Poisson counts of a fixed seed for the
// example.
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

using tsc::test::BinxRecordPlan;

// Every TL record: 200 channels of 2 K from its LOW (°C).
constexpr int kChannels = 200;
constexpr float kChannelWidth = 2;
constexpr float kSpan = kChannels * kChannelWidth;

// Channel i's temperature in °C: the end of its 2 K, a whole number for a
// whole LOW.
long channelCelsius(float low, int i) { return std::lround(low + kChannelWidth * static_cast<float>(i + 1)); }

// The photons expected in each channel from two first-order levels holding
// `first` and `second` filled traps, heated from `low` °C at `rate` K/s.
std::vector<double> expectedCounts(double first, double second, float low, double rate)
{
    const tsc::kinetics::Trap traps[] = {{1.0, 1e12, first}, {1.25, 1e13, second}};
    std::vector<double> temperatures;
    for (int i = 0; i < kChannels; ++i)
        temperatures.push_back(static_cast<double>(channelCelsius(low, i)) + 273.15);
    std::vector<double> currents(temperatures.size());
    tsc::kinetics::simulateCurrents(traps, {low + 273.15, rate}, 1.0, temperatures, currents, {});
    for (double& current : currents)
        current *= kChannelWidth / rate / tsc::kinetics::kElementaryCharge;
    return currents;
}

std::vector<std::int32_t> rounded(const std::vector<double>& expected)
{
    std::vector<std::int32_t> counts;
    for (const double value : expected)
        counts.push_back(static_cast<std::int32_t>(std::lround(value)));
    return counts;
}

BinxRecordPlan tlRecord(long position, float low, float rate, const std::vector<std::int32_t>& counts)
{
    BinxRecordPlan record;
    record.fields = {
        {"LTYPE", 0L}, {"POSITION", position}, {"RUN", 1L},    {"SET", 0L},
        {"LOW", low},  {"HIGH", low + kSpan},  {"RATE", rate}, {"SAMPLE", "aliquot " + std::to_string(position)},
        {"DTYPE", 0L}};
    record.counts = counts;
    return record;
}

// An OSL decay: no temperature axis.
BinxRecordPlan oslRecord(long position, long run)
{
    BinxRecordPlan record;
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

// four.binx: TL at positions 1 and 2, OSL, TL at position 3, from 15, 25
// and 35 °C, all at 2 K/s with traps filled alike (the curve of one sample
// read from three starts); one-tl.binx: a TL and an OSL record;
// no-rate.binx: a TL record of RATE 0; odd.binx: a TL record of no
// channels, one of RATE 1e-38 K/s; record2.tsv: four.binx's record 2 as
// a text curve, °C and counts.
bool writeFixtures(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    const auto from = [](float low) { return tlRecord(1, low, 2, rounded(expectedCounts(2e5, 1e5, low, 2))); };
    BinxRecordPlan first = from(15), second = from(25), fourth = from(35);
    second.fields["POSITION"] = 2L;
    second.fields["SAMPLE"] = "aliquot 2";
    fourth.fields["POSITION"] = 3L;
    fourth.fields["SAMPLE"] = "aliquot 3";
    std::string text = "T_C\tcounts\n";
    for (int i = 0; i < kChannels; ++i)
        text += std::to_string(channelCelsius(25, i)) + "\t" + std::to_string(second.counts[i]) + "\n";
    BinxRecordPlan noRate = second;
    noRate.fields["RATE"] = 0.0F;
    BinxRecordPlan noPoints = second;
    noPoints.counts.clear();
    BinxRecordPlan tinyRate = second;
    tinyRate.fields["RATE"] = 1e-38F;
    return write(folder / "four.binx", tsc::test::binxFile({first, second, oslRecord(1, 2), fourth})) &&
           write(folder / "one-tl.binx", tsc::test::binxFile({second, oslRecord(1, 2)})) &&
           write(folder / "no-rate.binx", tsc::test::binxFile({noRate})) &&
           write(folder / "odd.binx", tsc::test::binxFile({noPoints, tinyRate})) && write(folder / "record2.tsv", text);
}

// Four aliquots of one sample given one dose, at positions 1 to 4, each
// heated from 25 °C at 2 K/s, with Poisson counts on a background of 20 a
// channel; an OSL record after each of the first two.
bool writeAliquots(const std::filesystem::path& file)
{
    std::mt19937_64 random(20270103);
    std::vector<BinxRecordPlan> records;
    for (long position = 1; position <= 4; ++position) {
        std::vector<std::int32_t> counts;
        for (const double expected : expectedCounts(1e5, 6e4, 25, 2))
            counts.push_back(static_cast<std::int32_t>(std::poisson_distribution<long>(expected + 20.0)(random)));
        records.push_back(tlRecord(position, 25, 2, counts));
        if (position <= 2)
            records.push_back(oslRecord(position, 2));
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
