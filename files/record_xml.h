// SPDX-License-Identifier: MIT
#pragma once
// What the XML readers of luminescence files (XLUM, XSYG) share: the
// document parsed by pugixml with a DOCTYPE refused, names without their
// namespace prefix, and the one-line message that names the record and the
// line of a fault.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace tsc::files {

// Where a fault lies: the format's name, the record (index from 1 and type;
// index 0 for the file as a whole), and the byte offset in the file's bytes
// (a node's offset_debug()), turned into a line only for a message.
struct XmlPlace {
    std::string_view format;
    std::size_t recordIndex = 0;
    std::string recordType;
    std::string_view bytes;
    std::ptrdiff_t offset = 0;
};

// Throws RecordFormatError "XLUM record 3 (TL), line 12: REASON" (or
// "XLUM file, line 1: REASON").
[[noreturn]] void refuseAt(const XmlPlace& place, const std::string& reason);

// The document of `bytes` (UTF-8). A document with a DOCTYPE is refused:
// its entities could expand without bound or name files and addresses, and
// left unexpanded they would silently change what the values read.
void parseRecordXml(pugi::xml_document& document, std::string_view bytes, std::string_view format);

// parseRecordXml, then the document's root element, refused unless its
// local name is `root`.
pugi::xml_node parsedRoot(pugi::xml_document& document, std::string_view bytes, std::string_view format,
                          std::string_view root);

// The local name of the root element of `bytes`, read from its first 64 KiB
// without checking the rest; empty where none is found there.
std::string rootElementName(std::string_view bytes);

// Whether a record's type is TL, in any case ("tl"), as the commands match
// types: a TL record is given its temperatures whatever the case.
bool isTlType(std::string_view type);

// The element's text: every text and CDATA child, in order, so that a
// comment amid the values ("47 <!-- c -->52") leaves none of them out.
std::string elementText(const pugi::xml_node& element);

// An attribute's value as a whole number, or nothing ("NA", "", "1.5").
std::optional<int> wholeNumberOf(const char* value);

// A name without its namespace prefix ("xlum:curve" is "curve").
std::string_view localName(const char* name);

// The element children of `parent` whose local name is `name`, in order.
std::vector<pugi::xml_node> childrenNamed(const pugi::xml_node& parent, std::string_view name);

// The value of the attribute of `node` whose local name is `name`, or
// nullptr.
const char* attributeValue(const pugi::xml_node& node, std::string_view name);

// The attributes of `node` as ("PREFIX.name", value), namespace
// declarations and the attribute named `leftOut` left out, appended to
// `metadata`.
void appendAttributes(std::vector<std::pair<std::string, std::string>>& metadata, const pugi::xml_node& node,
                      const std::string& prefix, std::string_view leftOut = {});

// At most `longest` bytes of `text` for a message, every byte but printable
// ASCII shown as '?', so that a message stays one line of valid text.
std::string quotedForMessage(std::string_view text, std::size_t longest = 24);

}  // namespace tsc::files
