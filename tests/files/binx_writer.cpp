// SPDX-License-Identifier: MIT
#include "tests/files/binx_writer.h"

#include <bit>
#include <sstream>
#include <stdexcept>

namespace tsc::test {
namespace {

// Each field as NAME:TYPE, in the manual's order: b byte, h SmallInt,
// i Longint, f Single, sN a short string of N bytes with its length byte,
// -:N reserved bytes.
constexpr std::string_view kLayout03 =
    "VERSION:h LENGTH:h PREVIOUS:h NPOINTS:h LTYPE:b LOW:f HIGH:f RATE:f TEMPERATURE:h XCOORD:h "
    "YCOORD:h TOLDELAY:h TOLON:h TOLOFF:h POSITION:b RUN:b TIME:s7 DATE:s7 SEQUENCE:s9 USER:s9 "
    "DTYPE:b IRR_TIME:f IRR_TYPE:b IRR_UNIT:b BL_TIME:f BL_UNIT:b AN_TEMP:f AN_TIME:f NORM1:f "
    "NORM2:f NORM3:f BG:f SHIFT:h SAMPLE:s21 COMMENT:s81 LIGHTSOURCE:b SET:b TAG:b GRAIN:h "
    "LPOWER:f SYSTEMID:h -:54";
constexpr std::string_view kLayout06Start = "VERSION:h LENGTH:i PREVIOUS:i NPOINTS:i ";
constexpr std::string_view kLayout06Rest =
    "RUN:h SET:h POSITION:h GRAIN:h GRAINNUMBER:h CURVENO:h XCOORD:h YCOORD:h SAMPLE:s21 "
    "COMMENT:s81 SYSTEMID:h FNAME:s101 USER:s31 TIME:s7 DATE:s9 DTYPE:b BL_TIME:f BL_UNIT:b "
    "NORM1:f NORM2:f NORM3:f BG:f SHIFT:h TAG:b -:20 LTYPE:b LIGHTSOURCE:b LIGHTPOWER:f LOW:f "
    "HIGH:f RATE:f TEMPERATURE:h MEASTEMP:h AN_TEMP:f AN_TIME:f TOLDELAY:h TOLON:h TOLOFF:h "
    "IRR_TIME:f IRR_TYPE:b IRR_DOSERATE:f ";
constexpr std::string_view kLayout06End =
    "TIMESINCEIRR:i TIMETICK:f ONTIME:i STIMPERIOD:i GATE_ENABLED:b GATE_START:i GATE_STOP:i "
    "PTENABLED:b DTENABLED:b DEADTIME:f MAXLPOWER:f XRF_ACQTIME:f XRF_HV:f XRF_CURR:i "
    "XRF_DEADTIMEF:f ";

struct Field {
    std::string name;  // empty for reserved bytes
    char type;
    std::size_t size;
};

std::vector<Field> parse(const std::string& layout)
{
    std::vector<Field> fields;
    std::istringstream words(layout);
    std::string word;
    while (words >> word) {
        const auto colon = word.find(':');
        const std::string name = word.substr(0, colon);
        if (name == "-") {
            fields.push_back({"", 'r', std::stoul(word.substr(colon + 1))});
            continue;
        }
        const char type = word[colon + 1];
        const std::size_t size = type == 's'   ? std::stoul(word.substr(colon + 2))
                                 : type == 'b' ? 1
                                 : type == 'h' ? 2
                                               : 4;
        fields.push_back({name, type, size});
    }
    return fields;
}

std::vector<Field> layoutOf(int version)
{
    if (version == 3 || version == 4)
        return parse(std::string(kLayout03));
    if (version >= 5 && version <= 7)
        return parse(std::string(kLayout06Start) + std::string(kLayout06Rest) + std::string(kLayout06End) + "-:24");
    if (version == 8)
        return parse(std::string(kLayout06Start) + "RECTYPE:b " + std::string(kLayout06Rest) + "IRR_DOSERATEERR:f " +
                     std::string(kLayout06End) + "DETECTOR_ID:b LOWERFILTER_ID:h UPPERFILTER_ID:h ENOISEFACTOR:f -:70");
    throw std::invalid_argument("no BIN layout for version " + std::to_string(version));
}

void putUnsigned(std::string& bytes, std::size_t at, std::uint32_t value, std::size_t width)
{
    for (std::size_t k = 0; k < width; ++k)
        bytes[at + k] = static_cast<char>((value >> (8 * k)) & 0xFFU);
}

void put(std::string& bytes, std::size_t at, const Field& field, const BinxValue& value)
{
    if (field.type == 's') {
        const std::string& text = std::get<std::string>(value);
        bytes[at] = static_cast<char>(text.size());
        bytes.replace(at + 1, text.size(), text);
    } else if (field.type == 'f') {
        putUnsigned(bytes, at, std::bit_cast<std::uint32_t>(std::get<float>(value)), 4);
    } else {
        putUnsigned(bytes, at, static_cast<std::uint32_t>(std::get<long>(value)), field.size);
    }
}

std::string binxRecord(const BinxRecordPlan& plan, std::size_t previous)
{
    const std::size_t header = binxHeaderSize(plan.version);
    std::map<std::string, BinxValue> fields = {{"VERSION", static_cast<long>(plan.version)},
                                               {"LENGTH", static_cast<long>(header + 4 * plan.counts.size())},
                                               {"PREVIOUS", static_cast<long>(previous)},
                                               {"NPOINTS", static_cast<long>(plan.counts.size())}};
    for (const auto& [name, value] : plan.fields)
        fields[name] = value;
    std::string bytes(header, '\0');
    std::size_t at = 0;
    for (const Field& field : layoutOf(plan.version)) {
        if (const auto given = fields.find(field.name); given != fields.end())
            put(bytes, at, field, given->second);
        at += field.size;
    }
    for (const std::int32_t count : plan.counts) {
        bytes.append(4, '\0');
        putUnsigned(bytes, bytes.size() - 4, static_cast<std::uint32_t>(count), 4);
    }
    return bytes;
}

}  // namespace

std::string binxFile(const std::vector<BinxRecordPlan>& records)
{
    std::string file;
    std::size_t previous = 0;
    for (const BinxRecordPlan& plan : records) {
        const std::string record = binxRecord(plan, previous);
        previous = record.size();
        file += record;
    }
    return file;
}

std::vector<std::string> binxFieldNames(int version)
{
    std::vector<std::string> names;
    for (const Field& field : layoutOf(version))
        if (!field.name.empty())
            names.push_back(field.name);
    return names;
}

std::size_t binxFieldOffset(int version, std::string_view name)
{
    std::size_t at = 0;
    for (const Field& field : layoutOf(version)) {
        if (field.name == name)
            return at;
        at += field.size;
    }
    throw std::invalid_argument("no BIN field " + std::string(name));
}

std::size_t binxHeaderSize(int version)
{
    std::size_t size = 0;
    for (const Field& field : layoutOf(version))
        size += field.size;
    return size;
}

bool isBinxText(int version, std::string_view name)
{
    for (const Field& field : layoutOf(version))
        if (field.name == name)
            return field.type == 's';
    return false;
}

bool isBinxSingle(int version, std::string_view name)
{
    for (const Field& field : layoutOf(version))
        if (field.name == name)
            return field.type == 'f';
    return false;
}

std::vector<BinxRecordPlan> binxFixture(int version)
{
    // Every field a value of its own, then the curve's fields.
    std::map<std::string, BinxValue> common;
    const std::vector<std::string> names = binxFieldNames(version);
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (isBinxText(version, names[k]))
            common[names[k]] = "F" + std::to_string(k);
        else if (isBinxSingle(version, names[k]))
            common[names[k]] = static_cast<float>(k) + 0.5F;
        else
            common[names[k]] = static_cast<long>(10 + k);
    }
    for (const char* length : {"VERSION", "LENGTH", "PREVIOUS", "NPOINTS", "DTYPE"})
        common.erase(length);
    common["DTYPE"] = 1L;  // N+dose
    std::vector<BinxRecordPlan> records(3, BinxRecordPlan{version, common, {}});
    const auto curve = [&](std::size_t r, long ltype, long position, long run, long set) {
        records[r].fields["LTYPE"] = ltype;
        records[r].fields["POSITION"] = position;
        records[r].fields["RUN"] = run;
        records[r].fields["SET"] = set;
        records[r].fields["SAMPLE"] = "quartz " + std::to_string(position);
    };
    curve(0, 0, 1, 1, 0);
    curve(1, 0, 2, 3, 1);
    curve(2, 1, 1, 2, 2);
    records[0].fields["LOW"] = 20.0F;
    records[0].fields["HIGH"] = 500.0F;
    records[0].fields["RATE"] = 5.0F;
    for (int i = 0; i < 480; ++i)
        records[0].counts.push_back(i * (480 - i));
    records[1].fields["LOW"] = 0.0F;
    records[1].fields["HIGH"] = 30.0F;
    records[1].fields["RATE"] = 2.0F;
    records[1].counts = {7, -1, 2147483647};
    records[2].fields["LOW"] = 0.0F;
    records[2].fields["HIGH"] = 40.0F;
    records[2].counts = {400, 300, 200, 100};
    return records;
}

}  // namespace tsc::test
