#include "chart/line_runs.h"

#include <cmath>

namespace tsc {
namespace {

bool isFinite(const ChartPoint& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

}  // namespace

QColor pointColor(Color color, const QColor& seriesColor)
{
    if (color == kDefaultColor)
        return seriesColor;
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

std::vector<LineRun> lineRuns(std::span<const ChartPoint> points, const QColor& seriesColor)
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
        const QColor color = pointColor(to.color, seriesColor);
        if (!open || runs.back().color != color) {
            // The common case, one run through every point, allocates once.
            const bool first = runs.empty();
            runs.push_back(LineRun{color, {}});
            if (first)
                runs.back().points.reserve(static_cast<qsizetype>(points.size() - (i - 1)));
            runs.back().points.append(QPointF(from.x, from.y));
            open = true;
        }
        runs.back().points.append(QPointF(to.x, to.y));
    }
    return runs;
}

}  // namespace tsc
