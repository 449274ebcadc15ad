// SPDX-License-Identifier: MIT
#pragma once
// The text of a table as every reader of one takes it (the measured curves
// of analysis/measured_curve.h, the fit's start values): lines end in LF or
// CR LF and are numbered from 1, every line counted; a UTF-8 byte order
// mark may open the text; a line of blanks (spaces, tabs) only is ignored,
// and so is a comment, a line whose first character past the blanks is "#".

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tsc::analysis {

struct TableLine {
    std::size_t number = 0;  // from 1
    std::string_view text;   // without its line end; blanks kept
};

// The lines of a text that hold something, one after another. The text
// must outlive them.
class TableLines {
public:
    explicit TableLines(std::string_view text);

    // The next line that is neither blank nor a comment; nothing past the last.
    std::optional<TableLine> next();

private:
    std::string_view rest_;
    std::size_t number_ = 0;
};

bool isBlank(char c);

// Without blanks at either end.
std::string_view trimBlanks(std::string_view s);

// The fields of a line without blanks at either end. A run of blanks and
// commas separates two fields; each comma past the first in a run leaves an
// empty field between them, so ",," in a CSV file keeps the columns in place.
// When `spacesSeparate` is false, runs of spaces alone stay within a field
// (the names of a header such as "T (K)<tab>I (A)").
std::vector<std::string_view> splitFields(std::string_view line, bool spacesSeparate);

// The fields of a line of tab-separated values: every tab separates two, so
// an empty field keeps its column; blanks around a field are no part of it.
std::vector<std::string_view> splitAtTabs(std::string_view line);

}  // namespace tsc::analysis
