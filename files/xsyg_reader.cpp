// SPDX-License-Identifier: MIT
#include "files/xsyg_reader.h"

#include <optional>
#include <string>
#include <utility>

#include "files/record_numbers.h"
#include "files/record_xml.h"
#include "files/tl_curve.h"

namespace tsc::files {
namespace {

constexpr char kFormat[] = "XSYG";  // an array: no pointer to relocate, read-only

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// What a curveDescripter says of a curve: "t [s]; cts [1/ch]" counts,
// "t [s]; T [°C]" a temperature in °C.
struct CurveQuantity {
    bool counts = false;
    std::optional<std::string> temperatureUnit;
};

CurveQuantity quantityOf(const char* descripter)
{
    const std::string_view text(descripter == nullptr ? "" : descripter);
    const std::size_t separator = text.find(';');
    if (separator == std::string_view::npos || text.find(';', separator + 1) != std::string_view::npos ||
        trimmed(text.substr(0, separator)) != "t [s]")
        return {};
    const std::string_view value = trimmed(text.substr(separator + 1));
    if (value.starts_with("cts"))
        return {true, std::nullopt};
    if (value.starts_with("T [") && value.ends_with("]"))
        return {false, std::string(value.substr(3, value.size() - 4))};
    return {};
}

bool isMeasured(const pugi::xml_node& curve)
{
    const char* type = attributeValue(curve, "curveType");
    return type != nullptr && std::string_view(type) == "measured";
}

// The record's only curve that `wanted` takes; where several are, the only
// measured one among them; else an empty node, or a refusal when several
// remain.
template <class Wanted>
pugi::xml_node onlyCurve(const pugi::xml_node& record, Wanted wanted, std::string_view shown, const XmlPlace& place)
{
    std::vector<pugi::xml_node> found;
    for (const pugi::xml_node& curve : childrenNamed(record, "Curve"))
        if (wanted(quantityOf(attributeValue(curve, "curveDescripter"))))
            found.push_back(curve);
    if (found.size() > 1)
        std::erase_if(found, [](const pugi::xml_node& curve) { return !isMeasured(curve); });
    if (found.size() > 1)
        refuseAt(place, "the record has " + std::to_string(found.size()) + " measured curves of " + std::string(shown) +
                            ", and which one is meant is not clear");
    return found.empty() ? pugi::xml_node() : found.front();
}

TimedValues pairsOf(const pugi::xml_node& curve, const std::string& name, XmlPlace place)
{
    place.offset = curve.offset_debug();
    return readPairList(elementText(curve), place, name);
}

void readTlCurves(std::string_view bytes, const pugi::xml_node& node, LuminescenceRecord& record, const XmlPlace& place)
{
    const auto isTemperature = [](const CurveQuantity& q) { return q.temperatureUnit.has_value(); };
    const auto isCounts = [](const CurveQuantity& q) { return q.counts; };
    const pugi::xml_node heater = onlyCurve(node, isTemperature, "temperature", place);
    const pugi::xml_node counter = onlyCurve(node, isCounts, "counts", place);
    if (!heater)
        refuseAt(place, "the TL record has no temperature curve (curveDescripter \"t [s]; T [\u00B0C]\")");
    if (!counter)
        refuseAt(place, "the TL record has no curve of counts (curveDescripter \"t [s]; cts [1/ch]\")");
    const std::string unit = *quantityOf(attributeValue(heater, "curveDescripter")).temperatureUnit;
    const std::optional<double> offset = kelvinOffsetOf(unit);
    if (!offset)
        refuseAt({place.format, place.recordIndex, place.recordType, bytes, heater.offset_debug()},
                 "the temperature curve's unit \"" + quotedForMessage(unit) + "\" is neither K nor \u00B0C");
    const TimedValues temperatures = pairsOf(heater, "the temperature curve", place);
    const TimedValues counts = pairsOf(counter, "the curve of counts", place);
    setTlCurve(record, temperatures, *offset, counts,
               {"the temperature curve", "the curve of counts", heater.offset_debug(), counter.offset_debug()}, place);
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
    for (const pugi::xml_node& curve : childrenNamed(node, "Curve"))
        appendAttributes(record.metadata, curve, "curve" + std::to_string(++k));
    const XmlPlace place{kFormat, index, record.type, bytes, node.offset_debug()};
    if (isTlType(record.type)) {
        readTlCurves(bytes, node, record, place);
    } else if (const pugi::xml_node counter = onlyCurve(
                   node, [](const CurveQuantity& q) { return q.counts; }, "counts", place)) {
        record.signal = pairsOf(counter, "the curve of counts", place).values;
    }
    return record;
}

}  // namespace

void visitXsyg(std::string_view bytes, const RecordVisitor& visit)
{
    pugi::xml_document document;
    const pugi::xml_node root = parsedRoot(document, bytes, kFormat, "Sample");
    std::size_t index = 0;
    for (const pugi::xml_node& sequence : childrenNamed(root, "Sequence"))
        for (const pugi::xml_node& node : childrenNamed(sequence, "Record"))
            visit(readRecord(bytes, root, sequence, node, ++index));
}

std::vector<LuminescenceRecord> readXsyg(std::string_view bytes)
{
    std::vector<LuminescenceRecord> records;
    visitXsyg(bytes, [&](LuminescenceRecord&& record) { records.push_back(std::move(record)); });
    return records;
}

bool looksLikeXsyg(std::string_view bytes) { return rootElementName(bytes) == "Sample"; }

}  // namespace tsc::files
