// SPDX-License-Identifier: MIT
#include "analysis/table_text.h"

namespace tsc::analysis {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

TableLines::TableLines(std::string_view text) : rest_(text)
{
    // A mark left in place would become part of the first line, so a "#" or a blank right after it
    // would not be seen as the line's first character.
    if (rest_.starts_with(kByteOrderMark))
        rest_.remove_prefix(kByteOrderMark.size());
}

std::optional<TableLine> TableLines::next()
{
    while (!rest_.empty()) {
        std::size_t end = rest_.find('\n');
        if (end == std::string_view::npos)
            end = rest_.size();
        std::string_view line = rest_.substr(0, end);
        // The line feed goes with its line. The last line may have none, and there end + 1 would
        // reach past the text. A text that ends in a line feed gives no extra empty line.
        rest_.remove_prefix(end == rest_.size() ? end : end + 1);
        // Counted before the line is judged, so skipped lines count too: in "# a", "", "5 6" the
        // first line returned has number 3.
        ++number_;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const std::string_view content = trimBlanks(line);
        // The trimmed text only decides. The line is returned with its blanks, since a leading tab
        // can stand for an empty first column.
        if (!content.empty() && content.front() != '#')
            return TableLine{number_, line};
    }
    return std::nullopt;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> splitFields(std::string_view line, bool spacesSeparate)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    std::size_t k = 0;
    while (k < line.size()) {
        if (!isBlank(line[k]) && line[k] != ',') {
            ++k;
            continue;
        }
        std::size_t runEnd = k;
        std::size_t commas = 0;
        bool tab = false;
        for (; runEnd < line.size() && (isBlank(line[runEnd]) || line[runEnd] == ','); ++runEnd) {
            commas += line[runEnd] == ',';
            tab = tab || line[runEnd] == '\t';
        }
        // Otherwise the run is spaces inside a field: `start` stays where it is, and the field
        // grows past them.
        if (spacesSeparate || tab || commas > 0) {
            fields.push_back(line.substr(start, k - start));
            // One comma is the separator itself: "a, b" gives two fields, while "a,,b" has two
            // commas and gives "a", "" and "b".
            for (std::size_t extra = 1; extra < commas; ++extra)
                fields.push_back(line.substr(k, 0));
            start = runEnd;
        }
        k = runEnd;
    }
    // Added even when empty, so "1,2," has three fields and an empty line has one.
    fields.push_back(line.substr(start));
    return fields;
}

std::vector<std::string_view> splitAtTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        // Without a further tab, `tab` is npos and substr takes all that is left.
        fields.push_back(trimBlanks(line.substr(0, tab)));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

}  // namespace tsc::analysis
