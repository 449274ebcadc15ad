// SPDX-License-Identifier: MIT
#include "cli/module_drawing.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "cli/figure_module.h"

namespace tsc::cli {
namespace {

namespace fs = std::filesystem;

struct LoadedModule {
    const FigureModule* table = nullptr;
    std::string failure;
};

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The table of the module at `path`, if it is of this build.
LoadedModule opened(const fs::path& path)
{
    // Never closed: the toolkit's libraries it brings keep their exit
    // handlers until the process ends.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return {nullptr, std::string("the figure module does not load: ") + dlerror()};
    using Entry = const FigureModule* (*)() noexcept;
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, kFigureModuleEntry));
    if (entry == nullptr)
        return {nullptr, quoted(path) + " is not tscsim-cli's figure module"};
    const FigureModule* table = entry();
    if (table->interface != kFigureModuleInterface || std::strcmp(table->version, TSCSIM_VERSION) != 0)
        return {nullptr, quoted(path) + " is the figure module of tscsim-cli " + table->version + ", interface " +
                             std::to_string(table->interface) + "; this tool is " TSCSIM_VERSION ", interface " +
                             std::to_string(kFigureModuleInterface)};
    return {table, {}};
}

LoadedModule located()
{
    std::error_code error;
    // The tool's own file, links resolved: its folder holds the module or
    // leads to it.
    const fs::path tool = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {nullptr, "the figure module is not found: the tool's own path is unknown: " + error.message()};
    const fs::path beside = tool.parent_path() / kFigureModuleFile;
    const fs::path installed = (tool.parent_path() / TSCSIM_FIGURE_MODULE_DIR / kFigureModuleFile).lexically_normal();
    for (const fs::path& path : {beside, installed})
        if (fs::exists(path, error))
            return opened(path);
    return {nullptr,
            "the figure module is missing: neither " + quoted(beside) + " nor " + quoted(installed) + " exists"};
}

const FigureModule& figureModule()
{
    static const LoadedModule module = located();
    if (module.table == nullptr)
        throw FigureModuleFailure(module.failure);
    return *module.table;
}

}  // namespace

std::string drawnChartPlot(PlotFormat format, std::span<const PlotPoint> points, const NumberFormat& numberFormat)
{
    std::string bytes, failure;
    if (!figureModule().drawChartPlot(format, points, numberFormat, bytes, failure))
        throw std::runtime_error(failure);
    return bytes;
}

std::string drawnFigure(PlotFormat format, std::span<const figure::Panel> panels)
{
    std::string bytes, failure;
    if (!figureModule().drawFigure(format, panels, bytes, failure))
        throw std::runtime_error(failure);
    return bytes;
}

}  // namespace tsc::cli
