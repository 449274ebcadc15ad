#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tsc::cli {

// The eight input texts in reading order, start temperature first.
inline constexpr std::array<const char*, 8> kInputOptions = {
    "--start", "--end", "--energy", "--frequency", "--rate", "--density", "--divisions", "--area"};
inline constexpr std::array<const char*, 8> kDefaultTexts = {"200", "400", "0.8", "1e8",
                                                             "2",   "1e13", "50", "1"};

enum class PlotFormat { Png, Svg };

struct PlotRequest {
    std::string path;
    PlotFormat format = PlotFormat::Png;
};

struct CliOptions {
    std::array<std::string, 8> texts;
    char decimalSeparator = '.';
    bool precise = false;
    bool header = true;
    bool help = false;
    std::optional<PlotRequest> plot;
};

// Thrown for a command line that cannot be used; `what()` says why.
struct UsageError {
    std::string reason;
};

// The plot's format by the file's extension, in any case: ".png" or ".svg".
std::optional<PlotFormat> plotFormatOf(const std::string& path);

CliOptions parseOptions(const std::vector<std::string>& arguments);

std::string usageText();

}  // namespace tsc::cli
