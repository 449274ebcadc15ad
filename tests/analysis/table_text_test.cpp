// SPDX-License-Identifier: MIT
// The lines and fields of a table's text, as the measured curves and the
// fit's start values are read.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/table_text.h"

namespace tsc::analysis {
namespace {

// The number counts from 1 over all lines of the text, skipped ones included, so it is a line's
// place in the file and not its rank among the results.
struct LinesCase {
    const char* name;
    std::string text;
    std::vector<std::pair<std::size_t, std::string>> lines;  // number, text
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// LinesCase.
void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.name; }

class TableLinesRead : public testing::TestWithParam<LinesCase> {};

TEST_P(TableLinesRead, TheLinesWithContentAndTheirNumbers)
{
    TableLines lines(GetParam().text);
    std::vector<std::pair<std::size_t, std::string>> got;
    // An empty optional marks the end of the text, so a text without content never enters the
    // loop.
    while (const std::optional<TableLine> line = lines.next())
        got.emplace_back(line->number, std::string(line->text));
    EXPECT_EQ(got, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    TableText, TableLinesRead,
    testing::Values(LinesCase{"Empty", "", {}}, LinesCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", {}},
                    LinesCase{"ByteOrderMarkThenHeader",
                              "\xEF\xBB\xBF"
                              "E\tnu\n1\t2",
                              {{1, "E\tnu"}, {2, "1\t2"}}},
                    LinesCase{"CrLfEnds", "a\r\nb\r\n", {{1, "a"}, {2, "b"}}},
                    LinesCase{"OneCrOnly", "a\r\r\n", {{1, "a\r"}}},
                    LinesCase{"CommentsAndBlankLinesCounted", "# run 3\n  # indented\n\n \t\r\nx\n", {{5, "x"}}},
                    LinesCase{"BlanksKept", "\ta b \n", {{1, "\ta b "}}},
                    LinesCase{"HashAfterContent", "1 # 2\n", {{1, "1 # 2"}}},
                    LinesCase{"ByteOrderMarkNotAtTheStart", "\n\xEF\xBB\xBFx", {{2, "\xEF\xBB\xBFx"}}}),
    [](const auto& c) { return std::string(c.param.name); });

struct TabsCase {
    const char* name;
    std::string line;
    std::vector<std::string_view> fields;
};

void PrintTo(const TabsCase& c, std::ostream* out) { *out << c.name; }

class TabFields : public testing::TestWithParam<TabsCase> {};

TEST_P(TabFields, EveryTabSeparates) { EXPECT_EQ(splitAtTabs(GetParam().line), GetParam().fields); }

// Four tabs in the second case make five fields, with empty ones at both ends and between a and b.
INSTANTIATE_TEST_SUITE_P(TableText, TabFields,
                         testing::Values(TabsCase{"One", "E_eV", {"E_eV"}},
                                         TabsCase{"EmptyFieldsKeepTheirColumns", "\ta\t\tb\t", {"", "a", "", "b", ""}},
                                         TabsCase{"BlanksAroundAFieldDropped", " a \t b c ", {"a", "b c"}},
                                         TabsCase{"CommasAndSpacesStayInAField", "1,5\tT (K)", {"1,5", "T (K)"}}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace tsc::analysis
