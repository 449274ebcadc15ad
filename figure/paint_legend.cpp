// SPDX-License-Identifier: MIT
#include "figure/paint_legend.h"

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QFontMetricsF>
#include <QString>

#include "figure/figure_font.h"
#include "figure/paint_figure.h"

namespace tsc::figure {
namespace {

// In pixels at the default size.
constexpr double kInset = 8;      // from the frame
constexpr double kPadding = 6;    // inside the box
constexpr double kSwatch = 24;    // length of a series' sample line
constexpr double kSwatchGap = 6;  // between the line and the name
constexpr int kBoxAlpha = 220;    // the box hides most of a line behind it
constexpr QRgb kBoxBorder = 0x808080;

double rowHeight(const QFontMetricsF& metrics, double scale) { return metrics.height() + 2 * scale; }

double boxHeight(const QFontMetricsF& metrics, std::size_t rows, double scale)
{
    return 2 * kPadding * scale + rowHeight(metrics, scale) * static_cast<double>(rows);
}

// Points this many pixels apart along each line, so that a line of two
// points, drawn across a box, counts as much as a curve of many.
constexpr double kSampleStep = 2;

// How much of the series lies in `box`: the samples of their lines there.
std::size_t samplesIn(const FigureLayout& layout, std::span<const Series> series, const QRectF& box)
{
    std::size_t inside = 0;
    for (const Series& one : series)
        for (const std::vector<EnvelopePoint>& run : one.envelope.runs())
            for (std::size_t k = 0; k < run.size(); ++k) {
                const QPointF from(layout.pixelX(run[k].x), layout.pixelY(run[k].y));
                const QPointF to = k + 1 < run.size() && !one.markers
                                       ? QPointF(layout.pixelX(run[k + 1].x), layout.pixelY(run[k + 1].y))
                                       : from;
                const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
                const int steps =
                    std::isfinite(length) ? std::min(1 + static_cast<int>(length / kSampleStep), 4096) : 1;
                for (int s = 0; s < steps; ++s)
                    inside += box.contains(from + (to - from) * (static_cast<double>(s) / steps)) ? 1 : 0;
            }
    return inside;
}

}  // namespace

double legendDepth(std::span<const Series> series, double scale)
{
    return kInset * scale + boxHeight(QFontMetricsF(figureFont(kLabelPixels * scale)), series.size(), scale);
}

QRectF legendBox(const FigureLayout& layout, std::span<const Series> series, QSizeF size)
{
    const QRectF& frame = layout.frame;
    const double inset = kInset * layout.scale;
    const double left = frame.left() + inset;
    const double right = frame.right() - inset - size.width();
    const double top = frame.top() + inset;
    const double bottom = frame.bottom() - inset - size.height();
    const QRectF corners[] = {{QPointF(right, top), size},
                              {QPointF(left, top), size},
                              {QPointF(right, bottom), size},
                              {QPointF(left, bottom), size}};
    QRectF best = corners[0];
    std::size_t fewest = samplesIn(layout, series, best);
    for (const QRectF& corner : std::span(corners).subspan(1)) {
        if (fewest == 0)
            break;
        const std::size_t crossing = samplesIn(layout, series, corner);
        if (crossing < fewest) {
            fewest = crossing;
            best = corner;
        }
    }
    return best;
}

void paintLegend(QPainter& painter, const FigureLayout& layout, std::span<const Series> series)
{
    const double scale = layout.scale;
    const QFont font = figureFont(kLabelPixels * scale);
    const QFontMetricsF metrics(font);
    double widestName = 0;
    for (const Series& one : series)
        widestName = std::max(widestName, metrics.horizontalAdvance(QString::fromStdString(one.name)));
    const double row = rowHeight(metrics, scale);
    const double padding = kPadding * scale;
    const double swatch = kSwatch * scale;
    const double swatchGap = kSwatchGap * scale;
    const double width = padding + swatch + swatchGap + widestName + padding;
    const double height = boxHeight(metrics, series.size(), scale);
    const QRectF box = legendBox(layout, series, QSizeF(width, height));

    painter.save();
    painter.setPen(QPen(QColor(kBoxBorder), scale));
    painter.setBrush(QColor(255, 255, 255, kBoxAlpha));
    painter.drawRect(box);
    painter.setFont(font);
    double top = box.top() + padding;
    for (const Series& one : series) {
        const double middle = top + row / 2;
        painter.setPen(seriesPen(one, scale));
        const double swatchLeft = box.left() + padding;
        if (one.markers && one.largeMarkers)
            paintMarker(painter, one, QPointF(swatchLeft + swatch / 2, middle), scale);
        else if (one.markers)
            for (const double x : {0.2, 0.5, 0.8})
                paintMarker(painter, one, QPointF(swatchLeft + x * swatch, middle), scale);
        else
            painter.drawLine(QPointF(swatchLeft, middle), QPointF(swatchLeft + swatch, middle));
        painter.setPen(Qt::black);
        const QRectF text(swatchLeft + swatch + swatchGap, top, widestName + 1, row);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(one.name));
        top += row;
    }
    painter.restore();
}

}  // namespace tsc::figure
