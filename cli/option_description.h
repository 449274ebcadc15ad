// SPDX-License-Identifier: MIT
#pragma once
// One row per option of a command: what the parser reads, what --help says
// and what the Bash completion offers all come from it, so that they cannot
// drift apart. Each command builds its rows in a function, in the order its
// help lists them.

#include <string>
#include <vector>

#include "cli/option_parser.h"

namespace tsc::cli {

// Where the help puts "(default …)" on an option's last line: its last
// character in column `column` (right-aligned), or its first character
// after `column` others; at least one space after the text either way, and
// on a line of its own where the line would pass column 80.
struct DefaultPlace {
    enum class Anchor { End, Start };
    Anchor anchor = Anchor::End;
    int column = 75;
};

// What the completion offers for an option's value.
enum class ValueCompletion { Nothing, Words, FileName };

struct OptionDescription {
    int id = 0;                     // as OptionDefinition: 'h' for help, others above 255
    std::string name;               // without the dashes
    std::string placeholder;        // "K", "FILE" in the help; empty for a flag
    std::vector<std::string> help;  // its lines in the help's right-hand column
    std::string defaultText;        // shown as "(default …)"; empty: none
    DefaultPlace defaultPlace;
    ValueCompletion completes = ValueCompletion::Nothing;
    std::vector<std::string> words;  // the values to offer, for ValueCompletion::Words
    bool repeats = false;            // may be given more than once

    // The row with one more property, for building tables in one expression.
    OptionDescription byDefault(std::string text, DefaultPlace place = {}) &&;
    OptionDescription completingFileNames() &&;
    OptionDescription completingWords(std::vector<std::string> values) &&;
    OptionDescription repeating() &&;
};

// An option with a value, shown as --name=PLACEHOLDER.
OptionDescription valueOption(int id, std::string name, std::string placeholder, std::vector<std::string> help);

// An option without a value.
OptionDescription flagOption(int id, std::string name, std::vector<std::string> help);

// -h, --help, as every command has it.
OptionDescription helpOption();

DefaultPlace endingAt(int column);
DefaultPlace startingAt(int column);

// What the parser needs of the rows.
std::vector<OptionDefinition> optionDefinitionsOf(const std::vector<OptionDescription>& descriptions);

// The rows as the help lists them: "  --name=PLACEHOLDER" padded to column
// 22 (or one space past it), the help's lines below one another, the
// default where its row places it. "-h, --help" for the help.
std::string optionLines(const std::vector<OptionDescription>& descriptions);

}  // namespace tsc::cli
