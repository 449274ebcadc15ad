// SPDX-License-Identifier: MIT
#include "figure/paint_legend.h"

#include <algorithm>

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

}  // namespace

double legendDepth(std::span<const Series> series, double scale)
{
    return kInset * scale + boxHeight(QFontMetricsF(figureFont(kLabelPixels * scale)), series.size(), scale);
}

void paintLegend(QPainter& painter, const QRectF& frame, std::span<const Series> series, double scale)
{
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
    const QRectF box(frame.right() - kInset * scale - width, frame.top() + kInset * scale, width, height);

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
