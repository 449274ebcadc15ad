// SPDX-License-Identifier: MIT
#pragma once
// A small writer of Risø BIN/BINX files, versions 03 to 08, for the tests and
// the fuzzer's seeds. It knows the layouts as the maker's manual lists them,
// field after field with their sizes, independently of the reader's table of
// offsets.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tsc::test {

// An integer field, a Single, or a text.
using BinxValue = std::variant<long, float, std::string>;

struct BinxRecordPlan {
    int version = 8;
    // By the manual's names; a field not given is zero or empty. LENGTH,
    // PREVIOUS and NPOINTS are the writer's unless given here.
    std::map<std::string, BinxValue> fields;
    std::vector<std::int32_t> counts;
};

// The records one after another, each with the previous one's length.
std::string binxFile(const std::vector<BinxRecordPlan>& records);

// The writer's view of a version: its fields' names in order, where one lies,
// its header's size.
std::vector<std::string> binxFieldNames(int version);
std::size_t binxFieldOffset(int version, std::string_view name);
std::size_t binxHeaderSize(int version);
bool isBinxText(int version, std::string_view name);
bool isBinxSingle(int version, std::string_view name);

// Three records of `version`: TL at position 1, run 1, set 0; TL at
// position 2, run 3, set 1; OSL at position 1, run 2, set 2, every other
// field a value of its own (integers 10 + k, Singles k + 0.5, texts "Fk"
// for the field's place k).
std::vector<BinxRecordPlan> binxFixture(int version);

}  // namespace tsc::test
