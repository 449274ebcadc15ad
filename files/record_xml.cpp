// SPDX-License-Identifier: MIT
#include "files/record_xml.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>

#include "files/luminescence_record.h"

namespace tsc::files {

namespace {

std::size_t lineAtOffset(std::string_view bytes, std::ptrdiff_t offset)
{
    const auto end = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(bytes)));
    return 1 +
           static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

}  // namespace

void refuseAt(const XmlPlace& place, const std::string& reason)
{
    std::string where(place.format);
    if (place.recordIndex == 0)
        where += " file";
    else
        where += " record " + std::to_string(place.recordIndex) + " (" + quotedForMessage(place.recordType) + ")";
    throw RecordFormatError(where + ", line " + std::to_string(lineAtOffset(place.bytes, place.offset)) + ": " +
                            reason);
}

void parseRecordXml(pugi::xml_document& document, std::string_view bytes, std::string_view format)
{
    // DOCTYPE nodes kept, so that a DOCTYPE is seen and refused rather than
    // skipped; entities are never expanded by pugixml, nothing is fetched.
    const unsigned int options = pugi::parse_default | pugi::parse_doctype;
    const pugi::xml_parse_result result =
        document.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_utf8);
    if (!result)
        refuseAt({format, 0, {}, bytes, result.offset}, std::string("the XML is malformed: ") + result.description());
    for (const pugi::xml_node& node : document.children())
        if (node.type() == pugi::node_doctype)
            refuseAt({format, 0, {}, bytes, node.offset_debug()},
                     "the " + std::string(format) +
                         " reader does not accept a DOCTYPE (its entities are neither expanded nor fetched)");
}

std::string rootElementName(std::string_view bytes)
{
    // A prefix is enough: the parser keeps what it read before the cut.
    constexpr std::size_t kPrefix = 64 * 1024;
    const std::string_view prefix = bytes.substr(0, kPrefix);
    pugi::xml_document document;
    document.load_buffer(prefix.data(), prefix.size(), pugi::parse_minimal, pugi::encoding_utf8);
    for (const pugi::xml_node& node : document.children())
        if (node.type() == pugi::node_element)
            return std::string(localName(node.name()));
    return {};
}

bool isTlType(std::string_view type)
{
    return type.size() == 2 && (type[0] == 'T' || type[0] == 't') && (type[1] == 'L' || type[1] == 'l');
}

std::optional<int> wholeNumberOf(const char* value)
{
    if (value == nullptr)
        return std::nullopt;
    const std::string_view text(value);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return number;
}

std::string_view localName(const char* name)
{
    const std::string_view whole(name);
    const std::size_t colon = whole.rfind(':');
    return colon == std::string_view::npos ? whole : whole.substr(colon + 1);
}

std::vector<pugi::xml_node> childrenNamed(const pugi::xml_node& parent, std::string_view name)
{
    std::vector<pugi::xml_node> found;
    for (const pugi::xml_node& child : parent.children())
        if (child.type() == pugi::node_element && localName(child.name()) == name)
            found.push_back(child);
    return found;
}

const char* attributeValue(const pugi::xml_node& node, std::string_view name)
{
    for (const pugi::xml_attribute& attribute : node.attributes())
        if (localName(attribute.name()) == name && std::strncmp(attribute.name(), "xmlns", 5) != 0)
            return attribute.value();
    return nullptr;
}

void appendAttributes(std::vector<std::pair<std::string, std::string>>& metadata, const pugi::xml_node& node,
                      const std::string& prefix, std::string_view leftOut)
{
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        const std::string_view name(attribute.name());
        if (name == "xmlns" || name.starts_with("xmlns:") ||
            (!leftOut.empty() && localName(attribute.name()) == leftOut))
            continue;
        metadata.emplace_back(prefix + "." + std::string(localName(attribute.name())), attribute.value());
    }
}

std::string quotedForMessage(std::string_view text, std::size_t longest)
{
    std::string shown;
    for (const char byte : text.substr(0, longest))
        shown += byte >= 0x20 && byte < 0x7F ? byte : '?';
    if (text.size() > longest)
        shown += "...";
    return shown;
}

}  // namespace tsc::files
