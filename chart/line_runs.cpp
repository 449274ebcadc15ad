// SPDX-License-Identifier: MIT
#include "chart/line_runs.h"

#include <cmath>

namespace tsc {
namespace {

bool isFinite(const ChartPoint& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

}  // namespace

std::vector<LineRun> lineRuns(std::span<const ChartPoint> points)
{
    std::vector<LineRun> runs;
    bool open = false;  // whether the last run ends at the previous point
    for (std::size_t i = 1; i < points.size(); ++i) {
        const ChartPoint& from = points[i - 1];
        const ChartPoint& to = points[i];
        if (!isFinite(from) || !isFinite(to)) {
            open = false;
            continue;
        }
        if (!open) {
            // The common case, one run through every point, allocates once.
            const bool first = runs.empty();
            runs.emplace_back();
            if (first)
                runs.back().reserve(static_cast<qsizetype>(points.size() - (i - 1)));
            runs.back().append(QPointF(from.x, from.y));
            open = true;
        }
        runs.back().append(QPointF(to.x, to.y));
    }
    return runs;
}

}  // namespace tsc
