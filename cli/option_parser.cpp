// SPDX-License-Identifier: MIT
#include "cli/option_parser.h"

#include <getopt.h>

#include <algorithm>
#include <set>

#include "cli/cli_options.h"

namespace tsc::cli {
namespace {

// Runs getopt_long over a private copy of the arguments and passes each accepted option to the
// caller's callback as it is read, so earlier options have already been applied when a later one
// is refused. A refusal is worked out again from the argument's text, since getopt_long does not
// say which rule was broken. Both public functions share this loop and differ only in whether
// operands are collected or rejected.
const OptionDefinition& definitionOf(const std::vector<OptionDefinition>& definitions, int id)
{
    return *std::find_if(definitions.begin(), definitions.end(),
                         [id](const OptionDefinition& s) { return s.id == id; });
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Says why getopt_long refused `argument` (it reports only that it did).
std::string refusalReason(int result, const std::string& argument, int shortOption,
                          const std::vector<OptionDefinition>& definitions)
{
    if (argument.rfind("--", 0) != 0)
        return "unknown option " + quoted(std::string("-") + static_cast<char>(shortOption));
    const size_t equals = argument.find('=');
    // For "--sta=5" the equals sign is at index 5, so the name is the 3 characters from index 2,
    // "sta".
    const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    std::vector<const OptionDefinition*> matches;
    for (const OptionDefinition& definition : definitions) {
        // An exact name beats longer names that begin with it, as in getopt_long, so it is not
        // reported as ambiguous.
        if (definition.name == name) {
            matches = {&definition};
            break;
        }
        // Every name begins with the empty string, so without the first test "--=5" would match
        // all options instead of being unknown.
        if (!name.empty() && definition.name.rfind(name, 0) == 0)
            matches.push_back(&definition);
    }
    if (matches.size() > 1) {
        std::string names;
        for (const OptionDefinition* definition : matches)
            names += (names.empty() ? "--" : ", --") + definition->name;
        return "option " + quoted("--" + name) + " is ambiguous: " + names;
    }
    if (matches.size() == 1) {
        const std::string full = "--" + matches[0]->name;
        // The leading ":" in the option letters makes getopt_long return ':' for a missing value;
        // a single match with '?' therefore means that a flag was given a value.
        return result == ':' ? "option " + quoted(full) + " needs a value"
                             : "option " + quoted(full) + " takes no value";
    }
    return "unknown option " + quoted("--" + name);
}

// getopt_long returns 1 for an operand when its option letters begin with "-".
constexpr int kOperand = 1;

std::vector<std::string> parseArguments(const std::vector<std::string>& arguments,
                                        const std::vector<OptionDefinition>& definitions,
                                        const std::function<void(int id, const std::string& value)>& apply,
                                        bool takesOperands)
{
    std::vector<option> longOptions;
    for (const OptionDefinition& definition : definitions)
        longOptions.push_back(
            {definition.name.c_str(), definition.takesValue ? required_argument : no_argument, nullptr, definition.id});
    longOptions.push_back({nullptr, 0, nullptr, 0});

    std::vector<std::string> texts{"tscsim-cli"};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into `texts`, which must not change while getopt_long reads them.
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(texts.size());

    // getopt_long keeps its place in globals: start afresh, and say nothing
    // itself. "+": the options end at the first argument that is none; "-":
    // operands come back in order among the options.
    optind = 0;
    opterr = 0;
    std::set<int> given;
    std::vector<std::string> operands;
    for (;;) {
        // Remembers which argument is about to be read, because optind has moved past it by the
        // time a refusal is reported. The first call starts from 0, hence the 1. Neither "+" nor
        // "-" reorders argv, so the index also fits `texts`.
        const int at = std::max(optind, 1);
        const int id = getopt_long(argc, argv.data(), takesOperands ? "-:h" : "+:h", longOptions.data(), nullptr);
        if (id == -1)
            break;
        if (id == kOperand) {
            operands.emplace_back(optarg);
            continue;
        }
        if (id == '?' || id == ':')
            throw UsageError{refusalReason(id, texts[static_cast<size_t>(at)], optopt, definitions)};
        // The option letters accept 'h' in every case, so the definitions need a row with that id
        // for the lookup to succeed.
        const OptionDefinition& definition = definitionOf(definitions, id);
        // Counted by id, so an abbreviation and the full name are the same option given twice.
        if (!given.insert(id).second && !definition.repeats)
            throw UsageError{"option '--" + definition.name + "' given twice"};
        // optarg is null for a flag, and a string must not be built from null.
        apply(id, definition.takesValue ? std::string(optarg) : std::string());
    }
    // What remains is either the text after "--" or, where operands are not taken, begins with the
    // argument that stopped the options.
    for (int rest = optind; rest < argc; ++rest) {
        if (!takesOperands)
            throw UsageError{"unexpected argument " + quoted(texts[static_cast<size_t>(rest)])};
        operands.push_back(texts[static_cast<size_t>(rest)]);
    }
    return operands;
}

}  // namespace

void parseGnuOptions(const std::vector<std::string>& arguments, const std::vector<OptionDefinition>& definitions,
                     const std::function<void(int id, const std::string& value)>& apply)
{
    parseArguments(arguments, definitions, apply, false);
}

std::vector<std::string> parseGnuOptionsAndOperands(const std::vector<std::string>& arguments,
                                                    const std::vector<OptionDefinition>& definitions,
                                                    const std::function<void(int id, const std::string& value)>& apply)
{
    return parseArguments(arguments, definitions, apply, true);
}

}  // namespace tsc::cli
