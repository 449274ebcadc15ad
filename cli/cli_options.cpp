#include "cli/cli_options.h"

#include <getopt.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace tsc::cli {
namespace {

// getopt_long's identifiers for the options; the inputs follow kFirstInput
// in field order.
enum OptionId : int {
    kHelp = 'h',
    kFirstInput = 256,
    kDecimal = kFirstInput + static_cast<int>(kCurveInputCount),
    kPrecise,
    kNoHeader,
    kUnits,
    kPlot,
    kSummary,
    kVersion,
};

struct OptionSpec {
    std::string name;  // without the dashes
    bool takesValue;
    int id;
};

std::vector<OptionSpec> optionSpecs()
{
    std::vector<OptionSpec> specs;
    for (size_t k = 0; k < kCurveInputCount; ++k)
        specs.push_back({kCurveInputFields[k].key, true, kFirstInput + static_cast<int>(k)});
    specs.insert(specs.end(), {{"decimal", true, kDecimal},
                               {"precise", false, kPrecise},
                               {"no-header", false, kNoHeader},
                               {"units", false, kUnits},
                               {"plot", true, kPlot},
                               {"summary", true, kSummary},
                               {"help", false, kHelp},
                               {"version", false, kVersion}});
    return specs;
}

const OptionSpec& specOf(const std::vector<OptionSpec>& specs, int id)
{
    return *std::find_if(specs.begin(), specs.end(), [id](const OptionSpec& s) { return s.id == id; });
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Says why getopt_long refused `argument` (it reports only that it did).
std::string refusalReason(int result, const std::string& argument, int shortOption, const std::vector<OptionSpec>& specs)
{
    if (argument.rfind("--", 0) != 0)
        return "unknown option " + quoted(std::string("-") + static_cast<char>(shortOption));
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    std::vector<const OptionSpec*> matches;
    for (const OptionSpec& spec : specs) {
        if (spec.name == name) {
            matches = {&spec};
            break;
        }
        if (!name.empty() && spec.name.rfind(name, 0) == 0)
            matches.push_back(&spec);
    }
    if (matches.size() > 1) {
        std::string names;
        for (const OptionSpec* spec : matches)
            names += (names.empty() ? "--" : ", --") + spec->name;
        return "option " + quoted("--" + name) + " is ambiguous: " + names;
    }
    if (matches.size() == 1) {
        const std::string full = "--" + matches[0]->name;
        return result == ':' ? "option " + quoted(full) + " needs a value"
                             : "option " + quoted(full) + " takes no value";
    }
    return "unknown option " + quoted("--" + name);
}

// Exactly one character of one byte: a UTF-8 text of one ASCII character.
bool isSingleByteCharacter(const std::string& text)
{
    return text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80;
}

// A decimal separator must not read as part of a number or of the row: no
// digit, letter (the exponent's E), sign, blank or control character. What
// is left is ASCII punctuation but + and -, whatever the locale.
bool isUsableDecimalSeparator(char separator)
{
    const auto c = static_cast<unsigned char>(separator);
    const bool visible = c > ' ' && c < 0x7f;
    const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return visible && !alphanumeric && c != '+' && c != '-';
}

bool endsWithIgnoringCase(const std::string& text, const std::string& lowerSuffix)
{
    if (text.size() < lowerSuffix.size())
        return false;
    const std::string tail = text.substr(text.size() - lowerSuffix.size());
    for (size_t k = 0; k < tail.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(tail[k])) != lowerSuffix[k])
            return false;
    return true;
}

void applyValue(CliOptions& options, int id, const std::string& value)
{
    if (id >= kFirstInput && id < kDecimal) {
        options.texts[static_cast<size_t>(id - kFirstInput)] = value;
    } else if (id == kDecimal) {
        if (!isSingleByteCharacter(value))
            throw UsageError{"--decimal takes exactly one single-byte character"};
        if (!isUsableDecimalSeparator(value[0]))
            throw UsageError{"--decimal takes a punctuation character other than + and -, such as . or ,"};
        options.decimalSeparator = value[0];
    } else if (id == kPlot) {
        const std::optional<PlotFormat> format = plotFormatOf(value);
        if (!format)
            throw UsageError{"--plot takes a file name ending in .png or .svg"};
        options.plot = PlotRequest{value, *format};
    } else if (id == kSummary) {
        if (value.empty())
            throw UsageError{"--summary takes a file name, or - for standard output"};
        options.summaryPath = value;
    }
}

void applyFlag(CliOptions& options, int id)
{
    switch (id) {
    case kPrecise: options.precise = true; break;
    case kHelp: options.help = true; break;
    case kVersion: options.version = true; break;
    case kNoHeader:
    case kUnits:
        if (options.header != HeaderStyle::Plain)
            throw UsageError{"--no-header and --units exclude each other"};
        options.header = id == kNoHeader ? HeaderStyle::None : HeaderStyle::WithUnits;
        break;
    default: break;
    }
}

}  // namespace

std::optional<PlotFormat> plotFormatOf(const std::string& path)
{
    if (endsWithIgnoringCase(path, ".png"))
        return PlotFormat::Png;
    if (endsWithIgnoringCase(path, ".svg"))
        return PlotFormat::Svg;
    return std::nullopt;
}

CliOptions parseOptions(const std::vector<std::string>& arguments)
{
    const std::vector<OptionSpec> specs = optionSpecs();
    std::vector<option> longOptions;
    for (const OptionSpec& spec : specs)
        longOptions.push_back({spec.name.c_str(), spec.takesValue ? required_argument : no_argument, nullptr, spec.id});
    longOptions.push_back({nullptr, 0, nullptr, 0});

    std::vector<std::string> texts{"tscsim-cli"};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(texts.size());

    // getopt_long keeps its place in globals: start afresh, and say nothing
    // itself. "+": the options end at the first argument that is none.
    optind = 0;
    opterr = 0;
    CliOptions options;
    std::set<int> given;
    for (;;) {
        const int at = std::max(optind, 1);
        const int id = getopt_long(argc, argv.data(), "+:h", longOptions.data(), nullptr);
        if (id == -1)
            break;
        if (id == '?' || id == ':')
            throw UsageError{refusalReason(id, texts[static_cast<size_t>(at)], optopt, specs)};
        if (!given.insert(id).second)
            throw UsageError{"option '--" + specOf(specs, id).name + "' given twice"};
        if (specOf(specs, id).takesValue)
            applyValue(options, id, optarg);
        else
            applyFlag(options, id);
    }
    if (optind < argc)
        throw UsageError{"unexpected argument " + quoted(texts[static_cast<size_t>(optind)])};
    return options;
}

}  // namespace tsc::cli
