#include "line_runs.h"

#include <cmath>

namespace tsc {
namespace {

bool IsFinite(const TChartPoint& point) { return std::isfinite(point.X) && std::isfinite(point.Y); }

}  // namespace

QColor PointColor(TColor color, const QColor& series_color)
{
    if (color == kDefaultColor)
        return series_color;
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

std::vector<TLineRun> LineRuns(std::span<const TChartPoint> points, const QColor& series_color)
{
    std::vector<TLineRun> runs;
    bool open = false;  // whether the last run ends at the previous point
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TChartPoint& from = points[i - 1];
        const TChartPoint& to = points[i];
        if (!IsFinite(from) || !IsFinite(to)) {
            open = false;
            continue;
        }
        const QColor color = PointColor(to.Color, series_color);
        if (!open || runs.back().Color != color) {
            // The common case, one run through every point, allocates once.
            const bool first = runs.empty();
            runs.push_back(TLineRun{color, {}});
            if (first)
                runs.back().Points.reserve(static_cast<qsizetype>(points.size() - (i - 1)));
            runs.back().Points.append(QPointF(from.X, from.Y));
            open = true;
        }
        runs.back().Points.append(QPointF(to.X, to.Y));
    }
    return runs;
}

}  // namespace tsc
