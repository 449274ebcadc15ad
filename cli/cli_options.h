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

enum class TPlotFormat { Png, Svg };

struct TPlotRequest {
    std::string path;
    TPlotFormat format = TPlotFormat::Png;
};

struct TCliOptions {
    std::array<std::string, 8> texts;
    char decimal_separator = '.';
    bool precise = false;
    bool header = true;
    bool help = false;
    std::optional<TPlotRequest> plot;
};

// Thrown for a command line that cannot be used; `what()` says why.
struct TUsageError {
    std::string reason;
};

// The plot's format by the file's extension, in any case: ".png" or ".svg".
std::optional<TPlotFormat> PlotFormatOf(const std::string& path);

TCliOptions ParseOptions(const std::vector<std::string>& arguments);

std::string UsageText();

}  // namespace tsc::cli
