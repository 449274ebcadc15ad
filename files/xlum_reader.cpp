// SPDX-License-Identifier: MIT
#include "files/xlum_reader.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "files/record_numbers.h"
#include "files/record_xml.h"
#include "files/tl_curve.h"

namespace tsc::files {
namespace {

constexpr char kFormat[] = "XLUM";  // an array: no pointer to relocate, read-only

// "thermo couple", "Thermocouple" and "thermo-couple" name one component.
std::string normalizedComponent(const char* component)
{
    std::string name;
    for (const char* c = component; c != nullptr && *c != '\0'; ++c)
        if (*c != ' ' && *c != '-' && *c != '_')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return name;
}

// The record's only curve of `component` ("pmt"), or an empty node.
pugi::xml_node onlyCurve(const pugi::xml_node& record, std::string_view component, std::string_view shown,
                         const XmlPlace& place)
{
    pugi::xml_node found;
    std::size_t count = 0;
    for (const pugi::xml_node& curve : childrenNamed(record, "curve"))
        if (normalizedComponent(attributeValue(curve, "component")) == component) {
            found = count == 0 ? curve : found;
            ++count;
        }
    if (count > 1)
        refuseAt(place, "the record has " + std::to_string(count) + " " + std::string(shown) +
                            " curves, and which one is meant is not clear");
    return found;
}

// A curve's values against its tValues, one value a time value.
TimedValues timedValuesOf(const pugi::xml_node& curve, const std::string& name, XmlPlace place)
{
    place.offset = curve.offset_debug();
    const char* unit = attributeValue(curve, "tUnit");
    if (unit != nullptr && std::string_view(unit) != "s" && std::string_view(unit) != "")
        refuseAt(place, name + "'s tUnit \"" + quotedForMessage(unit) + "\" is not s");
    const char* times = attributeValue(curve, "tValues");
    if (times == nullptr)
        refuseAt(place, name + " has no tValues");
    TimedValues timed{readNumberList(times, place, name + "'s tValues"), {}};
    timed.values = readNumberList(elementText(curve), place, name);
    if (timed.values.size() != timed.times.size())
        refuseAt(place, name + " has " + std::to_string(timed.values.size()) + " values for its " +
                            std::to_string(timed.times.size()) + " tValues");
    return timed;
}

void readTlCurves(std::string_view bytes, const pugi::xml_node& node, LuminescenceRecord& record, const XmlPlace& place)
{
    const pugi::xml_node thermocouple = onlyCurve(node, "thermocouple", "thermocouple", place);
    const pugi::xml_node pmt = onlyCurve(node, "pmt", "PMT", place);
    if (!thermocouple)
        refuseAt(place, "the TL record has no thermocouple curve (component=\"thermocouple\")");
    if (!pmt)
        refuseAt(place, "the TL record has no PMT curve (component=\"PMT\")");
    const TimedValues temperatures = timedValuesOf(thermocouple, "the thermocouple curve", place);
    const char* unit = attributeValue(thermocouple, "vUnit");
    const std::optional<double> offset = kelvinOffsetOf(unit == nullptr ? "" : unit);
    if (!offset)
        refuseAt({place.format, place.recordIndex, place.recordType, bytes, thermocouple.offset_debug()},
                 "the thermocouple curve's vUnit \"" + quotedForMessage(unit == nullptr ? "" : unit) +
                     "\" is neither K nor \u00B0C");
    const TimedValues counts = timedValuesOf(pmt, "the PMT curve", place);
    setTlCurve(record, temperatures, *offset, counts,
               {"the thermocouple curve", "the PMT curve", thermocouple.offset_debug(), pmt.offset_debug()}, place);
}

LuminescenceRecord readRecord(std::string_view bytes, const pugi::xml_node& sample, const pugi::xml_node& sequence,
                              const pugi::xml_node& node, std::size_t index)
{
    LuminescenceRecord record;
    record.index = index;
    const char* type = attributeValue(node, "recordType");
    record.type = type == nullptr ? "" : type;
    const char* name = attributeValue(sample, "name");
    record.sample = name == nullptr ? "" : name;
    record.position = wholeNumberOf(attributeValue(sequence, "position"));
    appendAttributes(record.metadata, sample, "sample");
    appendAttributes(record.metadata, sequence, "sequence");
    appendAttributes(record.metadata, node, "record");
    std::size_t k = 0;
    for (const pugi::xml_node& curve : childrenNamed(node, "curve"))
        appendAttributes(record.metadata, curve, "curve" + std::to_string(++k), "tValues");
    const XmlPlace place{kFormat, index, record.type, bytes, node.offset_debug()};
    if (isTlType(record.type)) {
        readTlCurves(bytes, node, record, place);
    } else if (const pugi::xml_node pmt = onlyCurve(node, "pmt", "PMT", place)) {
        record.signal = timedValuesOf(pmt, "the PMT curve", place).values;
    }
    return record;
}

}  // namespace

void visitXlum(std::string_view bytes, const RecordVisitor& visit)
{
    pugi::xml_document document;
    const pugi::xml_node root = parsedRoot(document, bytes, kFormat, "xlum");
    std::size_t index = 0;
    for (const pugi::xml_node& sample : childrenNamed(root, "sample"))
        for (const pugi::xml_node& sequence : childrenNamed(sample, "sequence"))
            for (const pugi::xml_node& node : childrenNamed(sequence, "record"))
                visit(readRecord(bytes, sample, sequence, node, ++index));
}

std::vector<LuminescenceRecord> readXlum(std::string_view bytes)
{
    std::vector<LuminescenceRecord> records;
    visitXlum(bytes, [&](LuminescenceRecord&& record) { records.push_back(std::move(record)); });
    return records;
}

bool looksLikeXlum(std::string_view bytes) { return rootElementName(bytes) == "xlum"; }

}  // namespace tsc::files
