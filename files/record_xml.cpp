// SPDX-License-Identifier: MIT
#include "files/record_xml.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#include "files/luminescence_record.h"

namespace tsc::files {

namespace {

std::size_t lineAtOffset(std::string_view bytes, std::ptrdiff_t offset)
{
    // A line ends in LF, CR LF or a CR alone (as XML reads them).
    const auto end = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(bytes)));
    std::size_t line = 1;
    for (std::size_t at = 0; at < end; ++at)
        if (bytes[at] == '\n' || (bytes[at] == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n')))
            ++line;
    return line;
}


constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Just past the first `end` at or after `from`; npos where there is none.
std::size_t endOf(std::string_view bytes, std::size_t from, std::string_view end)
{
    const std::size_t found = bytes.find(end, from);
    return found == std::string_view::npos ? found : found + end.size();
}

// Just past a declaration's '>' (a DOCTYPE: its internal subset in brackets,
// its literals in quotes); npos where it does not end.
std::size_t endOfDeclaration(std::string_view bytes, std::size_t from)
{
    char quote = '\0';
    int depth = 0;
    for (std::size_t at = from; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (quote != '\0')
            quote = c == quote ? '\0' : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '[')
            ++depth;
        else if (c == ']')
            --depth;
        else if (c == '>' && depth <= 0)
            return at + 1;
    }
    return std::string_view::npos;
}

// The root element's '<', past the prologue (a byte order mark, the XML
// declaration, processing instructions, comments, a DOCTYPE, white space),
// however long it is; npos where the bytes end or hold something else first.
std::size_t rootStart(std::string_view bytes)
{
    std::size_t at = bytes.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    while (true) {
        at = bytes.find_first_not_of(" \t\r\n", at);
        if (at == std::string_view::npos || bytes[at] != '<')
            return std::string_view::npos;
        const std::string_view rest = bytes.substr(at);
        if (rest.starts_with("<?"))
            at = endOf(bytes, at + 2, "?>");
        else if (rest.starts_with("<!--"))
            at = endOf(bytes, at + 4, "-->");
        else if (rest.starts_with("<!"))
            at = endOfDeclaration(bytes, at + 2);
        else
            return at;
    }
}

// UTF-16 and UTF-32 by their byte order marks: the code unit's size, and
// where in a unit an ASCII character's byte lies.
struct WideEncoding {
    std::string_view name;
    std::size_t unit;
    std::size_t asciiByte;
    std::size_t markSize;
};

std::optional<WideEncoding> wideEncodingOf(std::string_view bytes)
{
    using namespace std::string_view_literals;
    if (bytes.starts_with("\xFF\xFE\0\0"sv))
        return WideEncoding{"UTF-32", 4, 0, 4};
    if (bytes.starts_with("\0\0\xFE\xFF"sv))
        return WideEncoding{"UTF-32", 4, 3, 4};
    if (bytes.starts_with("\xFF\xFE"sv))
        return WideEncoding{"UTF-16", 2, 0, 2};
    if (bytes.starts_with("\xFE\xFF"sv))
        return WideEncoding{"UTF-16", 2, 1, 2};
    return std::nullopt;
}

// The ASCII characters of a UTF-16 or UTF-32 text, any other as '?': enough
// to find the root element's name.
std::string narrowed(std::string_view bytes, const WideEncoding& wide)
{
    std::string ascii;
    for (std::size_t at = wide.markSize; at + wide.unit <= bytes.size(); at += wide.unit) {
        const std::string_view unit = bytes.substr(at, wide.unit);
        const char byte = unit[wide.asciiByte];
        bool isAscii = static_cast<unsigned char>(byte) < 0x80;
        for (std::size_t k = 0; k < wide.unit; ++k)
            isAscii = isAscii && (k == wide.asciiByte || unit[k] == '\0');
        ascii += isAscii ? byte : '?';
    }
    return ascii;
}

// The encoding the XML declaration names, or empty where it names none.
std::string_view declaredEncoding(std::string_view bytes)
{
    const std::string_view text = bytes.starts_with(kUtf8Mark) ? bytes.substr(kUtf8Mark.size()) : bytes;
    if (!text.starts_with("<?xml"))
        return {};
    const std::string_view declaration = text.substr(0, text.find("?>"));
    const std::size_t name = declaration.find("encoding");
    const std::size_t open = declaration.find_first_of("\"'", name);
    if (name == std::string_view::npos || open == std::string_view::npos)
        return {};
    const std::size_t close = declaration.find(declaration[open], open + 1);
    return declaration.substr(open + 1, close == std::string_view::npos ? 0 : close - open - 1);
}

bool isUtf8Name(std::string_view encoding)
{
    std::string upper;
    for (const char c : encoding)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper == "UTF-8" || upper == "UTF8" || upper == "US-ASCII" || upper == "ASCII";
}

// Only UTF-8 (and ASCII, a part of it) is read: pugixml would take other
// bytes for UTF-8 and make other names and numbers of them.
void refuseOtherEncodings(std::string_view bytes, std::string_view format)
{
    const std::string shown(format);
    if (const std::optional<WideEncoding> wide = wideEncodingOf(bytes))
        refuseAt({format, 0, {}, bytes, 0},
                 shown + " in " + std::string(wide->name) + " is not read: save the file as UTF-8");
    const std::string_view encoding = declaredEncoding(bytes);
    if (!encoding.empty() && !isUtf8Name(encoding))
        refuseAt({format, 0, {}, bytes, 0}, shown + " in the declared encoding \"" + quotedForMessage(encoding) +
                                                "\" is not read: save the file as UTF-8");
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
    refuseOtherEncodings(bytes, format);
    const unsigned int options = pugi::parse_default | pugi::parse_doctype;
    const pugi::xml_parse_result result =
        document.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_utf8);
    if (!result)
        refuseAt({format, 0, {}, bytes, result.offset}, std::string("the XML is malformed: ") + result.description());
    bool hasRoot = false;
    for (const pugi::xml_node& node : document.children()) {
        if (node.type() == pugi::node_doctype)
            refuseAt({format, 0, {}, bytes, node.offset_debug()},
                     "the " + std::string(format) +
                         " reader does not accept a DOCTYPE (its entities are neither expanded nor fetched)");
        // pugixml takes a second root element, whose records would be lost.
        if (node.type() == pugi::node_element && std::exchange(hasRoot, true))
            refuseAt({format, 0, {}, bytes, node.offset_debug()},
                     "the XML is malformed: a second root element <" + quotedForMessage(node.name()) + ">");
    }
}

std::string rootElementName(std::string_view bytes)
{
    if (const std::optional<WideEncoding> wide = wideEncodingOf(bytes))
        return rootElementName(narrowed(bytes, *wide));
    const std::size_t start = rootStart(bytes);
    if (start == std::string_view::npos)
        return {};
    const std::size_t end = std::min(bytes.find_first_of(" \t\r\n/>", start + 1), bytes.size());
    const std::string name(bytes.substr(start + 1, end - start - 1));
    return std::string(localName(name.c_str()));
}

bool isTlType(std::string_view type)
{
    return type.size() == 2 && (type[0] == 'T' || type[0] == 't') && (type[1] == 'L' || type[1] == 'l');
}

std::string elementText(const pugi::xml_node& element)
{
    std::string text;
    for (const pugi::xml_node& child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return text;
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

pugi::xml_node parsedRoot(pugi::xml_document& document, std::string_view bytes, std::string_view format,
                          std::string_view root)
{
    parseRecordXml(document, bytes, format);
    const pugi::xml_node element = document.document_element();
    if (localName(element.name()) != root)
        refuseAt({format, 0, {}, bytes, element.offset_debug()},
                 "the root element is <" + quotedForMessage(element.name()) + ">, not <" + std::string(root) + ">");
    return element;
}

}  // namespace tsc::files
