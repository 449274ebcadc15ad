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

constexpr double kInset = 8;      // from the frame
constexpr double kPadding = 6;    // inside the box
constexpr double kSwatch = 24;    // length of a series' sample line
constexpr double kSwatchGap = 6;  // between the line and the name
constexpr int kBoxAlpha = 220;    // the box hides most of a line behind it
constexpr QRgb kBoxBorder = 0x808080;

double rowHeight(const QFontMetricsF& metrics) { return metrics.height() + 2; }

double boxHeight(const QFontMetricsF& metrics, std::size_t rows)
{
    return kPadding + rowHeight(metrics) * static_cast<double>(rows) + kPadding;
}

}  // namespace

double legendDepth(std::span<const Series> series)
{
    return kInset + boxHeight(QFontMetricsF(figureFont(kLabelPixels)), series.size());
}

void paintLegend(QPainter& painter, const QRectF& frame, std::span<const Series> series)
{
    const QFont font = figureFont(kLabelPixels);
    const QFontMetricsF metrics(font);
    double widestName = 0;
    for (const Series& one : series)
        widestName = std::max(widestName, metrics.horizontalAdvance(QString::fromStdString(one.name)));
    const double row = rowHeight(metrics);
    const double width = kPadding + kSwatch + kSwatchGap + widestName + kPadding;
    const double height = boxHeight(metrics, series.size());
    const QRectF box(frame.right() - kInset - width, frame.top() + kInset, width, height);

    painter.save();
    painter.setPen(QPen(QColor(kBoxBorder), 1.0));
    painter.setBrush(QColor(255, 255, 255, kBoxAlpha));
    painter.drawRect(box);
    painter.setFont(font);
    double top = box.top() + kPadding;
    for (const Series& one : series) {
        const double middle = top + row / 2;
        painter.setPen(seriesPen(one));
        const double swatchLeft = box.left() + kPadding;
        if (one.markers)
            for (const double x : {0.2, 0.5, 0.8})
                paintMarker(painter, one, QPointF(swatchLeft + x * kSwatch, middle));
        else
            painter.drawLine(QPointF(swatchLeft, middle), QPointF(swatchLeft + kSwatch, middle));
        painter.setPen(Qt::black);
        const QRectF text(swatchLeft + kSwatch + kSwatchGap, top, widestName + 1, row);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(one.name));
        top += row;
    }
    painter.restore();
}

}  // namespace tsc::figure
