// SPDX-License-Identifier: MIT
#include "files/binx_layout.h"

#include <array>
#include <stdexcept>
#include <string>

// The layouts follow the maker's description of the BIN-file format (DTU
// Physics / Nutech: the appendix "BIN-file format" of the Analyst manual,
// versions 03 to 08), field by field in the manual's order; offsets count
// from the record's first byte and the gaps are its reserved bytes. Versions
// 05 and 07 are read with 06's table, 04 with 03's. No maker's file was at
// hand to compare with: the counts are taken from the record's end (its last
// 4 NPOINTS bytes), so a header with more reserved bytes than these still
// gives the right curve.

namespace tsc::files {
namespace {

using enum BinxKind;

// Versions 03 and 04: 16-bit lengths, position, run and set in one byte.
constexpr auto fields03()
{
    return std::array{
        BinxField{"VERSION", 0, Int16, 2},      BinxField{"LENGTH", 2, Int16, 2},
        BinxField{"PREVIOUS", 4, Int16, 2},     BinxField{"NPOINTS", 6, Int16, 2},
        BinxField{"LTYPE", 8, Byte, 1},         BinxField{"LOW", 9, Float32, 4},
        BinxField{"HIGH", 13, Float32, 4},      BinxField{"RATE", 17, Float32, 4},
        BinxField{"TEMPERATURE", 21, Int16, 2}, BinxField{"XCOORD", 23, Int16, 2},
        BinxField{"YCOORD", 25, Int16, 2},      BinxField{"TOLDELAY", 27, Int16, 2},
        BinxField{"TOLON", 29, Int16, 2},       BinxField{"TOLOFF", 31, Int16, 2},
        BinxField{"POSITION", 33, Byte, 1},     BinxField{"RUN", 34, Byte, 1},
        BinxField{"TIME", 35, Text, 7},         BinxField{"DATE", 42, Text, 7},
        BinxField{"SEQUENCE", 49, Text, 9},     BinxField{"USER", 58, Text, 9},
        BinxField{"DTYPE", 67, Byte, 1},        BinxField{"IRR_TIME", 68, Float32, 4},
        BinxField{"IRR_TYPE", 72, Byte, 1},     BinxField{"IRR_UNIT", 73, Byte, 1},
        BinxField{"BL_TIME", 74, Float32, 4},   BinxField{"BL_UNIT", 78, Byte, 1},
        BinxField{"AN_TEMP", 79, Float32, 4},   BinxField{"AN_TIME", 83, Float32, 4},
        BinxField{"NORM1", 87, Float32, 4},     BinxField{"NORM2", 91, Float32, 4},
        BinxField{"NORM3", 95, Float32, 4},     BinxField{"BG", 99, Float32, 4},
        BinxField{"SHIFT", 103, Int16, 2},      BinxField{"SAMPLE", 105, Text, 21},
        BinxField{"COMMENT", 126, Text, 81},    BinxField{"LIGHTSOURCE", 207, Byte, 1},
        BinxField{"SET", 208, Byte, 1},         BinxField{"TAG", 209, Byte, 1},
        BinxField{"GRAIN", 210, Int16, 2},      BinxField{"LPOWER", 212, Float32, 4},
        BinxField{"SYSTEMID", 216, Int16, 2},
    };
}
constexpr std::size_t kHeader03 = 272;

// Versions 05 to 07: 32-bit lengths, the sequence's place first.
constexpr auto fields06()
{
    return std::array{
        BinxField{"VERSION", 0, Int16, 2},
        BinxField{"LENGTH", 2, Int32, 4},
        BinxField{"PREVIOUS", 6, Int32, 4},
        BinxField{"NPOINTS", 10, Int32, 4},
        BinxField{"RUN", 14, Int16, 2},
        BinxField{"SET", 16, Int16, 2},
        BinxField{"POSITION", 18, Int16, 2},
        BinxField{"GRAIN", 20, Int16, 2},
        BinxField{"GRAINNUMBER", 22, Int16, 2},
        BinxField{"CURVENO", 24, Int16, 2},
        BinxField{"XCOORD", 26, Int16, 2},
        BinxField{"YCOORD", 28, Int16, 2},
        BinxField{"SAMPLE", 30, Text, 21},
        BinxField{"COMMENT", 51, Text, 81},
        BinxField{"SYSTEMID", 132, Int16, 2},
        BinxField{"FNAME", 134, Text, 101},
        BinxField{"USER", 235, Text, 31},
        BinxField{"TIME", 266, Text, 7},
        BinxField{"DATE", 273, Text, 9},
        BinxField{"DTYPE", 282, Byte, 1},
        BinxField{"BL_TIME", 283, Float32, 4},
        BinxField{"BL_UNIT", 287, Byte, 1},
        BinxField{"NORM1", 288, Float32, 4},
        BinxField{"NORM2", 292, Float32, 4},
        BinxField{"NORM3", 296, Float32, 4},
        BinxField{"BG", 300, Float32, 4},
        BinxField{"SHIFT", 304, Int16, 2},
        BinxField{"TAG", 306, Byte, 1},
        BinxField{"LTYPE", 327, Byte, 1},
        BinxField{"LIGHTSOURCE", 328, Byte, 1},
        BinxField{"LIGHTPOWER", 329, Float32, 4},
        BinxField{"LOW", 333, Float32, 4},
        BinxField{"HIGH", 337, Float32, 4},
        BinxField{"RATE", 341, Float32, 4},
        BinxField{"TEMPERATURE", 345, Int16, 2},
        BinxField{"MEASTEMP", 347, Int16, 2},
        BinxField{"AN_TEMP", 349, Float32, 4},
        BinxField{"AN_TIME", 353, Float32, 4},
        BinxField{"TOLDELAY", 357, Int16, 2},
        BinxField{"TOLON", 359, Int16, 2},
        BinxField{"TOLOFF", 361, Int16, 2},
        BinxField{"IRR_TIME", 363, Float32, 4},
        BinxField{"IRR_TYPE", 367, Byte, 1},
        BinxField{"IRR_DOSERATE", 368, Float32, 4},
        BinxField{"TIMESINCEIRR", 372, Int32, 4},
        BinxField{"TIMETICK", 376, Float32, 4},
        BinxField{"ONTIME", 380, Int32, 4},
        BinxField{"STIMPERIOD", 384, Int32, 4},
        BinxField{"GATE_ENABLED", 388, Byte, 1},
        BinxField{"GATE_START", 389, Int32, 4},
        BinxField{"GATE_STOP", 393, Int32, 4},
        BinxField{"PTENABLED", 397, Byte, 1},
        BinxField{"DTENABLED", 398, Byte, 1},
        BinxField{"DEADTIME", 399, Float32, 4},
        BinxField{"MAXLPOWER", 403, Float32, 4},
        BinxField{"XRF_ACQTIME", 407, Float32, 4},
        BinxField{"XRF_HV", 411, Float32, 4},
        BinxField{"XRF_CURR", 415, Int32, 4},
        BinxField{"XRF_DEADTIMEF", 419, Float32, 4},
    };
}
constexpr std::size_t kHeader06 = 447;

// Version 08: the record's type after NPOINTS moves the rest by one byte;
// the dose rate's error and the detector and filters are new.
constexpr auto fields08()
{
    return std::array{
        BinxField{"VERSION", 0, Int16, 2},
        BinxField{"LENGTH", 2, Int32, 4},
        BinxField{"PREVIOUS", 6, Int32, 4},
        BinxField{"NPOINTS", 10, Int32, 4},
        BinxField{"RECTYPE", 14, Byte, 1},
        BinxField{"RUN", 15, Int16, 2},
        BinxField{"SET", 17, Int16, 2},
        BinxField{"POSITION", 19, Int16, 2},
        BinxField{"GRAIN", 21, Int16, 2},
        BinxField{"GRAINNUMBER", 23, Int16, 2},
        BinxField{"CURVENO", 25, Int16, 2},
        BinxField{"XCOORD", 27, Int16, 2},
        BinxField{"YCOORD", 29, Int16, 2},
        BinxField{"SAMPLE", 31, Text, 21},
        BinxField{"COMMENT", 52, Text, 81},
        BinxField{"SYSTEMID", 133, Int16, 2},
        BinxField{"FNAME", 135, Text, 101},
        BinxField{"USER", 236, Text, 31},
        BinxField{"TIME", 267, Text, 7},
        BinxField{"DATE", 274, Text, 9},
        BinxField{"DTYPE", 283, Byte, 1},
        BinxField{"BL_TIME", 284, Float32, 4},
        BinxField{"BL_UNIT", 288, Byte, 1},
        BinxField{"NORM1", 289, Float32, 4},
        BinxField{"NORM2", 293, Float32, 4},
        BinxField{"NORM3", 297, Float32, 4},
        BinxField{"BG", 301, Float32, 4},
        BinxField{"SHIFT", 305, Int16, 2},
        BinxField{"TAG", 307, Byte, 1},
        BinxField{"LTYPE", 328, Byte, 1},
        BinxField{"LIGHTSOURCE", 329, Byte, 1},
        BinxField{"LIGHTPOWER", 330, Float32, 4},
        BinxField{"LOW", 334, Float32, 4},
        BinxField{"HIGH", 338, Float32, 4},
        BinxField{"RATE", 342, Float32, 4},
        BinxField{"TEMPERATURE", 346, Int16, 2},
        BinxField{"MEASTEMP", 348, Int16, 2},
        BinxField{"AN_TEMP", 350, Float32, 4},
        BinxField{"AN_TIME", 354, Float32, 4},
        BinxField{"TOLDELAY", 358, Int16, 2},
        BinxField{"TOLON", 360, Int16, 2},
        BinxField{"TOLOFF", 362, Int16, 2},
        BinxField{"IRR_TIME", 364, Float32, 4},
        BinxField{"IRR_TYPE", 368, Byte, 1},
        BinxField{"IRR_DOSERATE", 369, Float32, 4},
        BinxField{"IRR_DOSERATEERR", 373, Float32, 4},
        BinxField{"TIMESINCEIRR", 377, Int32, 4},
        BinxField{"TIMETICK", 381, Float32, 4},
        BinxField{"ONTIME", 385, Int32, 4},
        BinxField{"STIMPERIOD", 389, Int32, 4},
        BinxField{"GATE_ENABLED", 393, Byte, 1},
        BinxField{"GATE_START", 394, Int32, 4},
        BinxField{"GATE_STOP", 398, Int32, 4},
        BinxField{"PTENABLED", 402, Byte, 1},
        BinxField{"DTENABLED", 403, Byte, 1},
        BinxField{"DEADTIME", 404, Float32, 4},
        BinxField{"MAXLPOWER", 408, Float32, 4},
        BinxField{"XRF_ACQTIME", 412, Float32, 4},
        BinxField{"XRF_HV", 416, Float32, 4},
        BinxField{"XRF_CURR", 420, Int32, 4},
        BinxField{"XRF_DEADTIMEF", 424, Float32, 4},
        BinxField{"DETECTOR_ID", 428, Byte, 1},
        BinxField{"LOWERFILTER_ID", 429, Int16, 2},
        BinxField{"UPPERFILTER_ID", 431, Int16, 2},
        BinxField{"ENOISEFACTOR", 433, Float32, 4},
    };
}
constexpr std::size_t kHeader08 = 507;


// Every field within its header, in order, none overlapping the next.
template <std::size_t N>
constexpr bool isLaidOut(const std::array<BinxField, N>& fields, std::size_t headerSize)
{
    std::size_t end = kBinxVersionSize;
    for (std::size_t k = 1; k < N; ++k) {
        if (fields[k].offset < end)
            return false;
        end = fields[k].offset + fields[k].size;
    }
    return fields[0].offset == 0 && end <= headerSize;
}
static_assert(isLaidOut(fields03(), kHeader03) && isLaidOut(fields06(), kHeader06) && isLaidOut(fields08(), kHeader08));

}  // namespace

std::optional<BinxLayout> binxLayout(int version)
{
    // Within the function, so that the library keeps no tables at namespace
    // scope; built at compile time all the same, and holding no pointers.
    static constexpr auto kFields03 = fields03();
    static constexpr auto kFields06 = fields06();
    static constexpr auto kFields08 = fields08();
    switch (version) {
    case 3:
    case 4: return BinxLayout{kHeader03, kFields03};
    case 5:
    case 6:
    case 7: return BinxLayout{kHeader06, kFields06};
    case 8: return BinxLayout{kHeader08, kFields08};
    default: return std::nullopt;
    }
}

const BinxField& binxField(const BinxLayout& layout, std::string_view name)
{
    for (const BinxField& field : layout.fields)
        if (field.name == name)
            return field;
    throw std::logic_error("no BIN field " + std::string(name));
}

}  // namespace tsc::files
