// SPDX-License-Identifier: MIT
#pragma once
// One measurement of a luminescence reader's file (XLUM, Risø BIN/BINX,
// XSYG): what was measured, where in the sequence, and its curve. Every
// reader gives the same record, so the commands and the Python module need
// not know which format a curve came from.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tsc::files {

struct LuminescenceRecord {
    std::size_t index = 0;  // from 1, in the file's order, over every record
    std::string type;       // "TL", "OSL", "IRSL", ...: as the reader names it
    // Where the format has them; nullopt where it has none.
    std::optional<int> position;
    std::optional<int> run;
    std::optional<int> set;
    std::string sample;  // the sample's name, where the file gives one
    // The curve: the temperatures in K (converted from °C where the file
    // says °C), one per signal value; empty where the record has no
    // temperature axis (an OSL record).
    std::vector<double> temperatures;
    std::vector<double> signal;         // counts per channel
    std::optional<double> heatingRate;  // K/s, where the file states it
    // Every other field the record carries, by the format's own name, as
    // text: for listings and for Python's metadata dict.
    std::vector<std::pair<std::string, std::string>> metadata;
};

// A file that is no valid file of its format. The message names the record
// and where the fault lies (a byte offset, or an XML line), in one line.
class RecordFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tsc::files
