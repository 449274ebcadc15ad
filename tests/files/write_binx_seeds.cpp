// SPDX-License-Identifier: MIT
// Writes the tests' BIN/BINX fixtures, one file a version, to the folder
// given: the seeds of fuzz/fuzz_binx.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/files/binx_writer.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: write_binx_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (int version = 3; version <= 8; ++version) {
        std::ofstream out(folder / ("version" + std::to_string(version) + ".binx"), std::ios::binary);
        out << tsc::test::binxFile(tsc::test::binxFixture(version));
        if (!out.flush()) {
            std::cerr << "write_binx_seeds: cannot write to " << folder << '\n';
            return 1;
        }
    }
    return 0;
}
