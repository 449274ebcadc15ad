// SPDX-License-Identifier: MIT
// Writes the tests' fixture files into FOLDER/xlum and FOLDER/xsyg as the
// fuzzers' seeds, and reads each back: a seed that its reader refuses fails
// the run (exit status 1).
//
//   write_record_seeds FOLDER
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "files/read_records.h"
#include "tests/files/record_writers.h"

namespace {

namespace fixtures = tsc::files::fixtures;

struct Seed {
    std::string name;
    std::string bytes;
};

bool writeAndCheck(const std::filesystem::path& folder, const std::vector<Seed>& seeds)
{
    std::filesystem::create_directories(folder);
    bool good = true;
    for (const Seed& seed : seeds) {
        std::ofstream(folder / seed.name, std::ios::binary) << seed.bytes;
        try {
            tsc::files::readRecords(seed.bytes);
        } catch (const tsc::files::RecordFormatError& e) {
            std::cerr << "write_record_seeds: " << seed.name << ": " << e.what() << '\n';
            good = false;
        }
    }
    return good;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: write_record_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    const auto samples = fixtures::typicalXlumSamples();
    const auto sample = fixtures::typicalXsygSample();
    const fixtures::Style crlf{true, true, "", ""};
    const fixtures::Style prefixed{false, false, "xl", "<!-- seed -->\n"};
    const bool xlum = writeAndCheck(folder / "xlum", {{"typical.xlum", fixtures::writeXlum(samples)},
                                                      {"crlf_reversed.xlum", fixtures::writeXlum(samples, crlf)},
                                                      {"prefixed.xlum", fixtures::writeXlum(samples, prefixed)},
                                                      {"one_tl.xlum", fixtures::writeXlum({samples[1]})}});
    const bool xsyg = writeAndCheck(folder / "xsyg", {{"typical.xsyg", fixtures::writeXsyg(sample)},
                                                      {"crlf_reversed.xsyg", fixtures::writeXsyg(sample, crlf)},
                                                      {"prefixed.xsyg", fixtures::writeXsyg(sample, prefixed)}});
    return xlum && xsyg ? 0 : 1;
}
