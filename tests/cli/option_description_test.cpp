// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/option_description.h"

namespace tsc::cli {
namespace {

// The name is shown when the case fails and says which placement rule the lines pin down.
struct Layout {
    const char* name;
    OptionDescription description;
    const char* lines;  // as the help prints them, written out by hand
};

std::vector<Layout> layouts()
{
    // The help text starts after 22 characters. By default the note ends at column 75: in the
    // smooth case, "(default 2)" has 11 characters and so follows 64 others. In the area case, the
    // text already fills 22 + 54 = 76 columns, and a space and the note would reach 88, beyond 80.
    // The note then goes to a line of its own, again ending at 75.
    return {
        {"flag", flagOption(300, "verbose", {"also the energies"}), "  --verbose           also the energies\n"},
        {"help", helpOption(), "  -h, --help          show this help and exit\n"},
        {"name past the help column: one space", valueOption(300, "start-values", "FILE", {"a TSV"}),
         "  --start-values=FILE a TSV\n"},
        {"default ending at column 75", valueOption(300, "smooth", "K", {"moving average, K"}).byDefault("2"),
         "  --smooth=K          moving average, K                         (default 2)\n"},
        {"default ending at column 80",
         valueOption(300, "start", "K", {"start temperature, K, above 0"}).byDefault("200", endingAt(80)),
         "  --start=K           start temperature, K, above 0                (default 200)\n"},
        {"default starting at column 60",
         valueOption(300, "rate", "NUMBER", {"heating rate [K/min] (*)"}).byDefault("2", startingAt(60)),
         "  --rate=NUMBER       heating rate [K/min] (*)              (default 2)\n"},
        {"default past its place: one space",
         valueOption(300, "kinetics", "ORDER", {"first, second, general, mixed or otor"}).byDefault("first"),
         "  --kinetics=ORDER    first, second, general, mixed or otor (default first)\n"},
        {"default on the last of several lines",
         valueOption(300, "background", "KIND",
                     {"none, linear or exponential, fitted to the first and", "last 5 % of the points and subtracted"})
             .byDefault("none"),
         "  --background=KIND   none, linear or exponential, fitted to the first and\n"
         "                      last 5 % of the points and subtracted  (default none)\n"},
        {"default past column 80: a line of its own",
         valueOption(300, "area", "CM2", {"electrode area, cm2, for the trap density in --verbose"}).byDefault("1"),
         "  --area=CM2          electrode area, cm2, for the trap density in --verbose\n"
         "                                                                (default 1)\n"},
    };
}

TEST(OptionLines, PlaceNamesHelpAndDefaults)
{
    // Each description is laid out alone, so a mismatch points to one case and cannot shift the
    // others.
    for (const Layout& layout : layouts())
        EXPECT_EQ(optionLines({layout.description}), layout.lines) << layout.name;
}

TEST(OptionLines, ListTheRowsInTheirOrder)
{
    // The second line of a help text is indented to the help column without repeating the name,
    // and each line ends with a newline, the last one too.
    EXPECT_EQ(
        optionLines({flagOption(300, "units", {"the header with units:", "temperature_K, current_A"}), helpOption()}),
        "  --units             the header with units:\n"
        "                      temperature_K, current_A\n"
        "  -h, --help          show this help and exit\n");
}

// The ids given here start at 300, above any single-byte character, so they cannot collide with
// the help option, whose id is the letter 'h'.
TEST(OptionDefinitionsOf, TakeNameValueIdAndRepetition)
{
    // Only the trap option is marked with repeating(); the other two show that repetition is off
    // unless asked for.
    const std::vector<OptionDefinition> definitions =
        optionDefinitionsOf({valueOption(300, "trap", "TRAP", {"one trap"}).repeating(),
                             flagOption(301, "no-header", {"none"}), helpOption()});
    // The loop below runs over definitions but also indexes expected, so the sizes must agree. A
    // new option here needs an entry there and a new count.
    ASSERT_EQ(definitions.size(), 3u);
    const struct {
        const char* name;
        bool takesValue;
        int id;
        bool repeats;
    } expected[] = {{"trap", true, 300, true}, {"no-header", false, 301, false}, {"help", false, 'h', false}};
    // The entries are compared by position, so the definitions must keep the order of the
    // descriptions.
    for (std::size_t k = 0; k < definitions.size(); ++k) {
        EXPECT_EQ(definitions[k].name, expected[k].name);
        EXPECT_EQ(definitions[k].takesValue, expected[k].takesValue) << expected[k].name;
        EXPECT_EQ(definitions[k].id, expected[k].id) << expected[k].name;
        EXPECT_EQ(definitions[k].repeats, expected[k].repeats) << expected[k].name;
    }
}

}  // namespace
}  // namespace tsc::cli
